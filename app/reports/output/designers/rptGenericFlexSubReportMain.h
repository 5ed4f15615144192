#pragma once
// The animal record print: a stack of sections on one report, heading labels
// and sub-reports, each sub-report printing one grid of the calling screen or
// the animal's genealogy tree, under the standard heading and footer.  The
// animal record opens it with the animal's identity block at the top and, for
// its events, the location block after the last section; the report screen
// prints its fertility indices with it.
//
// Calling order: for each section optionally an orientation, then
// SetSubReportDetail and, for a sub-report, SubReportGrid or
// SetGenealogyData; then AniDetailsIn or HeaderLines; then the other
// settings and FormToReturnTo; then load and show.
#include "app/reports/output/designers/DesignerWindow.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace forms { class FlexGridModel; }
namespace report { class Report; }

class rptGenericFlexSubReportMain : public DesignerWindow {
public:
    rptGenericFlexSubReportMain();
    ~rptGenericFlexSubReportMain() override;

    // Orientation; the print width changes at once (the sections added
    // afterwards take their width from it).
    void OrientationPortrait();
    void OrientationLandscape();
    bool Landscape() const { return m_orientation == 2; }
    int PrintWidthNow() const { return m_printWidth; }

    // A heading label (blnHeadingLabel) or a new sub-report section with its
    // width-adjust list, genealogy flag, heading and the heading's underline.
    void SetSubReportDetail(const QString& strWidthAdjust, bool blnGenealogy, const QString& strHeading,
                            bool blnHeadingLabel = false, bool blnBigGap = false, bool blnBold = false,
                            bool blnUnderline = false);
    // The grid (or genealogy) of the section added last; raises error 9 when
    // no section exists.  The grid is read when the report runs.
    void SubReportGrid(const forms::FlexGridModel* grid);
    void SetGenealogyData(const QStringList& strData);
    // The animal's details (values by the indexes the dictionary gives each
    // name) and the report's title: lays out the identity block and, when
    // asked, the location block.
    void AniDetailsIn(const std::vector<vb::Variant>& vntDetails, const QString& strTitle,
                      const QHash<QString, int>& dicFields);
    void HeaderLines(const QStringList& lines);
    void FontSize(float points) { m_fontSize = points; }
    void Inset(int twips) { m_inset = twips; }
    void PgLeftMargin(int twips) { m_pgLeftMargin = twips; }
    void RptHeaderHeightAdjust(int twips) { m_headerAdjust = twips; }
    int RptHeaderHeightAdjust() const { return m_headerAdjust; }
    void WidthAdjust(const QString& list) { m_widthAdjust = list; }
    void CtrlSpacing(const QString& list) { m_ctrlSpacing = list; }
    void FontSizeAdjust(float points) { m_fontSizeAdjust = points; }
    void LetWideCol(int col, const QString& text = {}) { m_wideCol = col; m_wideText = text; }
    // Refused once the window's resizer exists.
    void ShowAsDropChild(bool on);
    void FormToReturnTo(const QString& strName);
    QString FormToReturnTo() const { return m_returnTo; }

    // What was given, section by section.
    struct SectionInfo {
        QString widthAdjust;
        bool genealogy = false;
        QString heading;
        bool underline = false;
        const forms::FlexGridModel* grid = nullptr;
        QStringList genealogyData;
    };
    const std::vector<SectionInfo>& SectionsGiven() const { return m_sections; }
    QString Title() const { return m_title; }
    // The identity and location blocks as "caption : value" for every value
    // printed (the address as its lines).
    QStringList DetailLines() const { return m_detailLines; }
    bool LocationPrinted() const { return m_location; }
    report::Section& GroupFooter1() const { return *m_groupFooter1; }

protected:
    // Escape or F13 closes the preview; this print has no help key.
    void ActiveReport_KeyDown(int& KeyCode, int Shift) override;

private:
    void reportStart();
    void detailFormat();
    void setTitle(const QString& title);

    int m_orientation = 1;
    int m_printWidth = 10450;
    int m_runningTop = 0;
    std::vector<SectionInfo> m_sections;
    QString m_title;
    QStringList m_headerLines;
    QStringList m_detailLines;
    bool m_location = false;
    float m_fontSize = 9.0f, m_fontSizeAdjust = 0;
    int m_inset = 0;
    int m_pgLeftMargin = 360;
    int m_headerAdjust = 0;
    QString m_widthAdjust, m_ctrlSpacing;
    int m_wideCol = -1;
    QString m_wideText;
    bool m_dropChild = false;
    QString m_returnTo;
    bool m_detailGiven = false;
    report::Section* m_groupFooter1 = nullptr;
};
