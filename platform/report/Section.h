#pragma once
// A band of a report: its run-time controls, its height in twips and the
// switches that say how it takes its place on the pages.
#include "platform/report/Controls.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class SectionType { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// NewPage
constexpr int ddNPNone = 0, ddNPBefore = 1, ddNPAfter = 2, ddNPBeforeAfter = 3;
// Repeat (group headers)
constexpr int ddRepeatNone = 0, ddRepeatOnPage = 1, ddRepeatOnColumn = 2, ddRepeatAll = 3;
// GroupKeepTogether (group headers)
constexpr int ddGrpNone = 0, ddGrpFirstDetail = 1, ddGrpAll = 2;
// ColumnDirection (detail)
constexpr int ddCDDownAcross = 0, ddCDAcrossDown = 1;
// LayoutAction bits, set in the Format event: all three print the band.
constexpr int ddLAMoveLayout = 1, ddLANextRecord = 2, ddLAPrintSection = 4;

class Section {
public:
    Section(QString name, SectionType type) : Name(std::move(name)), m_type(type) {}
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    SectionType Type() const { return m_type; }

    QString Name;
    int Height = 0;
    bool Visible = true;
    bool CanGrow = true;
    bool CanShrink = false;
    bool KeepTogether = false;
    int NewPage = ddNPNone;
    long BackColor = 0xFFFFFF;
    int BackStyle = 0;

    // Group headers: the report field whose change starts a new group.
    QString DataField;
    int Repeat = ddRepeatNone;
    int GroupKeepTogether = ddGrpNone;

    // Detail: columns across the print width.
    int ColumnCount = 1;
    int ColumnDirection = ddCDDownAcross;
    int ColumnSpacing = 0;

    // Set back to all three bits before every Format event.
    int LayoutAction = ddLAMoveLayout | ddLANextRecord | ddLAPrintSection;

    std::function<void(Section&)> Format;
    std::function<void(Section&)> BeforePrint;

    // Controls: Add by class name ("DDActiveReports.Label", "DDActiveReports2.Field", ...
    // or the plain "Label", "Field", "Image", "Line", "Shape", "RichEdit", "SubReport",
    // "Drawing"); an unknown class raises error 429.
    Control* Add(const QString& className, const QString& name = {});
    template <class T> T* add(const QString& name = {})
    {
        auto c = std::make_unique<T>();
        c->Name = name;
        T* raw = c.get();
        m_controls.push_back(std::move(c));
        return raw;
    }
    int Count() const { return int(m_controls.size()); }
    Control* Item(int index) const;           // 0-based; raises 9 out of range
    Control* Item(const QString& name) const; // nullptr when absent (letter case ignored)
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }

private:
    SectionType m_type;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace report
