#pragma once
// The animal report: a block of one animal's details followed by sections,
// each printed from a grid (its shown columns, each widened or narrowed by
// its width adjustment) or from the animal's genealogy.  The caller adds the
// sections in order, gives the details, then loads and shows it modally.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace forms { class FlexGridModel; }
namespace report { class Report; class ReportPreview; }

class rptGenericFlexSubReportMain : public forms::Form {
public:
    rptGenericFlexSubReportMain();
    ~rptGenericFlexSubReportMain() override;

    void OrientationPortrait() { m_landscape = false; }
    void OrientationLandscape() { m_landscape = true; }
    bool Landscape() const { return m_landscape; }
    // Starts a section: per-column width adjustments (comma list), whether it
    // prints the genealogy, and its heading (may be empty).
    void SetSubReportDetail(const QString& strWidthAdjust, bool blnGenealogy, const QString& strHeading);
    // The grid that feeds the section just started; read at once, so the
    // caller may refill the grid for the next section.
    void SubReportGrid(const forms::FlexGridModel* grid);
    // The genealogy: 32 texts, four per animal (sex or role, ear tag, name,
    // pedigree number): the animal, sire, dam, surrogate dam, sire's sire,
    // sire's dam, dam's sire, dam's dam.
    void SetGenealogyData(const QStringList& strData);
    // The animal's print details (by the indexes the dictionary gives each
    // name), the report's title (also the caption).
    void AniDetailsIn(const std::vector<vb::Variant>& vntDetails, const QString& strTitle,
                      const QHash<QString, int>& dicFields);
    void FontSize(float points) { m_fontSize = points; }
    void Inset(int twips) { m_inset = twips; }
    void ShowAsDropChild(bool on) { m_dropChild = on; }
    void FormToReturnTo(const QString& strName) { m_returnTo = strName; }
    QString FormToReturnTo() const { return m_returnTo; }

    // What was given (read by tests).
    struct SectionInfo {
        QString widthAdjust;
        bool genealogy = false;
        QString heading;
        QStringList headings;             // the shown columns' headings
        std::vector<QStringList> rows;    // the shown columns' texts
        std::vector<int> widths;          // printed widths in twips
    };
    const std::vector<SectionInfo>& SectionsGiven() const { return m_sections; }
    QString Title() const { return m_title; }
    // The detail lines printed above the sections ("Name : value").
    QStringList DetailLines() const { return m_detailLines; }
    bool LocationPrinted() const { return m_location; }

    // Builds the report as given now (also done when the form loads).
    std::unique_ptr<report::Report> Build() const;
    report::Report* Report() const { return m_report.get(); }

private:
    bool m_landscape = false;
    std::vector<SectionInfo> m_sections;
    QStringList m_genealogy;
    QString m_title;
    QStringList m_detailLines;
    bool m_location = false;
    float m_fontSize = 9.0f;
    int m_inset = 0;
    bool m_dropChild = false;
    QString m_returnTo;
    std::unique_ptr<report::Report> m_report;
    report::ReportPreview* m_preview = nullptr;
};
