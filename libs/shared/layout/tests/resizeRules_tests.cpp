// The layout rule dispatcher and the forms' rule tables: creation by class
// name, dispatch by form name, the late-bound reach of a form's resizer, and
// what each table asks of the resizer in each pass and program flavour.
#include "libs/shared/layout/resizeRules.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Form.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// A resizer that notes what the rules asked of it, the rows in the rule
// notation of the layout tables ("fraPlans RX RY RY/2 HY:fraReminders").
class NotingResizer : public ulvshared::LayoutResizer {
public:
    void InitResize() override { calls.append(QStringLiteral("InitResize")); }
    void CreateGhost(const QString& ctrName, std::int16_t ghostMethod, const QString& extendBelow,
                     const QString& overrideContainer) override
    {
        // Arguments at their default value leave no text, so a note stays short: method 1 and two
        // empty names give "CreateGhost fraA", while an override container gives "CreateGhost
        // Frame2 in fraRptView". Text in a note therefore means that the table asked for something
        // special.
        QString call = QStringLiteral("CreateGhost ") + ctrName;
        if (ghostMethod != 1)
            call += QStringLiteral(" method ") + QString::number(ghostMethod);
        if (!extendBelow.isEmpty())
            call += QStringLiteral(" below ") + extendBelow;
        if (!overrideContainer.isEmpty())
            call += QStringLiteral(" in ") + overrideContainer;
        calls.append(call);
    }
    void SetControlProperties(const QString& strName, bool mx, bool my, bool rx, bool ry, bool cx,
                              bool cy, std::int16_t divX, std::int16_t divY, const QString& hookX,
                              const QString& hookY, std::int16_t priority) override
    {
        // The control's name always comes first, because lastRow finds a row by its first word. A
        // call for fraPlans with rx and ry set, divY 2 and hookY "fraReminders" becomes "fraPlans
        // RX RY RY/2 HY:fraReminders".
        QStringList codes{strName};
        // The switches and the names below are matched by position. A new switch has to go into
        // both arrays at the same place, and the loop's bound of 6 has to grow with them.
        const bool switches[] = {mx, my, rx, ry, cx, cy};
        const char* names[] = {"MX", "MY", "RX", "RY", "CX", "CY"};
        for (int i = 0; i < 6; ++i)
            if (switches[i])
                codes << QString::fromLatin1(names[i]);
        // A divisor is noted whenever it is not 1, whether or not its RX or RY switch is on. "RX
        // RX/3" is thus a switch and a divisor, not the same request twice.
        if (divX != 1)
            codes << QStringLiteral("RX/") + QString::number(divX);
        if (divY != 1)
            codes << QStringLiteral("RY/") + QString::number(divY);
        if (!hookX.isEmpty())
            codes << QStringLiteral("HX:") + hookX;
        if (!hookY.isEmpty())
            codes << QStringLiteral("HY:") + hookY;
        if (priority != 0)
            codes << QStringLiteral("P:") + QString::number(priority);
        // Hooks and priority come last, so the text has one fixed order of codes. The tests
        // compare whole rows as strings, and a changed order here would fail them although the
        // rules are the same.
        rows.append(codes.join(u' '));
    }
    // The rule a control ends with: its last row.
    QString lastRow(const QString& name) const
    {
        // Searched from the end, since a table may give the same control several rows. The whole
        // first word is compared, so asking for "fraAniDetail" does not find "fraAniDetail_Ghost
        // RX".
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            if (it->section(u' ', 0, 0) == name)
                return *it;
        // A control without a row gives an empty string, which is how the tables below state that
        // a flavour leaves a control alone.
        return {};
    }
    // Ghost requests and InitResize share one list, so that their order relative to each other can
    // be checked. Rows are kept apart because they belong to the other passes.
    QStringList calls;
    QStringList rows;
};

// The smallest form the rules can run on: the Form base carries the name that the dispatch looks
// up, and the FormWithResizer base gives access to the resizer. A form with only the first base
// fails with 438 instead.
class RuleForm : public forms::Form, public ulvshared::FormWithResizer {
public:
    explicit RuleForm(const QString& name) : forms::Form(name) {}
    ulvshared::LayoutResizer* fobjResizerObject() const override { return resizer; }
    // Not owned: the test keeps the resizer alive for as long as rules run on this form. While it
    // is null, reaching for the resizer raises 91.
    ulvshared::LayoutResizer* resizer = nullptr;
};

// Turns the outcome of reaching for a form's resizer into a number that can be compared: the
// error's number, or 0 when a resizer was found. Only vb::Error is caught; another exception would
// end the test.
long errorOf(forms::Form& form)
{
    try {
        ulvshared::FormResizer(form);
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// The library's global state with the flavour flags given, unbound afterwards.
class Flavour {
public:
    explicit Flavour(std::initializer_list<std::int16_t> flavours)
    {
        // The earlier state is held here while a new one is bound, and may itself be null. Each
        // Flavour puts back what it found, so several of them have to end in the reverse order of
        // their creation, as scoped objects do.
        m_saved = ulvshared::g;
        // A new state object for every Flavour, so that nothing set for an earlier case reaches
        // the next one.
        ulvshared::g = std::make_shared<Declarations>();
        for (std::int16_t f : flavours)
            ulvshared::g->g_ProgConFlag(f);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or
    // an exception.
    ~Flavour() { ulvshared::g = m_saved; }

private:
    std::shared_ptr<Declarations> m_saved;
};

// The arguments that Flavour hands to g_ProgConFlag. A case may combine several of them, as kOrvex
// with kOrvexMods does, and the tables then react to the combination.
constexpr std::int16_t kOrvex = 0, kPemble = 1, kXavora = 2, kDB = 7, kOrvexMods = 8, kTOVIK = 9,
                       kMERIVO = 10;

// Both passes of a form's rules, noted.
NotingResizer RunBothPasses(const QString& formName, std::int16_t pass2 = 2)
{
    // Returned by value at the end, so the notes outlive the form, which only points at this
    // resizer. If a rule raises an error, the notes are lost with this function; tests that need
    // them after an error hold their own resizer.
    NotingResizer resizer;
    RuleForm form(formName);
    form.resizer = &resizer;
    resizeRules rules;
    std::int16_t pass = 1;
    // Pass 1 always runs first, whatever pass2 is, and both passes note into the same resizer. The
    // result's calls and rows therefore cover the two runs together.
    rules.initialiseRules(form, pass);
    rules.initialiseRules(form, pass2);
    return resizer;
}

// The expected names in the exact order of the rule table, compared position by position. The
// order is not fully alphabetical (frmInputMovements comes first, frmPembleForecast follows
// frmDeadstockPS), so sorting this list would break the test. A form added to the table needs its
// name here at the same place.
const char* const kChain[] = {
    "frmInputMovements", "frmAccSelReport", "frmAddPlan", "frmAmendBudget", "frmAmendStock",
    "frmAniRecord", "frmAniSelect", "frmBankRec", "frmBlockBook", "frmBSPS", "frmBSReport",
    "frmBUReports", "frmCDIntro", "frmCDJobs", "frmCDJobs_viewA", "frmCDJobs_viewB",
    "frmClientList", "frmConfiguration", "frmCSVInterfaces", "frmDataEntry", "frmDCReport",
    "frmDeadstockPS", "frmPembleForecast", "frmPembleInput", "frmExtDataProcess", "frmExtReport",
    "frmFieldRecord", "frmFieldSelect", "frmFMBlockBook", "frmGenericAccReport",
    "frmGenericAccReport2", "frmGenericAmendScreen", "frmGenericAniReport",
    "frmGenericContractorsReport", "frmGenericFieldReport", "frmGenericPayrollReport", "frmIntro",
    "frmInvoiceBuilder", "frmInvoiceEntry", "frmInvoicePrintOpts", "frmLivestockPS",
    "frmLMConfiguration", "frmLMDataEntry", "frmLMGenericReport", "frmLMIntro",
    "frmLMInvoiceEntry", "frmMilkProduction", "frmMovePassEmail", "frmNVZMuckPlan",
    "frmOPActions", "frmOrderProcessing", "frmPayDorC", "frmPayReport", "frmPLReport",
    "frmPREmpDetail", "frmPREmpPay", "frmPREmpSelect", "frmPRIntro", "frmQMDataEntry",
    "frmReportGroupEdit", "frmReportingModule", "frmReportTest", "frmSchedule", "frmSplitFields",
    "frmStockListingReport", "frmQNBCusMatches", "frmQNBCustDetail", "frmQNBFindUser",
    "frmQNBSchedule", "frmUsageAudReport", "frmVatPeriod", "frmViewPlans"};

} // namespace

TEST(resizeRules, IsMadeByClassNameFromTheSharedLibrary)
{
    // The cast gives null both when nothing was made and when the object is of another class, so
    // the one check below covers both.
    auto rules = std::dynamic_pointer_cast<resizeRules>(
        loader::GetInstance(QStringLiteral("C:\\Xavora\\UlvShared.dll"), QStringLiteral("resizeRules")));
    ASSERT_NE(rules, nullptr);
    // Two reads have to give the same value: the identity belongs to the object and is not made
    // anew for every read.
    EXPECT_EQ(rules->identifyClass(), rules->identifyClass());
}

TEST(resizeRules, EveryNameOfTheChainReachesItsOwnProcedureInOrder)
{
    const auto& table = resizeRules::RuleTable();
    // An ASSERT and not an EXPECT, because the loop uses the table's index on kChain. With a
    // longer table it would read past the end of the array.
    ASSERT_EQ(table.size(), std::size(kChain));
    for (size_t i = 0; i < table.size(); ++i) {
        const QString name = QString::fromLatin1(kChain[i]);
        EXPECT_EQ(QString::fromUtf16(table[i].formName), name);
        // Looks the name up through the dispatch and compares with the entry at this position. An
        // earlier entry with the same name but another procedure would show up here.
        EXPECT_EQ(resizeRules::FindRuleProcedure(name), table[i].procedure) << kChain[i];
        // Compares with all earlier entries, so each pair is checked once. Two names pointing at
        // one procedure would pass the lookup above, as each entry still agrees with itself.
        for (size_t j = 0; j < i; ++j)   // one procedure per name
            EXPECT_NE(table[j].procedure, table[i].procedure) << kChain[i] << " " << kChain[j];
    }
    // The job-sheet procedures are public and the same as through the dispatch.
    EXPECT_EQ(resizeRules::FindRuleProcedure(QStringLiteral("frmCDJobs")), &resizeRules::LoadRulesFor_frmCDJobs);
    EXPECT_EQ(resizeRules::FindRuleProcedure(QStringLiteral("frmCDJobs_viewA")),
              &resizeRules::LoadRulesFor_frmCDJobs_viewA);
    EXPECT_EQ(resizeRules::FindRuleProcedure(QStringLiteral("frmCDJobs_viewB")),
              &resizeRules::LoadRulesFor_frmCDJobs_viewB);
}

TEST(resizeRules, UnknownNamesGetNoRules)
{
    // State is bound so that an empty result can only come from the unknown name and not from a
    // missing global state.
    Flavour flavour{kXavora};
    // Names not in the chain (case differs, a character more) run nothing.
    for (const char* unknown : {"frmintro", "FRMSCHEDULE", "frmIntro2", "frmAnything", ""}) {
        EXPECT_EQ(resizeRules::FindRuleProcedure(QString::fromLatin1(unknown)), nullptr) << unknown;
        // RunBothPasses runs pass 1 before each of these, so every unknown name is tried in the
        // ghost pass as well as in the row passes.
        for (std::int16_t pass : {std::int16_t(0), std::int16_t(2), std::int16_t(3)}) {
            NotingResizer noted = RunBothPasses(QString::fromLatin1(unknown), pass);
            EXPECT_TRUE(noted.calls.isEmpty()) << unknown;
            EXPECT_TRUE(noted.rows.isEmpty()) << unknown;
        }
    }
    // The job sheet records its controls and gives no rows, also called directly.
    NotingResizer resizer;
    RuleForm form(QStringLiteral("frmCDJobs"));
    form.resizer = &resizer;
    resizeRules rules;
    std::int16_t pass = 1;
    // Called without the dispatch, so the procedure itself is shown to need nothing that
    // initialiseRules would have prepared.
    rules.LoadRulesFor_frmCDJobs(form, pass);
    pass = 2;
    rules.LoadRulesFor_frmCDJobs(form, pass);
    // One InitResize after two calls: it came from pass 1, and pass 2 added neither a call nor a
    // row.
    EXPECT_EQ(resizer.calls, QStringList{QStringLiteral("InitResize")});
    EXPECT_TRUE(resizer.rows.isEmpty());
}

TEST(resizeRules, TheResizerIsReadFromTheFormAnewEachTime)
{
    forms::Form plain(QStringLiteral("frmPlain"));
    // 438 is Visual Basic's "object doesn't support this property or method": the plain form has
    // no resizer member to ask for.
    EXPECT_EQ(errorOf(plain), 438);
    RuleForm form(QStringLiteral("frmRules"));
    // 91 is "object variable not set": the member is there, but it holds nothing yet. Callers can
    // tell the two situations apart by the number.
    EXPECT_EQ(errorOf(form), 91);
    NotingResizer first, second;
    form.resizer = &first;
    ulvshared::FormResizer(form).InitResize();
    // The same form gets another resizer between two calls. Had the first one been remembered, the
    // ghost request would land in its list and both checks below would fail.
    form.resizer = &second;
    ulvshared::FormResizer(form).CreateGhost(QStringLiteral("fraA"));
    EXPECT_EQ(first.calls, QStringList{QStringLiteral("InitResize")});
    EXPECT_EQ(second.calls, QStringList{QStringLiteral("CreateGhost fraA")});

    // A table run on a form without a resizer reaches the caller with 91;
    // on a plain form with 438.
    resizeRules rules;
    // Both forms need a name that has a table. With an unknown name no procedure would run, and no
    // error would come from either form.
    RuleForm noResizer(QStringLiteral("frmSchedule"));
    forms::Form notResizable(QStringLiteral("frmSchedule"));
    // Pass 1 and pass 2 take different branches of the table, and each of them has to reach for
    // the resizer. In pass 2 this table gives eight rows before it reads a flavour, so the
    // resizer's error comes first.
    for (std::int16_t pass : {std::int16_t(1), std::int16_t(2)}) {
        try {
            rules.initialiseRules(noResizer, pass);
            // Notes the failure without leaving the test, so the second form and the other pass
            // are still tried.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 91);
        }
        try {
            rules.initialiseRules(notResizable, pass);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 438);
        }
    }
}

TEST(resizeRules, OnlyPassOneMakesGhostsAndRecordsAndOtherPassesGiveRows)
{
    Flavour flavour{kXavora};
    // Everything except 1 counts as a row pass, also 0 and negative numbers. A table that tested
    // for exactly 2 would give no rows for the other three values.
    for (std::int16_t pass : {std::int16_t(0), std::int16_t(2), std::int16_t(3), std::int16_t(-1)}) {
        NotingResizer resizer;
        RuleForm form(QStringLiteral("frmSchedule"));
        form.resizer = &resizer;
        resizeRules rules;
        rules.initialiseRules(form, pass);
        EXPECT_TRUE(resizer.calls.isEmpty()) << pass;
        // 11 is the count for kXavora; the same form gives 9 for kPemble, so the flavour bound
        // above matters to this number.
        EXPECT_EQ(resizer.rows.size(), 11) << pass;
    }
    NotingResizer resizer;
    RuleForm form(QStringLiteral("frmSchedule"));
    form.resizer = &resizer;
    resizeRules rules;
    std::int16_t pass = 1;
    rules.initialiseRules(form, pass);
    EXPECT_TRUE(resizer.rows.isEmpty());
    // The list is compared in order: the ghost of Frame1 is asked for before InitResize. Pass 2
    // gives that ghost a row of its own, "Frame1_Ghost RX".
    EXPECT_EQ(resizer.calls, (QStringList{QStringLiteral("CreateGhost Frame1"), QStringLiteral("InitResize")}));
}

// Each table in a program flavour: what pass 1 asks for, how many rows pass 2
// gives, and the rule some controls end with (their last row).
TEST(resizeRules, TablesGiveTheirGhostsAndRowsByFlavour)
{
    // One run of a form's table under a set of flavours. The same form appears several times where
    // flavours add, drop or replace rows.
    struct Case {
        const char* form;
        // An initializer_list only points at its elements. They live as long as the array of cases
        // because it is initialised in place; copying the cases out of temporaries, into a vector
        // for instance, would leave this member dangling.
        std::initializer_list<std::int16_t> flavours;
        QStringList pass1;
        // Counts rows and not controls: a control that gets a row from two flavours counts twice.
        int rows;
        // Only chosen controls are listed, and an empty string demands that the control has no row
        // at all. Rows of controls not listed are covered by the count alone.
        std::vector<std::pair<const char*, const char*>> endRules;   // control -> last row
    };
    const QString init = QStringLiteral("InitResize");
    // Read a pair of cases together to see what a flavour changes. frmSchedule gives 11 rows for
    // kXavora, among them "scrNotes RY", and 9 for kPemble, where scrNotes and picInnerNoteHolder
    // have none. Where two flavours are on, the end rule shows whose row comes later in the table.
    const Case cases[] = {
        // The main screen: in this program 21 rows; the other flavours' rows
        // replace the reminders' and schedule's rules as they come.
        {"frmIntro", {kXavora}, {init}, 21,
         {{"fraReminders", "fraReminders RX RY"},
          {"msgSchedule", "msgSchedule RX RY"},
          {"fraStats", "fraStats MY RX"},
          {"fraPlans", "fraPlans RX RY RY/2 HY:fraReminders"},
          {"cmdUpdatePlans", "cmdUpdatePlans HY:fraReminders"},
          {"FraFarmOverview", "FraFarmOverview MY RX HY:fraReminders"},
          {"fraClientInfo", "fraClientInfo MX RY"},
          {"picGraphHolder", "picGraphHolder CX"},
          {"fraGraphs", ""},
          {"txtUserNo", ""}}},
        {"frmIntro", {kTOVIK}, {init}, 18,
         {{"fraReminders", "fraReminders RX RY RY/2"},
          {"msgSchedule", "msgSchedule RX RY RY/2"},
          {"msgCurrentPlans", "msgCurrentPlans RX RY RY/2"},
          {"FraFarmOverview", ""}}},
        {"frmIntro", {kDB}, {init}, 22,
         {{"fraStats", "fraStats RX"}, {"fraReminders", "fraReminders RX RY"}, {"cboUserType", "cboUserType MX"}}},
        {"frmIntro", {kOrvex}, {init}, 17, {{"fraReminders", "fraReminders RX RY"}}},
        {"frmIntro", {kOrvex, kOrvexMods}, {init}, 15, {{"fraReminders", ""}, {"msgSchedule", ""}}},
        {"frmIntro", {kPemble, kMERIVO}, {init}, 20,
         {{"fraReminders", "fraReminders RX RY"},            // MERIVO's row after Pemble's
          {"msgSchedule", "msgSchedule RX RY RY/2"},          // Pemble's row after MERIVO's
          {"fraGraphs", "fraGraphs RX RY RY/2 HY:fraReminders"}}},
        // The animal record: the genealogy columns hook onto one another.
        {"frmAniRecord", {kXavora}, {QStringLiteral("CreateGhost fraAniDetail"), init}, 43,
         {{"picDamPed", "picDamPed RX CY RX/3 HX:picAniPed P:1"},
          {"picGSSPed", "picGSSPed RX CY RX/3 HX:picDamPed P:2"},
          {"piclinesB", "piclinesB CY HX:picDamPed P:4"},
          {"lblPedName", "lblPedName RX RX/3"},
          {"fraAniDetail", "fraAniDetail CX"},
          {"fraAniDetail_Ghost", "fraAniDetail_Ghost RX"},
          {"flexReport", ""}}},
        {"frmAniRecord", {kPemble}, {QStringLiteral("CreateGhost fraAniDetail"), init}, 46,
         {{"flexReport2", "flexReport2 RX RY"}}},
        // The animal chooser: the Pemble selection frame's ghost only in that flavour.
        {"frmAniSelect", {kXavora}, {QStringLiteral("CreateGhost fraStandard"), init}, 14,
         {{"fraStandard", "fraStandard CX"}, {"fraStandard_Ghost", "fraStandard_Ghost RX"},
          {"fraPembleSelection", ""}, {"fraPembleSelection_Ghost", "fraPembleSelection_Ghost RX"}}},
        {"frmAniSelect", {kPemble},
         {QStringLiteral("CreateGhost fraPembleSelection"), QStringLiteral("CreateGhost fraStandard"), init}, 15,
         {{"fraPembleSelection", "fraPembleSelection CX"}}},
        // The configuration explorer lays itself out.
        {"frmConfiguration", {kXavora}, {init}, 0, {}},
        {"frmGenericAniReport", {kXavora},
         {QStringLiteral("CreateGhost fraPembleCriteria in fraRptView"),
          QStringLiteral("CreateGhost Frame2 in fraRptView"), init},
         32,
         {{"scrNotes", "scrNotes RY"}, {"fraNotes_Base", "fraNotes_Base MY"},
          {"cmdGraphBack", "cmdGraphBack MX MY"}, {"Frame2_Ghost", "Frame2_Ghost RX"}}},
        {"frmGenericAniReport", {kPemble},
         {QStringLiteral("CreateGhost fraPembleCriteria in fraRptView"),
          QStringLiteral("CreateGhost Frame2 in fraRptView"), init},
         29, {{"picInnerNoteHolder", ""}, {"ARViewer", "ARViewer RX RY"}}},
        {"frmGenericAmendScreen", {kXavora},
         {QStringLiteral("CreateGhost fraBSPSEventDetails"), QStringLiteral("CreateGhost fraEventSelection"),
          QStringLiteral("CreateGhost fraWeeklyCheckDetails"), init},
         26,
         {{"fraBSPSEventDetails", "fraBSPSEventDetails MY CX"},
          {"fraBSPSEventDetails_Ghost", "fraBSPSEventDetails_Ghost MY RX"},
          {"fraEventSelection", "fraEventSelection CX"},
          {"fraEventSelection_Ghost", "fraEventSelection_Ghost RX"},
          {"picPremiumType", "picPremiumType CY"}}},
        // The data entry screen: the summary frame ends centred at the bottom in every flavour.
        {"frmDataEntry", {kXavora},
         {QStringLiteral("CreateGhost fraCalSummary in x"), QStringLiteral("CreateGhost fraSel1"), init}, 27,
         {{"fraCalSummary", "fraCalSummary MY CX"}, {"fraSel0", ""}, {"rtbIntroText", "rtbIntroText CX CY"},
          {"fraFullAniSummary", "fraFullAniSummary MX RY"}}},
        {"frmDataEntry", {kPemble},
         {QStringLiteral("CreateGhost fraCalSummary in x"), QStringLiteral("CreateGhost fraSel1"), init}, 29,
         {{"fraCalSummary", "fraCalSummary MY CX"}, {"fraSel0", "fraSel0 RX RY"}}},
        {"frmDataEntry", {kOrvex},
         {QStringLiteral("CreateGhost fraCalSummary in x"), QStringLiteral("CreateGhost fraSel1"), init}, 28,
         {{"fraCalSummary", "fraCalSummary MY CX"}}},
        {"frmDataEntry", {kOrvex, kOrvexMods},
         {QStringLiteral("CreateGhost fraCalSummary in x"), QStringLiteral("CreateGhost fraSel1"), init}, 27, {}},
        // The report designer: the same 76 rows in every flavour.
        {"frmReportingModule", {kXavora}, {init}, 76,
         {{"lblBasicSel", "lblBasicSel CX"}, {"dtpAdvTo2", "dtpAdvTo2 CX"}, {"MSG1", "MSG1 MY RX"},
          {"lvSort", "lvSort RY CX"}, {"Frame1", "Frame1 MY"}, {"rtbInstruct3", "rtbInstruct3 RX"}}},
        {"frmReportingModule", {kPemble, kOrvex, kDB, kTOVIK, kMERIVO}, {init}, 76, {}},
        {"frmReportTest", {kPemble}, {init}, 4, {{"cmdHelp", "cmdHelp MY CX"}, {"lblAction", "lblAction CX"}}},
        {"frmSchedule", {kXavora}, {QStringLiteral("CreateGhost Frame1"), init}, 11,
         {{"scrNotes", "scrNotes RY"}, {"Frame1", "Frame1 CX"}, {"Frame1_Ghost", "Frame1_Ghost RX"},
          {"msgSchedule", "msgSchedule RX RY"}}},
        {"frmSchedule", {kPemble}, {QStringLiteral("CreateGhost Frame1"), init}, 9,
         {{"picInnerNoteHolder", ""}, {"scrNotes", ""}}},
    };
    for (const Case& c : cases) {
        // Bound before the rules run and released at the end of each turn of the loop, so the
        // cases do not depend on their order.
        Flavour flavour(c.flavours);
        const NotingResizer noted = RunBothPasses(QString::fromLatin1(c.form));
        // Only the first flavour is named, so the cases {kOrvex} and {kOrvex, kOrvexMods} of one
        // form read alike in a failure message. It also means that a case may not have an empty
        // flavour list.
        SCOPED_TRACE(std::string(c.form) + " flavour " + std::to_string(*c.flavours.begin()));
        // The whole list is compared, so a missing ghost, an additional one or InitResize at
        // another place fails here.
        EXPECT_EQ(noted.calls, c.pass1);
        EXPECT_EQ(noted.rows.size(), c.rows);
        for (const auto& [control, row] : c.endRules)
            EXPECT_EQ(noted.lastRow(QString::fromLatin1(control)), QString::fromLatin1(row)) << control;
    }
}

TEST(resizeRules, TheMainScreenGivesItsRowsInTableOrder)
{
    Flavour flavour{kXavora};
    const NotingResizer noted = RunBothPasses(QStringLiteral("frmIntro"));
    const QStringList expected = {
        QStringLiteral("aniPie CX"),
        QStringLiteral("cmdUpdateStats MY"),
        QStringLiteral("cmdUpdatePlans HY:fraReminders"),
        QStringLiteral("fraData MX MY"),
        QStringLiteral("fraReminders RX RY"),
        QStringLiteral("fraStats MY RX"),
        QStringLiteral("fraPlans RX RY RY/2 HY:fraReminders"),
        QStringLiteral("fraSummaries RX RY"),
        QStringLiteral("fraUpdating RX RY"),
        QStringLiteral("lblMainText CX"),
        QStringLiteral("MSChart2 MX MY"),
        QStringLiteral("msgSchedule RX RY"),
        QStringLiteral("msgStats RX"),
        QStringLiteral("Picture1 MY"),
        QStringLiteral("fraNoStats RX"),
        QStringLiteral("graReport RX RY RY/2"),
        QStringLiteral("lblNoStats CX"),
        QStringLiteral("fraClientInfo MX RY"),
        QStringLiteral("FraFarmOverview MY RX HY:fraReminders"),
        QStringLiteral("picJointLogo MY"),
        QStringLiteral("picGraphHolder CX"),
    };
    // Checks every row and its place, where the cases above check a count and a few end rules.
    // Place matters because a later row for the same control is the one that it ends with. A new
    // row for this flavour has to be entered here and in the count of 21.
    EXPECT_EQ(noted.rows, expected);
}

TEST(resizeRules, FlagsAreReadBeforeEachRowAndUnboundStateFails)
{
    // The report designer reads nothing of g: it runs before the library is bound.
    auto saved = ulvshared::g;
    // Emptied by hand, since Flavour always binds a new state and cannot stand for a library that
    // has none.
    ulvshared::g.reset();
    EXPECT_EQ(RunBothPasses(QStringLiteral("frmReportingModule")).rows.size(), 76);
    // A table with a flavour row reaches the caller with 91, keeping the rows given before it.
    NotingResizer resizer;
    // The resizer is held in the test itself, because the error below would otherwise destroy the
    // notes before they can be counted.
    RuleForm form(QStringLiteral("frmSchedule"));
    form.resizer = &resizer;
    resizeRules rules;
    std::int16_t pass = 2;
    try {
        rules.initialiseRules(form, pass);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 91);
    }
    // The eight rows in front of the first flavour check were already given when the error came.
    // They are not taken back, so a caller that catches the error has a partly ruled form.
    EXPECT_EQ(resizer.rows.size(), 8);
    ulvshared::g = saved;
}
