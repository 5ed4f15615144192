/*
 * Builds the one-page herd mastitis report in code and fills it with udder-health figures. The
 * constructor places the labels and hooks the report's events; at report start the recording dates
 * are settled first, then the figures are taken as given or worked out, and last they go either to
 * the page or to benchmarking. Figures travel as tables read by row and column, and each meets its
 * label by name, so the design and the filling code must agree on names and order. The dates must
 * come first because the figures, the headings and the bulk tank lookup all depend on them.
 */
#include "app/reports/summaries/rptHerdSummary.h"

#include "app/Globals.h"
#include "app/animals/rules/HerdNumbers.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Colors.h"
#include "platform/forms/PictureBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QImage>
#include <QPainter>

namespace {

// Marks a date that was looked for and not found. It differs from serial 0, which means "not set
// yet" and makes reportStart search the recordings. Code that shows a date has to test for this
// value, or the page prints 01 Jan '61.
const vb::Date kNoDate = vb::DateSerial(1961, 1, 1);

QString fmt(const vb::Variant& v, const char* pattern) { return vb::Format(v, QString::fromLatin1(pattern)); }
QString dateLabel(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd mmm 'yy")); }

// Cell (row, column) of a table counted from 1; empty outside it.
vb::Variant cell(const vb::Variant& table, int row, int col)
{
    if (!table.IsArray()) return vb::Variant();
    // The indexes are used without a shift: the tables carry an unused row 0 and column 0, so
    // figure 1 of this year is rows[1][1]. Rows are checked one by one, so they may differ in
    // length, and a table that was not worked out reads as empty cells instead of failing.
    const vb::VariantArray& rows = table.ArrayRef();
    if (row < 0 || size_t(row) >= rows.size() || !rows[size_t(row)].IsArray()) return vb::Variant();
    const vb::VariantArray& r = rows[size_t(row)].ArrayRef();
    return col >= 0 && size_t(col) < r.size() ? r[size_t(col)] : vb::Variant();
}
QString cellText(const vb::Variant& table, int row, int col) { return vb::NzStr(cell(table, row, col)); }

// One label of the design. An empty name marks a fixed caption that is not filled later. The text
// pointers are not owned; they must stay valid until put has copied them into the label.
struct Place {
    const char* name;
    const char* caption;
    int left, top, width;
    int align;   // 0 left, 1 right, 2 centre
    bool bold;
};

// The designed page: captions and the labels filled at run time, in the
// detail band (twips).
constexpr int kRow = 195;
// The left box's row names and its columns of this year and a year earlier,
// all inside the box (4500 wide): its lines stand clear of every text.
constexpr int kL0 = 80, kL1 = 2500, kL2 = 3500;
// The last column ends at 3500 + 950 = 4450, which leaves 50 before the box's right line; the
// right-hand box starts at 4550.
constexpr int kLeftBoxWidth = 4500;
// Quality columns, wide enough for a bold date ("10 May '25") on one line;
// clinical mastitis columns.
constexpr int kQ0 = 5600, kQw = 800;
// Four columns of 700 end at 9600, just inside the right-hand box, which ends at 9640. They start
// where the row captions end, at 4600 + 2200 = 6800.
constexpr int kM0 = 6800, kMw = 700;
constexpr int kC0 = 4200, kCw = 1250;                            // cell-count columns

} // namespace

rptHerdSummary::rptHerdSummary()
    : SummaryDesigner(QStringLiteral("rptHerdSummary"),
                      Frame{QStringLiteral("Herd Mastitis Summary"), true, 2312, false, false, false, false})
{
    Rpt().PrintWidth = 9640;
    // The chart control is a hidden drawing source: fillPage sets it up and renders it into the
    // picture of the same name in the detail band. It is not shown itself.
    m_chart = Add<chart::MSChart>(QStringLiteral("graSCC"));
    m_chart->Visible(false);
    buildDesign();
    // The report's labels lblBracket and lblWarn show from the start.
    for (const char* n : {"lblBracket", "lblWarn"})
        if (report::Control* c = Item(QString::fromLatin1(n))) c->Visible = true;

    report::Report& r = Rpt();
    // The report has a single record. The first fetch finds the flag false and reports data, the
    // second finds it true and reports the end, so the detail band prints once. DataInitialize
    // clears the flag so that a second run prints again. The flag is shared because both callbacks
    // outlive this constructor.
    auto given = std::make_shared<bool>(false);
    r.DataInitialize = [given] { *given = false; };
    r.FetchData = [given](bool& eof) {
        eof = *given;
        *given = true;
    };
    r.ReportStart = [this] { reportStart(); };
    r.ReportEnd = [this] { EnableExportTools(); };
}

rptHerdSummary::~rptHerdSummary() = default;

// Searches the page header first and then the detail band, and gives null for a name in neither.
// Controls in other bands, such as the page footer, are not found.
report::Control* rptHerdSummary::Item(const QString& name) const
{
    report::Report& r = Rpt();
    for (report::Section* s : {&r.PageHeader(), &r.Detail()})
        if (report::Control* c = s->Item(name)) return c;
    return nullptr;
}

report::Label* rptHerdSummary::LabelOf(const QString& name) const
{
    report::Control* c = Item(name);
    // The kind is tested before the cast because names such as graSCC belong to a control that is
    // no label.
    return c && c->kind() == report::ControlKind::Label ? static_cast<report::Label*>(c) : nullptr;
}

QString rptHerdSummary::Text(const QString& name) const
{
    report::Label* l = LabelOf(name);
    return l ? l->Caption : QString();
}

// An unknown name is ignored, so a spelling that differs from the one in buildDesign leaves an
// empty label on the page and raises no error.
void rptHerdSummary::setText(const QString& name, const QString& text)
{
    if (report::Label* l = LabelOf(name)) l->Caption = text;
}

// Places the whole page once, from top to bottom. The running position y goes down the left
// column, starts again for the right column, and continues below the taller of the two.
void rptHerdSummary::buildDesign()
{
    report::Report& r = Rpt();
    report::Section& ph = r.PageHeader();
    report::Section& d = r.Detail();
    r.ReportFooter().Height = 0;
    ph.Height = 760;
    // The texts are copied at once, so the Place may be a temporary. The label is returned for
    // callers that set more than the common properties, such as word wrap.
    auto put = [](report::Section& s, const Place& p, int height = kRow, double points = 8) {
        auto* l = s.add<report::Label>();
        l->Name = QString::fromLatin1(p.name);
        l->Caption = QString::fromLatin1(p.caption);
        l->Left = p.left;
        l->Top = p.top;
        l->Width = p.width;
        l->Height = height;
        l->Alignment = p.align;
        l->Font.setPointSizeF(points);
        l->Font.setBold(p.bold);
        return l;
    };
    put(ph, {"lblTitle", "Herd Summary", 0, 60, 9640, 2, true}, 420, 16);
    put(ph, {"lblTitle2", "Herd Mastitis Summary", 0, 460, 9640, 2, true}, 320, 12);

    auto heading = [&](const char* caption, int top) {
        auto* l = put(d, {"", caption, 0, top, 9640, 0, true}, 260, 10);
        l->BackStyle = 1;
        l->BackColor = forms::RGB(220, 230, 241);
    };
    auto frameBox = [&](int left, int top, int width, int height) {
        auto* sh = d.add<report::Shape>();
        sh->Left = left;
        sh->Top = top;
        sh->Width = width;
        sh->Height = height;
        sh->LineColor = forms::RGB(160, 160, 160);
    };

    // Herd details.
    heading("HERD DETAILS", 0);
    const Place details[] = {
        {"", "Herd Number:", 0, 320, 1400, 0, true},    {"lblHerdNo", "", 1400, 320, 2800, 0, false},
        {"lblName", "", 0, 540, 4200, 0, false},        {"", "This Recording Date :", 0, 760, 1800, 0, true},
        {"lblThisRecDate", "", 1800, 760, 2400, 0, false}, {"lblNextRecDate", "", 0, 980, 4200, 0, false},
        {"", "Address :", 4800, 320, 900, 0, true},
    };
    for (const Place& p : details) put(d, p);
    // The address box reaches from 320 to 1420 and so stays above the next heading at 1500.
    auto* address = put(d, {"lblAddress", "", 5700, 320, 3900, 0, false}, 1100);
    address->WordWrap = true;

    // Key herd parameters: herd numbers, production, fertility (left);
    // quality and clinical mastitis (right).
    heading(" KEY HERD PARAMETERS", 1500);
    int y = 1820;
    put(d, {"lblDetailThisYear", "", kL1, y, 950, 1, true});
    put(d, {"lblDetailLastYear", "", kL2, y, 950, 1, true});
    const char* herdRows[][3] = {{"Heifers-in-Milk", "lblThisHiM", "lblLastHiM"},
                                 {"Cows-in-Milk", "lblThisCiM", "lblLastCiM"},
                                 {"Heifers Dry", "lblThisHDry", "lblLastHDry"},
                                 {"Cows Dry", "lblThisCDry", "lblLastCDry"},
                                 {"In-Calf Replacements", "lblThisInCalfRep", "lblLastInCalfRep"},
                                 {"Total Herd", "lblThisTotalHerd", "lblLastTotalHerd"}};
    for (auto& row : herdRows) {
        y += kRow;
        put(d, {"", row[0], kL0, y, 2400, 0, false});
        put(d, {row[1], "", kL1, y, 950, 1, false});
        put(d, {row[2], "", kL2, y, 950, 1, false});
    }
    y += kRow + 80;
    put(d, {"", "Production:", kL0, y, 2400, 0, true});
    put(d, {"lblThisYear", "", kL1, y, 950, 1, true});
    put(d, {"lblLastYear", "", kL2, y, 950, 1, true});
    const char* prodRows[][3] = {{"Yield / Cow / Day", "lblThisYCD", "lblLastYCD"},
                                 {"305 Day Yield : Cow", "lblThis305Cow", "lblLast305Cow"},
                                 {"305 Day Yield : Heifer", "lblThis305Heif", "lblLast305Heif"},
                                 {"Average No. Days-in-Milk", "lblThisDiM", "lblLastDiM"},
                                 {"Average Lactation Length", "lblThisLactLen", "lblLastLactLen"}};
    for (auto& row : prodRows) {
        y += kRow;
        put(d, {"", row[0], kL0, y, 2400, 0, false});
        put(d, {row[1], "", kL1, y, 950, 1, false});
        put(d, {row[2], "", kL2, y, 950, 1, false});
    }
    y += kRow + 80;
    put(d, {"", "Fertility:", kL0, y, 2400, 0, true});
    const char* fertRows[][3] = {{"Days to 1st Service", "lblThisDays1stServe", "lblLastDays1stServe"},
                                 {"Days to Conception", "lblThisDaysToConception", "lblLastDaysToConception"},
                                 {"100d Pregnancy Rate (%)", "lblThis100dP", "lblLast100dP"}};
    for (auto& row : fertRows) {
        y += kRow;
        put(d, {"", row[0], kL0, y, 2400, 0, false});
        put(d, {row[1], "", kL1, y, 950, 1, false});
        put(d, {row[2], "", kL2, y, 950, 1, false});
    }
    y += kRow + 80;
    put(d, {"", "Current Milk Price", kL0, y, 2400, 0, true});
    put(d, {"lblThisMilkPrice", "", kL1, y, 950, 1, false});
    put(d, {"", "ppl", kL1 + 1000, y, 500, 0, false});
    // Kept because y is reset for the right-hand column. With the present rows it is 5570; the
    // frames and everything below hang on it, so another row on the left moves the rest of the
    // page down.
    const int leftBottom = y + kRow;

    // Quality.
    y = 1820;
    put(d, {"", "Quality:", 4600, y, kQ0 - 4600, 0, true});
    // The headings have two lines of room, as the clinical mastitis ones.
    put(d, {"lblLastRec", "", kQ0, y, kQw, 1, true}, 2 * kRow);
    put(d, {"lblThisRec", "", kQ0 + kQw, y, kQw, 1, true}, 2 * kRow);
    put(d, {"", "3 Rec Avr", kQ0 + 2 * kQw, y, kQw, 1, true}, 2 * kRow);
    put(d, {"", "12 Mth Avr", kQ0 + 3 * kQw, y, kQw, 1, true}, 2 * kRow);
    put(d, {"", "Bulk Tank", kQ0 + 4 * kQw, y, kQw, 1, true}, 2 * kRow);
    // This extra row is the second line of the column headings: they cover 1820 to 2210, and the
    // first figures start at 2210.
    y += kRow;
    const char* qualRows[][6] = {{"Butterfat (%)", "lblPrevFat", "lblThisFat", "lbl3MthFat", "lbl12MthFat", "lblBulkFat"},
                                 {"Protein (%)", "lblPrevProt", "lblThisProt", "lbl3MthProt", "lbl12MthProt", "lblBulkProt"},
                                 {"SCC", "lblPrevSCC", "lblThisSCC", "lbl3MthSCC", "lbl12MthSCC", "lblBulkSCC"}};
    for (auto& row : qualRows) {
        y += kRow;
        put(d, {"", row[0], 4600, y, kQ0 - 4600, 0, false});
        for (int c = 0; c < 5; ++c) put(d, {row[c + 1], "", kQ0 + c * kQw, y, kQw, 1, false});
    }
    y += kRow + 240;
    put(d, {"", "Clinical Mastitis:", 4600, y, 1400, 0, true});
    y += kRow;
    const char* cmHeads[] = {"Last Month", "Last Qrt", "Last Year", "This Mth Last Yr"};
    // The headings start 60 above the row position and are two rows high, which leaves 60 between
    // them and the first figures.
    for (int c = 0; c < 4; ++c) put(d, {"", cmHeads[c], kM0 + c * kMw, y - 60, kMw, 1, true}, 2 * kRow);
    y += kRow;
    const char* cmRows[][2] = {{"Cases/100 cows/year", "lblCM100CY"},
                               {"Proportion of cows affected", "lblCMProportion"},
                               {"Apparent Dry Rate (cows/12)", "lblCMDry"},
                               {"Apparent Lact. Rate (cows/12)", "lblCMLAct"}};
    const char* cmCols[] = {"LM", "LQ", "LY", "TMLY"};
    // Composed names need bytes that live at least until put has read them, and this list holds
    // them. "lblCM100CY" and "LM" give lblCM100CYLM, the name that fillPage writes to.
    std::vector<QByteArray> keep;
    for (auto& row : cmRows) {
        y += kRow;
        put(d, {"", row[0], 4600, y, 2200, 0, false});
        for (int c = 0; c < 4; ++c) {
            keep.push_back(QByteArray(row[1]) + cmCols[c]);
            put(d, {keep.back().constData(), "", kM0 + c * kMw, y, kMw, 1, false});
        }
    }
    // Both frames take their height from the left column, from 20 above its first line to 20 below
    // its last. The right column ends at 4400, well before 5570; if it ever grows past the left
    // one, this height no longer encloses it.
    frameBox(0, 1800, kLeftBoxWidth, leftBottom - 1780);
    frameBox(4550, 1800, 5090, leftBottom - 1780);

    // Cell count performance.
    y = leftBottom + 120;
    heading("CELL COUNT PERFORMANCE SUMMARY", y);
    y += 320;
    put(d, {"", "HERD CELL COUNT SUMMARY", 0, y, 4000, 0, true});
    put(d, {"lblCCThisYear", "", kC0, y, kCw, 1, true});
    put(d, {"", "Rolling 3 Rec", kC0 + kCw, y, kCw, 1, true});
    put(d, {"", "Rolling Annual", kC0 + 2 * kCw, y, kCw, 1, true});
    put(d, {"lblCCLastYear", "", kC0 + 3 * kCw, y, kCw, 1, true});
    // The second entry of each row is the name's ending and is joined to a column's beginning, as
    // in lbl3MthDPIR. fillPage repeats both lists, and there the position of an ending is also its
    // row in the infection table, so the order must stay the same in both places.
    const char* ccRows[][2] = {{"Lactation New Infection Rate", "LIMI"},  {"Dry Period New Infection Rate", "DPIR"},
                               {"Dry Period Cure Rate", "DPCUR"},        {"Fresh Calver Infection Rate", "FCIR"},
                               {"% Herd Chronically Infected", "Chron"}, {"% Herd > 200,000 cells/ml", "200Plus"}};
    const char* ccCols[] = {"lblThis", "lbl3Mth", "lbl12Mth", "lblLast"};
    for (auto& row : ccRows) {
        y += kRow;
        put(d, {"", row[0], 0, y, 4000, 0, false});
        for (int c = 0; c < 4; ++c) {
            keep.push_back(QByteArray(ccCols[c]) + row[1]);
            put(d, {keep.back().constData(), "", kC0 + c * kCw, y, kCw, 1, false});
        }
    }

    // Herd status and losses.
    y += kRow + 120;
    put(d, {"", "Herd Status (NTI)", 0, y, 3000, 0, true});
    put(d, {"", "Current Losses (Estimated Annual)", 5600, y, 4000, 0, true});
    y += kRow;
    put(d, {"", "NTI (Lactation)", 0, y, 1500, 0, false});
    put(d, {"lblNTILact", "", 1500, y, 800, 1, false});
    put(d, {"lblNTIStatus", "", 2500, y, 2000, 0, true}, 2 * kRow, 10);
    put(d, {"", "Cell Counts", 5600, y, 1500, 0, false});
    put(d, {"lblCellLoss", "", 7100, y, 1500, 1, false});
    y += kRow;
    put(d, {"", "NTI (Dry)", 0, y, 1500, 0, false});
    put(d, {"lblNTIDry", "", 1500, y, 800, 1, false});
    put(d, {"", "All Mastitis", 5600, y, 1500, 0, false});
    put(d, {"lblMastLoss", "", 7100, y, 1500, 1, false});
    y += kRow + 40;
    put(d, {"", "The NTI give a measure of the herd cell count performance both during lactation and across the dry "
                "period. Figures >1 suggest a worsening of the current situation.",
            0, y, 5400, 0, false},
        2 * kRow, 7);

    // The chart of the herd cell count.
    y += 2 * kRow + 60;
    // Takes the finished drawing of the chart. fillPage finds it by this name and casts it to an
    // image without a check of its kind, so no other control in the header or detail band may bear
    // the name.
    auto* graph = d.add<report::Image>(QStringLiteral("graSCC"));
    graph->Left = 0;
    graph->Top = y;
    graph->Width = 9640;
    graph->Height = 2000;
    graph->SizeMode = 1;
    y += 2000 + 40;
    auto* bracket = put(d, {"lblBracket", "*", 0, y, 200, 0, true});
    // Hidden here, but the constructor turns this label and lblWarn on again right after the
    // design is built.
    bracket->Visible = false;
    auto* warn = put(d, {"lblWarn", "Current estimates based on all cows in milk (recorded or not)", 200, y, 6000, 0,
                         false}, kRow, 7);
    warn->Visible = false;
    d.Height = y + kRow + 40;
    // The layout is fixed: a long text must fit its own label, as the band does not stretch and
    // push the page over.
    d.CanGrow = false;
}

// Gives the range of months to chart, leaving out those before the first month with text in row 1.
// If months 1 to 4 are empty the result is 5 to 18; gaps after the first filled month stay in. If
// all are empty it gives 18 to 18, so callers still get one month and not an empty range.
std::pair<int, int> rptHerdSummary::ChartMonths(const vb::Variant& chartTable)
{
    if (!cellText(chartTable, 1, 1).isEmpty()) return {1, 18};
    for (int m = 1; m <= 18; ++m)
        if (!cellText(chartTable, 1, m).isEmpty()) return {m, 18};
    return {18, 18};
}

QString rptHerdSummary::NTIStatus(double lact, double dry)
{
    // One index above 1 is enough, so 0.8 in lactation with 1.2 in the dry period is
    // deteriorating, while exactly 1 for both is improving. The unrounded values are tested: 1.004
    // prints as 1.00 and still counts as deteriorating.
    return lact > 1 || dry > 1 ? QStringLiteral("DETERIORATING") : QStringLiteral("IMPROVING");
}

// Fills the farm's part of the page from the home customer's record. It also replaces the title,
// so it has to run before reportStart checks the title's length.
void rptHerdSummary::farmDetails()
{
    auto& g = *xavora::g;
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(g.g_lngHomeNAID), jet::dbOpenSnapshot);
    // Without a record the three farm labels are emptied, the title keeps its designed text, and
    // the recordset is closed before leaving.
    if (rs->EOF_()) {
        for (const char* n : {"lblHerdNo", "lblName", "lblAddress"}) setText(QString::fromLatin1(n), QString());
        rs->Close();
        return;
    }
    auto field = [&](const char* f) { return vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value()); };
    setText(QStringLiteral("lblHerdNo"), Animal_Functions::GetMROHerdNumber(m_enterprise, true));
    setText(QStringLiteral("lblTitle"), field("NABusName").trimmed());
    setText(QStringLiteral("lblName"), field("NABusName"));
    QStringList lines;
    // Empty parts are left out so that the address shows no blank lines, and a first line that
    // still reads FARM NAME is skipped as well. With that placeholder, an empty second line and a
    // village, the address begins with the village.
    for (const char* f : {"NAAdd1", "NAAdd2", "NAVillage", "NATown", "NACounty", "NAPostCode"}) {
        const QString part = field(f).trimmed();
        if (part.isEmpty()) continue;
        if (QLatin1String(f) == QLatin1String("NAAdd1") && part == QLatin1String("FARM NAME")) continue;
        lines << part;
    }
    setText(QStringLiteral("lblAddress"), lines.join(QLatin1Char('\n')));
    rs->Close();
}

void rptHerdSummary::bulkTank(QString& fat, QString& prot, QString& scc) const
{
    // These texts stand when there is no analysis for the day, so the callers print or send zeros
    // rather than blanks.
    fat = prot = QStringLiteral("0.00");
    scc = QStringLiteral("0");
    // Both sides are compared as whole day numbers: Int drops the time of the stored date and
    // DateOnly that of the recording date. An analysis from the afternoon therefore matches, and
    // no date literal is needed. The recording date must be settled before this is called.
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT MilkAn.MAFat, MilkAn.MAProtein, MilkAn.MACellCount FROM MilkAn INNER JOIN Livestock "
                       "ON MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'M*' AND Int(MilkAn.MADate) = ") +
            QString::number(long(vb::DateOnly(m_thisRecordingDate).serial)),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        fat = fmt(rs->Fields(QStringLiteral("MAFat")).Value(), "###0.00");
        prot = fmt(rs->Fields(QStringLiteral("MAProtein")).Value(), "###0.00");
        scc = fmt(rs->Fields(QStringLiteral("MACellCount")).Value(), "###0");
    }
    rs->Close();
}

// Runs each time the report starts and does the work in a fixed order: frame, farm, dates, milk
// price, figures, output. Later steps read what earlier ones leave in the object, so they cannot
// be moved freely.
void rptHerdSummary::reportStart()
{
    auto& g = *xavora::g;
    report::Report& r = Rpt();
    // 1. The page frame.
    r.PageSettings = report::PageMargins{720, 360, 720, 720};
    // The logo, header and footer are added as new controls, so a second start of the same report
    // must not add them again.
    if (!m_framed) {
        auto* logo = r.PageHeader().add<report::Image>();
        logo->Left = r.PrintWidth - 1500;
        logo->Top = 200;
        logo->Width = 1300;
        logo->Height = 500;
        designer::AddPageHeader(r.ReportHeader(), QStringList(), r.PrintWidth + 1000);
        designer::AddPageFooter(r.PageFooter(), QStringLiteral("Herd Summary"), r.PrintWidth);
        m_framed = true;
    }
    AddSummaryTools();

    // 2. The farm.
    if (!xavora::g_blnBenchmarkRun) farmDetails();

    // 3. The dates.
    if (m_thisRecordingDate.serial == 0 || m_previousRecordingDate.serial == 0) {
        std::vector<vb::Date> dates;
        Animal_Functions::DateListPtr thisHerd, all;
        Animal_Functions::GetRecordingDatesRS(m_enterprise, thisHerd, all);
        // Every recording date of the herd, newest first.
        if (all && all->RecordCount() > 0)
            for (all->MoveFirst(); !all->EOF_(); all->MoveNext()) {
                const vb::Variant v = all->Fields(QStringLiteral("MADate")).Value();
                // Empty dates are dropped and times cut off, so that the comparisons below work on
                // whole days.
                if (!v.IsNull() && !v.IsEmpty()) dates.push_back(vb::DateOnly(vb::CDate(v)));
            }
        if (thisHerd) thisHerd->Close();
        if (all) all->Close();
        if (!dates.empty()) {
            // A recording date set beforehand is kept; otherwise the newest one is taken. The
            // previous date is searched for again in either case, even if it had been given.
            if (m_thisRecordingDate.serial == 0) m_thisRecordingDate = dates.front();
            m_previousRecordingDate = kNoDate;
            // The list runs from newest to oldest, so the first date before this recording is the
            // nearest one. With 12 May, 10 May and 8 April and a chosen 10 May, the result is 8
            // April. The strict comparison passes over a second entry for the same day, and a herd
            // with one recording keeps kNoDate.
            for (vb::Date d : dates)
                if (d < vb::DateOnly(m_thisRecordingDate)) {
                    m_previousRecordingDate = d;
                    break;
                }
        } else {
            if (m_thisRecordingDate.serial == 0) m_thisRecordingDate = kNoDate;
            m_previousRecordingDate = kNoDate;
        }
    }

    // 4. Dates on the page and the milk price.
    m_milkPrice = vb::Currency();
    if (!xavora::g_blnBenchmarkRun) {
        const QString next = xavora::pf->GetParameterField(QStringLiteral("NextMRecDate"));
        vb::Date nextDate;
        // A parameter that is empty or is no date becomes kNoDate, which hides the next-recording
        // line further down.
        m_nextRecordingDate = vb::TryParseDate(next, nextDate) ? nextDate : kNoDate;
        // A year earlier is the calendar day, not a recording: 29 February 2024 gives 28 February
        // 2023. The same date goes into the udder-health run, so the headings and the figures
        // under them belong together.
        const vb::Date yearAgo = vb::DateAdd(QStringLiteral("yyyy"), -1, m_thisRecordingDate);
        for (const char* n : {"lblThisYear", "lblThisRecDate", "lblThisRec", "lblDetailThisYear", "lblCCThisYear"})
            setText(QString::fromLatin1(n), dateLabel(m_thisRecordingDate));
        for (const char* n : {"lblLastYear", "lblDetailLastYear", "lblCCLastYear"})
            setText(QString::fromLatin1(n), dateLabel(yearAgo));
        // Of the headings, this one alone shows the previous recording; those for last year carry
        // the date a year back.
        setText(QStringLiteral("lblLastRec"), dateLabel(m_previousRecordingDate));
        setText(QStringLiteral("lblNextRecDate"),
                QStringLiteral("(Next Recording Date : ") + dateLabel(m_nextRecordingDate) + QLatin1Char(')'));
        Item(QStringLiteral("lblNextRecDate"))->Visible = m_nextRecordingDate != kNoDate;
        // The price has to be read before the figures are worked out, because the udder-health run
        // takes it as an argument. Without a record it stays at its initial value.
        jet::RecordsetPtr rs;
        Animal_Reports::GetMilkPriceRS(rs, QString(), true, true);
        if (rs && !rs->EOF_())
            m_milkPrice = vb::Currency::FromDouble(vb::NzDbl(rs->Fields(QStringLiteral("MPPrice")).Value()));
        if (rs) rs->Close();
        // The stored price is per litre in the main currency unit and the page shows hundredths of
        // it, so 0.285 prints as 28.50.
        setText(QStringLiteral("lblThisMilkPrice"), fmt(vb::Variant(m_milkPrice.ToDouble() * 100), "###0.00"));
    }

    // 5.-7. The figures.
    if (m_progress) m_progress->StartProgressDetail(QStringLiteral("On The Way"), 1, 10);
    Figures f;
    // Figures handed in beforehand are copied and used as they are; no selection, temporary query
    // or udder-health run takes place.
    if (m_given) {
        f = *m_given;
    } else {
        auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
        if (!sel) vb::Raise(429, QStringLiteral("rptHerdSummary"), QStringLiteral("ActiveX component can't create object"));
        // The names end in g_strPCID, so runs with different values of it do not replace or delete
        // each other's temporary queries.
        const QString subQuery = QStringLiteral("TEMP_HERD_SUMMARY_ANI_SUBQ") + g.g_strPCID;
        const QString query = QStringLiteral("TEMP_HERD_SUMMARY_ANI_Q") + g.g_strPCID;
        sel->SubQueryName = subQuery;
        sel->Selection->LSIDType = m_enterprise;
        // The udder-health run reads the cows' numbers of the selection
        // alone: departures, sales, sources, birth details and lactation
        // numbers are not worked out for it (the run counts a cow's calvings
        // itself), nor due dates (it finds those of the cows in the herd, the
        // only ones the figures read).
        xavora::DAO_ADO->DBDeleteTempQuery(query);
        // The old query of this name is deleted first because creating a query under an existing
        // name fails. The selection gets its subquery name and enterprise before sql() is asked
        // for its text.
        g.DBDll->CreateQueryDef(query, sel->sql());
        // The temporary queries are removed on both ways out. After a failure the same exception
        // is passed on, so the caller learns of it and no query is left behind.
        try {
            modOZRI_Indices::GetHerdSummaryUdderHealth(m_enterprise, m_thisRecordingDate,
                                                       vb::DateAdd(QStringLiteral("yyyy"), -1, m_thisRecordingDate),
                                                       query, f.production, f.herd, f.infection, f.chart, f.ntiLact,
                                                       f.ntiDry, m_milkPrice, m_progress);
        } catch (...) {
            xavora::DAO_ADO->DBDeleteTempQuery(query);
            xavora::DAO_ADO->DBDeleteTempQuery(subQuery);
            throw;
        }
        xavora::DAO_ADO->DBDeleteTempQuery(query);
        xavora::DAO_ADO->DBDeleteTempQuery(subQuery);
    }

    // The last step that needs the figures: each run fills either the benchmark fields or the
    // page, not both.
    if (xavora::g_blnBenchmarkRun) addBenchmarkFields(f);
    else fillPage(f);

    // 11. A long farm name shares the heading with the practice logo.
    if (Text(QStringLiteral("lblTitle")).length() > 20) {
        // The width of the practice logo on the main screen is used if that form and picture are
        // there, otherwise 1500.
        int logoWidth = 1500;
        if (forms::Form* intro = xavora::MainScreenForm())
            if (auto* logo = intro->Find<forms::PictureBox>(QStringLiteral("picPracticeLogo")))
                logoWidth = int(logo->Width());
        for (const char* n : {"lblTitle", "lblTitle2"}) {
            report::Label* l = LabelOf(QString::fromLatin1(n));
            // Both titles give up the logo's width on each side and so stay centred: with 1500, a
            // label 9640 wide becomes 6640 wide and starts at 1500. The font is halved, from 16 to
            // 8 points and from 12 to 6. Both labels come from buildDesign, which is why they are
            // used without a null check.
            l->Width -= 2 * logoWidth;
            l->Left += logoWidth;
            l->Font.setPointSizeF(l->Font.pointSizeF() / 2);
        }
    }
    if (m_progress) m_progress->ShowMax();
}

// Sends the figures under a section code and a field number instead of writing labels. The numbers
// are what the receiving side sees, so they must stay as they are even if the tables change.
void rptHerdSummary::addBenchmarkFields(const Figures& f)
{
    // The benchmark object is shared by the whole program and made here if nothing has made it
    // yet.
    if (!xavora::g_clsBenchmarkMain) xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    CBenchmarkDataSets& sets = xavora::g_clsBenchmarkMain->BenchmarkDataSets();
    const QString ref = xavora::g_strBenchmarkUserRef;
    auto add = [&](const char* section, int field, const vb::Variant& v) {
        sets.AddBenchmarkingField(ref, QString::fromLatin1(section), QString::number(field), v);
    };
    const QString currency = xavora::g->g_strCurSymbol.trimmed() + QLatin1Char(' ');
    add("HP", 81, vb::Variant(currency + fmt(cell(f.herd, 6, 1), "###0.00")));
    add("HP", 82, vb::Variant(currency + fmt(cell(f.herd, 7, 1), "###0.00")));
    // Row 4 is the figure that fillPage shows as lactation length, for this year and a year
    // earlier.
    add("PP", 101, cell(f.production, 4, 1));
    add("PP", 102, cell(f.production, 4, 2));
    // Ten field numbers are set aside for each column and four are used: column 1 fills 41 to 44
    // and column 4 fills 71 to 74, from production rows 16 to 19, the clinical mastitis figures.
    for (int c = 1; c <= 4; ++c) {
        add("HP", 31 + 10 * c, cell(f.production, 16, c));
        add("HP", 32 + 10 * c, cell(f.production, 17, c));
        add("HP", 33 + 10 * c, cell(f.production, 18, c));
        add("HP", 34 + 10 * c, cell(f.production, 19, c));
    }
    QString fat, prot, scc;
    bulkTank(fat, prot, scc);
    add("PP", 14, vb::Variant(fat));
    add("PP", 15, vb::Variant(prot));
    add("PP", 16, vb::Variant(scc));
    // Infection figures 1 to 6: columns this recording, rolling three,
    // rolling annual, a year earlier.
    const int firstField[] = {0, 10, 20, 26};
    // The offsets give fields 1 to 6, 11 to 16, 21 to 26 and 27 to 32. The last two groups touch,
    // so a seventh figure in the third column would land on the first field of the fourth.
    for (int fig = 1; fig <= 6; ++fig)
        for (int c = 1; c <= 4; ++c) add("HP", firstField[c - 1] + fig, cell(f.infection, fig, c));
    add("HP", 83, vb::Variant(fmt(vb::Variant(f.ntiLact), "###0.00")));
    add("HP", 84, vb::Variant(fmt(vb::Variant(f.ntiDry), "###0.00")));
    const auto [first, last] = ChartMonths(f.chart);
    // The field numbers start at 1 with the first charted month, whichever that is: if the months
    // run from 5 to 18, month 5 goes to fields 111 and 141 and month 18 to 124 and 154. The fields
    // after that are not sent.
    for (int m = first, k = 1; m <= last && k <= 18; ++m, ++k) {
        add("HP", 110 + k, cell(f.chart, 3, m));
        add("HP", 140 + k, cell(f.chart, 2, m));
    }
}

void rptHerdSummary::fillPage(const Figures& f)
{
    const QString currency = xavora::g->g_strCurSymbol.trimmed() + QLatin1Char(' ');
    setText(QStringLiteral("lblCellLoss"), currency + fmt(cell(f.herd, 6, 1), "###0.00"));
    setText(QStringLiteral("lblMastLoss"), currency + fmt(cell(f.herd, 7, 1), "###0.00"));

    // Each entry ties a row of the production table to its labels; column 1 is this year and
    // column 2 a year earlier. The row numbers have gaps because the rows for quality and clinical
    // mastitis follow in the next list.
    const struct {
        int figure;
        const char *thisYear, *lastYear;
    } twoColumns[] = {{1, "lblThisYCD", "lblLastYCD"},
                      {2, "lblThis305Cow", "lblLast305Cow"},
                      {3, "lblThis305Heif", "lblLast305Heif"},
                      {4, "lblThisLactLen", "lblLastLactLen"},
                      {5, "lblThisDays1stServe", "lblLastDays1stServe"},
                      {9, "lblThisDaysToConception", "lblLastDaysToConception"},
                      {10, "lblThis100dP", "lblLast100dP"},
                      {15, "lblThisDiM", "lblLastDiM"}};
    for (const auto& t : twoColumns) {
        setText(QString::fromLatin1(t.thisYear), cellText(f.production, t.figure, 1));
        setText(QString::fromLatin1(t.lastYear), cellText(f.production, t.figure, 2));
    }
    // The meaning of the four columns depends on the row. For rows 12 to 14 they are the previous
    // recording, this one, three recordings and twelve months; for rows 16 to 19 they are last
    // month, last quarter, last year and this month last year.
    const struct {
        int figure;
        const char* names[4];
    } fourColumns[] = {{12, {"lblPrevFat", "lblThisFat", "lbl3MthFat", "lbl12MthFat"}},
                       {13, {"lblPrevProt", "lblThisProt", "lbl3MthProt", "lbl12MthProt"}},
                       {14, {"lblPrevSCC", "lblThisSCC", "lbl3MthSCC", "lbl12MthSCC"}},
                       {16, {"lblCM100CYLM", "lblCM100CYLQ", "lblCM100CYLY", "lblCM100CYTMLY"}},
                       {17, {"lblCMProportionLM", "lblCMProportionLQ", "lblCMProportionLY", "lblCMProportionTMLY"}},
                       {18, {"lblCMDryLM", "lblCMDryLQ", "lblCMDryLY", "lblCMDryTMLY"}},
                       {19, {"lblCMLActLM", "lblCMLActLQ", "lblCMLActLY", "lblCMLActTMLY"}}};
    for (const auto& t : fourColumns)
        for (int c = 0; c < 4; ++c) setText(QString::fromLatin1(t.names[c]), cellText(f.production, t.figure, c + 1));
    if (m_previousRecordingDate == kNoDate)
        for (const char* n : {"lblLastRec", "lblPrevFat", "lblPrevProt", "lblPrevSCC"})
            Item(QString::fromLatin1(n))->Visible = false;

    QString fat, prot, scc;
    bulkTank(fat, prot, scc);
    setText(QStringLiteral("lblBulkFat"), fat);
    setText(QStringLiteral("lblBulkProt"), prot);
    setText(QStringLiteral("lblBulkSCC"), scc);

    const char* herdNames[][2] = {{"lblThisHiM", "lblLastHiM"},
                                  {"lblThisCiM", "lblLastCiM"},
                                  {"lblThisHDry", "lblLastHDry"},
                                  {"lblThisCDry", "lblLastCDry"},
                                  {"lblThisInCalfRep", "lblLastInCalfRep"}};
    // The total is summed here from the printed texts of the first four rows; a blank one adds
    // nothing. In-calf replacements are shown but not counted: 20, 80, 5 and 15 with 12
    // replacements give 120.
    for (int c = 0; c < 2; ++c) {
        double total = 0;
        for (int fig = 1; fig <= 5; ++fig) {
            setText(QString::fromLatin1(herdNames[fig - 1][c]), cellText(f.herd, fig, c + 1));
            if (fig <= 4) total += vb::NzDbl(vb::Variant(vb::Val(cellText(f.herd, fig, c + 1))));
        }
        setText(QString::fromLatin1(c == 0 ? "lblThisTotalHerd" : "lblLastTotalHerd"), vb::CStr(vb::Variant(total)));
    }

    const char* ccSuffix[] = {"LIMI", "DPIR", "DPCUR", "FCIR", "Chron", "200Plus"};
    const char* ccCols[] = {"lblThis", "lbl3Mth", "lbl12Mth", "lblLast"};
    for (int fig = 1; fig <= 6; ++fig)
        for (int c = 0; c < 4; ++c)
            setText(QString::fromLatin1(ccCols[c]) + QString::fromLatin1(ccSuffix[fig - 1]),
                    cellText(f.infection, fig, c + 1));

    setText(QStringLiteral("lblNTILact"), fmt(vb::Variant(f.ntiLact), "###0.00"));
    setText(QStringLiteral("lblNTIDry"), fmt(vb::Variant(f.ntiDry), "###0.00"));
    const QString status = NTIStatus(f.ntiLact, f.ntiDry);
    if (report::Label* l = LabelOf(QStringLiteral("lblNTIStatus"))) {
        l->Caption = status;
        // The comparison depends on the exact word that NTIStatus returns; with any other text the
        // label turns red.
        l->ForeColor = status == QLatin1String("IMPROVING") ? long(forms::vbButtonText) : forms::RGB(255, 0, 0);
    }

    // The chart: the three-recording rolling count as a red line over the
    // herd count in blue bars.
    const auto [first, last] = ChartMonths(f.chart);
    // The first, empty row and the empty first cell of each month fill index 0, since the chart
    // set-up counts from 1. Table row 1 becomes the month's label, row 2 the rolling count and row
    // 3 the herd count, which is the order of the legend texts.
    Report_Functions::ChartArray data(1);
    for (int m = first; m <= last; ++m)
        data.push_back({vb::Variant(), cell(f.chart, 1, m), cell(f.chart, 2, m), cell(f.chart, 3, m)});
    Report_Functions::ChartSetUp s;
    s.ChartData = data;
    s.ChartType = 9;
    s.ShowLegend = Report_Functions::vbTrue;
    s.LegendText1 = QStringLiteral("3 Recording Rolling");
    s.LegendText2 = QStringLiteral("Herd SCC");
    s.LegendLocation = 1;   // top
    s.YAxisOrientation = 2;
    Report_Functions::SetUpChart(*m_chart, s);
    // The series are styled after the set-up has created them, and just if both are there; asking
    // for a missing series is avoided.
    if (m_chart->Plot().SeriesCollection().Count() >= 2) {
        chart::ChartSeries& line = m_chart->Plot().SeriesCollection(1);
        line.SeriesType(chart::VtChSeriesType2dLine);
        line.Pen().VtColor().Set(255, 0, 0);
        chart::ChartSeries& bars = m_chart->Plot().SeriesCollection(2);
        bars.SeriesType(chart::VtChSeriesType2dBar);
        bars.DataPoints(-1).Brush().FillColor().Set(0, 0, 255);
    }
    // The picture is drawn at 2 pixels for every 15 twips, twice the usual screen resolution of 96
    // dots per inch, so 9640 by 2000 becomes 1285 by 266. The render call gets the same ratio and
    // must change with it, or the drawing no longer fills the image.
    if (auto* graph = static_cast<report::Image*>(Item(QStringLiteral("graSCC")))) {
        // Drawn once into a picture: the page keeps it when the designer goes.
        QImage im(graph->Width * 2 / 15, graph->Height * 2 / 15, QImage::Format_ARGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        m_chart->render(p, QRectF(0, 0, im.width(), im.height()), 2.0 / 15.0);
        // Painting has to be finished before the image is handed to the page.
        p.end();
        graph->Picture = im;
    }
}
