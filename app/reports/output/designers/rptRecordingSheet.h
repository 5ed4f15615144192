#pragma once
// A recording sheet: the animals a caller selected, one per row with empty
// boxes for what is recorded ("S" last weight, "E" found and off dates, "A"
// last event), or five across each row with a box for the litres ("M" by
// management code, "L" by line number) or the feed to give ("F", from the
// data-entry grid).  The caller sets the mode, the header lines and the
// record titles (or the feed), then the animals last, and shows the preview.
#include "app/reports/output/designers/DesignerWindow.h"
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace forms { class FlexGridModel; }

class rptRecordingSheet : public DesignerWindow {
public:
    rptRecordingSheet();
    ~rptRecordingSheet() override;

    void HeaderLines(const QStringList& lines) { m_headerLines = lines; }
    // The titles of the record boxes, one box each.
    void RecTitles(const QStringList& titles) { m_titles = titles; }
    void Mode(const QString& mode);
    QString Mode() const { return m_mode; }
    void FeedGrid(const forms::FlexGridModel* grid) { m_feedGrid = grid; }
    void FeedGridDicDef(const QHash<QString, long>& dic) { m_feedDic = dic; }
    void FeedIDNo(long id) { m_feedID = id; }
    // Takes a snapshot of the animals (in the recordset's order) and lays the
    // sheet out; set it last.
    void DAORecordset(const jet::RecordsetPtr& rs);

    // One column: heading, width, heading and value alignment, field.
    struct Column {
        QString heading;
        int width = 0;
        int headAlign = 0, valueAlign = 0;
        QString field;
    };
    const std::vector<Column>& ColumnDefs() const { return m_cols; }
    long RecordCount() const { return long(m_rows.size()); }
    double FeedTotal() const { return m_feedTotal; }

private:
    void buildColumnDefs();
    void layout();
    void reportStart();
    void fetch(bool& eof);
    void detailFormat();
    void footerFormat();
    vb::Variant value(long position, const QString& field) const;
    bool fiveAcross() const;
    QString uomCode() const;

    QString m_mode;
    QStringList m_headerLines, m_titles;
    const forms::FlexGridModel* m_feedGrid = nullptr;
    QHash<QString, long> m_feedDic;
    long m_feedID = 0;
    std::vector<QHash<QString, vb::Variant>> m_rows; // lower-case field names
    std::vector<Column> m_cols;
    double m_feedTotal = 0;
    long m_p = -1;       // position of the row's first record
    bool m_shade = false;
    int m_t = 70;
};
