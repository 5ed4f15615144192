#pragma once
// One section of the animal record print, run inside the record print's
// detail band: either a copy of one grid of the calling screen (its fixed
// rows as headings, one printed line per data row with the grid's colours,
// fonts, alignment and merged cells) or the animal's genealogy as a tree of
// boxes.  The record print sets the other members first and the grid or the
// genealogy last: that lays the section out.
#include "platform/report/Report.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace forms { class FlexGridModel; }

class rptGenericFlexSubReport : public report::Report {
public:
    rptGenericFlexSubReport();

    // Grid mode: copies the grid's headings and columns (the rows are read
    // while the report runs; the grid must stay as it is until then).
    void hgrid(const forms::FlexGridModel* grid);
    // Genealogy mode: the pedigree texts, element 0 standing for index 1
    // (the animal's sex), 1-3 the animal's ear tag, name and pedigree number,
    // 5-7 the sire's, 9-11 the genetic dam's, 13-15 the surrogate dam's (12
    // blank when there is none), 17-19 the sire's sire, 21-23 the sire's
    // dam, 25-27 the dam's sire, 29-31 the dam's dam.
    void SetGenealogyReport(const QStringList& data);
    bool GenealogyMode() const { return m_genealogy; }
    // The key of the sex picture a box of the tree shows ("MALE", "FEMALE").
    QString SexPictureKey(const QString& box) const { return m_sexKeys.value(box); }

    void SubReportLabel(const QString& text) { m_label = text.trimmed(); }
    QString SubReportLabel() const { return m_label; }
    void SubReportLabelUnderline(bool on) { m_labelUnderline = on; }
    bool SubReportLabelUnderline() const { return m_labelUnderline; }
    void OrientationPortrait();
    void OrientationLandscape();
    int OrientationCode() const { return m_orientation; }
    // Comma lists, one entry per column; blank clears.
    void WidthAdjust(const QString& list);
    void CtrlSpacing(const QString& list);
    void FontSize(float points) { m_fontSize = points; }
    void FontSizeAdjust(float points) { m_fontSizeAdjust = points; }
    void Inset(int twips) { m_inset = twips; }
    void PgLeftMargin(int twips) { m_pgLeftMargin = twips; }
    void LetWideCol(int col, const QString& text = {}) { m_wideCol = col; m_wideText = text; }
    void RptHeaderHeightAdjust(int twips) { m_headerAdjust = twips; }
    void FormToReturnTo(const QString& name) { m_returnTo = name; }

    report::Section& GroupHeader1() const { return *m_groupHeader1; }
    report::Section& GroupFooter1() const { return *m_groupFooter1; }

private:
    void fetchRow(bool& eof);
    bool hasAdjust(const std::vector<long>& list, long col, long& value) const;
    void buildTree();

    const forms::FlexGridModel* m_grid = nullptr;
    bool m_genealogy = false;
    QStringList m_tree;
    QHash<QString, QString> m_sexKeys;
    QString m_label;
    bool m_labelUnderline = false;
    int m_orientation = 1;
    int m_printLimit = 10450;
    std::vector<long> m_widthAdjust, m_ctrlSpacing;
    float m_fontSize = 9, m_fontSizeAdjust = 0;
    int m_inset = 0;
    int m_pgLeftMargin = 360;
    int m_wideCol = -1;
    QString m_wideText;
    int m_headerAdjust = 0;
    QString m_returnTo;
    long m_row = 0;
    report::Section* m_groupHeader1 = nullptr;
    report::Section* m_groupFooter1 = nullptr;
};
