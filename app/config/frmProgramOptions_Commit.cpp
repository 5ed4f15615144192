// Commit of the options editor: the page is checked, then written under the
// lock on the Control row in one transaction of the data set.  An error
// rolls the transaction back and frees the lock before the error box, so a
// commit that fails leaves the data set as it was.
#include "app/config/frmProgramOptions.h"
#include "app/config/frmConfigurationEntry.h"

#include "app/Globals.h"
#include "app/main/frmPasswordControlEntry.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Temp_Shared_Stuff.h"
#include "libs/accounts/valuation/CAccFunctions.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/FieldNumber.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QDir>

namespace {

// The busy cursor for a commit's life.
struct OptionsBusyCursor {
    // Qt keeps override cursors on a stack, so each set needs its own restore. Tying the pair to
    // an object's life restores the pointer on early returns and on exceptions too.
    OptionsBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OptionsBusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Sets one field of the Control row. The row must already be in Edit, and the value reaches the
// table only with the Update that follows.
void SetOptionsControlField(const char* name, const vb::Variant& v)
{
    xavora::g->g_rsControl->Fields(QString::fromLatin1(name)).SetValue(v);
}

// Reads the same row the commit is editing, so a stored value must be read before its field is set
// if old and new are to be compared.
vb::Variant OptionsControlField(const char* name)
{
    return xavora::g->g_rsControl->Fields(QString::fromLatin1(name)).Value();
}

// Turns a box's text into a whole number by cutting the fraction, not rounding: " 12.7 " gives 12.
// Blank or non-numeric text gives 0, which a caller cannot tell from a typed 0.
long OptionsWhole(const QString& s)
{
    const QString t = s.trimmed();
    return vb::IsNumeric(t) ? static_cast<long>(vb::Fix(vb::CDbl(vb::Variant(t)))) : 0;
}

// A next number as its box's rule took it (a Long).
vb::Variant OptionsNextNumber(forms::TextBox* box)
{
    const ulvshared::FieldNumber n = ulvshared::ReadFieldNumber(jet::JetType::Long, box->Text(), box->Tag());
    // A number that does not fit a Long raises error 6 with the refusal text. Inside a commit that
    // error undoes the whole transaction, so no other field of the page is stored either.
    if (!n.fits)
        vb::Raise(6, QStringLiteral("Update Program Options"), n.refusal);
    return n.Stored(jet::JetType::Long);
}

} // namespace

// Makes the checks that need no lock, then picks one of three commit routes by m_setUpType. A
// check that fails returns before anything is locked or written. The routes roll back and unlock
// in their own handlers before they rethrow, so this handler only has to show the error.
void frmProgramOptions::cmdCommit_Click()
{
    // A field that refused to let the focus go stops the click that moved it.
    if (m_refusedField && ActiveControl() == m_refusedField) return;
    if (!ValidatePrecedingControls(cmdCommit)) return;
    if (!NumberBoxesTakeTheirValues()) return;
    if (m_setUpType == QLatin1String("SOP")) {
        // The question is stored as the last item of the comma list CFSOPParams, and
        // LoadOrderProcessing reads it back as item 4. "Gate, or yard?" would come back as "Gate",
        // so a comma is refused here.
        const QString q = txtSoPDelNoteQ->Text().trimmed();
        if (!q.isEmpty() && q.contains(QLatin1Char(','))) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Commas are not allowed in the Additional Info Question!"),
                                          forms::vbInformation, QString(), this);
            txtSoPDelNoteQ->SetFocus();
            return;
        }
    }
    try {
        // Made before the route is chosen, because both WriteDataSetDetail and CommitLockOnly use
        // it to recalculate fertility. The cast gives null for an object of another type, and both
        // test for null before calling it.
        m_aniHandling = std::dynamic_pointer_cast<CAniHandling>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
        // The ACN page goes its own way because LoadNominalCounts already took its lock when the
        // page opened; the other two routes take the lock themselves. A type not named here lands
        // in CommitTransactional, which raises an error if it does not know it.
        if (m_setUpType == QLatin1String("ACN"))
            CommitNominalCounts();
        else if (m_setUpType == QLatin1String("BMP") || m_setUpType == QLatin1String("SMP") ||
                 m_setUpType == QLatin1String("PSC"))
            CommitLockOnly();
        else
            CommitTransactional();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
}

// Locks the Control row, begins the transaction, puts the row in Edit, lets one Write method fill
// the fields of the page, then updates, commits and unlocks. The file rename and the new currency
// symbol in memory wait until after the commit, because a rollback could not take them back.
void frmProgramOptions::CommitTransactional()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    auto& db = *xavora::g_dbDataSet;
    OptionsBusyCursor busy;
    const bool dad = m_setUpType == QLatin1String("DAD");
    // Without the lock nothing has been started, so there is nothing to undo. The form stays open
    // with its entries, and the focus goes to cmdAbandon.
    if (!pf.LockControl(QStringLiteral("Update Program Options"), QString(), false, dad && xavora::g_blnArchiveData)) {
        cmdAbandon->SetFocus();
        return;
    }
    const QString newCode = txtDSN->Text().trimmed();
    // Compared with the code LoadDataSetDetail kept, after trimming, so spaces typed around an
    // unchanged code cause no rename.
    const bool renameWanted = dad && newCode != m_loadedDataSetCode;
    bool workingDateChanged = false, businessNameFailed = false, depreciationChanged = false, currencyWritten = false;

    db.BeginTrans();
    try {
        g.g_rsControl->Edit();
        if (dad) {
            bool ended = false;
            // On false, WriteDataSetDetail has already cancelled the edit, rolled back and
            // unlocked. The method must leave at once: going on would call Update and CommitTrans
            // with no edit or transaction open.
            if (!WriteDataSetDetail(workingDateChanged, businessNameFailed, ended)) return;
        } else if (m_setUpType == QLatin1String("DAP")) {
            // WriteDataSetParameters makes the same comparison for itself, so g_strCurSymbol must
            // keep the old symbol until both have run. The result is held here for the step after
            // the commit.
            currencyWritten = txtCurSymbol->Text().trimmed() != g.g_strCurSymbol.trimmed();
            WriteDataSetParameters();
        } else if (m_setUpType == QLatin1String("ACP")) {
            WriteAccountsParameters(depreciationChanged);
        } else if (m_setUpType == QLatin1String("CDP")) {
            WriteContractor();
        } else if (m_setUpType == QLatin1String("SOP")) {
            WriteOrderProcessing();
        } else if (m_setUpType == QLatin1String("BPL")) {
            WriteParlourLinks();
        } else if (m_setUpType == QLatin1String("FMP")) {
            WriteFieldParameters();
        } else if (m_setUpType == QLatin1String("MRD")) {
            // MMP has no fields to write here, yet still passes through Update, commit and unlock.
            // A type that matches nothing raises 43201, and the handler below undoes the edit.
            WriteMilkRecordingDefaults();
        } else if (m_setUpType != QLatin1String("MMP")) {
            vb::Raise(43201, QStringLiteral("Update Program Options"), QStringLiteral("Invalid Option Group"));
        }
        g.g_rsControl->Update();
        // Runs after Update and before CommitTrans, so the row already holds the new settings and
        // a failed recalculation undoes them as well. With automatic depreciation off the user is
        // asked, but only from accounts level 2 up; below that nothing is recalculated.
        if (depreciationChanged || workingDateChanged) {
            bool run = g.g_blnAutoDepreciate;
            if (!run && g.g_intACCLevel >= 2)
                run = modResize::MsgBoxCenterOnForm(
                          QStringLiteral("Do you wish Orvex to automatically update all Depreciation for you?"),
                          forms::vbYesNo | forms::vbInformation, g.g_strProgName + QStringLiteral(" - Depreciation Update"),
                          this) == forms::vbYes;
            if (run) Data_Handling::RecalculateDepreciation(QString(), true, vb::Variant(g.g_dtmToday));
        }
        db.CommitTrans();
    } catch (...) {
        // An edit still open is cancelled before the rollback. Errors from the clean-up are
        // swallowed so that they cannot take the place of the first one, which the closing throw
        // passes on.
        if (g.g_rsControl && g.g_rsControl->EditMode() != 0) {
            try { g.g_rsControl->CancelUpdate(); } catch (...) {}
        }
        db.Rollback();
        try { pf.UnlockControl(); } catch (...) {}
        throw;
    }
    pf.UnlockControl();

    if (businessNameFailed)
        modResize::MsgBoxCenterOnForm(QStringLiteral("An Error occured whilst updating your Business Name\r\rBusiness Name NOT Changed"),
                                      forms::vbOKOnly, QString(), this);
    // By now the transaction is finished and the lock is free. A refused rename therefore only
    // brings up a message, and the rest of the page stays saved. g_strCurrentDataSet changes only
    // when ChangeDataFileName reports success.
    if (renameWanted) {
        QString reason;
        if (g.g_blnDemo && !g.g_blnUlvorOfficeUser) {
            reason = QStringLiteral("Cannot Rename Demo Data");
        } else {
            // The rename keeps to the name rules whatever reached the box.
            const bool clean = DataSetCodeProblem(newCode).isEmpty();
            if (clean && Temp_Shared_Stuff::ChangeDataFileName(newCode))
                g.g_strCurrentDataSet = newCode;
            else
                reason = QStringLiteral("An Error occured whilst updating you DataSet Name");
        }
        if (!reason.isEmpty())
            modResize::MsgBoxCenterOnForm(reason + QStringLiteral("\r\rDataSet Name NOT Changed"), forms::vbOKOnly,
                                          QString(), this);
    }
    // The copy in memory follows once the stored one is committed, so a rollback cannot leave the
    // program showing a symbol the data set does not hold.
    if (currencyWritten) g.g_strCurSymbol = txtCurSymbol->Text().trimmed();
    if (m_setUpType == QLatin1String("DAP")) VarSet::LoadScheduleParams();
    forms::Unload(*this);
}

// Returns true when the caller should go on to Update, and false when it has ended the commit
// itself. Failing to load the main address is not fatal: blnBusinessNameFailed is set, the name
// stays as it was, and the rest of the page is still saved.
bool frmProgramOptions::WriteDataSetDetail(bool& blnWorkingDateChanged, bool& blnBusinessNameFailed, bool& blnEnded)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    const QString fullName = txtCFFullName->Text().trimmed();
    SetOptionsControlField("CFFullName", vb::Variant(fullName));
    g.g_strCurrentDataSetName = fullName;

    const vb::Date picked = vb::CDate(dtpSignOn->Value());
    // Both serials are cut to whole days, so the time of day does not count: 45000.25 and 45000.75
    // are the same date. Demo data never takes a new date here.
    if (!g.g_blnDemo && static_cast<long>((picked).serial) != static_cast<long>((g.g_dtmToday).serial)) {
        g.g_blnSchUp = true;
        g.g_blnStatsUp = true;
        // The new date is set before the fertility figures are gathered again below. The flag on
        // the next line later makes CommitTransactional consider the depreciation as well.
        g.g_dtmToday = VarSet::SetWorkingDateGlobals(picked, true, true);
        blnWorkingDateChanged = true;
        // The explorer works its account balances out again when it next opens an item.
        if (g.g_blnAutoDepreciate) xavora::ConfigurationAccountBalancesDue();
        ShowBusyPanel(QStringLiteral("Recalculating Fertility"), false);
        if (m_aniHandling) {
            m_aniHandling->GatherFertilityData();
            m_aniHandling->SetLivestockDaysAtRisk();
        }
        HideBusyPanel();
    }

    const QString businessName = txtCFBusinessName->Text().trimmed();
    // Compared with the name kept at load, so an unchanged name needs no look-up and leaves the
    // main address alone.
    if (businessName != m_loadedBusinessName.trimmed()) {
        if (!Data_Handling::LoadMainAddress()) {
            blnBusinessNameFailed = true;
        } else {
            jet::RecordsetPtr main = Data_Handling::MainAddressRS();
            const long homeId = vb::CLng(main->Fields(QStringLiteral("NAID")).Value());
            // The main address is left out by its own NAID, so only a different customer with the
            // same business name counts as a conflict.
            jet::RecordsetPtr others = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT * FROM Customers WHERE NAID <> ") + QString::number(homeId) +
                    QStringLiteral(" AND NABusName = ") + ulvshared::SqlQuote(businessName),
                jet::dbOpenSnapshot);
            const bool conflict = !others->EOF_();
            others->Close();
            if (conflict) {
                // The edit, the transaction and the lock are ended in that order, and before the
                // message, so the row is not kept locked while the box waits for an answer. The
                // editor stays open with the focus on the name to be changed.
                g.g_rsControl->CancelUpdate();
                xavora::g_dbDataSet->Rollback();
                pf.UnlockControl();
                main->Close();
                modResize::MsgBoxCenterOnForm(QStringLiteral("The business name entered conflicts with an existing "
                                                             "customer\r\rPlease enter a different name"),
                                              forms::vbInformation, QString(), this);
                txtCFBusinessName->SetFocus();
                blnEnded = true;
                return false;
            }
            // The business name is held twice, in the Control row and in NABusName of the main
            // address. Both are written inside the one transaction so that they cannot drift
            // apart.
            SetOptionsControlField("CFBusinessName", vb::Variant(businessName));
            g.strCompName = businessName;
            main->Edit();
            main->Fields(QStringLiteral("NABusName")).SetValue(businessName);
            main->Update();
        }
    }

    const bool archive = !g.g_blnDemo && chkCFArchive->Value() == 1;
    SetOptionsControlField("CFArchive", vb::Variant(archive));
    bool archiveChanged = false;
    // Offered only while the data is archived and the archive box is still ticked. CFArchive has
    // just been set to true, so clearing g_blnArchiveData here lasts for this run only. Any answer
    // but Yes leaves both flags as they were.
    if (chkTempArchive->Value() == 1 && archive && xavora::g_blnArchiveData) {
        if (modResize::MsgBoxCenterOnForm(
                QStringLiteral("Selecting the Temporary Unlock Archive Data will allow the data to be amended.\r"
                               "This will NOT save the setting. The data will remain archived on next load.\r"
                               "Do you wish to continue?"),
                forms::vbYesNo | forms::vbQuestion, QString(), this) == forms::vbYes) {
            xavora::g_blnArchiveData = false;
            g.g_blnRPT = false;
            archiveChanged = true;
        }
    } else if (archive != xavora::g_blnArchiveData) {
        // Here the stored setting itself has changed, so the two flags in memory follow it at
        // once, without a question.
        xavora::g_blnArchiveData = archive;
        g.g_blnRPT = archive;
        archiveChanged = true;
    }
    // The extra letter tells a reader of this global that the archive state changed too. Either
    // value counts as a save in frmProgramOptionsShow, which tests only for empty.
    g.g_strLastAmendedItem = archiveChanged ? QStringLiteral("DADA") : QStringLiteral("DAD");
    return true;
}

// Joins the three view flags in a fixed order, "-1" for on and "0" for off: days and list on with
// acres off gives "-1,0,-1". They come from the program's settings, not from the page's boxes,
// which show them the other way round.
QString frmProgramOptions::ViewModesText() const
{
    const auto& g = *xavora::g;
    auto v = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    return v(g.g_blnDaysView) + u',' + v(g.g_blnAcresView) + u',' + v(g.g_blnCDListView);
}

void frmProgramOptions::WriteDataSetParameters()
{
    auto& g = *xavora::g;
    QStringList schedule;
    // The position in the list is the only thing that says which switch a value belongs to, so
    // this order must not change. With only chkMain and chkVAT ticked the text is "1,0,0,1,0,0,0".
    for (forms::CheckBox* c : {chkMain, chkStats, chkAutoDep, chkVAT, chkDCs, chkAniMAFF, chkEmpBirthday})
        schedule << QString::number(c->Value());
    SetOptionsControlField("CFScheduleParams", vb::Variant(schedule.join(QLatin1Char(','))));
    SetOptionsControlField("CFViewModes", vb::Variant(ViewModesText()));

    bool loginChanged = false;
    // Moves the list to the row whose description the combo shows. The next line reads Code from
    // whichever row is current, so it depends on this call.
    xavora::DAO_ADO->AlignADORS(m_rsLoginMethods, cboLoginMethod->Text(), QStringLiteral("FullDescription"));
    const QString chosen = vb::NzStr(m_rsLoginMethods->Fields(QStringLiteral("Code")).Value()).trimmed();
    const QString loaded = m_loadedLoginMethod.trimmed();
    if (chosen != loaded) {
        // A change between two methods that are not "P", such as "N" to "O", is simply written.
        // Going to "P" needs a password to be set first, and leaving "P" needs the system
        // password.
        if (chosen != QLatin1String("P") && loaded != QLatin1String("P")) {
            SetOptionsControlField("CFLoginMethod", vb::Variant(chosen));
            loginChanged = true;
        } else if (chosen == QLatin1String("P")) {
            // The global doubles as the answer from the password form. It is emptied first, and a
            // value found afterwards is taken as a save; if it is still empty the old login method
            // stays.
            g.g_strLastAmendedItem.clear();
            long admin = 0;
            frmPasswordControlShow(admin, true, QStringLiteral("PWD"), true, 0, QString(), this);
            if (!g.g_strLastAmendedItem.isEmpty()) {
                SetOptionsControlField("CFLoginMethod", vb::Variant(QStringLiteral("P")));
                g.g_strLastAmendedItem.clear();
                loginChanged = true;
            }
        } else if (Public_Functions::GetSysPwd(
                       QStringLiteral("Change from Password Login"), this, g.g_lngHomeNAID,
                       QStringLiteral("Switching off password login will result in all existing passwords being deleted."))) {
            // Deleted inside the open transaction, so an error later in the commit brings the
            // logins back. dbFailOnError makes a failed delete raise instead of passing unnoticed.
            xavora::g_dbDataSet->Execute(QStringLiteral("DELETE * FROM Logins"), jet::dbFailOnError);
            SetOptionsControlField("CFLoginMethod", vb::Variant(chosen));
            loginChanged = true;
        } else {
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("Invalid Password entered or User Cancel - Login method will not be changed!"),
                forms::vbInformation, QString(), this);
        }
    }
    // Symbol and decimal places share one field, as in "£,2", which LoadDataSetParameters splits
    // at the comma. The decimals box is disabled there, so a changed symbol is the only thing that
    // leads to a write.
    if (txtCurSymbol->Text().trimmed() != g.g_strCurSymbol.trimmed())
        SetOptionsControlField("CFCurrency", vb::Variant(txtCurSymbol->Text().trimmed() + u',' + txtDP->Text().trimmed()));
    g.g_strLastAmendedItem = loginChanged ? QStringLiteral("DAPPWD") : QStringLiteral("DAP");
}

// Fills the accounts fields and tells the caller, through blnDepreciationChanged, whether the year
// end or the monthly option differs from what was stored. Both old values are read before their
// fields are overwritten.
void frmProgramOptions::WriteAccountsParameters(bool& blnDepreciationChanged)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    SetOptionsControlField("CFDefPayPeriod", vb::Variant(static_cast<std::int32_t>(OptionsWhole(txtDefPayPeriod->Text()))));
    SetOptionsControlField("CFClockInv", vb::Variant(chkClockInv->Value() == 1));
    SetOptionsControlField("CFClockChq", vb::Variant(chkClockChq->Value() == 1));
    const vb::Date thisYE = vb::CDate(dtpCFThisYE->Value());
    const vb::Variant storedYE = OptionsControlField("CFThisYE");
    // A year end that was never stored counts as changed. Otherwise whole days are compared, so a
    // time part makes no difference.
    const bool thisYEChanged = storedYE.IsNull() || static_cast<long>((vb::CDate(storedYE)).serial) != static_cast<long>((thisYE).serial);
    SetOptionsControlField("CFThisYE", vb::Variant(thisYE));
    g.g_dtmThisYE = thisYE;
    const vb::Date lastYE = vb::CDate(dtpCFLastYE->Value());
    if (static_cast<long>((lastYE).serial) != static_cast<long>((g.g_dtmLastYE).serial)) g.g_dtmLastYE = lastYE;
    // Takes both year ends from the globals, so it has to follow the lines that set them.
    pf.SetPreviousYEDates(g.g_dtmThisYE, g.g_dtmLastYE, VarSet::GetYearEndList());
    SetOptionsControlField("CFNextSalesNo", OptionsNextNumber(txtNextSalesNo));
    SetOptionsControlField("CFNextGoodsNo", OptionsNextNumber(txtNextGoodsNo));
    SetOptionsControlField("CFNextOrderNo", OptionsNextNumber(txtNextOrderNo));
    SetOptionsControlField("CFNextQuoteNo", OptionsNextNumber(txtNextQuoteNo));
    SetOptionsControlField("CFCreditPrefix", vb::Variant(txtCreditPrefix->Text().trimmed()));
    SetOptionsControlField("CFNextCreditNo", OptionsNextNumber(txtNextCreditNo));
    // LoadAccountsParameters looks for "C" alone and shows any other value as VAT on invoice.
    SetOptionsControlField("CFVatBasis", vb::Variant(optVATonPayment->Value() ? QStringLiteral("C") : QStringLiteral("I")));
    SetOptionsControlField("CFVatQuarterly", vb::Variant(optVATQuarterly->Value()));
    SetOptionsControlField("CFVATsplit", vb::Variant(chkVatSplit->Value() == 1));

    if (chkVATOnLine->Visible()) {
        const long stored = vb::CLng(vb::Variant(
            pf.GetParameterField(QStringLiteral("ACVATOnLine"), true, false, QStringLiteral("-2"))));
        const long now = chkVATOnLine->Value() == 1 ? -1 : 0;
        // Only switching off asks about outstanding submissions; switching on just writes the
        // parameter further down.
        if (now == 0 && now != stored) {
            auto acc = std::dynamic_pointer_cast<CAccFunctions>(modDLLCore::g_objAccFunctions);
            if (acc) {
                jet::RecordsetPtr rs = acc->VATReturns_Get_HMRCComms(HCRS_READY, HCS_READY, HCRS_READY, -1, 2);
                if (!rs->EOF_()) {
                    // DAO counts the rows visited so far, so RecordCount is complete only after
                    // MoveLast. MoveFirst then puts the update loop back at the start. The test
                    // for an empty set comes first because there would be no row to move to.
                    rs->MoveLast();
                    const long n = rs->RecordCount();
                    rs->MoveFirst();
                    const QString what = n > 1 ? QString::number(n) + QStringLiteral(" VAT Return submissions")
                                               : QStringLiteral("VAT Return submission");
                    // The second button, No, is the default. Without a Yes the submissions keep
                    // their status, but the parameter is still switched off below.
                    if (modResize::MsgBoxCenterOnForm(
                            QStringLiteral("Do you want to update the outstanding ") + what +
                                QStringLiteral("\r\n as submitted through another route?"),
                            forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion,
                            g.g_strProgName + QStringLiteral(" - Update Outstanding Submissions"), this) == forms::vbYes)
                        for (; !rs->EOF_(); rs->MoveNext()) {
                            rs->Edit();
                            rs->Fields(QStringLiteral("VRStatus")).SetValue(static_cast<std::int32_t>(HCRS_COMPLETED_MANUAL));
                            rs->Update();
                        }
                }
                rs->Close();
            }
        }
        pf.Add_Amend_Parameter_Field(QStringLiteral("ACVATOnLine"), now ? QStringLiteral("-1") : QStringLiteral("0"));
    }

    xavora::DAO_ADO->AlignADORS(m_rsBankNominals, dbcboDefPay->Text().trimmed(), QStringLiteral("FullDescription"));
    if (xavora::DAO_ADO->ADORecordsExistNew(m_rsBankNominals))
        SetOptionsControlField("CFDefPay", m_rsBankNominals->Fields(QStringLiteral("Code")).Value());

    // "Not Set" is the text LoadAccountsParameters shows when no code is stored, and it is stored
    // as empty text. When the text matches no nominal in the list, neither branch runs and
    // CFDepNom stays as it was.
    if (cboDepNom->Text().trimmed().compare(QLatin1String("NOT SET"), Qt::CaseInsensitive) == 0 &&
        m_loadedDepNom.isEmpty()) {
        SetOptionsControlField("CFDepNom", vb::Variant(QString()));
    } else if (xavora::DAO_ADO->AlignDAORS(m_rsDepNominals, cboDepNom->Text(), QStringLiteral("FullNomCode"))) {
        const QString chosen = vb::NzStr(m_rsDepNominals->Fields(QStringLiteral("Code")).Value()).trimmed();
        if (!m_loadedDepNom.isEmpty() && chosen != m_loadedDepNom) {
            // Invoice lines on the old depreciation nominal are moved to the new one. Their ids
            // are gathered and the recordset is closed before the first UPDATE, so the updates
            // cannot disturb the set being walked. Lines with another InvNom are passed over.
            jet::RecordsetPtr transfers = Data_Handling::GetNominalTransfersRS(m_loadedDepNom, true);
            QList<long> lines;
            for (; !transfers->EOF_(); transfers->MoveNext())
                if (vb::NzStr(transfers->Fields(QStringLiteral("InvNom")).Value()).trimmed() == m_loadedDepNom)
                    lines << vb::CLng(transfers->Fields(QStringLiteral("InvID")).Value());
            transfers->Close();
            for (long id : lines)
                xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Invoice SET InvNom = ") + ulvshared::SqlQuote(chosen) +
                                                 QStringLiteral(" Where InvId = ") + QString::number(id),
                                             jet::dbFailOnError);
        }
        SetOptionsControlField("CFDepNom", vb::Variant(chosen));
    }
    const bool monthly = chkCalcMonthly->Value() == 1;
    const vb::Variant storedMonthly = OptionsControlField("CFDepMonthly");
    // A Null setting reads as off: with the box clear that is no change, with it ticked it is one.
    const bool monthlyChanged = (!storedMonthly.IsNull() && vb::CBool(storedMonthly)) != monthly;
    SetOptionsControlField("CFDepMonthly", vb::Variant(monthly));
    blnDepreciationChanged = thisYEChanged || monthlyChanged;
    g.g_strLastAmendedItem = QStringLiteral("ACP");
}

// AlignADORS must come before Code is read, as the value is taken from the list's current row. The
// sort option is stored as "-1" or "0", and LoadContractorParameters ticks its box for any number
// other than 0.
void frmProgramOptions::WriteContractor()
{
    auto& g = *xavora::g;
    SetOptionsControlField("CFViewModes", vb::Variant(ViewModesText()));
    xavora::DAO_ADO->AlignADORS(m_rsCDBankNominals, cboCDPayNom->Text(), QStringLiteral("FullDescription"));
    SetOptionsControlField("CFCDDefPay", m_rsCDBankNominals->Fields(QStringLiteral("Code")).Value());
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("CDJobSortAlpha"),
                                          chkCDSortJobLinesAlpha->Value() == 1 ? QStringLiteral("-1") : QStringLiteral("0"));
    g.g_strLastAmendedItem = QStringLiteral("CDP");
}

void frmProgramOptions::WriteOrderProcessing()
{
    auto& g = *xavora::g;
    const QString name = txtSOPName->Text().trimmed();
    if (name != vb::NzStr(OptionsControlField("CFSOPName"))) {
        SetOptionsControlField("CFSOPName", vb::Variant(name));
        xavora::g_strCFSOPName = name;
    }
    xavora::DAO_ADO->AlignADORS(m_rsWeekdays, cboSOPRunDay->Text(), QStringLiteral("FullDescription"));
    auto flag = [](forms::CheckBox* c) { return c->Value() == 1 ? QStringLiteral("-1") : QStringLiteral("0"); };
    // LoadOrderProcessing reads these by position: weekday code, any day, batch number, rounds,
    // question. Code "2" with only any day ticked and the question "Gate?" gives "2,-1,0,0,Gate?".
    const QStringList items = {vb::NzStr(m_rsWeekdays->Fields(QStringLiteral("Code")).Value()), flag(chkSOPAnyDay),
                               flag(chkSOPBatchNo), flag(chkSoPRounds), txtSoPDelNoteQ->Text().trimmed()};
    SetOptionsControlField("CFSOPParams", vb::Variant(items.join(QLatin1Char(','))));
    g.g_strLastAmendedItem = QStringLiteral("SOP");
}

void frmProgramOptions::WriteParlourLinks()
{
    // Starts from the stored list so that items 0 and 1, which this page does not edit, survive. A
    // short list is filled up to five items first: "5,A" with only chkOrvexMaster ticked becomes
    // "5,A,1,0," while chkParlourSame is hidden.
    QStringList items = vb::NzStr(OptionsControlField("CFParlourParams")).split(QLatin1Char(','));
    while (items.size() < 5) items << QString();
    items[2] = QString::number(chkOrvexMaster->Value());
    items[3] = QString::number(chkSendYoungstock->Value());
    // A hidden box says nothing about the stored setting, so item 4 is then left as it was.
    if (chkParlourSame->Visible()) items[4] = QString::number(chkParlourSame->Value());
    SetOptionsControlField("CFParlourParams", vb::Variant(items.join(QLatin1Char(','))));
    xavora::g->g_strLastAmendedItem = QStringLiteral("BPL");
}

void frmProgramOptions::WriteFieldParameters()
{
    SetOptionsControlField("CFLerapsFlag", vb::Variant(chkLERAPS->Value() == 1));
    xavora::g_blnCFLerapsFlag = chkLERAPS->Value() == 1;
    // Splitting an empty text still gives one empty item, so items[0] exists even when nothing was
    // stored. Items after the first are written back unchanged.
    QStringList items = vb::NzStr(OptionsControlField("CFFMParams")).split(QLatin1Char(','));
    items[0] = chkRB209->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    SetOptionsControlField("CFFMParams", vb::Variant(items.join(QLatin1Char(','))));
    xavora::g_intFMRecordRB209 = items[0].toInt();
    xavora::g->g_strLastAmendedItem = QStringLiteral("FMP");
}

void frmProgramOptions::WriteMilkRecordingDefaults()
{
    auto flag = [](forms::CheckBox* c) { return c->Value() == 1 ? QStringLiteral("-1") : QStringLiteral("0"); };
    xavora::DAO_ADO->AlignADORS(m_rsNoRecs, cboNoRecs->Text(), QStringLiteral("FullDescription"));
    // An empty list gives an empty code, but its place is kept so that the flags stay in position:
    // ",-1,0,0,0" when only chkFatProtein is ticked.
    const QString code =
        xavora::DAO_ADO->ADORecordsExistNew(m_rsNoRecs) ? vb::NzStr(m_rsNoRecs->Fields(QStringLiteral("Code")).Value()) : QString();
    SetOptionsControlField("CFMRecDefault", vb::Variant(QStringList({code.trimmed(), flag(chkFatProtein), flag(chkCellCounts),
                                                                     flag(chkSampleID), flag(chkLactose)})
                                                            .join(QLatin1Char(','))));
    xavora::g->g_strLastAmendedItem = QStringLiteral("MRD");
}

// Serves the two fertility pages, which store named parameters, and the PSC page, which stores one
// definition in the Control row. The fertility settings in memory are reloaded only after the
// commit, so they never run ahead of the data set.
void frmProgramOptions::CommitLockOnly()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    auto& db = *xavora::g_dbDataSet;
    OptionsBusyCursor busy;
    QString definition;
    // Built before the lock and the transaction, so an error while building it leaves nothing to
    // undo.
    if (m_setUpType == QLatin1String("PSC")) definition = BuildPSWCDef();
    if (!pf.LockControl(QStringLiteral("Update Program Options"), QString())) {
        cmdAbandon->SetFocus();
        return;
    }
    bool recalculate = false;
    db.BeginTrans();
    try {
        // Add_Amend_Parameter_Field reports through its last argument whether the value changed.
        // Only a change in a parameter marked as counting asks for the fertility recalculation, so
        // saving an untouched page costs none.
        auto write = [&](const QString& name, const QString& value, bool counts) {
            bool changed = false;
            pf.Add_Amend_Parameter_Field(name, value, false, &changed);
            if (changed && counts) recalculate = true;
        };
        if (m_setUpType == QLatin1String("BMP") || m_setUpType == QLatin1String("SMP")) {
            // The days as checked, in plain figures (a box the check never
            // reached leaves its parameter as it was); the cattle's count
            // for the reminders.
            const bool counts = m_setUpType == QLatin1String("BMP");
            for (const auto& [box, name] : FertilityBoxes()) {
                const ulvshared::FieldNumber n = ulvshared::ReadParameterNumber(name, box->Text(), name);
                if (n.fits) write(name, QString::number(qint64(n.value)), counts);
            }
            if (counts) {
                // Passed as not counting: a new therapy text alone does not start a recalculation.
                write(QStringLiteral("DCTCure"), txtCureTherapy->Text(), false);
                write(QStringLiteral("DCTPrevent"), txtPreventionTherapy->Text(), false);
            }
        } else {
            // Only this page writes to the Control row itself, so only it needs Edit and Update.
            g.g_rsControl->Edit();
            SetOptionsControlField("CFPSWCDef", vb::Variant(definition));
            g.g_rsControl->Update();
        }
        db.CommitTrans();
    } catch (...) {
        if (g.g_rsControl && g.g_rsControl->EditMode() != 0) {
            try { g.g_rsControl->CancelUpdate(); } catch (...) {}
        }
        db.Rollback();
        try { pf.UnlockControl(); } catch (...) {}
        throw;
    }
    if (m_setUpType == QLatin1String("PSC")) {
        g.g_strLastAmendedItem = QStringLiteral("PSC");
    } else {
        // Both sets of days are loaded again before GatherFertilityData is called, so the order of
        // these steps matters.
        VarSet::LoadFertilityDefaultDays();
        VarSet::LoadPredictDueDays();
        g.g_strLastAmendedItem = m_setUpType == QLatin1String("BMP") ? QStringLiteral("BMPFRD") : QStringLiteral("SMPFRD");
        if (recalculate) {
            ShowBusyPanel(QStringLiteral("Recalculating Fertility"), false);
            if (m_aniHandling) m_aniHandling->GatherFertilityData();
            HideBusyPanel();
        }
    }
    pf.UnlockControl();
    forms::Unload(*this);
}

// Adds the nominal codes that bring each count up to the number typed; it never removes any. It
// takes no lock of its own, but relies on the one held since LoadNominalCounts and frees it on
// success and on failure alike.
void frmProgramOptions::CommitNominalCounts()
{
    auto& pf = *xavora::pf;
    auto& db = *xavora::g_dbDataSet;
    OptionsBusyCursor busy;
    // The letter for row k is types[k - 1], since the rows count from 1. The order must match the
    // one in which LoadNominalCounts filled m_countAtOpening.
    const char* const types = "SERABCLMG";
    db.BeginTrans();
    try {
        for (int k = 1; k <= 9; ++k) {
            // The number typed is capped at the row's limit, or at the opening count if that is
            // higher. Opening at 10 with a limit of 50, a typed 60 becomes 50 and 40 codes are
            // added after the first 10. Blank text gives 0, which adds nothing.
            const long wanted = std::min<long>(OptionsWhole(txtCount[k]->Text()), std::max(m_countMax[k], m_countAtOpening[k]));
            if (wanted > m_countAtOpening[k])
                DataBase_Update_Functions::AddNominalCodes(QString(QLatin1Char(types[k - 1])),
                                                           static_cast<std::int32_t>(m_countAtOpening[k]),
                                                           static_cast<std::int32_t>(wanted - m_countAtOpening[k]),
                                                           0, QStringLiteral(" "), QStringLiteral("@Empty"));
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        // The flags change before UnlockControl is called, so the page no longer counts the lock
        // as held even if that call fails.
        m_nominalCommitted = true;
        m_lockHeldForCounts = false;
        try { pf.UnlockControl(); } catch (...) {}
        throw;
    }
    m_nominalCommitted = true;
    m_lockHeldForCounts = false;
    pf.UnlockControl();
    forms::Unload(*this);
}
