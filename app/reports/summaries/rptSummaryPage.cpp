// The herd summary pages' common part: frame, labels, farm block, title fit,
// benchmarking hand-over and the event stream run.
#include "app/reports/summaries/rptSummaryPage.h"

#include "app/Globals.h"
#include "app/animals/rules/HerdNumbers.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/RecordingData.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/report/ChartItem.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <vector>


// Sets up and runs a one-page herd summary whose figures a derived class works out in RunSummary.
// The constructor hooks the report's start, so a run first lays the frame with StartFrame and then
// calls RunSummary, which draws on the other helpers here. Those fill labels found by name, so the
// labels and charts must have been added to the page beforehand. MakeEventStream wraps the data
// pass in a temporary query and leaves the run's animal collection in m_animals. Two replaceable
// function objects decide where benchmarking values go and how the event table is made.
rptSummaryPage::rptSummaryPage(const QString& strName, const QString& strTitle, const QString& strFooterTitle,
                               long lngHelp)
    : DesignerWindow(strName), m_title(strTitle), m_footerTitle(strFooterTitle)
{
    // Without the global object the date keeps its default value until the caller sets ReportDate.
    if (xavora::g) m_reportDate = xavora::g->g_dtmToday;
    HelpContext(lngHelp);
    report::Report& r = Rpt();
    r.PrintWidth = 9640;
    r.Printer.Orientation = report::ddOPortrait;
    r.ReportHeader().Height = 0;
    r.ReportFooter().Height = 0;
    // RunSummary is virtual and is reached when the report starts, not from this constructor, so
    // the derived class is complete by then and its override runs.
    r.ReportStart = [this] {
        StartFrame();
        RunSummary();
    };
    designer::PrintDetailOnce(r);
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) { designer::ExportOrEmail(*this, tool, nullptr, false, false); };
    SetWindowTitle(strTitle);
    ReturnForm(xavora::MainScreenForm());
}

rptSummaryPage::~rptSummaryPage() = default;

// Returns a reference to one static function object, so assigning to it redirects the values of
// all summary pages in the process until it is assigned again.
std::function<void(const summarydata::BenchmarkValue&)>& rptSummaryPage::BenchmarkSink()
{
    static std::function<void(const summarydata::BenchmarkValue&)> sink = [](const summarydata::BenchmarkValue& v) {
        // The store is made when the first value arrives, so a run need not prepare it.
        if (!xavora::g_clsBenchmarkMain) xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
        xavora::g_clsBenchmarkMain->BenchmarkDataSets().AddBenchmarkingField(
            xavora::g_strBenchmarkUserRef, v.section, v.field, v.isCount ? vb::Variant(v.count) : vb::Variant(v.text));
    };
    return sink;
}

// Like the sink, this is one static object handed out by reference: replacing it swaps the data
// source for every later MakeEventStream call.
std::function<summarydata::EventTable(const summarydata::EventTableRequest&)>& rptSummaryPage::EventTableMaker()
{
    static std::function<summarydata::EventTable(const summarydata::EventTableRequest&)> maker =
        summarydata::HerdFertilityEventTable;
    return maker;
}

// The name is the key by which PageLabel finds the label again when the run fills it. With word
// wrap off a long caption does not continue on a second line, so the width has to suit the text.
report::Label* rptSummaryPage::AddLabel(report::Section& s, const QString& name, int left, int top, int width,
                                        int height, const QString& caption, double points, bool bold, int alignment)
{
    auto* l = s.add<report::Label>(name);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    l->Caption = caption;
    l->Font = QFont(QStringLiteral("Arial"));
    l->Font.setPointSizeF(points);
    l->Font.setBold(bold);
    l->Alignment = alignment;
    l->WordWrap = false;
    return l;
}

// The counter gives the label a name nobody needs to look up. AddRule draws on the same counter,
// so a caption named Label7 may be followed by a rule named Line8.
report::Label* rptSummaryPage::AddCaption(report::Section& s, int left, int top, int width, int height,
                                          const QString& caption, double points, bool bold, int alignment)
{
    return AddLabel(s, QStringLiteral("Label%1").arg(++m_captions), left, top, width, height, caption, points, bold,
                    alignment);
}

// Lays the rows downwards and returns the top of the free space below them, so the next block can
// be placed there: three rows from 1000 at height 200 return 1600. With no rows it returns top
// unchanged.
int rptSummaryPage::AddTable(report::Section& s, int top, int captionLeft, int captionWidth,
                             const std::vector<int>& columns, int columnWidth, const std::vector<Row>& rows,
                             int rowHeight)
{
    for (const Row& row : rows) {
        // A row with an empty caption still takes up its height, so it can serve as a second line
        // of values or as a gap.
        if (!row.caption.isEmpty()) AddCaption(s, captionLeft, top, captionWidth, rowHeight, row.caption);
        // The shorter of the two lists sets the limit: names beyond the last column get no label,
        // and columns beyond the last name stay blank.
        for (std::size_t i = 0; i < std::size_t(row.names.size()) && i < columns.size(); ++i)
            if (!row.names[int(i)].isEmpty())
                AddLabel(s, row.names[int(i)], columns[i], top, columnWidth, rowHeight, QStringLiteral("0"), 8, false, 1);
        top += rowHeight;
    }
    return top;
}

// The model is owned jointly through m_charts, so the raw pointer returned stays valid as long as
// the page keeps that entry. Chart() finds the model by the same name later.
chart::MSChart* rptSummaryPage::AddChart(report::Section& s, const QString& name, int left, int top, int width,
                                         int height)
{
    auto model = std::make_shared<chart::MSChart>();
    model->baseFont(QFont(QStringLiteral("Arial"), 7));
    auto* item = s.add<report::Drawing>(name);
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    report::AttachChart(*item, model);
    m_charts.emplace_back(name, model);
    return model.get();
}

void rptSummaryPage::AddRule(report::Section& s, int top)
{
    auto* l = s.add<report::Line>(QStringLiteral("Line%1").arg(++m_captions));
    l->X1 = 0;
    l->X2 = Rpt().PrintWidth;
    l->Y1 = l->Y2 = top;
}

// The grey has the same value in all three bytes, so it reads the same whichever end of the colour
// number holds red.
void rptSummaryPage::AddHeading(report::Section& s, int top, const QString& caption, int left, int width)
{
    report::Label* l = AddCaption(s, left, top, width, 230, caption, 9, true);
    l->BackStyle = 1;
    l->BackColor = 0xE0E0E0;
}

// Looks in the page header before the detail, so a name used in both gives the header's label. The
// kind is checked before the cast because another sort of control may carry the name.
report::Label* rptSummaryPage::PageLabel(const QString& strName) const
{
    for (report::Section* s : {&Rpt().PageHeader(), &Rpt().Detail()}) {
        report::Control* c = s->Item(strName);
        if (c && c->kind() == report::ControlKind::Label) return static_cast<report::Label*>(c);
    }
    return nullptr;
}

// An empty result can mean a label without text or no such label; use PageLabel to tell them
// apart.
QString rptSummaryPage::LabelText(const QString& strName) const
{
    const report::Label* l = PageLabel(strName);
    return l ? l->Caption : QString();
}

chart::MSChart* rptSummaryPage::Chart(const QString& strName) const
{
    for (const auto& [name, model] : m_charts)
        if (name == strName) return model.get();
    return nullptr;
}

// Runs at each report start. The margins are set again each time, while m_framed and the tool
// check keep a second run from adding the heading, footer and tools twice.
void rptSummaryPage::StartFrame()
{
    report::Report& r = Rpt();
    r.PageSettings.LeftMargin = 720;
    r.PageSettings.RightMargin = 360;
    r.PageSettings.TopMargin = 360;
    r.PageSettings.BottomMargin = 720;
    // The heading and footer are laid once per designer.
    if (!m_framed) {
        report::Section& header = r.PageHeader();
        Active_Reports_Functions::AddPageHeader(header, {}, r.PrintWidth + 1000, false, nullptr, nullptr, nullptr,
                                                true);
        designer::AddPageFooter(r.PageFooter(), m_footerTitle, r.PrintWidth);
        m_framed = true;
    }
    // "Export" works from the start; "Email" once the report is complete.
    if (!HasTool(QStringLiteral("Export"))) {
        AddExportTools(true);
        report::ReportPreview* preview = Preview();
        // A negative index means the preview has no such tool, and then nothing is enabled.
        if (const int i = preview->ToolIndex(QStringLiteral("Export")); i >= 0) {
            preview->ToolItem(i).Enabled = true;
            preview->refreshTools();
        }
    }
}

// Reads the home customer's record and fills the labels the page has. Titles must be in place
// before FitTitles, which measures the farm name set here.
void rptSummaryPage::FillFarmBlock(bool blnOfficialHerdNumber)
{
    // A label the page lacks is passed over, so a derived page may leave out parts of the block.
    auto set = [&](const char* name, const QString& text) {
        if (report::Label* l = PageLabel(QString::fromLatin1(name))) l->Caption = text;
    };
    set("lblTitle2", m_title);
    const std::int32_t home = xavora::g->g_lngHomeNAID;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(home), jet::dbOpenSnapshot);
    QString address;
    // When the customer is not found, herd number, name and address are cleared, but lblTitle
    // keeps the caption it had.
    if (!rs->EOF_()) {
        set("lblHerdNo", blnOfficialHerdNumber ? Animal_Functions::GetOfficialHerdNumber(QString(), true)
                                               : Animal_Functions::GetMROHerdNumber(QString(), true));
        const QString name = vb::NzStr(rs->Fields(QStringLiteral("NABusName")).Value());
        set("lblTitle", name.trimmed());
        set("lblName", name);
        const QString first = vb::NzStr(rs->Fields(QStringLiteral("NAAdd1")).Value()).trimmed();
        // An address line still holding the placeholder text, in any letter case, is left out.
        if (first.toUpper() != QLatin1String("FARM NAME")) address = first;
        for (const char* field : {"NAAdd2", "NAVillage", "NATown", "NACounty", "NAPostCode"}) {
            const QString part = vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value()).trimmed();
            // Blank parts are skipped before the line break is added, so the address has no empty
            // lines: a first line, a blank village and a town give two lines, not three.
            if (part.isEmpty()) continue;
            if (!address.isEmpty()) address += QStringLiteral("\r\n");
            address += part;
        }
    } else {
        set("lblHerdNo", QString());
        set("lblName", QString());
    }
    rs->Close();
    set("lblAddress", address);
}

namespace {

// Day 0 stands for no date given, and today takes its place.
vb::Date DateOfDayOrToday(std::int32_t day) { return day ? summarydata::DateOfDay(day) : xavora::g->g_dtmToday; }

} // namespace

// The yields per recording are asked of the program's animal collection
// when it holds the herd; else the selected cows recorded since the earliest
// recording the report uses (the others have no yield in its recordings)
// are loaded, with their lactations to the report date, into a collection of
// the run's own.  The cows are found once (from the selection's animals
// when the event table has read them) and handed to the loader as a plain
// list of their numbers, so that its reads do not run the selection again.
std::shared_ptr<CAnimalsMain> rptSummaryPage::AnimalsForYields(const QString& strQuery, std::int32_t lngFrom,
                                                               vb::Date dtmTo, const std::vector<std::int32_t>* pSelected,
                                                               const std::vector<std::int32_t>* pRecorded,
                                                               std::int32_t lngYieldsFrom,
                                                               std::optional<std::vector<summarydata::ItemUse>>* pCattleUsages)
{
    // The cast gives null when the program's collection is of another type, and an empty
    // collection counts as not loaded; both lead to loading the cows here. When the global one is
    // used, pCattleUsages is left untouched.
    auto global = std::dynamic_pointer_cast<CAnimalsMain>(modDLLCore::g_objAnimalsMain);
    if (global && global->Animals() && global->Animals()->count() > 0) return global;
    auto holder = std::make_shared<CAnimalsMain>();
    std::vector<std::int32_t> found;
    if (pSelected) {
        // The animals recorded since then (read with the event table's
        // recordings when it found them), matched with the selection read
        // before, so that the selection is not run again.
        QString sql = QStringLiteral("SELECT DISTINCT MALSID FROM MilkAn");
        if (lngFrom > 0) sql += QStringLiteral(" WHERE MADate >= ") + ulvshared::SqlDate(summarydata::DateOfDay(lngFrom));
        std::vector<std::int32_t> recorded;
        if (pRecorded) {
            // Copied because the list is sorted below and the caller's is const.
            recorded = *pRecorded;
        } else {
            jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
            jet::Field& id = rs->Fields(QStringLiteral("MALSID"));
            for (; !rs->EOF_(); rs->MoveNext())
                if (!id.Value().IsNull()) recorded.push_back(static_cast<std::int32_t>(vb::NzLng(id.Value())));
            rs->Close();
        }
        std::sort(recorded.begin(), recorded.end());
        // Walks the selection rather than the recordings, so a cow selected twice lands in the
        // list twice and the repeat check below still sees her.
        for (std::int32_t id : *pSelected)
            if (std::binary_search(recorded.begin(), recorded.end(), id)) found.push_back(id);
    } else {
        QString sql = QStringLiteral("SELECT TQ.XLSIDNo FROM [") + strQuery
                      + QStringLiteral("] AS TQ WHERE TQ.XLSIDNo IN (SELECT MALSID FROM MilkAn");
        if (lngFrom > 0) sql += QStringLiteral(" WHERE MADate >= ") + ulvshared::SqlDate(summarydata::DateOfDay(lngFrom));
        sql += QLatin1Char(')');
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        jet::Field& id = rs->Fields(QStringLiteral("XLSIDNo"));
        for (; !rs->EOF_(); rs->MoveNext()) found.push_back(static_cast<std::int32_t>(vb::NzLng(id.Value())));
        rs->Close();
    }
    // Without cows the empty collection is returned; going on would build a query with an empty IN
    // list, which is not valid SQL.
    if (found.empty()) return holder;
    std::sort(found.begin(), found.end());
    // Sorting has put equal numbers side by side, so comparing neighbours is enough: 12, 15, 15 is
    // repeated, 12, 15, 18 is not.
    const bool repeated = std::adjacent_find(found.begin(), found.end()) != found.end();
    QStringList ids;
    for (std::int32_t id : found) ids << QString::number(id);
    const QString cows = QStringLiteral("TEMP_FERT_SUM_YIELDQ") + xavora::g->g_strPCID;
    // A query of this name may remain from a run that was cut short, and it has to go before the
    // new one can be created. The suffix from g_strPCID is part of the name in both steps.
    xavora::DAO_ADO->DBDeleteTempQuery(cows);
    // A selection that lists a cow twice keeps its join, which repeats her.
    xavora::g->DBDll->CreateQueryDef(
        cows, repeated ? QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSEarTag AS XLSEarTag, "
                                        "Livestock.LSEID AS XLSEID, Livestock.LSIDType AS XLSIDType FROM Livestock "
                                        "INNER JOIN [") + strQuery
                             + QStringLiteral("] AS TQ ON Livestock.LSIDNo = TQ.XLSIDNo WHERE Livestock.LSIDNo IN (")
                             + ids.join(QLatin1Char(',')) + QLatin1Char(')')
                       : QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEID AS XLSEID, LSIDType AS "
                                        "XLSIDType FROM Livestock WHERE LSIDNo IN (")
                             + ids.join(QLatin1Char(',')) + QLatin1Char(')'));
    try {
        // Every cow found has a recording on or after lngFrom.
        const bool cut = lngFrom > 0 && lngYieldsFrom > 0;
        Xav_Functions_Vorlen::LoadCowLactationDetails(*holder, cows, dtmTo, true, false, false,
                                                      cut ? lngYieldsFrom : 0, cut ? lngFrom : 0, pCattleUsages);
    } catch (...) {
        // The query is deleted on the failure path too, and the error then goes on to the caller.
        xavora::DAO_ADO->DBDeleteTempQuery(cows);
        throw;
    }
    xavora::DAO_ADO->DBDeleteTempQuery(cows);
    return holder;
}

// Creates the selection as a named query, has the event table made from it, then gets the animals
// for the yields. The query must live until both are done, because AnimalsForYields may still read
// it by name.
summarydata::EventTable rptSummaryPage::MakeEventStream(bool withEID, const summarydata::EventTableRequest& request)
{
    const QString sql = summarydata::SummarySelectionSQL(m_enterprise, withEID);
    // Works on a copy because the query name is filled in here and the caller's request is const.
    summarydata::EventTableRequest req = request;
    req.queryName = QStringLiteral("TEMP_FERT_SUM_Q") + xavora::g->g_strPCID;
    xavora::DAO_ADO->DBDeleteTempQuery(req.queryName);
    xavora::g->DBDll->CreateQueryDef(req.queryName, sql);
    summarydata::EventTable table;
    try {
        table = EventTableMaker()(req);
        // The table must be made first, since its lists of animals and recordings spare a second
        // reading of the selection. The recorded list is passed on only along with the animals.
        // The cattle's usages are written into the table during this call, so they are complete
        // when it is returned.
        m_animals = AnimalsForYields(req.queryName, request.earliest, DateOfDayOrToday(request.reportDay),
                                     table.haveAnimals ? &table.animals : nullptr,
                                     table.haveAnimals && table.recorded ? &*table.recorded : nullptr,
                                     request.yieldsFrom, request.cattleMoves ? &table.cattleUsages : nullptr);
    } catch (...) {
        xavora::DAO_ADO->DBDeleteTempQuery(req.queryName);
        throw;
    }
    xavora::DAO_ADO->DBDeleteTempQuery(req.queryName);
    return table;
}

// Names shorter than 21 characters leave both titles as they are.
void rptSummaryPage::FitTitles()
{
    report::Label* title = PageLabel(QStringLiteral("lblTitle"));
    report::Label* title2 = PageLabel(QStringLiteral("lblTitle2"));
    if (!title || !title2 || title->Caption.size() < 21) return;
    // The width used when the main screen or its logo picture is not found.
    int logo = 1440;
    if (forms::Form* intro = xavora::MainScreenForm())
        if (forms::Control* pic = intro->Find<forms::Control>(QStringLiteral("picPracticeLogo")))
            logo = int(pic->Width());
    // Taking two logo widths off and moving right by one keeps the centre: left 0 and width 9000
    // with a logo of 1440 become left 1440 and width 6120, still centred on 4500.
    for (report::Label* l : {title, title2}) l->Width -= 2 * logo;
    for (report::Label* l : {title, title2}) l->Left += logo;
    for (report::Label* l : {title, title2}) l->Font.setPointSizeF(l->Font.pointSizeF() / 2);
}

// Passes the values on in list order, which matters with the default store: it keeps the first
// value given for a key.
void rptSummaryPage::SendBenchmarks(const std::vector<summarydata::BenchmarkValue>& values)
{
    for (const auto& v : values) BenchmarkSink()(v);
}

// Text that is empty or not a number gives the default. The conversion expects a decimal point
// whatever the system's locale, so "2.5" is read as 2.5 while "2,5" falls back to the default.
double rptSummaryPage::Parameter(const QString& strName, double dblDefault)
{
    const QString text = xavora::pf->GetParameterField(strName, false).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : dblDefault;
}

bool rptSummaryPage::Benchmarking() { return xavora::g_blnBenchmarkRun; }
