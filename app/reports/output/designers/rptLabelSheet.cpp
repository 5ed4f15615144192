// Address labels on a sheet of labels: see rptLabelSheet.h.
#include "app/reports/output/designers/rptLabelSheet.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/output/labels/clsLabelPrintSettings.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Colors.h"
#include "platform/jet/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace {

// Twips are the layout unit throughout, while the label settings hold inches.
constexpr long kTwipsPerInch = 1440;
constexpr int kTextTop = 142;         // design top (and left) of the address text
constexpr long kShade = 14737632;     // light grey &HE0E0E0

// Rounds to the nearest twip rather than cutting off: 2.6 inches held as a float comes to just
// under 3744 twips, and truncation would give 3743, a loss that adds up over the columns or rows
// of a sheet.
long twips(float inches) { return long(std::lround(double(inches) * kTwipsPerInch)); }

QString fieldText(jet::Recordset& rs, const char* name)
{
    return vb::NzStr(rs.Fields(QString::fromLatin1(name)).Value()).trimmed();
}

} // namespace

// Builds the single label and text box that serve for each label of the run. The sizes set here
// are design values: SetUpParams replaces the band height and label size, and placeAddressText the
// text box's.
rptLabelSheet::rptLabelSheet(const QString& strName, bool blnAlignmentSheet)
    : ReportDesigner(strName), m_alignmentSheet(blnAlignmentSheet)
{
    report::Report& r = *m_report;
    report::Section& detail = r.Detail();
    detail.Name = QStringLiteral("Detail");
    detail.Height = blnAlignmentSheet ? 2820 : 1965;
    // Neither the band nor the text box may grow: a long address would otherwise push the labels
    // below it off their places on the sheet.
    detail.CanGrow = false;
    if (blnAlignmentSheet) {
        r.PageHeader().Height = 0;
        r.PageFooter().Height = 0;
    }
    m_addressLabel = detail.add<report::Label>(QStringLiteral("AddressLabel"));
    m_addressLabel->Width = 4677;
    m_addressLabel->Height = blnAlignmentSheet ? 1134 : 850;
    m_addressLabel->Font = QFont(QStringLiteral("Arial"), 9.75);
    m_txtAddress = detail.add<report::Field>(QStringLiteral("txtAddress"));
    m_txtAddress->Left = kTextTop;
    m_txtAddress->Top = kTextTop;
    m_txtAddress->Width = 4393;
    m_txtAddress->Height = blnAlignmentSheet ? 850 : 567;
    m_txtAddress->CanGrow = false;
    m_txtAddress->Font = QFont(QStringLiteral("Tahoma"), blnAlignmentSheet ? 9.75 : 8.25);
    detail.Format = [this](report::Section&) { Detail_Format(); };
    detail.BeforePrint = [this](report::Section&) { Detail_BeforePrint(); };
}

// Must run before each print run, because a run uses up the row position, the skip count and the
// first-fetch flag set here. It also turns the settings into page geometry.
void rptLabelSheet::SetUpParams(const jet::RecordsetPtr& rsdaoIn, const jet::RecordsetPtr& rsAddresses,
                                bool strTestMode, const std::shared_ptr<clsLabelPrintSettings>& settings,
                                std::int16_t intNoOfLablesToSkip, const QString& strExtraText)
{
    // Checked before any member changes, so a refused call leaves the earlier setup as it was.
    if (!settings) vb::Raise(91, QStringLiteral("rptLabelSheet.SetUpParams"));
    m_rows = rsdaoIn;
    if (m_rows && !m_rows->EOF_()) m_rows->MoveFirst();
    m_addresses = rsAddresses;
    if (m_addresses && !m_addresses->EOF_()) m_addresses->MoveFirst();
    m_toSkip = intNoOfLablesToSkip;
    m_extraText = strExtraText;
    m_testMode = strTestMode;
    m_settings = settings;
    m_firstFetch = true;

    const clsLabelPrintSettings& s = *settings;
    Geometry& g = m_geo;
    g.top = twips(s.TopMargin());
    g.left = twips(s.LeftMargin());
    g.pitchDown = twips(s.TopToTop());
    g.height = twips(s.LabelHeight());
    g.pitchAcross = twips(s.LeftToLeft());
    g.width = twips(s.LabelWidth());
    g.cols = s.NoCols();
    g.rows = s.NoRows();

    // The paper of the designer's printer as it stands, turned for landscape.
    report::Report& r = *m_report;
    QSize paper = report::PaperSizeTwips(r.Printer.PaperSize, report::ddOPortrait);
    long pageHeight = paper.height(), pageWidth = paper.width();
    if (s.UseLandScape()) std::swap(pageHeight, pageWidth);
    // What the grid leaves over becomes the margin, never below zero. On a page 16838 twips high,
    // 7 rows of 2160 with a top margin of 860 leave 16838 - 15120 - 860 - 90 = 768.
    g.bottomMargin = std::max(0L, pageHeight - g.rows * g.pitchDown - g.top - 90);
    // Counts a full pitch for the last column too, so the print width below comes to whole
    // pitches: 11906 - 3 * 3744 - 400 leaves 274.
    g.rightMargin = std::max(0L, pageWidth - g.cols * g.pitchAcross - g.left);
    // With a single column the leftover can be wide, so the right and bottom margins are held to
    // at most the left and top ones. The alignment sheet keeps the full leftover.
    if (!m_alignmentSheet && g.cols == 1) {
        g.rightMargin = std::min(g.rightMargin, g.left);
        g.bottomMargin = std::min(g.bottomMargin, g.top);
    }

    report::Section& detail = r.Detail();
    // A column count of zero in the settings still gives one column.
    detail.ColumnCount = int(std::max(1L, g.cols));
    r.Printer.Orientation = s.UseLandScape() ? report::ddOLandscape : report::ddOPortrait;
    r.Printer.PaperSize = s.PaperSize();
    // Read only after orientation and paper are set, since the page size depends on both.
    r.PrintWidth = int(r.PageSize().width() - g.left - g.rightMargin);
    // The gap between neighbouring labels: a pitch of 3744 with a label width of 3600 gives 144.
    detail.ColumnSpacing = int(g.pitchAcross - g.width);
    // The band is one pitch high, not one label high, so the gap between rows lies inside the band
    // and the next label starts exactly one pitch lower.
    detail.Height = int(g.pitchDown);
    m_addressLabel->Width = int(g.width);
    m_addressLabel->Height = int(g.height);
    r.PageSettings.TopMargin = int(g.top);
    r.PageSettings.BottomMargin = int(g.bottomMargin);
    r.PageSettings.LeftMargin = int(g.left);
    r.PageSettings.RightMargin = int(g.rightMargin);
    // Comes last because the text box is measured from the label size just set.
    placeAddressText();
}

void rptLabelSheet::ActiveReport_ReportStart()
{
    // The sheet is the page: no heading, no footer; only the margins and
    // paper that SetUpParams gave.
}

// Returns true when there are no more rows. The first call stays on the row SetUpParams moved to;
// advancing there would lose the first label.
bool rptLabelSheet::ActiveReport_FetchData()
{
    if (!m_rows || m_rows->EOF_()) return true;
    if (m_firstFetch) {
        m_firstFetch = false;
        return false;
    }
    m_rows->MoveNext();
    return m_rows->EOF_();
}

QString rptLabelSheet::BusinessName(jet::Recordset& customer) const
{
    return fieldText(customer, "NABusName");
}

// Insets the text by a tenth of the label's width on the left and by kTextTop above and below. A
// label of 3744 by 1440 gives a box starting at 374, 3370 wide and 1156 high.
void rptLabelSheet::placeAddressText()
{
    m_txtAddress->Height = m_addressLabel->Height - 2 * kTextTop;
    m_txtAddress->Left = m_addressLabel->Width / 10;
    m_txtAddress->Width = m_addressLabel->Width - m_txtAddress->Left;
}

// Fills the label for the current row. A position is either skipped, addressed, marked red (test
// mode) or given the extra text, and m_labelCount rises by one in each case.
void rptLabelSheet::Detail_Format()
{
    report::Section& detail = m_report->Detail();
    placeAddressText();
    // The same two controls serve each label, so text and shading left by the previous one are
    // cleared first.
    m_txtAddress->Text.clear();
    m_addressLabel->BackColor = forms::vbWindowBackground;
    m_addressLabel->BackStyle = 0;
    if (m_toSkip > 0) {
        // An empty position: the same label row comes again at the next one.
        --m_toSkip;
        detail.LayoutAction = report::ddLAMoveLayout | report::ddLAPrintSection;
        // Skipped positions count too, so the shading follows places on the sheet: after 3 skipped
        // labels the first address has count 3 and is shaded in test mode.
        ++m_labelCount;
        return;
    }
    const clsLabelPrintSettings& s = *m_settings;
    QFont font(s.FontName(), s.FontSize());
    font.setBold(s.FontBold());
    font.setItalic(s.FontItalics());
    const QString naid = m_rows && !m_rows->EOF_() ? vb::NzStr(m_rows->Fields(QStringLiteral("NAID")).Value()) : QString();
    // The tests run left to right, so the lookup happens only with an address set, a non-empty
    // NAID and the DAO_ADO object present. The code below then reads the customer from m_addresses
    // at its current row.
    const bool found = m_addresses && !naid.isEmpty() && xavora::DAO_ADO &&
                       xavora::DAO_ADO->AlignDAORS(m_addresses, naid, QStringLiteral("NAID"));
    if (found) {
        jet::Recordset& c = *m_addresses;
        QString text;
        // Empty parts add no line, so the address closes up instead of showing gaps.
        auto line = [&text](const QString& v) {
            if (!v.isEmpty()) text += v + QStringLiteral("\r\n");
        };
        line(fieldText(c, "NAName"));
        line(BusinessName(c));
        line(fieldText(c, "NAAdd1"));
        line(fieldText(c, "NAAdd2"));
        line(fieldText(c, "NAVillage"));
        line(fieldText(c, "NATown"));
        line(fieldText(c, "NACounty"));
        // The postcode ends the address and so takes no line break.
        text += fieldText(c, "NAPostCode");
        m_txtAddress->Text = text;
        m_txtAddress->Font = font;
        // The count starts at zero, so the second, fourth and following even places are shaded,
        // letting neighbouring labels be told apart.
        if (m_testMode && m_labelCount % 2 == 1) {
            m_addressLabel->BackColor = kShade;
            m_addressLabel->BackStyle = 1;
        }
    } else if (m_testMode) {
        // In test mode a row without a customer shows as a red label, and the extra text is not
        // used.
        m_addressLabel->BackColor = forms::vbRed;
        m_addressLabel->BackStyle = 1;
    } else if (!m_extraText.isEmpty()) {
        m_txtAddress->Text = m_extraText;
        m_txtAddress->Font = font;
    }
    // A label without a customer and without a free text stays empty.
    ++m_labelCount;
}

void rptLabelSheet::Detail_BeforePrint()
{
    placeAddressText();
}

// ---- rptLabelPrint ----------------------------------------------------------------

rptLabelPrint::rptLabelPrint() : rptLabelSheet(QStringLiteral("rptLabelPrint"), false)
{
    Caption(QStringLiteral("Label Printing"));
    m_report->Caption = QStringLiteral("Label Printing");
}

void rptLabelPrint::ActiveReport_ReportStart()
{
    if (xavora::pf) Caption(xavora::pf->SetTitle(m_report->Caption, true));
    // Restarts the count, on which the alternate shading depends.
    m_labelCount = 0;
}

void rptLabelPrint::ActiveReport_Terminate()
{
    // Detail_Format reads m_settings for each label it fills, so no formatting may follow this.
    m_settings.reset();
    ReportDesigner::ActiveReport_Terminate();
}

// A record type containing D anywhere takes the name from the record that NAParent points to. An
// empty result makes Detail_Format leave the business line out.
QString rptLabelPrint::BusinessName(jet::Recordset& customer) const
{
    if (vb::NzStr(customer.Fields(QStringLiteral("NARecType")).Value()).contains(QLatin1Char('D'))) {
        const std::int32_t parent = std::int32_t(vb::NzLng(customer.Fields(QStringLiteral("NAParent")).Value()));
        if (!xavora::g || !xavora::g->C_customerFunctions) return {};
        return xavora::g->C_customerFunctions->NA_GetNAField(parent, QStringLiteral("NABusName"), true).trimmed();
    }
    return fieldText(customer, "NABusName");
}

// ---- rptLabelTest -----------------------------------------------------------------

rptLabelTest::rptLabelTest() : rptLabelSheet(QStringLiteral("rptLabelTest"), true) {}

// Adds the buttons only when a preview exists and has no Export button yet, so a repeated start
// does not double them. Email stays disabled until ActiveReport_ReportEnd.
void rptLabelTest::ActiveReport_ReportStart()
{
    report::ReportPreview* preview = Preview();
    if (!preview || preview->ToolIndex(QStringLiteral("Export")) >= 0) return;
    preview->AddTool(QStringLiteral("Export")).Enabled = true;
    preview->AddTool(QStringLiteral("Sep1"), report::ddTBSeparator);
    preview->AddTool(QStringLiteral("Email")).Enabled = false;
    preview->refreshTools();
}

void rptLabelTest::ActiveReport_ReportEnd()
{
    report::ReportPreview* preview = Preview();
    if (!preview) return;
    // Finds the button by name, as its position depends on the tools already on the bar.
    const int email = preview->ToolIndex(QStringLiteral("Email"));
    if (email < 0) return;
    preview->ToolItem(email).Enabled = true;
    preview->refreshTools();
}

// Buttons are told apart by caption, so these strings must match those given to AddTool.
void rptLabelTest::ActiveReport_ToolbarClick(int, const report::Tool& tool)
{
    if (tool.Caption == QLatin1String("Export")) {
        Active_Reports_Functions::ExportReport(*m_report, Caption(), SaveDialog(), nullptr, true, false, -1);
    } else if (tool.Caption == QLatin1String("Email")) {
        // A failed mailing is shown to the user here instead of leaving the toolbar handler as an
        // exception.
        try {
            Active_Reports_Functions::EmailReportAsPDF(*m_report, Caption(), this, false);
        } catch (const vb::Error& e) {
            ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
        }
    }
}
