#pragma once
// The generic grid designers: a grid printed the way the screen shows it.
// The grid's fixed rows become the column headings of every page, each shown
// ordinary row one detail line with the cell texts, colours, font styles and
// alignments of the screen; merged title and total rows spread their text
// across the columns they cover; tick columns print a tick for ticked rows;
// marker rows ("H", "HS") split the report into titled sections.
//
// rptGenericFlexReport (the fullest), rptGenericReport, and the two built on
// the component's second generation, rptGenericFlexReport2 and
// rptGenericReport2, differ as the variant table of each says.  The grid is
// read, never changed; it must outlive the designer.
#include "app/reports/output/designers/ReportDesigner.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace forms { class FlexGridModel; }
namespace report { class Field; class Image; class Label; class Section; }

class rptGenericGridDesigner : public ReportDesigner {
public:
    enum class Variant { Flex, Grid, Flex2, Grid2 };
    rptGenericGridDesigner(const QString& strName, Variant variant);
    ~rptGenericGridDesigner() override;
    Variant Kind() const { return m_variant; }

    // ---- Layout properties (set before hgrid) -----------------------------
    void Inset(long lngTwips) { m_inset = lngTwips; }
    long Inset() const { return m_inset; }
    // Comma list per column from 0: -1 hides the column, another number is
    // added to a column wider than 0; blank clears the list.
    void WidthAdjust(const QString& strList);
    QString WidthAdjust() const { return m_widthAdjustText; }
    // Comma list per column: a number above 0 is an extra gap after a shown column.
    void CtrlSpacing(const QString& strList);
    void NoGrow(bool on) { m_noGrow = on; }
    void TagCol(long c) { m_tagCol = c; }
    void TagTextCol(long c) { m_tagTextCol = c; }
    void ShowTagCol(bool on) { m_showTagCol = on; }
    void TagCol2(long c) { m_tagCol2 = c; }
    void TagTextCol2(long c) { m_tagTextCol2 = c; }
    void ShowTagCol2(bool on) { m_showTagCol2 = on; }
    long TagTextCol() const { return m_tagTextCol; }
    // Ticked rows in the grid: above 0 prints only ticked and special rows.
    void TickCount(long n) { m_tickCount = n < 0 ? 0 : n; }
    long TickCount() const { return m_tickCount; }
    void ShowSectionHdr(bool on) { m_showSectionHdr = on; }
    void SectionHdrMarkerCol(long c) { m_sectionHdrMarkerCol = c; }
    void SectionHdrCol(long c) { m_sectionHdrCol = c; }
    void SuppressLineAfterTitle(bool on) { m_suppressLineAfterTitle = on; }
    void AdditionalSectionTitle(const QString& s) { m_additionalSectionTitle = s; }
    // Wide rows spread their text only from this column on (-1 from the first).
    void LetWideCol(long lngCol, const QString& strText = QString());
    // Shades count detail lines, one every step lines from the first.
    void SetShadedLines(long lngCount, long lngStep);
    // Detail line number (from 1) to back colour.
    void ColouredLinesDictionary(const QHash<long, long>& colours) { m_colouredLines = colours; }
    // The fixed extra controls of a few reports ("CACC", "BREC", "DORC").
    void CreateAdditionalFields(const QString& strReportCode);
    // rptGenericFlexReport: detail columns across the page with section headers.
    void ColumnCount(long n) { m_columnCount = n; }
    // Heading and closing extras (rptGenericFlexReport; the blocks also rptGenericReport).
    void FooterIsGroup(bool on) { m_footerIsGroup = on; }
    void CompactFooter(bool on) { m_compactFooter = on; }
    void ReportFooterLines(const QStringList& lines) { m_reportFooterLines = lines; m_hasFooterLines = true; }
    void ColourTableDef(const QString& s) { m_colourTableDef = s; }
    void AdditionalHeaderLines(const QStringList& lines) { m_additionalHeaderLines = lines; m_hasAdditional = true; }
    const QStringList& AdditionalHeaderLines() const { return m_additionalHeaderLines; }
    void LastNote(const QStringList& note) { m_lastNote = note; m_hasLastNote = true; }
    void SplitCriteriaItems(bool on) { m_splitCriteriaItems = on; }
    void LHSArrayForARHeader(const QStringList& lines) { m_lhs = lines; m_hasLhs = true; }
    void RHSArrayForARHeader(const QStringList& lines) { m_rhs = lines; m_hasRhs = true; }

    // Rows whose row data is this value are left out as if hidden (-1: none);
    // the diary's add row is one.
    void HiddenRowData(long lngRowData) { m_hiddenRowData = lngRowData; }

    // rptGenericReport: the print warning and pages printed (the number of
    // the last page printed so far, 0 when nothing was printed).
    void WarnIfNoPrint(bool blnWarn, QString& strMessage);
    long PagesPrinted() const { return m_pagesPrinted; }
    void ShowAsDropChild(bool on);

    // The grid to print: lays out every run-time control (set it last).
    void hgrid(forms::FlexGridModel* grid);
    forms::FlexGridModel* hgrid() const { return m_grid; }
    // The grid's control when it is one (for the CSV export).
    void GridControl(forms::Control* control) { m_gridControl = control; }

    // ---- What the layout made (read by tests and the callers) -------------
    struct ColumnLayout {
        long col = 0;
        int left = 0;    // x
        int width = 0;   // printed width (0: hidden)
        int pad = 0;     // the room kept clear of text at each side
        report::Field* field = nullptr;
        report::Image* tick = nullptr;
        report::Field* right = nullptr;  // Tag c + 100
        report::Field* left_ = nullptr;  // Tag c + 200
    };
    const std::vector<ColumnLayout>& Columns() const { return m_columns; }
    // The detail lines printed, in order: the grid rows behind them.
    const std::vector<long>& PrintedRows() const { return m_printedRows; }
    // The back colour given to each printed line (by PrintedRows' order).
    const std::vector<long>& PrintedBackColours() const { return m_printedBack; }

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_DataInitialize() override;
    bool ActiveReport_FetchData() override;
    bool ActiveReport_QueryClose() override;
    void ActiveReport_PrintProgress(long lngPageNumber) override;
    HeadingExtras PageHeaderExtras() override;
    void AfterPageFooter() override;
    forms::Control* ExportGrid() const override { return m_gridControl; }
    long ExportTickTextCol() const override;
    bool DropChildFor(const QString& strName, forms::Form*& parent) const override;
    bool ShowReturnFormOnClose() const override;
    bool TitleOnActivate() const override { return m_variant != Variant::Grid; }
    void RestoreCaller() override;
    long HelpKeyContext() const override;

private:
    bool isFlex() const { return m_variant == Variant::Flex || m_variant == Variant::Flex2; }
    bool isV1() const { return m_variant == Variant::Flex || m_variant == Variant::Grid; }
    bool sectionHeaders() const { return m_sectionHdrMarkerCol != -1 && m_showSectionHdr; }
    void layOut();
    void fillRow(long row);
    void detailFormat(report::Section& s);
    void sectionTitleFormat(report::Section& s);
    bool rowPrints(long row) const;
    bool isWide(long row) const;
    static int printAlignment(long gridAlignment, int current);

    Variant m_variant;
    forms::FlexGridModel* m_grid = nullptr;
    forms::Control* m_gridControl = nullptr;
    report::Section* m_grpSectionTitle = nullptr;
    report::Section* m_groupHeader1 = nullptr;
    report::Section* m_groupFooter1 = nullptr;
    report::Section* m_ftrSectionTitle = nullptr;

    long m_inset = 0;
    QString m_widthAdjustText;
    std::vector<long> m_widthAdjust;
    std::vector<long> m_ctrlSpacing;
    bool m_noGrow = false;
    long m_tagCol = -1, m_tagTextCol = -1, m_tagCol2 = -1, m_tagTextCol2 = -1;
    bool m_showTagCol = false, m_showTagCol2 = false;
    long m_tickCount = 0;
    long m_hiddenRowData = -1;
    bool m_showSectionHdr = false;
    long m_sectionHdrMarkerCol = -1, m_sectionHdrCol = 0;
    bool m_suppressLineAfterTitle = false;
    QString m_additionalSectionTitle;
    long m_wideCol = -1;
    QString m_wideText;
    long m_shadeCount = 0, m_shadeStep = 1;
    bool m_shading = false;
    QHash<long, long> m_colouredLines;
    long m_columnCount = 0;
    bool m_footerIsGroup = false, m_compactFooter = false;
    QStringList m_reportFooterLines, m_additionalHeaderLines, m_lastNote, m_lhs, m_rhs;
    bool m_hasFooterLines = false, m_hasAdditional = false, m_hasLastNote = false, m_hasLhs = false, m_hasRhs = false;
    QString m_colourTableDef;
    bool m_splitCriteriaItems = false;
    bool m_warnIfNoPrint = false;
    QString m_warning;
    long m_pagesPrinted = 0;
    bool m_showAsDropChild = false;

    std::vector<ColumnLayout> m_columns;
    long m_savedRow = -1, m_savedCol = -1;
    // Row feeding.
    long m_row = 0;
    bool m_printRow = false;
    bool m_pendingPageBreak = false;
    bool m_firstPageBreak = true;
    bool m_lineAfterTitle = false;
    bool m_sectionTitleSet = false;
    bool m_continuation = false;
    long m_lineNumber = 0;
    long m_shadedCounter = 1;
    QString m_sectionTitle;
    std::vector<long> m_printedRows;
    std::vector<long> m_printedBack;
    bool m_redrawWas = true;
};

class rptGenericFlexReport : public rptGenericGridDesigner {
public:
    rptGenericFlexReport() : rptGenericGridDesigner(QStringLiteral("rptGenericFlexReport"), Variant::Flex) {}
};

class rptGenericReport : public rptGenericGridDesigner {
public:
    rptGenericReport() : rptGenericGridDesigner(QStringLiteral("rptGenericReport"), Variant::Grid) {}
};

class rptGenericFlexReport2 : public rptGenericGridDesigner {
public:
    rptGenericFlexReport2() : rptGenericGridDesigner(QStringLiteral("rptGenericFlexReport2"), Variant::Flex2) {}
};

class rptGenericReport2 : public rptGenericGridDesigner {
public:
    rptGenericReport2() : rptGenericGridDesigner(QStringLiteral("rptGenericReport2"), Variant::Grid2) {}
};
