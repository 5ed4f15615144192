// The report selection dialog.
#include "app/reports/chooser/frmSelectReports.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "app/utilities/CodeLists.h"

#include <QApplication>
#include <QCoreApplication>

#include <functional>
#include <set>

using namespace forms;

namespace {

// One entry of a fixed choice list. The code is what the branches below compare, and the title is
// both what the user sees and the key by which match finds the row again, so titles within one
// list must differ. Both pointers refer to string literals, so a Row owns nothing.
struct Row {
    const char* code;
    const char* title;
};
using Rows = std::vector<Row>;

// Turns the rows into an in-memory recordset that starts on its first row, which lets callers read
// a default title at once. codeSize is the width of the Code column, so a new code must fit it:
// report lists pass 6, detail lists 4. Titles have 32 characters, and "Actual/Budget To-Date
// Comparison" already fills all of them.
std::shared_ptr<jet::ado::Recordset> makeList(long codeSize, const Rows& rows)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, codeSize}, {"FullDescription", jet::ado::adVarChar, 32}});
    for (const Row& r : rows)
        VarSet::AddListRow(*rs, {vb::Variant(QString::fromLatin1(r.code)), vb::Variant(QString::fromUtf8(r.title))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

// The reports of each area.
Rows reportsOfArea(const QString& area)
{
    if (area == QLatin1String("AC"))
        return {{"PL", "Profit/Loss"},          {"TB", "Trial Balance"},
                {"BS", "Balance Sheet"},        {"DC", "Debtors/Creditors"},
                {"PAY", "Payments & Receipts"}, {"AUD", "Audit Trail"},
                {"CFR", "Capital Flow"},        {"ACB", "Actual/Budget Spread-Sheets"},
                {"MAS", "Enterprise/Cost Reports"}, {"CSL", "Customer/Supplier Ledger"},
                {"SEL", "Selective Reports"},   {"PYR", "Previous Year-End Reports"}};
    // A report code has a meaning just within its area: AUD is listed here and under AC as well.
    // Code that remembers or compares a report must therefore keep the area beside it.
    if (area == QLatin1String("ST"))
        return {{"AUD", "Usage Audit Trail"}, {"PLST", "Physical Stock Listing"}, {"CF", "Stock Cashflow"}};
    if (area == QLatin1String("BM"))
        return {{"BMOV", "Movements/Extensification"}, {"MED", "Health"},
                {"BFAT", "Growth & Sales"},            {"BFERT", "Fertility"},
                {"DPERF", "Dairy Performance"},        {"DCON", "Dairy Contractor's Report"},
                {"RECS", "Recording Sheet"},           {"ANIR", "Animal Relations"}};
    if (area == QLatin1String("FM"))
        return {{"PHS", "Physical Summary"},      {"CAP", "Crop Assurance"},   {"HI", "Harvest Intervals"},
                {"VAL", "Usage Valuation"},       {"IFR", "Individual Field"}, {"GMSR", "Gross Margin Summary"},
                {"FCR", "Field Cropping"},        {"WRKS", "Work Sheets"},     {"FGM", "Field Gross Margin"},
                {"IACS", "View IACS Data Sheets"}};
    if (area == QLatin1String("SM"))
        return {{"SPRM", "Premium Report"},   {"SMVT", "Movements"},         {"SMED", "Health/Events Report"},
                {"SLAM", "Lambing Summary"},  {"SFIN", "Financial Summary"}, {"SSAL", "Sales Report"},
                {"SASS", "Health Assurance Report"}};
    return {};
}

// The first-parameter list of a report with details.
Rows detailsOfReport(const QString& report)
{
    // A report with entries here also needs a branch in SetReportParameters that calls
    // LoadDetailList; without that call the list is not built or shown.
    if (report == QLatin1String("ACB"))
        return {{"BCF", "Cashflow Reports"}, {"BIF", "Invoice-Flow Reports"}, {"BPL", "Profit & Loss Reports"},
                {"BUBS", "Balance Sheet Reports"}};
    if (report == QLatin1String("PYR"))
        return {{"PL", "Profit/Loss"},    {"TB", "Trial Balance"},       {"BS", "Balance Sheet"},
                {"DC", "Debtors/Creditors"}, {"AUD", "Audit Trail - by A/c"}, {"SEL", "Audit Trail - Sequential"},
                {"CFR", "Capital Flow"},  {"PAY", "Payments"}};
    if (report == QLatin1String("BMOV")) return {{"MOVE", "Movements"}, {"EXT", "Extensification"}, {"HRDB", "Herd Book"}};
    if (report == QLatin1String("BFAT"))
        return {{"WEIG", "Weight"}, {"COST", "Cost Performance"}, {"SALE", "Sales Performance"}, {"MARG", "Margin"}};
    if (report == QLatin1String("BFERT"))
        return {{"FTNB", "Cows Not Seen Bulling"}, {"FTNS", "Cows Not Served"},   {"FTRL", "Bulling/Return Listing"},
                {"FTPD", "Cows Due for PD"},       {"FTDD", "Cows Due to be Dry"}, {"FTDC", "Cows Due to Calve"},
                {"FTHL", "Full Herd Listing"},     {"SVPF", "Service Performance"}};
    if (report == QLatin1String("DPERF")) return {{"CPRF", "Cost Performance"}, {"MPRF", "Milk Performance"}};
    return {};
}

// The second-level list of a budget report type.
Rows budgetDetailsOf(const QString& type)
{
    // The two levels are separate code spaces: BCF is a budget type here and also a row of its own
    // second list.
    if (type == QLatin1String("BCF"))
        return {{"ACF", "Actual Cashflow"}, {"BCF", "Budget Cashflow"}, {"ABCF", "Actual/Budget Cashflow Forecast"},
                {"ABMC", "Actual/Budget Monthly Cashflow"}, {"ABYC", "Actual/Budget To-Date Comparison"}};
    if (type == QLatin1String("BIF"))
        return {{"AIF", "Actual Invoice-Flow"}, {"BCF", "Budget Cashflow"}, {"ABCF", "Actual/Budget Cashflow Forecast"},
                {"ABMC", "Actual/Budget Monthly Cashflow"}, {"ABYC", "Actual/Budget To-Date Comparison"}};
    if (type == QLatin1String("BPL"))
        return {{"APL", "Actual Profit & Loss"}, {"BPL", "Budget Profit & Loss"}, {"ABPF", "Actual/Budget P&L Forecast"},
                {"ABYP", "Actual/Budget To-Date Comparison"}};
    // A type without a second list, such as BUBS, gives no rows, and SetDetailParameters then
    // leaves the second combo hidden.
    return {};
}

using xavora::isOneOf;

// The default dates rest on the date held in the global state, not on a reading of the system
// clock, so they follow the date the program is working with.
vb::Date today() { return xavora::g->g_dtmToday; }

} // namespace

// Creates the controls and ties their handlers, but makes no wrappers and loads no lists. The
// wrappers come with the Load handler and the lists with frmSelectReportsSetUpParams, so a handler
// that can run earlier has to cope with null pointers.
frmSelectReports::frmSelectReports() : Form(QStringLiteral("frmSelectReports"))
{
    BorderStyle(vbFixedSingle);
    KeyPreview(true);
    StartUpPosition(vbStartUpOwner);
    ScaleWidth(4440);
    ScaleHeight(2265);

    auto label = [this](const char* name, const char* caption, double left, double top, Control* in = nullptr) {
        Label* l = Add<Label>(QString::fromLatin1(name), in);
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top, 1215, 195);
        return l;
    };
    auto combo = [this](const char* name, double left, double top) {
        ComboBox* c = Add<ComboBox>(QString::fromLatin1(name));
        c->Move(left, top, 2895, 315);
        return c;
    };
    auto picker = [this](const char* name, double left) {
        DTPicker* d = Add<DTPicker>(QString::fromLatin1(name));
        d->Move(left, 930, 1260, 315);
        d->Visible(false);
        return d;
    };
    auto button = [this](const char* name, const char* caption, double left) {
        CommandButton* b = Add<CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 1830, 1275, 315);
        return b;
    };

    Label1 = label("Label1", "Area", 60, 210);
    cboReportArea = combo("cboReportArea", 1380, 150);
    Label2 = label("Label2", "Report", 60, 600);
    cboReport = combo("cboReport", 1380, 540);
    lblParamOne = label("lblParamOne", "", 60, 990);
    // Created at 3990 and moved to 1380 by the Load handler. There it covers the same place as the
    // first date picker in row 1, so a report that shows this combo must keep the date row hidden
    // or put it in row 2.
    cboParamOne = combo("cboParamOne", 3990, 930);
    chkUseDate = Add<CheckBox>(QStringLiteral("chkUseDate"));
    chkUseDate->Caption(QStringLiteral("Serve"));
    chkUseDate->Alignment(1);
    chkUseDate->Move(30, 990, 795, 195);
    chkUseDate->Value(vbChecked);
    lblDateFrom = label("lblDateFrom", "FROM", 870, 990);
    lblDateFrom->Width(495);
    dtpRptFrom = picker("dtpRptFrom", 1380);
    lblDateTo = label("lblDateTo", "TO", 2700, 990);
    lblDateTo->Width(300);
    dtpRptTo = picker("dtpRptTo", 3020);
    lblParamTwo = label("lblParamTwo", "Budget File", 60, 1380);
    cboParamTwo = combo("cboParamTwo", 1680, 1320);
    txtActionAmount = Add<TextBox>(QStringLiteral("txtActionAmount"));
    txtActionAmount->Move(1380, 1320, 1155, 315);
    txtActionAmount->Visible(false);
    lblAmount = label("lblAmount", "Amount", 120, 2340);
    lblAmount->Visible(false);
    cmdCommit = button("cmdCommit", "&Proceed", 158);
    cmdAbandon = button("cmdAbandon", "&Exit", 1583);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdHelp = button("cmdHelp", "F1  Help", 3008);

    fraProcessing = Add<Frame>(QStringLiteral("fraProcessing"));
    // The busy panel waits far outside the window, disabled and hidden; ShowProcessing brings it
    // to 60 and puts it in front of the other controls.
    fraProcessing->Move(-20000, 30, 4305, 1605);
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    aniPie = Add<Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(180, 360, 1125, 975);
    lblAction = label("lblAction", "Collating Report Data for Trial Balance", 1500, 570, fraProcessing);
    lblAction->Alignment(2);
    lblAction->WordWrap(true);
    lblAction->FontName(QStringLiteral("MS Sans Serif"));
    lblAction->FontSize(9.75);
    lblAction->FontBold(true);
    lblAction->Move(1500, 570, 2535, 525);

    // Typing and picking from the list lead to the same handler, so one choice may be reported
    // more than once. LoadReportList and SetReportParameters each remember what they last handled
    // and return early on a repeat.
    cboReportArea->Change = [this] { areaChanged(); };
    cboReportArea->Click = [this] { areaChanged(); };
    cboReport->Change = [this] { reportChanged(); };
    cboReport->Click = [this] { reportChanged(); };
    cboParamOne->Change = [this] { paramOneChanged(); };
    cboParamOne->Click = [this] { paramOneChanged(); };
    // Enables or disables both pickers to follow the check box. The wrappers are used while they
    // exist; before Load and after unwrap they are null, and the plain pickers are set instead.
    // The set-up method also calls this handler directly.
    chkUseDate->Click = [this] {
        const bool on = chkUseDate->Value() > 0;
        if (m_dtpFrom) m_dtpFrom->Enabled(on);
        else dtpRptFrom->Enabled(on);
        if (m_dtpTo) m_dtpTo->Enabled(on);
        else dtpRptTo->Enabled(on);
    };
    // Entering a control checks the ones before it in the validation order. cboReportArea is left
    // out because nothing stands before it. The pointer c is captured by value, so each handler
    // keeps its own control after the loop has moved on.
    for (Control* c : std::initializer_list<Control*>{cboReport, cboParamOne, cboParamTwo, chkUseDate, cmdCommit})
        c->GotFocus = [this, c] { ValidatePriorControls(c); };
    // The button is the last entry of the validation order, so this one call covers all the
    // visible and enabled inputs, and CommitReport runs just when none of them was refused.
    cmdCommit->Click = [this] {
        if (ValidatePriorControls(cmdCommit)) CommitReport();
    };
    cmdAbandon->Click = [this] { forms::Unload(*this); };

    Load = [this] {
        Caption(xavora::pf ? xavora::pf->SetTitle(QStringLiteral("View Report")) : QStringLiteral("View Report"));
        wrap();
        cboParamOne->Left(1380);
        cboParamTwo->Left(1380);
        PlaceDateRow(1);
        // The first parameter now stands in the date row's place: the date
        // row waits for a report that asks for it.
        ShowDateRow(false);
    };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmSelectReports"); };
    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == 126) {   // the program's help key
            // KeyCode arrives by reference, and setting it to zero marks the key as used, so that
            // it is not handled a second time by the active control.
            KeyCode = 0;
            Shared_Functions::ShowHelpPage(this, HelpContextID());
            return;
        }
        if (xavora::pf && xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
            KeyCode = 0;
            // Setting the button's value presses it, so the escape key leaves by the same path as
            // a click on Exit.
            cmdAbandon->Value(true);
        }
    };
    // The order matters: the choices are remembered first, while the lists are still open and on
    // their rows; then the wrappers are released, and after that the recordsets are closed, so
    // that no wrapper is left working on a closed list.
    Unload = [this](int&) {
        auto& g = *xavora::g;
        // Forgets the listed area, so that the next call of LoadReportList builds the reports anew
        // even for the same area.
        LoadReportList(true);
        g.g_LastReportArea = cboReportArea->Text();
        g.g_LastReport = cboReport->Text();
        // These three kinds take their first parameter from m_rsDetails. For the others that list
        // may be missing or left from an earlier report, so the remembered detail stays as it was.
        if (isOneOf(m_strParamKind, {"A+", "B+", "BU"})) {
            g.g_LastRptDetail = description(m_rsDetails).trimmed();
            if (m_strParamKind == QLatin1String("BU")) g.g_LastRptDetail2 = description(m_rsBudgetDetails).trimmed();
        }
        // The season is remembered by its number, which SetReportParameters later looks for in the
        // new list. Past the end there is no current row to read, hence the EOF test.
        if (m_rsSeasons && xavora::DAO_ADO->RSADOExistsNew(m_rsSeasons) && !m_rsSeasons->EOF_())
            g.g_lngLastSeason = static_cast<std::int32_t>(vb::CLng(m_rsSeasons->Fields(QStringLiteral("SNo")).Value()));
        if (fraProcessing->Enabled()) HideProcessing();
        unwrap();
        for (AdoList* rs : {&m_rsAreas, &m_rsReports, &m_rsDetails, &m_rsBudgetDetails, &m_rsEarTags, &m_rsNumberBands,
                            &m_rsYearEnds, &m_rsSeasons}) {
            if (*rs && xavora::DAO_ADO->RSADOExistsNew(*rs)) (*rs)->Close();
            rs->reset();
        }
        // The enterprises are a DAO recordset, unlike the ADO lists in the loop above, and so need
        // their own test and their own close.
        if (m_rsEnterprises && xavora::DAO_ADO->RSExistsNew(m_rsEnterprises)) m_rsEnterprises->Close();
        m_rsEnterprises.reset();
        g.ValidationObjList = nullptr;
    };
}

// A destructor must not let an exception out, since that would end the program, so an error from
// writing the log line is swallowed.
frmSelectReports::~frmSelectReports()
{
    if (xavora::pf) {
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmSelectReports Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

// ---- Wrappers and lists ------------------------------------------------------------

void frmSelectReports::wrap()
{
    // The positions are used as fixed numbers throughout the class: 0 is the area, 1 the report, 2
    // the first parameter and 3 the second. Changing this order means changing each use of m_cbo.
    ComboBox* combos[] = {cboReportArea, cboReport, cboParamOne, cboParamTwo};
    for (int i = 0; i < 4; ++i) {
        m_cbo[i] = std::make_unique<ulvCombo>();
        m_cbo[i]->Client(combos[i]);
    }
    // Position 2 gets no column here because its lists differ: the enterprises show STName, the
    // others FullDescription. Its column is set when a list is attached.
    m_cbo[0]->ListField(QStringLiteral("FullDescription"));
    m_cbo[1]->ListField(QStringLiteral("FullDescription"));
    m_cbo[3]->ListField(QStringLiteral("FullDescription"));
    m_chk = std::make_unique<ulvCheckBox>();
    m_chk->Client(chkUseDate);
    m_dtpFrom = std::make_unique<UlvDTPicker>();
    m_dtpFrom->Client(dtpRptFrom);
    m_dtpTo = std::make_unique<UlvDTPicker>();
    m_dtpTo->Client(dtpRptTo);
    m_txtAmount = std::make_unique<UlvTextBox>();
    m_txtAmount->Client(txtActionAmount);
    m_txtAmount->Use(QStringLiteral("C"));
    CommandButton* buttons[] = {cmdCommit, cmdAbandon, cmdHelp};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = std::make_unique<UlvCommand>();
        m_cmd[i]->Client(buttons[i]);
    }
    m_cmd[2]->Use(QStringLiteral("HELP"));
}

void frmSelectReports::unwrap()
{
    for (auto& c : m_cbo) c.reset();
    m_chk.reset();
    m_dtpFrom.reset();
    m_dtpTo.reset();
    m_txtAmount.reset();
    for (auto& c : m_cmd) c.reset();
}

// Finds a title in a list, leaves the list standing on that row and returns the row's code. For
// the AC reports, "Trial Balance" moves the list to that row and gives "TB". An empty result means
// no list, no rows or no such title. Callers rely on the moved position as much as on the result.
QString frmSelectReports::match(const AdoList& rs, const QString& text)
{
    if (!rs || !xavora::DAO_ADO->ADORecordsExistNew(rs)) return {};
    if (xavora::DAO_ADO->AlignADORS(rs, text, QStringLiteral("FullDescription")))
        return vb::CStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed();
    // After a failed search the list goes back to its first row, so that description and direct
    // reads of Code still find a current row.
    rs->MoveFirst();
    return {};
}

// Reads the title of the row on which the list stands, so a call of match followed by this one
// gives the title found, or the first title when the search failed. No list, no rows or a position
// past the end gives an empty string.
QString frmSelectReports::description(const AdoList& rs)
{
    if (!rs || !xavora::DAO_ADO->ADORecordsExistNew(rs) || rs->EOF_()) return {};
    return vb::CStr(rs->Fields(QStringLiteral("FullDescription")).Value());
}

// The column is set together with the list because one combo serves lists of different shape: the
// number bands show Text, the year ends FullDescription.
void frmSelectReports::attach(ulvCombo& wrapper, const AdoList& rs, const QString& listField)
{
    wrapper.ListField(listField);
    wrapper.ADORecordset(rs);
}

// Creates the list in every case, if need be without rows. SetReportParameters calls this while
// m_rsSeasons is null, so an empty result is also kept until the form unloads and the data is not
// read again.
void frmSelectReports::loadSeasons()
{
    // The crop seasons of the farm's fields, latest first: one for each year
    // in which a field's crop season starts (its Crop Season Start Marker),
    // numbered by that year.
    m_rsSeasons = VarSet::NewInMemoryList({{"SNo", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 32}});
    if (xavora::g_dbDataSet) {
        try {
            const std::int32_t marker = xavora::pf->GetDSFixedNo(QStringLiteral("@"), QString(), true);
            // The set drops repeated years and its ordering gives the latest first: starts in
            // 2001, 2003 and 2001 become 2003, 2001.
            std::set<int, std::greater<int>> years;
            if (marker > 0) {
                jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                    QStringLiteral("SELECT UseDate FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZZ' AND UseDSID = %1 "
                                   "AND UseLSIDType Like 'F*'")
                        .arg(marker),
                    jet::dbOpenSnapshot);
                for (; !rs->EOF_(); rs->MoveNext()) {
                    const vb::Variant start = rs->Fields(0L).Value();
                    // Rows without a start date are passed over before the conversion. An error
                    // raised there would leave for the catch below, and the years already
                    // collected would not be listed, since the rows are added after the loop.
                    if (start.IsNull() || start.IsEmpty()) continue;
                    const int year = vb::Year(vb::CDate(start));
                    if (year > 1961) years.insert(year);
                }
                rs->Close();
            }
            for (int year : years)
                VarSet::AddListRow(*m_rsSeasons,
                                   {vb::Variant(year), vb::Variant(QStringLiteral("Season ") + QString::number(year))});
        } catch (const vb::Error&) {
            // A data set without field records lists no seasons.
        }
    }
    VarSet::ToFirstRow(*m_rsSeasons);
}

// The year is that of the program's working date: if that lies in 2004, the picker is set to 1
// January 2004. lastOfDecember gives the matching end of the same year.
void frmSelectReports::firstOfJanuary(DTPicker* dtp)
{
    dtp->Value(vb::Variant(vb::DateSerial(vb::Year(today()), 1, 1)));
}

void frmSelectReports::lastOfDecember(DTPicker* dtp)
{
    dtp->Value(vb::Variant(vb::DateSerial(vb::Year(today()), 12, 31)));
}

// ---- Set-up ---------------------------------------------------------------------------

bool frmSelectReports::frmSelectReportsSetUpParams(const QString& strModeIn, bool blnQMOnlyIn)
{
    auto& g = *xavora::g;
    m_strMode = strModeIn;
    // The mode is checked before the form is loaded, so an unknown one raises its error without
    // loading the form or reading a list.
    if (m_strMode != QLatin1String("STD")) vb::Raise(234244, QStringLiteral("SelectReports Setup"), QStringLiteral("Unknown Mode"));
    // Loading runs the handler that creates the wrappers, and the lines below use m_cbo at once.
    if (!Loaded()) forms::Load(*this);

    // The areas and the number bands.
    Data_Handling::LoadReportAreasRS(m_rsAreas, false, false, false, true, blnQMOnlyIn);
    attach(*m_cbo[0], m_rsAreas, QStringLiteral("FullDescription"));
    // Fetched once here and kept, because SetDetailParameters attaches this list later for the
    // details that ask for a lactation number.
    m_rsNumberBands = frmGenericAniReportNumberBandChoices(1);

    // The remembered area, or the first.
    if (!g.g_LastReportArea.isEmpty()) match(m_rsAreas, g.g_LastReportArea.trimmed());
    Public_Functions::SetTextQuiet(cboReportArea, description(m_rsAreas));
    LoadReportList(false);

    // With a single area there is nothing to choose, so the combo is locked on it. A disabled
    // control is also passed over by ValidatePriorControls. The report combo is treated likewise
    // below.
    if (m_rsAreas->RecordCount() == 1) m_cbo[0]->Enabled(false);
    if (m_rsReports && m_rsReports->RecordCount() == 1) m_cbo[1]->Enabled(false);

    // The remembered report, or the first.
    if (m_rsReports && xavora::DAO_ADO->ADORecordsExistNew(m_rsReports)) {
        // A remembered report that is not in this area's list makes match stand on the first row,
        // so the text set below is then the first report and not a title foreign to the list.
        if (!g.g_LastReport.isEmpty()) match(m_rsReports, g.g_LastReport.trimmed());
        else m_rsReports->MoveFirst();
        Public_Functions::SetTextQuiet(cboReport, description(m_rsReports));
    }

    // The remembered details.
    if (isOneOf(m_strParamKind, {"A+", "B+", "BU"}) && m_rsDetails && xavora::DAO_ADO->ADORecordsExistNew(m_rsDetails)) {
        // The details come after the report because both the list and its kind depend on the
        // report chosen above. The second budget list in turn depends on the detail, so it is
        // matched last.
        if (!g.g_LastRptDetail.isEmpty()) match(m_rsDetails, g.g_LastRptDetail.trimmed());
        else m_rsDetails->MoveFirst();
        Public_Functions::SetTextQuiet(cboParamOne, description(m_rsDetails));
        if (m_strParamKind == QLatin1String("BU") && !g.g_LastRptDetail2.isEmpty() && m_rsBudgetDetails
            && xavora::DAO_ADO->ADORecordsExistNew(m_rsBudgetDetails)) {
            match(m_rsBudgetDetails, g.g_LastRptDetail2.trimmed());
            Public_Functions::SetTextQuiet(cboParamTwo, description(m_rsBudgetDetails));
        }
    }

    // Runs the check box's handler by hand, so that the pickers agree with the box from the start
    // and not just after the first click.
    if (chkUseDate->Click) chkUseDate->Click();
    return true;
}

// ---- The chain of lists -----------------------------------------------------------------

void frmSelectReports::areaChanged()
{
    // The combo can report a change before the areas are loaded. Later, text that names no area,
    // such as a half-typed title, leaves the present report list standing.
    if (!m_rsAreas) return;
    if (!match(m_rsAreas, cboReportArea->Text().trimmed()).isEmpty()) LoadReportList(false);
}

// With blnReset true this just forgets which area is listed and leaves the list itself alone.
// Otherwise it fills the report combo for the area shown, unless that area is already listed.
void frmSelectReports::LoadReportList(bool blnReset)
{
    if (blnReset) {
        m_strListedArea.clear();
        return;
    }
    const QString area = match(m_rsAreas, cboReportArea->Text().trimmed());
    // Attaching a new list puts the first report in the combo, so without this return a repeated
    // event for the same area would throw away the report the user had chosen.
    if (area == m_strListedArea) return;
    m_rsReports = makeList(6, reportsOfArea(area));
    attach(*m_cbo[1], m_rsReports, QStringLiteral("FullDescription"));
    m_strListedArea = area;
    Public_Functions::SetTextQuiet(cboReport, description(m_rsReports));
}

void frmSelectReports::reportChanged()
{
    const QString text = cboReport->Text();
    // Text of fewer than three characters is not looked up, so the first keystrokes of a title
    // cause no search.
    if (text.size() < 3 || !m_rsReports) return;
    if (!match(m_rsReports, text.trimmed()).isEmpty()) SetReportParameters();
}

// Arranges the lower rows for the chosen report. It reads the codes from the current rows of both
// lists, so match must have placed them first. The result is kept in m_strParamKind: BU for budget
// types with a second list, A+ for details with a previous year, B+ for herd details, E for an
// enterprise, and empty where no list rule applies.
void frmSelectReports::SetReportParameters()
{
    const QString area = vb::CStr(m_rsAreas->Fields(QStringLiteral("Code")).Value()).trimmed();
    const QString report = vb::CStr(m_rsReports->Fields(QStringLiteral("Code")).Value()).trimmed();
    // A repeated event for the same choice must not reset dates and texts the user has already
    // entered. Area and report are compared together because a code such as AUD occurs in two
    // areas.
    if (area == m_strParamsArea && report == m_strParamsReport) return;
    // Reset.
    ShowDateRow(false);
    // The inputs are brought back to a hidden, disabled state first, so each branch below turns on
    // just what its report needs and nothing is left from the previous report.
    cmdCommit->Enabled(true);
    for (Control* c : std::initializer_list<Control*>{lblParamOne, cboParamOne, lblParamTwo, cboParamTwo})
        c->Visible(false);
    cboParamOne->Enabled(false);
    cboParamTwo->Enabled(false);
    txtActionAmount->Enabled(false);
    txtActionAmount->Visible(false);
    m_strParamKind.clear();
    auto& g = *xavora::g;

    // By area, then by report.
    if (area == QLatin1String("AC")) {
        // The period starts one day after the last year end: with 31 March 2003 held there, it
        // starts on 1 April 2003.
        dtpRptFrom->Value(vb::Variant(g.g_dtmLastYE + 1));
        dtpRptTo->Value(vb::Variant(g.g_dtmThisYE));
        PlaceDateRow(1);
        if (report == QLatin1String("ACB")) {
            // The kind is set before the list is loaded, because paramOneChanged ignores a change
            // of the combo while the kind is empty.
            m_strParamKind = QStringLiteral("BU");
            LoadDetailList();
        } else if (report == QLatin1String("PYR")) {
            lblParamTwo->Caption(QStringLiteral("Previous Year"));
            // Here the second combo offers year ends whatever detail is chosen. That is why this
            // report has the kind A+, for which paramOneChanged does nothing and so leaves the
            // second row alone.
            m_rsYearEnds = xavora::pf->MakePreviousYearEndDatesList();
            m_cbo[3]->Reset();
            attach(*m_cbo[3], m_rsYearEnds, QStringLiteral("FullDescription"));
            Public_Functions::SetTextQuiet(cboParamTwo, description(m_rsYearEnds));
            cboParamTwo->Enabled(true);
            lblParamTwo->Visible(true);
            cboParamTwo->Visible(true);
            m_strParamKind = QStringLiteral("A+");
            LoadDetailList();
        }
    } else if (area == QLatin1String("FM")) {
        PlaceDateRow(1);
        chkUseDate->Caption(QStringLiteral("Date"));
        if (isOneOf(report, {"PHS", "CAP", "HI", "VAL", "IFR", "GMSR", "FCR", "FGM"})) {
            lblParamOne->Caption(QStringLiteral("Crop Season"));
            if (!m_rsSeasons) loadSeasons();
            m_cbo[2]->Reset();
            attach(*m_cbo[2], m_rsSeasons, QStringLiteral("FullDescription"));
            bool found = false;
            if (xavora::DAO_ADO->ADORecordsExistNew(m_rsSeasons)) {
                // The loop stops with the list standing on the remembered season. With seasons
                // 2003, 2002 and 2001 and 2002 remembered, it stops on the second row and the
                // combo shows "Season 2002". When none matches, the loop has run past the end, and
                // the list must go back to its first row or the title would be empty.
                for (m_rsSeasons->MoveFirst(); !m_rsSeasons->EOF_(); m_rsSeasons->MoveNext())
                    if (vb::CLng(m_rsSeasons->Fields(QStringLiteral("SNo")).Value()) == g.g_lngLastSeason) {
                        found = true;
                        break;
                    }
                if (!found) m_rsSeasons->MoveFirst();
            }
            Public_Functions::SetTextQuiet(cboParamOne, description(m_rsSeasons));
            cboParamOne->Enabled(true);
            lblParamOne->Visible(true);
            cboParamOne->Visible(true);
        } else if (report == QLatin1String("WRKS")) {
            dtpRptFrom->Value(vb::Variant(today()));
            // The interval "ww" counts weeks, so a working date of 1 March gives a period up to 15
            // March.
            dtpRptTo->Value(vb::Variant(vb::DateAdd(QStringLiteral("ww"), 2, today())));
            ShowDateRow(true);
        } else if (report == QLatin1String("IACS")) {
            xavora::pf->LoadStockTypes(m_rsEnterprises, QStringLiteral("STName"), QStringLiteral("F"));
            lblParamOne->Caption(QStringLiteral("Enterprise"));
            m_cbo[2]->Reset();
            m_cbo[2]->ListField(QStringLiteral("STName"));
            if (m_rsEnterprises) m_cbo[2]->DAORecordset(m_rsEnterprises);
            // ALL is an extra entry and not a row of the recordset, so ValidateControl has to
            // accept it apart from its search for a name.
            m_cbo[2]->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
            const long types = m_rsEnterprises ? m_rsEnterprises->RecordCount() : 0;
            // With fewer than two enterprises there is no choice to make: one shows its name, none
            // leaves the text empty, and the combo is disabled. Being disabled, it is not checked,
            // so the empty text does not hold up Proceed.
            if (types < 2) {
                const QString only = types == 1 ? vb::CStr(m_rsEnterprises->Fields(QStringLiteral("STName")).Value()).trimmed()
                                                : QString();
                Public_Functions::SetTextQuiet(cboParamOne, only);
                cboParamOne->Enabled(false);
            } else {
                Public_Functions::SetTextQuiet(cboParamOne, QStringLiteral("ALL"));
                cboParamOne->Enabled(true);
            }
            lblParamOne->Visible(true);
            cboParamOne->Visible(true);
            m_strParamKind = QStringLiteral("E");
        }
    } else if (area == QLatin1String("SM")) {
        PlaceDateRow(1);
        firstOfJanuary(dtpRptFrom);
        lastOfDecember(dtpRptTo);
        chkUseDate->Caption(QStringLiteral("Date"));
        ShowDateRow(true);
        if (report == QLatin1String("SPRM")) {
            // The limit stays zero when there is no data set, no row, a null value or an error
            // while reading, so the amount box has a number to show in each case.
            m_lngQuotaLimit = 0;
            if (xavora::g_dbDataSet) try {
                jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                    QStringLiteral("SELECT CFSDQuotaLimit FROM Control"), jet::dbOpenSnapshot);
                if (!rs->EOF_()) m_lngQuotaLimit = vb::CLng(vb::Nz(rs->Fields(0L).Value(), vb::Variant(0)));
                rs->Close();
            } catch (const vb::Error&) {
                m_lngQuotaLimit = 0;
            }
            txtActionAmount->Text(vb::Format(vb::Variant(m_lngQuotaLimit), g.strCurFormat));
            txtActionAmount->Enabled(true);
            txtActionAmount->Visible(true);
            lblParamTwo->Caption(QStringLiteral("Quota Level"));
            lblParamTwo->Visible(true);
            chkUseDate->Visible(false);
            lblParamOne->Caption(QStringLiteral("Date"));
            lblParamOne->Visible(true);
            // lblParamOne runs from 60 to 1275 and lblDateFrom starts at 870 on the same line. The
            // label FROM is brought to the front so that the caption standing in for the check box
            // does not cover it.
            lblDateFrom->ZOrder(0);
        }
    } else if (area == QLatin1String("BM")) {
        // In this area the first row is usually taken by a detail or an ear tag, so the date row
        // goes to the second. MED and DCON have no such combo and move it back up below.
        PlaceDateRow(2);
        chkUseDate->Caption(QStringLiteral("Date"));
        if (isOneOf(report, {"BMOV", "BFAT", "BFERT", "DPERF"})) {
            m_strParamKind = QStringLiteral("B+");
            LoadDetailList();
        } else if (isOneOf(report, {"MED", "DCON"})) {
            PlaceDateRow(1);
            dtpRptTo->Value(vb::Variant(today()));
            dtpRptFrom->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), -1, today())));
            if (report == QLatin1String("DCON") && xavora::g_dbDataSet) {
                try {
                    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT Max(MADate) FROM MilkAn"),
                                                                              jet::dbOpenSnapshot);
                    // The period starts on the day after the latest date found: a maximum of 14
                    // May at any hour gives 15 May, since the time is cut off before the day is
                    // added. Max over an empty table returns one row holding null, so the null
                    // test is needed besides EOF and keeps the default of a year back.
                    if (!rs->EOF_() && !rs->Fields(0L).Value().IsNull())
                        dtpRptFrom->Value(vb::Variant(vb::DateOnly(vb::CDate(rs->Fields(0L).Value())) + 1));
                    rs->Close();
                } catch (const vb::Error&) {
                    // No milk recordings: the year before the working date stands.
                }
            }
            ShowDateRow(true);
            m_dtpFrom->HideContents(false);
            m_dtpTo->HideContents(false);
        } else if (report == QLatin1String("ANIR")) {
            lblParamOne->Caption(QStringLiteral("EarTag"));
            lblParamOne->Visible(true);
            lblParamOne->Enabled(true);
            // The list holds one empty row, so the combo opens blank. No kind is set for this
            // report, and ValidateControl therefore accepts whatever is typed as an ear tag.
            m_rsEarTags = VarSet::NewInMemoryList({{"FullDescription", jet::ado::adVarChar, 10}});
            VarSet::AddListRow(*m_rsEarTags, {vb::Variant(QString())});
            VarSet::ToFirstRow(*m_rsEarTags);
            m_cbo[2]->Reset();
            attach(*m_cbo[2], m_rsEarTags, QStringLiteral("FullDescription"));
            Public_Functions::SetTextQuiet(cboParamOne, QString());
            cboParamOne->Enabled(true);
            cboParamOne->Visible(true);
        }
    }
    // The choice is recorded after the work is done. If an error leaves the method earlier, the
    // next change event runs the set-up again instead of taking it as finished.
    m_strParamsArea = area;
    m_strParamsReport = report;
}

void frmSelectReports::LoadDetailList()
{
    const QString report = match(m_rsReports, cboReport->Text().trimmed());
    m_rsDetails = makeList(4, detailsOfReport(report));
    // The same combo may have held seasons, enterprises or ear tags before, so its wrapper is
    // reset before the new list is attached.
    m_cbo[2]->Reset();
    attach(*m_cbo[2], m_rsDetails, QStringLiteral("FullDescription"));
    lblParamOne->Caption(report == QLatin1String("ACB") ? QStringLiteral("Type") : QStringLiteral("Detail"));
    lblParamOne->Visible(true);
    cboParamOne->Visible(true);
    cboParamOne->Enabled(true);
    Public_Functions::SetTextQuiet(cboParamOne, description(m_rsDetails));
}

void frmSelectReports::paramOneChanged()
{
    // The second row depends on the first parameter just for these two kinds. For A+ it holds the
    // year ends, and seasons, enterprises and ear tags have no row in m_rsDetails to look up.
    if (m_strParamKind != QLatin1String("B+") && m_strParamKind != QLatin1String("BU")) return;
    if (!match(m_rsDetails, cboParamOne->Text().trimmed()).isEmpty()) SetDetailParameters();
}

void frmSelectReports::SetDetailParameters()
{
    const QString area = vb::CStr(m_rsAreas->Fields(QStringLiteral("Code")).Value()).trimmed();
    const QString code = vb::CStr(m_rsDetails->Fields(QStringLiteral("Code")).Value()).left(5).trimmed();
    if (area == m_strDetailArea && code == m_strDetailCode) return;
    // Reset.
    ShowDateRow(false);
    lblParamTwo->Visible(false);
    cboParamTwo->Visible(false);
    cboParamTwo->Enabled(false);
    txtActionAmount->Enabled(false);
    txtActionAmount->Visible(false);

    // By the area's first letter, then the detail.
    const QChar letter = area.isEmpty() ? QChar() : area.at(0);
    if (letter == QLatin1Char('A')) {
        // An empty result leaves the second row hidden, as the reset above has put it.
        const Rows rows = budgetDetailsOf(code);
        if (!rows.empty()) {
            lblParamTwo->Caption(QStringLiteral("Detail"));
            m_rsBudgetDetails = makeList(4, rows);
            m_cbo[3]->Reset();
            attach(*m_cbo[3], m_rsBudgetDetails, QStringLiteral("FullDescription"));
            lblParamTwo->Visible(true);
            cboParamTwo->Visible(true);
            cboParamTwo->Enabled(true);
            Public_Functions::SetTextQuiet(cboParamTwo, description(m_rsBudgetDetails));
        }
    } else if (letter != QLatin1Char('F') && letter != QLatin1Char('S')) {
        // Details not named in this chain, such as WEIG or FTHL, need no second row and keep the
        // hidden state.
        if (code == QLatin1String("MOVE")) {
            firstOfJanuary(dtpRptFrom);
            lastOfDecember(dtpRptTo);
            chkUseDate->Caption(QStringLiteral("Date"));
            ShowDateRow(true);
        } else if (code == QLatin1String("SALE")) {
            firstOfJanuary(dtpRptFrom);
            dtpRptTo->Value(vb::Variant(today()));
            chkUseDate->Caption(QStringLiteral("Sold"));
            ShowDateRow(true);
        } else if (isOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FTDD", "FTDC"})) {
            // The caption names the event the dates refer to, for example Calved for FTNB and Due
            // for FTDC. Unlike MOVE and SALE, these details leave the dates in the pickers as they
            // are.
            chkUseDate->Caption(isOneOf(code, {"FTNB", "FTNS"}) ? QStringLiteral("Calved")
                                : code == QLatin1String("FTRL")  ? QStringLiteral("Srv/Ht")
                                : code == QLatin1String("FTPD")  ? QStringLiteral("Srvd")
                                                                 : QStringLiteral("Due"));
            ShowDateRow(true);
        } else if (isOneOf(code, {"SVPF", "CPRF", "MPRF"})) {
            lblParamTwo->Caption(QStringLiteral("Lactation No."));
            m_cbo[3]->Reset();
            // The bands show their Text column, and the text starts at ">=1". It is a range and
            // not a title, so ValidateControl checks it with AddRangeToQueryNew instead of match.
            attach(*m_cbo[3], m_rsNumberBands, QStringLiteral("Text"));
            Public_Functions::SetTextQuiet(cboParamTwo, QStringLiteral(">=1"));
            cboParamTwo->Enabled(true);
            lblParamTwo->Visible(true);
            cboParamTwo->Visible(true);
        }
    }
    m_strDetailArea = area;
    m_strDetailCode = code;
}

void frmSelectReports::ShowDateRow(bool blnShow)
{
    // Showing the row also makes the check box usable again. Whether the pickers are enabled is
    // left alone here, since that follows the box's own handler.
    if (blnShow) chkUseDate->Enabled(true);
    for (Control* c : std::initializer_list<Control*>{chkUseDate, lblDateFrom, dtpRptFrom, lblDateTo, dtpRptTo})
        c->Visible(blnShow);
}

void frmSelectReports::PlaceDateRow(int intRow)
{
    // Row 1 uses the heights of lblParamOne and cboParamOne, row 2 those of lblParamTwo and
    // cboParamTwo. A caller must choose the row whose combo the report does not show, or the
    // controls would lie on top of each other.
    if (m_intDateRow == intRow) return;
    const double labelTop = intRow == 1 ? 990 : 1380;
    const double boxTop = intRow == 1 ? 930 : 1320;
    // The tab positions follow the row, 2 to 4 or 9 to 11, so that the tab key keeps to the order
    // on the screen.
    const int tab = intRow == 1 ? 2 : 9;
    for (Control* c : std::initializer_list<Control*>{chkUseDate, lblDateFrom, lblDateTo}) c->Top(labelTop);
    dtpRptFrom->Top(boxTop);
    dtpRptTo->Top(boxTop);
    chkUseDate->TabIndex(tab);
    dtpRptFrom->TabIndex(tab + 1);
    dtpRptTo->TabIndex(tab + 2);
    m_intDateRow = intRow;
}

// ---- Checks on focus change -----------------------------------------------------------

std::vector<Control*> frmSelectReports::validationControls() const
{
    // The order is the rule itself, since a control is checked against those before it. The button
    // comes last so that Proceed covers the rest. The date controls are not in the list and are
    // not checked on focus change.
    return {cboReportArea, cboReport, cboParamOne, cboParamTwo, txtActionAmount, cmdCommit};
}

// Replaces the contents of the shared list and leaves this form's name beside it as the sign of
// who filled it. The list object must already exist, since this form fills it but does not create
// it.
void frmSelectReports::BuildValidationList()
{
    auto& g = *xavora::g;
    // Entries are taken from the end, so the numbers of those still to be removed do not shift.
    for (long i = g.ValidationObjList->Count(); i >= 1; --i) g.ValidationObjList->Remove(vb::Variant(i));
    for (Control* c : validationControls()) g.ValidationObjList->Add(vb::Variant(c->Name()));
    g.strCurValidationList = Name();
}

// Checks the usable controls before the given one and returns false if any is refused. For
// cboParamOne, third in the order, it checks the report and then the area; for cmdCommit, sixth,
// it goes through entries 5 to 1.
bool frmSelectReports::ValidatePriorControls(Control* ctlActive)
{
    // ValidateControl may move the focus, and the GotFocus handler of that control calls this
    // method again. The nested call returns at once, so the checks do not start over inside
    // themselves.
    if (m_blnValidating) return true;
    auto& g = *xavora::g;
    // Another form may have filled the shared list since, and its control names would not be found
    // here, so the list is rebuilt unless it carries this form's name.
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name())
        BuildValidationList();
    const long count = g.ValidationObjList->Count();
    long place = count + 1;   // a control not in the list counts as one past the end
    for (long i = 1; i <= count; ++i)
        if (ctlActive && vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == ctlActive->Name()) place = i;
    bool ok = true;
    m_blnValidating = true;
    // Going backwards without stopping lets the earliest refused control take the focus last. If
    // the second parameter and the report both fail, the user ends up on the report, on which the
    // parameter depends.
    for (long i = place - 1; i >= 1; --i) {
        Control* c = Find(vb::CStr(g.ValidationObjList->Item(vb::Variant(i))));
        if (c && c->Enabled() && c->Visible() && !ValidateControl(c->Name())) ok = false;
    }
    m_blnValidating = false;
    return ok;
}

bool frmSelectReports::ValidateControl(const QString& strControlName)
{
    // Controls and parameter kinds without a rule below are accepted, such as the amount box or a
    // crop season. The calls of match also put each list on the row that the combo shows, which
    // later reads of the current row rely on.
    bool ok = true;
    ComboBox* box = nullptr;
    if (strControlName == QLatin1String("cboReportArea")) {
        box = cboReportArea;
        ok = !match(m_rsAreas, cboReportArea->Text().trimmed()).isEmpty();
    } else if (strControlName == QLatin1String("cboReport")) {
        box = cboReport;
        ok = !match(m_rsReports, cboReport->Text().trimmed()).isEmpty();
    } else if (strControlName == QLatin1String("cboParamOne")) {
        box = cboParamOne;
        if (isOneOf(m_strParamKind, {"A+", "B+", "BU"})) {
            ok = !match(m_rsDetails, cboParamOne->Text().trimmed()).isEmpty();
        } else if (m_strParamKind == QLatin1String("E")) {
            ok = cboParamOne->Text() == QLatin1String("ALL")
                 || (m_rsEnterprises
                     && xavora::DAO_ADO->AlignDAORS(m_rsEnterprises, cboParamOne->Text().trimmed(), QStringLiteral("STName")));
        }
    } else if (strControlName == QLatin1String("cboParamTwo")) {
        box = cboParamTwo;
        if (m_strParamKind == QLatin1String("A+")) ok = !match(m_rsYearEnds, cboParamTwo->Text().trimmed()).isEmpty();
        else if (m_strParamKind == QLatin1String("BU"))
            ok = !match(m_rsBudgetDetails, cboParamTwo->Text().trimmed()).isEmpty();
        else if (m_strParamKind == QLatin1String("B+"))
            ok = xavora::DAO_ADO->AddRangeToQueryNew(true, cboParamTwo->Text().trimmed());
    }
    if (!ok && box) {
        Beep();
        // The focus is moved just when the form is on screen and the combo can take it, as the
        // check may also run while one of these is hidden or disabled.
        if (Visible() && box->Visible() && box->Enabled()) box->SetFocus();
    }
    return ok;
}

// ---- Proceed -------------------------------------------------------------------------

void frmSelectReports::CommitReport()
{
    // Qt keeps override cursors on a stack, so this one must be matched by exactly one restore.
    // Each way out below therefore calls normal once, including the early returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto normal = [] { QApplication::restoreOverrideCursor(); };
    // The area and the report must be in their lists.
    const QString area = match(m_rsAreas, cboReportArea->Text().trimmed());
    if (area.isEmpty()) {
        Beep();
        if (Visible() && cboReportArea->Visible() && cboReportArea->Enabled()) cboReportArea->SetFocus();
        return normal();
    }
    // Both titles are looked up again here, so the method does not depend on its caller having
    // checked them, and both lists stand on the chosen rows.
    if (match(m_rsReports, cboReport->Text().trimmed()).isEmpty()) {
        Beep();
        if (Visible() && cboReport->Visible() && cboReport->Enabled()) cboReport->SetFocus();
        return normal();
    }
    // By area.
    try {
        if (area == QLatin1String("BM")) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unexpected call to ShowReport for BM types"), vbCritical + vbOKOnly,
                                          xavora::g->g_strProgName, this);
        } else if (area == QLatin1String("SM") || area == QLatin1String("FM")) {
            Public_Functions::ShowNotYetAvailable(this, QStringLiteral("No Longer Available"));
        }
    } catch (...) {
        // The cursor is restored before the error goes on to the caller; otherwise the wait cursor
        // would stay over the whole program.
        normal();
        throw;
    }
    HideProcessing();
    normal();
}

// ---- The busy panel ---------------------------------------------------------------------

void frmSelectReports::ShowProcessing(const QString& strText)
{
    // Unload takes the enabled state of the panel as the sign that it is up and calls
    // HideProcessing if so; the two methods must therefore keep this state in step with what is
    // shown.
    fraProcessing->Enabled(true);
    fraProcessing->Left(60);
    fraProcessing->ZOrder(0);
    try {
        aniPie->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
        aniPie->Play();
    } catch (const vb::Error&) {
        // The animation is only decoration: the panel shows without it.
    }
    fraProcessing->Visible(true);
    // A single ampersand in a caption marks an access key and is not drawn, so it is doubled:
    // "Payments & Receipts" is passed as "Payments && Receipts" and shows one sign.
    lblAction->Caption(QStringLiteral("Collating Report Data for ") +
                       Shared_Functions::ReplaceText(strText, QStringLiteral("&"), QStringLiteral("&&")));
    // Lets the panel be painted before the caller goes on with work that blocks the event loop.
    // Other waiting events are delivered too, so handlers of this form may run inside this call.
    QCoreApplication::processEvents();
}

void frmSelectReports::HideProcessing()
{
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(60);
    // The animation is stopped as well, since hiding the frame alone does not tell it to end.
    aniPie->Stop();
}
