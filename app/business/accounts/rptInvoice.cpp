// The printed accounts document (see rptInvoice.h): its members, the columns
// laid out from the line grid, the lines fetched from it and the totals block.
#include "app/business/accounts/rptInvoice.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/output/designers/DesignerWindow.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <QFont>

namespace {

// The line kinds whose quantity, unit price, VAT and net value print.
bool invoiceLinePricedKind(const QString& kind)
{
    // A line of another kind still prints its description, but these four cells stay blank and its
    // VAT is left out of the total.
    return kind == QLatin1String("STD") || kind == QLatin1String("ORD") || kind == QLatin1String("LSP") ||
           kind == QLatin1String("LSS");
}

// The six line kinds of a document; any other kind ends the lines.
bool invoiceLineKnownKind(const QString& kind)
{
    // FetchData tests the row after the current one with this, so "NA" and "BL" rows keep the
    // document going without being priced.
    return invoiceLinePricedKind(kind) || kind == QLatin1String("NA") || kind == QLatin1String("BL");
}

QFont invoiceFont(double points = 10, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A money text of the grid as an amount (formatted money reads as its value).
vb::Currency invoiceMoney(const QString& text)
{
    // Blank or non-numeric text counts as zero, so CCur is not given text it can't convert and an
    // empty VAT cell adds nothing.
    if (text.trimmed().isEmpty() || !vb::IsNumeric(vb::Variant(text))) return vb::Currency();
    return vb::CCur(vb::Variant(text));
}

// The totals block: row tops and the rule shown above each step's row.
constexpr int kInvoiceTotalsRowTop[7] = {283, 600, 915, 1230, 1530, 1845, 2160};
// The closest row tops are 300 apart (1230 and 1530), so 195 leaves a gap of at least 105 between
// rows. The rules are drawn 40 above a row and need that gap. The last row ends at 2355, inside
// the block's height of 2535.
constexpr int kInvoiceTotalsRowHeight = 195;

} // namespace

rptInvoice::rptInvoice() : rptInvoice(QStringLiteral("rptInvoice"), 1) {}

// Builds the parts that are the same for all documents: sections, totals fields, rules and event
// handlers. The line columns wait for mshg, because they depend on the document kind and layout.
rptInvoice::rptInvoice(const QString& name, int version) : ReportDesigner(name, version)
{
    report::Report& r = Report();
    r.ReportHeader().Height = 0;
    r.ReportFooter().Height = 0;
    r.PageFooter().Height = 285;
    // The totals sit in the footer of the outer group, so they follow all the lines and the footer
    // of the inner column-heading group.
    report::Section& outer = r.AddGroup(QStringLiteral("grpNoDetailLinesControl"), QStringLiteral("GroupFooter1"));
    outer.Height = 0;
    m_totals = r.GroupFooterOf(outer);
    m_totals->Height = 2535;
    report::Section& inner = r.AddGroup(QStringLiteral("grpHdrCols"), QStringLiteral("grpFtrCols"));
    m_grpHdrCols = &inner;
    r.Detail().Height = 250;

    // Seven rows of a label and a value; the rules above them hidden.
    for (int i = 0; i < 14; ++i) {
        // Even indexes are labels and odd ones are values, two to a row. For i = 5 the row is 2,
        // the tag "32", the top 915 and the left edge 9320, so it is the value of the third row.
        // formatTotals relies on this pairing.
        auto* f = m_totals->add<report::Field>(QStringLiteral("Field%1").arg(i + 1));
        const int row = i / 2;
        f->Tag = vb::Variant(QStringLiteral("%1%2").arg(row + 1).arg(i % 2 + 1));
        f->Top = kInvoiceTotalsRowTop[row];
        f->Height = kInvoiceTotalsRowHeight;
        // Values share the left edge and width of the Net column (9320 and 1300), so the totals
        // line up under the net amounts.
        f->Left = i % 2 == 0 ? 5420 : 9320;
        f->Width = i % 2 == 0 ? 4000 : 1300;
        f->Alignment = 1;
        f->CanGrow = false;
        f->Font = invoiceFont();
        m_totalFields[size_t(i)] = f;
    }
    // The first five rules are picked by number in formatTotals; the sixth is the closing rule
    // under the block. Their coordinates are set there too.
    for (int i = 0; i < 6; ++i) {
        auto* l = m_totals->add<report::Line>(QStringLiteral("Line%1").arg(i + 1));
        l->Tag = vb::Variant(QString::number(i + 1));
        l->Visible = false;
        m_rules[size_t(i)] = l;
    }

    r.Detail().Format = [this](report::Section&) { formatDetail(); };
    m_totals->Format = [this](report::Section&) { formatTotals(); };
    r.PageFooter().BeforePrint = [this](report::Section&) { drawLetterhead(); };
    r.PageStart = [this] {
        report::Report& rp = Report();
        Active_Reports_Functions::AddCollegeVersionLabel(rp.Pages().back(), rp.Printer.Orientation);
    };
    initialise();
}

rptInvoice::~rptInvoice() = default;

void rptInvoice::initialise()
{
    Report().Printer.Orientation = report::ddOPortrait;
    Tag(xavora::pf->SetTitle(Tag(), true));
    m_letterheads.clear();
    m_vatRates.clear();
    // Without a database the rate table stays empty, and VATText then gives a bare "%" for codes
    // starting with G or N.
    if (!xavora::g_dbDataSet) return;
    // The Is Null test is needed because comparing Null with <> is not true in SQL, so codes
    // without a description would drop out.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT VatCode, VatPerCent FROM VatCodes WHERE VatDesc <> '@Empty' OR VatDesc Is Null"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString code = vb::NzStr(rs->Fields(QStringLiteral("VatCode")).Value());
        // Rates are keyed by the second character of the code alone, so "G1" is stored under "1".
        // A shorter code has no such character and is skipped.
        if (code.size() < 2) continue;
        m_vatRates.insert(code.mid(1, 1), vb::NzStr(rs->Fields(QStringLiteral("VatPerCent")).Value()));
    }
    rs->Close();
}

// ---- Members ---------------------------------------------------------------

bool rptInvoice::isQuoteOrderOrGoods() const
{
    // An empty kind is laid out as the three are: no VAT column, no VAT number.
    return m_kind.isEmpty() || m_kind == QLatin1String("Q") || m_kind == QLatin1String("O") ||
           m_kind == QLatin1String("G");
}

// Not the opposite of isQuoteOrderOrGoods: for an empty kind both return true, so such a document
// has no VAT column yet still counts as an invoice here.
bool rptInvoice::isInvoice() const
{
    return m_kind != QLatin1String("Q") && m_kind != QLatin1String("O") && m_kind != QLatin1String("G");
}

// Quotes, orders and goods documents force layout 2. lngLayoutType applies the same rule, so the
// two setters can be called in either order. Other kinds leave the layout as it was.
void rptInvoice::strInvoiceType(const QString& kind)
{
    m_kind = kind;
    if (kind == QLatin1String("Q") || kind == QLatin1String("O") || kind == QLatin1String("G")) m_layout = 2;
}

void rptInvoice::lngLayoutType(long layout)
{
    m_layout = layout;
    if (m_kind == QLatin1String("Q") || m_kind == QLatin1String("O") || m_kind == QLatin1String("G")) m_layout = 2;
}

// Keeps its own copy of the values, so the caller's vector may change or go away afterwards.
void rptInvoice::InvParams(const std::vector<vb::Variant>& values)
{
    m_paramsIn = values;
    m_paramsGiven = true;
}

void rptInvoice::frmOwner(forms::Form* owner)
{
    // Without an owner window no resizer is made and any existing one is kept.
    if (!owner) return;
    m_resizer = modResize::CreateFormResizer(*this, owner);
    // The first generation lines up the window's bottom buttons, the second does not.
    if (m_resizer) m_resizer->WakeUp(Version() == 1);
}

void rptInvoice::HeaderLines(const QString& strTitleIn, const QString& strDateIn, const QStringList& varAddressToIn,
                             const QStringList& varAddressFromIn, const QString& strVATNumberIn, long lngNAIDToIn)
{
    m_title = strTitleIn;
    m_date = strDateIn;
    m_addressTo = varAddressToIn;
    m_addressFrom = varAddressFromIn;
    m_vatNumber = strVATNumberIn;
    // Held until the Email tool is clicked, when it is handed to EmailReportAsPDF.
    m_naidTo = lngNAIDToIn;
    // The preview window is titled by the document.
    ReportDesigner::HeaderLines(QStringList{strTitleIn});
}

// Keeps a pointer to the grid, not a copy, and FetchData reads the cells from it while the report
// runs, so the grid must live until then. Set the kind, layout and line discount option before the
// first call, because that call fixes the columns.
void rptInvoice::mshg(forms::FlexGrid* grid)
{
    m_grid = grid;
    buildColumns();
}

// For a first letter G or N the second character is looked up as a rate: with "20" stored under
// "1", "G1" gives "20%". Other codes return their second character as it is, and a code of one
// character or none gives an empty text.
QString rptInvoice::VATText(const QString& strVATCode) const
{
    const QString first = strVATCode.left(1);
    const QString second = strVATCode.mid(1, 1);
    if (first == QLatin1String("G") || first == QLatin1String("N")) return m_vatRates.value(second) + QLatin1Char('%');
    return second;
}

// ---- Columns ---------------------------------------------------------------

void rptInvoice::addColumn(const char* tag, const QString& heading, int left, int width, int alignment)
{
    report::Report& r = Report();
    // Makes a pair: a field in the detail section and a heading label in the group header, with
    // the same left edge, width and alignment. The tag matters beyond naming, as FetchData uses it
    // to decide what goes in the field.
    auto* f = r.Detail().add<report::Field>(QStringLiteral("txtCol%1").arg(QLatin1String(tag)));
    f->Tag = vb::Variant(QString::fromLatin1(tag));
    f->Top = 0;
    f->Height = 200;
    f->Left = left;
    f->Width = width;
    f->Alignment = alignment;
    f->Font = invoiceFont();
    f->CanGrow = false;
    f->BackStyle = 1;
    // FetchData and formatDetail walk this list, so a column that is not added here is neither
    // filled nor coloured.
    m_lineFields.push_back(f);
    auto* l = m_grpHdrCols->add<report::Label>(QStringLiteral("lblCol%1").arg(QLatin1String(tag)));
    l->Caption = heading;
    l->Top = 0;
    l->Height = 250;
    l->Left = left;
    l->Width = width;
    l->Alignment = alignment;
    l->Font = invoiceFont();
}

void rptInvoice::buildColumns()
{
    report::Report& r = Report();
    r.PageSettings.RightMargin = 0;
    // The columns are added once; a second grid would otherwise get a duplicate set. A later
    // change of kind or layout therefore does not alter them, while the page settings below are
    // redone on each call.
    if (!m_built) {
        m_built = true;
        m_grpHdrCols->Height = 500;
        m_grpHdrCols->Repeat = report::ddRepeatOnPage;
        r.GroupFooterOf(*m_grpHdrCols)->Height = 15;
        r.Detail().Height = 250;
        r.Sections(QStringLiteral("grpNoDetailLinesControl"))->Height = 0;

        const QString symbol = xavora::g->g_strCurSymbol.trimmed();
        const bool layout2 = m_layout == 2;
        // Left edge of the leftmost column placed so far; columns are laid from right to left. For
        // a quote without line discount it goes 9320, 7990 after marker and unit price, then 6990
        // after the date. The description then runs from 1300 to 6990, a width of 5690.
        int a = 9320;
        addColumn("5", QStringLiteral("Net ") + symbol, 9320, 1300, 1);
        // Leaving out this column also keeps the VAT total at zero, since FetchData adds up VAT
        // only while filling it.
        if (!isQuoteOrderOrGoods()) {
            addColumn("4", QStringLiteral("VAT"), 8620, 700, 1);
            a = 8620;
        }
        if (m_showLineDiscount) {
            a -= 1000;
            addColumn("7", QStringLiteral("Disc. (%)"), a, 1000, 1);
        }
        if (layout2) {
            // A narrow column without a heading for the "(G)" mark, placed between unit price and
            // net. The step of 1330 below covers this 330 and the 1000 of the unit price.
            addColumn("14", QString(), a - 330, 330, 1);
            a -= 1330;
            addColumn("13", QStringLiteral("Unit ") + xavora::g->g_strCurSymbol, a, 1000, 1);
        }
        if (m_kind == QLatin1String("Q") || m_kind == QLatin1String("O")) {
            a -= 1000;
            addColumn("6", QStringLiteral("Rqd Date"), a, 1000, 2);
        }
        if (layout2) addColumn("11", QStringLiteral("Quantity"), 300, 1000, 1);
        // The description takes whatever width is left, starting after the quantity in layout 2.
        // The lower limit of zero stops a negative width.
        const int descLeft = layout2 ? 1300 : 300;
        addColumn("2", QStringLiteral("Description"), descLeft, std::max(0, a - descLeft), 0);
    }
    r.PrintWidth = 11415;
    readPageParameters();
    for (int i = 0; i < 14; ++i) {
        report::Field* f = m_totalFields[size_t(i)];
        f->Left = i % 2 == 0 ? 5420 : 9320;
        f->Width = i % 2 == 0 ? 4000 : 1300;
    }
    for (report::Line* l : m_rules) l->Visible = false;
}

// ---- Report events -----------------------------------------------------------

void rptInvoice::ActiveReport_ReportStart()
{
    report::Report& r = Report();
    if (Version() == 2 && RenderMode()) {
        // The printer's render mode 1: this engine always renders one way.
    }
    // Measurements are in twips, 1440 to the inch, so 360 is a quarter inch. In the bottom margin
    // m_params[5] is taken off as twips and m_params[6] as inches: 1000 and 1 give 16667.717 -
    // 1000 - 1440 + 50, rounded to 14278.
    r.PageSettings.LeftMargin = 360;
    r.PageSettings.TopMargin = 360;
    r.PageSettings.RightMargin = 0;
    // 16667.717 twips is 29.4 cm.
    r.PageSettings.BottomMargin = int(vb::RoundEven(16667.717 - m_params[5] - m_params[6] * 1440.0 + 50));
    addTools();
}

void rptInvoice::addTools()
{
    report::ReportPreview* p = Preview();
    // An Export tool already present means the tools were added before, so running the report
    // again does not double them.
    if (!p || p->ToolIndex(QStringLiteral("Export")) >= 0) return;
    if (Version() == 2) {
        // An empty tool first, then the four inserted before it.
        p->AddTool(QString());
        p->InsertTool(ToolSep1, QString(), report::ddTBSeparator);
        // Export and Email start disabled and are enabled by ActiveReport_ReportEnd, so they can't
        // be used on a half-built report.
        p->InsertTool(ToolExport, QStringLiteral("Export")).Enabled = false;
        p->InsertTool(ToolSep2, QString(), report::ddTBSeparator);
        p->InsertTool(ToolEmail, QStringLiteral("Email")).Enabled = false;
    } else {
        while (p->ToolCount() < ToolSep1) p->AddTool(QString(), report::ddTBSeparator);
        // The loop above first pads the toolbar with separators up to this position, so the insert
        // has a place to go. A toolbar that is already long enough gets no padding.
        p->InsertTool(ToolSep1, QStringLiteral("Sep1"), report::ddTBSeparator);
        p->InsertTool(ToolExport, QStringLiteral("Export")).Enabled = false;
        p->InsertTool(ToolSep2, QStringLiteral("Sep2"), report::ddTBSeparator);
        p->InsertTool(ToolEmail, QStringLiteral("Email")).Enabled = false;
    }
    p->refreshTools();
}

void rptInvoice::ActiveReport_DataInitialize()
{
    // Fixed rows hold the grid's headings, so the lines start after them. Resetting the step and
    // the VAT total here lets the report run again without ending at once or counting VAT twice.
    m_nextRow = m_grid ? m_grid->FixedRows() : 0;
    m_step = 0;
    m_blankRecord = false;
    m_vatTotal = vb::Currency();
    m_letterheads.clear();
}

// Maps a key to its grid column through m_def. No grid, no definition, an unknown key or a column
// outside the grid all give -1.
long rptInvoice::column(const char* key) const
{
    const vb::Variant name{QString::fromLatin1(key)};
    if (!m_grid || !m_def || !m_def->Exists(name)) return -1;
    const long col = vb::CLng(m_def->Item(name));
    return col >= 0 && col < m_grid->Cols() ? col : -1;
}

// Reads outside the grid give an empty text, so callers can ask for optional columns without
// checking first.
QString rptInvoice::cell(long row, const char* key) const
{
    const long col = column(key);
    if (col < 0 || row < 0 || row >= m_grid->Rows()) return {};
    return m_grid->TextMatrix(row, col);
}

// Fills the fields from one grid row per call, returning false for a record and true when there
// are no more. m_step is 0 while lines remain; any other value is the step at which formatTotals
// is to begin.
bool rptInvoice::ActiveReport_FetchData()
{
    if (m_step != 0 || !m_grid) return true;
    const long last = m_grid->Rows() - 1;
    // Returning false yields one record, so the totals section is still formatted. Step 9 then
    // makes formatTotals print no rows, and formatDetail skips the blank record.
    if (m_nextRow > last) {
        // A grid without lines: no line prints, the totals block still does.
        m_step = 9;
        m_blankRecord = true;
        return false;
    }
    const long row = m_nextRow;
    // Moves the grid's own current row along, a change that remains after printing.
    m_grid->Row(row);
    auto at = [this, row](const char* key) { return cell(row, key); };
    const QString kind = at("Array");
    const bool priced = invoiceLinePricedKind(kind);
    for (report::Field* f : m_lineFields) {
        const QString tag = vb::NzStr(f->Tag);
        if (tag == QLatin1String("11")) {
            f->Text = priced ? at("Qty") : QString();
        } else if (tag == QLatin1String("2")) {
            f->Text = at("Desc");
            // The same field serves all the lines, so colour and font are set anew each time;
            // otherwise a bold line would make the next ones bold.
            if (const long col = column("Desc"); col >= 0) {
                const designer::CellLook look = designer::LookOf(*m_grid, row, col);
                f->ForeColor = look.foreColor;
                f->Font.setBold(look.bold);
                f->Font.setUnderline(look.underline);
                f->Font.setItalic(look.italic);
            }
        } else if (tag == QLatin1String("6")) {
            // Text that reads as a date is reformatted; anything else prints as it stands.
            const QString rqd = at("DateRqd");
            f->Text = vb::IsDate(vb::Variant(rqd)) ? vb::Format(vb::Variant(vb::CDate(vb::Variant(rqd))), QStringLiteral("dd/mm/yy"))
                                                   : rqd;
        } else if (tag == QLatin1String("13")) {
            f->Text = priced ? at("UnitVal") : QString();
        } else if (tag == QLatin1String("7")) {
            const QString disc = at("LineDiscount");
            // Only "ORD" lines show a discount, and only a non-zero number: "10" prints as "10%",
            // "0" as blank. The numeric test comes first so CDbl gets text it can convert.
            const bool shown = kind == QLatin1String("ORD") && vb::IsNumeric(vb::Variant(disc)) &&
                               vb::CDbl(vb::Variant(disc)) != 0;
            f->Text = shown ? disc + QLatin1Char('%') : QString();
        } else if (tag == QLatin1String("4")) {
            if (priced) {
                f->Text = VATText(at("VAT"));
                // The VAT total builds up as lines are fetched, so it is complete only after the
                // last one, which is when the totals block needs it.
                m_vatTotal += invoiceMoney(at("VATVal"));
            } else {
                f->Text.clear();
            }
        } else if (tag == QLatin1String("5")) {
            f->Text = priced ? at("NetVal") : QString();
        } else if (tag == QLatin1String("14")) {
            f->Text = m_layout == 2 && at("VAT").startsWith(QLatin1Char('G')) ? QStringLiteral("(G)") : QString();
        }
    }
    const QString colour = at("Colour").trimmed();
    // An empty cell falls back to the system window colour. Val reads the leading number, so text
    // without one gives 0.
    m_lineColour = colour.isEmpty() ? forms::kSysColorWindow : vb::CLng(vb::Variant(vb::Val(colour)));

    const bool quoteOrOrder = m_kind == QLatin1String("Q") || m_kind == QLatin1String("O");
    const bool noDiscount = m_discount == vb::Currency();
    // From here m_nextRow points at the following row, while printed is the row just filled.
    const long printed = m_nextRow++;
    if (printed == last) {
        // Step 8 prints the grand total alone; step 2 starts with the net total and works down.
        m_step = quoteOrOrder && noDiscount ? 8 : 2;
    } else {
        // Looks one row ahead: an empty or unknown kind there makes this the last line, so the
        // totals step is set now and the next call ends the data. Otherwise m_step stays 0 and
        // fetching goes on.
        const QString nextKind = cell(m_nextRow, "Array");
        if (!invoiceLineKnownKind(nextKind)) m_step = !isInvoice() && noDiscount ? 8 : 2;
    }
    return false;
}

void rptInvoice::formatDetail()
{
    report::Section& d = Report().Detail();
    if (m_blankRecord) {
        // Goes to the next record without printing a line for the blank one.
        d.LayoutAction = report::ddLANextRecord;
        return;
    }
    // The fields are stretched to the section's height so that the line colour set by FetchData
    // fills the full band.
    for (report::Field* f : m_lineFields) {
        f->BackColor = m_lineColour;
        f->Height = d.Height;
    }
}

// Steps through the totals from m_step, giving each step the next free row, so skipped steps leave
// no gaps. Net 200, discount 20, VAT 36 and no credit charge run 2, 3, 4, 5, 8 and print 200, 20,
// 180, 36 and 216. Steps 2 to 8 make at most seven rows, as many as the block has.
void rptInvoice::formatTotals()
{
    const QString symbol = xavora::g->g_strCurSymbol.trimmed();
    const QString format = xavora::g->strCurFormat;
    const bool quoteOrOrder = m_kind == QLatin1String("Q") || m_kind == QLatin1String("O");
    const vb::Currency net = m_netTot - m_discount;
    int row = 0;
    int lastRule = 0;
    int grandBottom = 0;
    while (m_step != 9 && row < 7) {
        report::Field* label = m_totalFields[size_t(row * 2)];
        report::Field* value = m_totalFields[size_t(row * 2 + 1)];
        QString caption;
        vb::Currency amount;
        bool bold = false;
        int rule = 0;
        int next = 9;
        switch (m_step) {
        case 2:
            caption = QStringLiteral("Total Net : ");
            amount = m_netTot;
            bold = true;
            rule = 1;
            // Without a discount, steps 3 and 4 are passed over, since the discounted net would
            // repeat the amount just shown.
            next = m_discount == vb::Currency() ? 5 : 3;
            break;
        case 3:
            caption = QStringLiteral("less Discount : ");
            amount = m_discount;
            // Quotes and orders go straight from the discount to their grand total, with no VAT
            // row.
            next = quoteOrOrder ? 8 : 4;
            break;
        case 4:
            amount = net;
            bold = true;
            rule = 2;
            next = 5;
            break;
        case 5:
            caption = QStringLiteral("plus V.A.T. : ");
            amount = m_vatTotal;
            // Steps 6 and 7 are needed only with a credit charge: a subtotal including VAT, then
            // the charge. Without one that subtotal would equal the grand total.
            next = m_creditCharge == vb::Currency() ? 8 : 6;
            break;
        case 6:
            amount = net + m_vatTotal;
            bold = true;
            rule = 3;
            next = 7;
            break;
        case 7:
            caption = QStringLiteral("plus Credit Charge : ");
            amount = m_creditCharge;
            rule = 4;
            next = 8;
            break;
        case 8:
            if (m_kind == QLatin1String("Q"))
                caption = QStringLiteral("Total Quote Net : ");
            else if (m_kind == QLatin1String("O"))
                caption = QStringLiteral("Total Order Net : ");
            else if (m_kind == QLatin1String("G"))
                caption = QStringLiteral("Total Goods Net : ");
            else
                caption = QStringLiteral("Total Invoice : ");
            // Worked out from the stored amounts, not from the rows above, so it is the same
            // whichever steps were printed.
            amount = m_netTot + m_vatTotal - m_discount + m_creditCharge;
            bold = true;
            rule = 5;
            next = 9;
            break;
        default:
            next = 9;
            break;
        }
        // The subtotals of steps 4 and 6 have no caption, and their label stays blank without a
        // stray currency symbol.
        label->Text = caption.isEmpty() ? QString() : caption + symbol;
        value->Text = vb::Format(vb::Variant(amount), format);
        label->Font.setBold(bold);
        value->Font.setBold(bold);
        label->Visible = value->Visible = true;
        // The rule spans the value column, 40 above the row that was actually used, so it follows
        // the row and not the step. For the first row that is 283 - 40 = 243.
        if (rule != 0 && rule != lastRule) {
            report::Line* l = m_rules[size_t(rule - 1)];
            l->X1 = 9320;
            l->X2 = 10620;
            l->Y1 = l->Y2 = label->Top - 40;
            l->Visible = true;
            lastRule = rule;
        }
        // Places the closing rule. With the grand total on the fifth row this is 1530 + 195 =
        // 1725, and the rule is drawn at 1765.
        if (m_step == 8) grandBottom = label->Top + label->Height;
        m_step = next;
        ++row;
    }
    // Any value but 0 keeps FetchData reporting the end of the data.
    m_step = 9;
    // Rows not used this time are hidden, so texts from an earlier run do not show.
    for (int r = row; r < 7; ++r) m_totalFields[size_t(r * 2)]->Visible = m_totalFields[size_t(r * 2 + 1)]->Visible = false;
    // The closing rule under the grand total (at the block's top when there is none).
    report::Line* closing = m_rules[5];
    closing->LineWeight = 5;
    // The rule starts 200 further left for quotes, orders and goods; an empty kind gets the
    // invoice position.
    closing->X1 = isQuoteOrderOrGoods() && !m_kind.isEmpty() ? 7620 : 7820;
    closing->X2 = 10620;
    closing->Y1 = closing->Y2 = grandBottom + 40;
    closing->Visible = true;
}

void rptInvoice::ActiveReport_ReportEnd()
{
    report::ReportPreview* p = Preview();
    if (!p) return;
    for (const char* caption : {"Export", "Email"}) {
        // The tools are found by caption, as their positions depend on how the toolbar was built.
        // A negative index means the tool is absent.
        const int i = p->ToolIndex(QString::fromLatin1(caption));
        if (i >= 0) p->ToolItem(i).Enabled = true;
    }
    p->refreshTools();
}

void rptInvoice::ActiveReport_ToolbarClick(int, const report::Tool& tool)
{
    // The click is matched by caption and the index is ignored, so these texts must stay the same
    // as those in addTools and ActiveReport_ReportEnd.
    if (tool.Caption == QLatin1String("Export")) {
        Active_Reports_Functions::ExportReport(Report(), Caption(), SaveDialog(), m_grid, true, false, -1);
    } else if (tool.Caption == QLatin1String("Email")) {
        // A vb::Error raised while mailing is shown to the user and goes no further, so the
        // preview stays open.
        try {
            Active_Reports_Functions::EmailReportAsPDF(Report(), Caption(), this, true, QString(), m_naidTo);
        } catch (const vb::Error& e) {
            ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
        }
    }
}

void rptInvoice::ActiveReport_Terminate()
{
    ReportDesigner::ActiveReport_Terminate();
    m_letterheads.clear();
    m_vatRates.clear();
    m_def.reset();
    // The grid belongs to the caller, so the pointer is only dropped, not deleted. Afterwards
    // column gives -1 and FetchData reports no more data.
    m_grid = nullptr;
}
