// The options editor's pages as they open: each page reads its values from
// the Control row, the named parameters and the program's settings, and
// wraps the controls it fills.  Nothing is written while a page loads, but
// the lock the nominal-count page takes.
#include "app/config/frmProgramOptions.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "app/records/Stock_Valuation.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/InMemoryLists.h"
#include "app/startup/VarSet.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Strings.h"

namespace {

// Reads a field of the open Control row as text, with Null as empty text. It works only until
// CloseOptionsControlRow has run, so the pages read their fields first.
QString OptionsField(const char* name)
{
    return vb::NzStr(xavora::g->g_rsControl->Fields(QString::fromLatin1(name)).Value());
}

// Null and Empty both count as off, so a flag that was never stored shows as a clear box.
bool OptionsFlag(const char* name)
{
    const vb::Variant v = xavora::g->g_rsControl->Fields(QString::fromLatin1(name)).Value();
    return !v.IsNull() && !v.IsEmpty() && vb::CBool(v);
}

// A comma-list item read as a truth value: a number other than 0, or "True".
bool OptionsItemTrue(const QStringList& items, int i)
{
    // A list stored with fewer items reads as off for the missing ones. "-1" and "true" are on;
    // "0" and empty text are off.
    if (i >= items.size()) return false;
    const QString s = items[i].trimmed();
    if (vb::IsNumeric(s)) return vb::CDbl(vb::Variant(s)) != 0;
    return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Closes the row and drops the pointer, so a later read through g_rsControl cannot use a closed
// recordset. The commit turns to g_rsControl again only after LockControl.
void CloseOptionsControlRow()
{
    auto& g = *xavora::g;
    if (g.g_rsControl) g.g_rsControl->Close();
    g.g_rsControl = nullptr;
}

} // namespace

// Fills the page, then only narrows what may be edited, first for demo data, then by user or
// archive state. The code and business name are kept as loaded because the commit compares against
// them to detect a change.
void frmProgramOptions::LoadDataSetDetail()
{
    auto& g = *xavora::g;
    wrapText(txtDSN);
    wrapText(txtCFFullName);
    wrapText(txtCFBusinessName);
    wrapDate(dtpSignOn);
    wrapCheck(chkCFArchive);
    wrapCheck(chkTempArchive);

    m_loadedDataSetCode = g.g_strCurrentDataSet;
    txtDSN->Text(m_loadedDataSetCode);
    if (g.g_blnDemo && !g.g_blnUlvorOfficeUser) wrapText(txtDSN).Enabled(false);
    txtCFFullName->Text(OptionsField("CFFullName"));
    m_loadedBusinessName = OptionsField("CFBusinessName");
    txtCFBusinessName->Text(m_loadedBusinessName);
    dtpSignOn->Value(vb::Variant(g.g_dtmToday));
    if (g.g_blnDemo) wrapDate(dtpSignOn).Enabled(false);
    // Demo data always shows as not archived, whatever the field holds, and the commit stores it
    // so.
    chkCFArchive->Value(OptionsFlag("CFArchive") && !g.g_blnDemo ? 1 : 0);
    if (g.g_blnDemo) wrapCheck(chkCFArchive).Enabled(false);
    lblInfo52->Visible(false);
    chkTempArchive->Visible(false);
    wrapCheck(chkTempArchive).Enabled(false);

    // With password login, a user other than the home one may not change the names or the archive
    // setting. This test comes before the archive test, so such a user is not offered the
    // temporary unlock even when the data is archived.
    if (g.g_lngEffectiveUserNAID != g.g_lngHomeNAID && OptionsField("CFLoginMethod") == QLatin1String("P")) {
        wrapText(txtDSN).Enabled(false);
        wrapText(txtCFFullName).Enabled(false);
        wrapText(txtCFBusinessName).Enabled(false);
        wrapCheck(chkCFArchive).Enabled(false);
        // The box gives up its own caption and shrinks to 200 wide, and lblInfo52 is placed just
        // to its right, starting at 2520 where the box ends at 2450.
        chkCFArchive->Caption(QString());
        chkCFArchive->Move(2250, chkCFArchive->Top(), 200);
        lblInfo52->Left(2520);
        lblInfo52->Visible(true);
    } else if (xavora::g_blnArchiveData) {
        wrapText(txtDSN).Enabled(false);
        wrapText(txtCFFullName).Enabled(false);
        wrapText(txtCFBusinessName).Enabled(false);
        // The temporary unlock appears only here, with archived data. The name boxes stay disabled
        // until the page is opened again with the archive flag off.
        chkTempArchive->Visible(true);
        wrapCheck(chkTempArchive).Enabled(true);
    }
    CloseOptionsControlRow();
}

// Shows the diary switches, the view options, the login method and the currency. The login method
// in use is kept in m_loadedLoginMethod, and the commit chooses its password steps by comparing
// with it.
void frmProgramOptions::LoadDataSetParameters()
{
    auto& g = *xavora::g;
    chkAniMAFF->Caption(g.g_strHomeCountry == QLatin1String("I")
                            ? QStringLiteral("Check for Birth / Death Notifications Rqd.")
                            : QStringLiteral("Check for Passport / Movement Notifications Rqd."));
    for (forms::CheckBox* c : {chkMain, chkEmpBirthday, chkAutoDep, chkStats, chkVAT, chkDCs, chkAniMAFF, chkHectares,
                               chkMonths, chkJobView})
        wrapCheck(c);
    wrapText(txtCurSymbol);
    wrapText(txtDP, QStringLiteral("Q0"));
    wrapCombo(cboLoginMethod);

    // The diary switches first, so that the main switch's rule finds them set.
    const auto& sw = xavora::g_blnScheduleSwitches;
    chkVAT->Value(sw[1] ? 1 : 0);
    chkDCs->Value(sw[2] ? 1 : 0);
    chkAniMAFF->Value(sw[3] ? 1 : 0);
    chkEmpBirthday->Value(sw[4] ? 1 : 0);
    chkStats->Value(g.g_blnAutoUpStats ? 1 : 0);
    chkMain->Value(g.g_blnGenerateSysRecs ? 1 : 0);
    // Called directly so that the main switch's rule is applied to the boxes just filled. The
    // birthday box is enabled or disabled after it, so g_blnPR has the last word on that box.
    chkMain_Click();
    wrapCheck(chkEmpBirthday).Enabled(g.g_blnPR);
    // Below 2 the automatic depreciation box is shown clear and locked, whatever the setting in
    // memory says.
    if (xavora::pf->TranslateParamString(g.g_strOptionsDataMax, 1) >= 2) {
        chkAutoDep->Value(g.g_blnAutoDepreciate ? 1 : 0);
    } else {
        chkAutoDep->Value(0);
        wrapCheck(chkAutoDep).Enabled(false);
    }
    // These three boxes name the opposite of the flag they show: with g_blnDaysView on, chkMonths
    // is clear.
    chkMonths->Value(g.g_blnDaysView ? 0 : 1);
    chkHectares->Value(g.g_blnAcresView ? 0 : 1);
    chkJobView->Value(g.g_blnCDListView ? 0 : 1);

    // The combo shows FullDescription while the data set stores Code, so loading and committing
    // both go through this list to get from one to the other. The columns have a fixed width, so
    // values are trimmed when read.
    m_rsLoginMethods = VarSet::NewInMemoryList({{"Code", jet::ado::adChar, 1}, {"FullDescription", jet::ado::adChar, 20}});
    VarSet::AddListRow(*m_rsLoginMethods, {vb::Variant(QStringLiteral("N")), vb::Variant(QStringLiteral("None"))});
    VarSet::AddListRow(*m_rsLoginMethods, {vb::Variant(QStringLiteral("O")), vb::Variant(QStringLiteral("Operator"))});
    VarSet::AddListRow(*m_rsLoginMethods, {vb::Variant(QStringLiteral("P")), vb::Variant(QStringLiteral("Password"))});
    VarSet::ToFirstRow(*m_rsLoginMethods);
    wrapCombo(cboLoginMethod).ListField(QStringLiteral("FullDescription"));
    wrapCombo(cboLoginMethod).ADORecordset(m_rsLoginMethods);

    QString currency;
    // "N" stands if the Control table has no row. The values are read through a snapshot of their
    // own, which is closed again at once.
    m_loadedLoginMethod = QStringLiteral("N");
    {
        jet::RecordsetPtr rs =
            xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            m_loadedLoginMethod = vb::NzStr(rs->Fields(QStringLiteral("CFLoginMethod")).Value());
            currency = vb::NzStr(rs->Fields(QStringLiteral("CFCurrency")).Value());
        }
        rs->Close();
    }
    xavora::DAO_ADO->AlignADORS(m_rsLoginMethods, m_loadedLoginMethod, QStringLiteral("Code"));
    cboLoginMethod->Text(vb::NzStr(m_rsLoginMethods->Fields(QStringLiteral("FullDescription")).Value()).trimmed());

    const QStringList parts = currency.split(QLatin1Char(','));
    txtCurSymbol->MaxLength(2);
    // With nothing stored the page shows "£" and 2 decimals. "€,0" gives "€" and "0", while "€"
    // alone has no second part and gets 2.
    txtCurSymbol->Text(currency.isEmpty() ? QStringLiteral("£") : parts[0].trimmed());
    txtDP->Text(parts.size() > 1 ? parts[1].trimmed() : QStringLiteral("2"));
    wrapText(txtDP).Enabled(false);
}

void frmProgramOptions::LoadFieldParameters()
{
    auto& g = *xavora::g;
    wrapCheck(chkRB209);
    wrapCheck(chkLERAPS);
    chkRB209->Value(xavora::g_intFMRecordRB209 > 0 ? 1 : 0);
    chkLERAPS->Value(OptionsFlag("CFLerapsFlag") ? 1 : 0);
    // Below level 2 the box is cleared as well as disabled, so it does not show a setting the user
    // cannot change.
    if (g.g_intFMLevel < 2) {
        chkLERAPS->Value(0);
        wrapCheck(chkLERAPS).Enabled(false);
    }
    CloseOptionsControlRow();
}

// Fills one set of boxes for two kinds of animal. The cattle branch uses seven report rows and
// returns early; the sheep branch hides what it does not need, uses four rows and puts its own
// words in the labels.
void frmProgramOptions::LoadFertilityParameters(bool blnSheep)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    auto number = [&](const char* name) { return pf.GetParameterField(QString::fromLatin1(name), true); };
    fraFertReportDefaults->Caption(QStringLiteral("Fertility Report Defaults"));
    // The day boxes take every key as typed: their check on leaving says in
    // words what their parameters cannot take ("1.5" is refused, not read as 15).
    for (forms::TextBox* t : {txtVWP, txtServe2PD, txtPredictDue, txtDryPeriod}) wrapText(t).Use(QString());
    if (!blnSheep) {
        if (g.g_intOZRIReports > 0) {
            fraDryCowTherapy->Visible(true);
            SizeForm(QStringLiteral("L"), 710);
        } else {
            fraDryCowTherapy->Visible(false);
            SizeForm(QStringLiteral("L"), -700);
        }
        // Measured from where cmdAbandon stands now, so this follows the SizeForm calls above.
        fraBMParams->Height(cmdAbandon->Top() - 100);
        for (int r = 1; r <= 7; ++r) {
            wrapText(txtRFrom[r]).Use(QString());
            wrapText(txtRTo[r]).Use(QString());
        }
        wrapText(txtCureTherapy);
        wrapText(txtPreventionTherapy);
        txtVWP->Text(number("BMVWP"));
        txtServe2PD->Text(number("BMSrv2PD"));
        txtPredictDue->Text(number("BMPredictDue"));
        txtDryPeriod->Text(number("BMDryPLen"));
        txtCureTherapy->Text(pf.GetParameterField(QStringLiteral("DCTCure")));
        txtPreventionTherapy->Text(pf.GetParameterField(QStringLiteral("DCTPrevent")));
        // The parameter names for the From and To box of each row. Row 0 is a filler so that r
        // matches the control arrays, which are used from 1.
        const char* const rows[8][2] = {{"", ""},
                                        {"BMFRNSB1", "BMFRNSB2"},
                                        {"BMVWP", "BMFRNSrvLimit"},
                                        {"BMFRRet1", "BMFRRet2"},
                                        {"BMSrv2PD", "BMFRPDLimit"},
                                        {"BMFRDryDueBy", "BMDryPLen"},
                                        {"BMFRDryCalve1", "BMFRDryCalve2"},
                                        {"BMFRDue1", "BMFRDue2"}};
        for (int r = 1; r <= 7; ++r) {
            txtRFrom[r]->Text(number(rows[r][0]));
            txtRTo[r]->Text(number(rows[r][1]));
        }
        // These three boxes repeat a parameter that has its own box above: BMVWP, BMSrv2PD and
        // BMDryPLen. They are disabled so that one parameter cannot be given two different values
        // on the page.
        wrapText(txtRFrom[2]).Enabled(false);
        wrapText(txtRFrom[4]).Enabled(false);
        wrapText(txtRTo[5]).Enabled(false);
        return;
    }
    fraDryCowTherapy->Visible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{txtDryPeriod, lblDryPeriod, lblDryPeriodDays})
        c->Visible(false);
    // Rows 5 to 7 have no sheep parameters, so their boxes and labels are hidden, and the frames
    // are then made shorter to fit the four rows that remain.
    for (int r = 5; r <= 7; ++r)
        for (forms::Control* c : std::initializer_list<forms::Control*>{txtRFrom[r], txtRTo[r], lblRTitle[r],
                                                                        lblREvent[r], lblRMiddle[r], lblRClosing[r]})
            c->Visible(false);
    fraFertReportDefaults->Height(2000);
    fraBMParams->Height(fraFertReportDefaults->Top() + 2000 + 150);
    for (int r = 1; r <= 4; ++r) {
        wrapText(txtRFrom[r]).Use(QString());
        wrapText(txtRTo[r]).Use(QString());
    }
    txtVWP->Text(number("SMVWP"));
    txtServe2PD->Text(number("SMSrv2Scan"));
    txtPredictDue->Text(number("SMPredictDue"));
    lblServe2PD->Caption(QStringLiteral("Service to Scan"));
    // Each row gives, in order, the title, the event, the From parameter, the middle words, the To
    // parameter and the closing words. Columns 2 and 4 are looked up as parameters; the others are
    // shown as they stand.
    const char* const rows[5][7] = {{"", "", "", "", "", "", ""},
                                    {"Not Served : ", "Lambed", "SMVWP", "Days before Today to", "SMFRNSrvLimit", "Days Before"},
                                    {"Due for Scan : ", "Served", "SMSrv2Scan", "Days before Today to", "SMFRScanLimit",
                                     "Days Before"},
                                    {"Due To Lamb : ", "Due", "SMFRDue1", "Days before Today to", "SMFRDue2", "Days After"},
                                    {"To the Tup : ", "", "SMFRToTup1", "Days before Today to", "SMFRToTup2", "Days Before"}};
    for (int r = 1; r <= 4; ++r) {
        lblRTitle[r]->Caption(QString::fromLatin1(rows[r][0]));
        lblREvent[r]->Caption(QString::fromLatin1(rows[r][1]));
        txtRFrom[r]->Text(number(rows[r][2]));
        lblRMiddle[r]->Caption(QString::fromLatin1(rows[r][3]));
        txtRTo[r]->Text(number(rows[r][4]));
        lblRClosing[r]->Caption(QString::fromLatin1(rows[r][5]));
    }
    // Rows 1 and 2 start from SMVWP and SMSrv2Scan, which are already edited in txtVWP and
    // txtServe2PD, so here they are for reading only.
    wrapText(txtRFrom[1]).Enabled(false);
    wrapText(txtRFrom[2]).Enabled(false);
}

// Reads what it needs from the Control row, closes it, and only then loads the depreciation
// nominals. m_loadedDepNom is kept trimmed because the commit compares it with a trimmed code to
// decide whether invoice lines must move.
void frmProgramOptions::LoadAccountsParameters()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    for (forms::TextBox* t : {txtNextSalesNo, txtNextGoodsNo, txtNextOrderNo, txtNextQuoteNo, txtCreditPrefix,
                              txtNextCreditNo, txtDefPayPeriod})
        wrapText(t);
    for (forms::CheckBox* c : {chkCalcMonthly, chkVatSplit, chkVATOnLine, chkClockInv, chkClockChq}) wrapCheck(c);
    wrapDate(dtpCFLastYE);
    wrapDate(dtpCFThisYE);
    wrapCombo(cboDepNom);
    wrapCombo(dbcboDefPay);

    VarSet::LoadBankNominals(m_rsBankNominals, false, false);
    wrapCombo(dbcboDefPay).ListField(QStringLiteral("FullDescription"));
    wrapCombo(dbcboDefPay).MatchLen(1);
    wrapCombo(dbcboDefPay).ADORecordset(m_rsBankNominals);

    txtDefPayPeriod->Text(OptionsField("CFDefPayPeriod"));
    chkClockInv->Value(OptionsFlag("CFClockInv") ? 1 : 0);
    chkClockChq->Value(OptionsFlag("CFClockChq") ? 1 : 0);
    txtNextSalesNo->Text(OptionsField("CFNextSalesNo"));
    txtNextGoodsNo->Text(OptionsField("CFNextGoodsNo"));
    txtNextOrderNo->Text(OptionsField("CFNextOrderNo"));
    txtNextQuoteNo->Text(OptionsField("CFNextQuoteNo"));
    txtCreditPrefix->Text(OptionsField("CFCreditPrefix"));
    txtNextCreditNo->Text(OptionsField("CFNextCreditNo"));
    if (OptionsField("CFVatBasis") == QLatin1String("C"))
        optVATonPayment->Value(true);
    else
        optVATOnInvoice->Value(true);
    if (OptionsFlag("CFVatQuarterly"))
        optVATQuarterly->Value(true);
    else
        optVatMonthly->Value(true);
    chkVatSplit->Value(OptionsFlag("CFVATsplit") ? 1 : 0);
    const long onLine = vb::CLng(vb::Variant(pf.GetParameterField(QStringLiteral("ACVATOnLine"), true, false,
                                                                  QStringLiteral("-2"))));
    // A result of -2, the value passed as the last argument above, leaves the box and its
    // visibility alone. Otherwise the sign is dropped, so a stored -1 ticks the box.
    if (onLine != -2) {
        chkVATOnLine->Visible(true);
        chkVATOnLine->Value(onLine < 0 ? static_cast<int>(-onLine) : static_cast<int>(onLine));
    }
    xavora::DAO_ADO->AlignADORS(m_rsBankNominals, OptionsField("CFDefPay"), QStringLiteral("Code"));
    // The text is set only when the stored code was found; at the end of the list there is no row
    // to read a description from.
    if (xavora::DAO_ADO->ADORecordsExistNew(m_rsBankNominals) && !m_rsBankNominals->EOF_())
        Public_Functions::SetTextQuiet(dbcboDefPay,
                                       vb::NzStr(m_rsBankNominals->Fields(QStringLiteral("FullDescription")).Value()));
    dtpCFLastYE->Value(vb::Variant(VarSet::GetLatestYearEnd()));
    wrapDate(dtpCFLastYE).Enabled(false);
    const vb::Variant thisYE = g.g_rsControl->Fields(QStringLiteral("CFThisYE")).Value();
    if (!thisYE.IsNull()) dtpCFThisYE->Value(thisYE);
    // This year end can be changed only while YEStocktakeRecordsExist finds no records.
    wrapDate(dtpCFThisYE).Enabled(!Stock_Valuation::YEStocktakeRecordsExist(0, 0, 0, false));
    m_loadedDepNom = OptionsField("CFDepNom").trimmed();
    chkCalcMonthly->Value(OptionsFlag("CFDepMonthly") ? 1 : 0);
    CloseOptionsControlRow();

    pf.LoadNominalCodes(m_rsDepNominals, QStringLiteral("E"));
    wrapCombo(cboDepNom).ListField(QStringLiteral("FullNomCode"));
    wrapCombo(cboDepNom).DAORecordset(m_rsDepNominals);
    if (!m_loadedDepNom.isEmpty()) {
        // The result of the search shows in the list's position: at the end the code was not found
        // and the combo is left without a text.
        xavora::DAO_ADO->AlignDAORS(m_rsDepNominals, m_loadedDepNom, QStringLiteral("Code"));
        if (!m_rsDepNominals->EOF_())
            cboDepNom->Text(vb::NzStr(m_rsDepNominals->Fields(QStringLiteral("FullNomCode")).Value()));
    } else {
        cboDepNom->Text(QStringLiteral("Not Set"));
    }
    if (g.g_intACCLevel < 2) {
        wrapCombo(cboDepNom).Enabled(false);
        wrapCheck(chkCalcMonthly).Enabled(false);
    }
}

// Returns false when the lock is refused. Otherwise the lock is kept while the page is open, so
// the counts taken here still hold when CommitNominalCounts adds codes after them;
// m_lockHeldForCounts records that it must be freed.
bool frmProgramOptions::LoadNominalCounts()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    for (int k = 1; k <= 9; ++k) {
        wrapText(txtCount[k], QStringLiteral("Q")).UpDnBubby(updCount[k]);
        // The page shows the arrows' value in the box itself, after its own
        // checks of what was typed there.
        updCount[k]->BuddyControl(nullptr);
    }
    CloseOptionsControlRow();
    if (!pf.LockControl(QStringLiteral("Amend No. Nominals"), QString())) return false;
    m_lockHeldForCounts = true;
    m_nominalCommitted = false;
    const char* const types = "SERABCL";
    // Rows 1 to 7 are counted by walking the codes of each letter to the end. CommitNominalCounts
    // uses the same letters in the same order.
    for (int k = 1; k <= 7; ++k) {
        jet::RecordsetPtr rs;
        pf.LoadNominalCodes(rs, QString(QLatin1Char(types[k - 1])), true);
        int n = 0;
        for (; !rs->EOF_(); rs->MoveNext()) ++n;
        m_countAtOpening[k] = n;
        rs->Close();
    }
    // Rows 8 and 9 come from the cost centre list instead. The "C" passed here belongs to that
    // list and is not the nominal letter "C" of row 6.
    for (int k = 8; k <= 9; ++k) {
        AdoRs rs;
        VarSet::LoadCostCentres(rs, true, k == 8 ? QStringLiteral("C") : QStringLiteral("G"));
        m_countAtOpening[k] = static_cast<int>(rs->RecordCount());
        rs->Close();
    }
    for (int k = 1; k <= 9; ++k) {
        txtCount[k]->Text(QString::number(m_countAtOpening[k]));
        // The opening count is the lowest value the arrows allow, because codes can be added here
        // but not taken away. If it already exceeds the row's limit, it becomes the upper end too:
        // 60 against a limit of 50 gives 60 to 60.
        updCount[k]->Min(m_countAtOpening[k]);
        updCount[k]->Max(std::max(m_countMax[k], m_countAtOpening[k]));
    }
    // At accounts level 1 or below, the groups box and its arrows in row 9 are locked.
    if (g.g_intACCLevel <= 1) {
        wrapText(txtGroups).Enabled(false);
        updCount[9]->Enabled(false);
    }
    for (int k = 1; k <= 9; ++k) {
        // The Tag carries the row number, so each box and its arrows can be traced to their place
        // in the arrays.
        txtCount[k]->Tag(QString::number(k));
        updCount[k]->Tag(QString::number(k));
        updCount[k]->Value(updCount[k]->Min());
    }
    return true;
}

void frmProgramOptions::LoadStoreChecks()
{
    // The list is filled up to 24 items before RefreshCheckRows is called, so a shorter stored
    // list cannot lead to a read past its end.
    m_checks = VarSet::GetPSWCDefaults();
    while (m_checks.size() < 24) m_checks << QString();
    for (int n = 1; n <= 8; ++n) {
        wrapText(txtCheckName[n]);
        wrapCombo(cboType[n]);
        wrapCombo(cboDP[n]);
        // Gives each of these combos a first choice before the rows are refreshed.
        cboDP[n]->ListIndex(0);
    }
    RefreshCheckRows(false, true, true);
    fraPSWCParams->Top(0);
}

void frmProgramOptions::LoadContractorParameters()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    wrapCheck(chkCDJobView);
    wrapCheck(chkCDSortJobLinesAlpha);
    wrapCombo(cboCDPayNom);
    chkCDJobView->Value(g.g_blnCDListView ? 0 : 1);
    chkCDSortJobLinesAlpha->Caption(QStringLiteral("Sort ") + g.g_strCDJobText + QStringLiteral(" Lines Alphabetically"));
    // Any number other than 0 ticks the box, so both "-1" and "1" do.
    chkCDSortJobLinesAlpha->Value(
        vb::CDbl(vb::Variant(pf.GetParameterField(QStringLiteral("CDJobSortAlpha"), true, false, QStringLiteral("-1"))))
                != 0
            ? 1
            : 0);
    VarSet::LoadBankNominals(m_rsCDBankNominals, false, true);
    wrapCombo(cboCDPayNom).ListField(QStringLiteral("FullDescription"));
    wrapCombo(cboCDPayNom).MatchLen(1);
    wrapCombo(cboCDPayNom).ADORecordset(m_rsCDBankNominals);
    CloseOptionsControlRow();
    // The Control row is closed by now, so the code is fetched through GetCFField. If the list
    // does not hold it, the row with code "NP" is used, so that there is a description to show.
    const QString stored = vb::NzStr(pf.GetCFField(QStringLiteral("CFCDDefPay")));
    if (!xavora::DAO_ADO->AlignADORS(m_rsCDBankNominals, stored, QStringLiteral("Code")))
        xavora::DAO_ADO->AlignADORS(m_rsCDBankNominals, QStringLiteral("NP"), QStringLiteral("Code"));
    cboCDPayNom->Text(vb::NzStr(m_rsCDBankNominals->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
    rtbNotes->TextRTF(QStringLiteral("{\\rtf1\\fs16 {Setting a Payment A/c will activate the \\b\\i 'Payment on Order' "
                                     "\\b0\\i0   System.\\par  \\par Once activated each job entry will also prompt for "
                                     "payment details. These payments will be processed into the accounts when the "
                                     "Invoice run is updated.}}"));
}

void frmProgramOptions::LoadOrderProcessing()
{
    wrapText(txtSOPName);
    wrapText(txtSoPDelNoteQ);
    wrapCombo(cboSOPRunDay);
    for (forms::CheckBox* c : {chkSOPAnyDay, chkSoPRounds, chkSOPBatchNo}) wrapCheck(c);
    txtSOPName->Text(OptionsField("CFSOPName"));
    // Taken into a local list before the row is closed; the weekday and the flags are picked out
    // of it afterwards. value(i) gives empty text for a missing item, so a short or empty list
    // does no harm.
    const QStringList items = OptionsField("CFSOPParams").split(QLatin1Char(','));
    CloseOptionsControlRow();
    m_rsWeekdays = Vorlen::LoadWeekdayList();
    wrapCombo(cboSOPRunDay).ListField(QStringLiteral("FullDescription"));
    wrapCombo(cboSOPRunDay).ADORecordset(m_rsWeekdays);
    xavora::DAO_ADO->AlignADORS(m_rsWeekdays, items.value(0).trimmed(), QStringLiteral("Code"));
    cboSOPRunDay->Text(vb::NzStr(m_rsWeekdays->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
    // The item numbers match the order in which WriteOrderProcessing joins them: 1 any day, 2
    // batch number, 3 rounds, 4 question.
    chkSOPAnyDay->Value(OptionsItemTrue(items, 1) ? 1 : 0);
    chkSOPBatchNo->Value(OptionsItemTrue(items, 2) ? 1 : 0);
    chkSoPRounds->Value(OptionsItemTrue(items, 3) ? 1 : 0);
    txtSoPDelNoteQ->Text(items.value(4));
}

void frmProgramOptions::LoadParlourLinks()
{
    for (forms::CheckBox* c : {chkParlourSame, chkSendYoungstock, chkOrvexMaster}) wrapCheck(c);
    const QStringList items = OptionsField("CFParlourParams").split(QLatin1Char(','));
    CloseOptionsControlRow();
    // Item 0 is only read on this page, and text that is not a number counts as 0. For values
    // other than 1 and 5 the last box is hidden, which also makes the commit leave item 4 alone.
    const long software = vb::IsNumeric(items.value(0).trimmed()) ? vb::CLng(vb::Variant(items.value(0).trimmed())) : 0;
    if (software != 1 && software != 5) chkParlourSame->Visible(false);
    // Only the exact text "1" ticks a box here, unlike the order page where "-1" means on.
    // WriteParlourLinks stores the box's own value, so a ticked box comes back as "1".
    auto state = [&](int i) { return items.value(i).trimmed() == QLatin1String("1") ? 1 : 0; };
    chkOrvexMaster->Value(state(2));
    chkSendYoungstock->Value(state(3));
    chkParlourSame->Value(state(4));
}
