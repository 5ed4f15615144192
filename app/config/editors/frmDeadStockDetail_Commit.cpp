// The stock-item editor's commit: the checks that span several fields, the
// questions about a semen source's sire, then under the Control lock and in
// one transaction the sire animal, a new fertiliser's analysis, the item
// itself, its trading account history and a change of its unit conversion.
#include "app/config/editors/frmDeadStockDetail.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/CalvingOperations.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/BulkAccountChange.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/StockItemRecords.h"
#include "app/records/Stock_Valuation.h"
#include "app/reports/chooser/frmGetParamsEntry.h"
#include "app/startup/InMemoryLists.h"
#include "app/startup/VarSet.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QApplication>

namespace {

// The transaction belongs to the workspace when one is set and otherwise to the database. Begin,
// commit and rollback choose by the same test, so g_wsDataSet must not change between them or the
// end would reach a different object from the start.
void dsCommitBegin()
{
    if (xavora::g_wsDataSet) xavora::g_wsDataSet->BeginTrans();
    else xavora::g_dbDataSet->BeginTrans();
}
void dsCommitEnd()
{
    if (xavora::g_wsDataSet) xavora::g_wsDataSet->CommitTrans();
    else xavora::g_dbDataSet->CommitTrans();
}
// Swallows standard exceptions because cmdCommit_Click calls it from its catch handlers: one
// thrown from here would leave the handler before UnlockControl runs and before the first
// failure's text is kept.
void dsCommitRollback()
{
    try {
        if (xavora::g_wsDataSet) xavora::g_wsDataSet->Rollback();
        else xavora::g_dbDataSet->Rollback();
    } catch (const std::exception&) {
    }
}

// Returns the first field of the first row as a whole number, with 0 for no row or a Null. It
// therefore also serves to read a single stored number, as commitItem does with CFDSNextAI1.
std::int32_t dsCommitCount(const QString& sql)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const std::int32_t n = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    return n;
}

// Empty and Null are turned away before IsNumeric is asked, because VB's rule counts an Empty
// value as numeric and a missing setting would pass for a number.
bool dsCommitNumeric(const vb::Variant& v)
{
    return !v.IsEmpty() && !v.IsNull() && vb::IsNumeric(v);
}

} // namespace

// Common ending of a commit that leaves the form open. Qt stacks override cursors, so they are
// popped until none is left; a single restore could leave the wait cursor showing. Without a
// control to go to, the focus falls on cmdAbandon.
void frmDeadStockDetail::commitStopped(forms::Control* focusOn)
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    focusIfShown(focusOn ? focusOn : cmdAbandon);
}

int frmDeadStockDetail::commitAsk(const QString& prompt, int buttons)
{
    return modResize::MsgBoxCenterOnForm(prompt, buttons, xavora::g->g_strProgName, this);
}

// False means that the user cancelled one of the two questions. A blank or unknown tag gives true
// with blnConvert false, since there is no existing animal to ask about. Nothing is written here:
// blnConvert travels through cmdCommit_Click and commitItem to writeSire, which changes the sex.
bool frmDeadStockDetail::askAboutSire(bool& blnConvert)
{
    blnConvert = false;
    const QString tag = txtEarTag->Text().trimmed();
    Temp_Shared_Stuff::AnimalMatch match;
    if (tag.isEmpty() || !Temp_Shared_Stuff::FindAnimalByEarTag(tag, match, true) || match.lngLSIDNo <= 0) return true;
    const QString kind = match.strLSIDType.left(1).toUpper();
    if (xavora::pf->GetSemenSex(kind) != match.strLSSex.trimmed()) {
        QString sex, male;
        if (kind == QLatin1String("B")) {
            sex = QStringLiteral("steer");
            male = QStringLiteral("bull");
        } else {
            sex = xavora::pf->GetSheepSexDesc(match.strLSSex.trimmed()).toLower();
            male = xavora::pf->GetSheepSexDesc(QStringLiteral("R")).toLower();
        }
        if (commitAsk(tag + QStringLiteral(" is currently marked as a ") + sex + QStringLiteral(".\r\n\r\n") +
                          QStringLiteral("Do you wish to continue and convert him to a ") + male + QLatin1Char('?'),
                      forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion) == forms::vbCancel)
            return false;
        blnConvert = true;
    }
    QString others = QStringLiteral("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = ") +
                     QString::number(match.lngLSIDNo);
    // An item being amended is left out of the count, or it would be reported as another source
    // from its own animal.
    if (!m_blnNew) others += QStringLiteral(" AND DSIDNo <> ") + QString::number(m_lngDSIDNo);
    if (dsCommitCount(others) > 0 &&
        commitAsk(QStringLiteral("Animal '") + tag + QStringLiteral("' is already set up as a semen source!\r") +
                      QStringLiteral("Are you sure you want another semen source from the same animal?"),
                  forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion) == forms::vbCancel)
        return false;
    return true;
}

// An existing item's setting comes from its stored analysis row, a new item's from element 11 of
// the array still waiting to be written, the element commitItem later puts in FAOrganicManure. A
// setting that is missing, not numeric or other than 1 or 2 accepts any unit. On a refusal the
// message, cursor and focus are already dealt with here, so the caller just returns.
bool frmDeadStockDetail::fertiliserUnitsFit()
{
    vb::Variant setting;
    if (!m_blnNew && m_lngAddInfo1 > 0) {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT FAOrganicManure FROM FertAn WHERE FAID = ") + QString::number(m_lngAddInfo1),
            jet::dbOpenSnapshot);
        if (!rs->EOF_()) setting = rs->Fields(0L).Value();
        rs->Close();
    } else if (m_blnNew && m_vntFertArray.IsArray() && m_vntFertArray.ArrayRef().size() > 11) {
        setting = m_vntFertArray.ArrayRef()[11];
    }
    if (!dsCommitNumeric(setting)) return true;
    const std::int32_t kind = vb::NzLng(setting);
    if (kind != 1 && kind != 2) return true;
    const QString unit = cboUoPS->Text().trimmed().toUpper();
    const QStringList allowed = kind == 1 ? QStringList{QStringLiteral("CU M")}
                                          : QStringList{QStringLiteral("CU M"), QStringLiteral("TON"), QStringLiteral("TONNE"),
                                                        QStringLiteral("TONNES"), QStringLiteral("TONS")};
    // The unit was upper-cased, so case does not matter but the whole word must match: "Tonne"
    // becomes "TONNE" and passes for kind 2, while kind 1 refuses it and takes "cu M".
    if (allowed.contains(unit)) return true;
    commitAsk(QStringLiteral("The units of purchase must be ") +
                  (kind == 1 ? QStringLiteral("cu M") : QStringLiteral("cu M, Ton, Tonne, Tonnes or Tons")) +
                  QStringLiteral(" for ") + (kind == 1 ? QStringLiteral("slurry") : QStringLiteral("solid")) +
                  QStringLiteral(" based organic manures.\r\n") +
                  QStringLiteral("Please amend them or change the organic manure setting in Fertiliser Analysis."),
              forms::vbExclamation);
    // The focus goes to the first control that can take it: the purchase units, then the analysis
    // button, then Abandon. The casts give the branches a common pointer type, which a combo box
    // and a command button do not have by themselves.
    commitStopped(cboUoPS->Visible() && cboUoPS->Enabled() ? static_cast<forms::Control*>(cboUoPS)
                  : cmdFert->Visible() && cmdFert->Enabled() ? static_cast<forms::Control*>(cmdFert)
                                                             : static_cast<forms::Control*>(cmdAbandon));
    return false;
}

// Finds the rating by its description and returns its Level; no list, a blank box or an unmatched
// text gives 0. Though const, it moves the current row of the shared m_rsRatings.
std::int32_t frmDeadStockDetail::ratingLevel() const
{
    if (!m_rsRatings || cboLerapsRating->Text().trimmed().isEmpty() ||
        !xavora::DAO_ADO->AlignADORS(m_rsRatings, cboLerapsRating->Text().trimmed(), QStringLiteral("FullDescription")))
        return 0;
    return vb::NzLng(m_rsRatings->Fields(QStringLiteral("Level")).Value());
}

// Runs the checks and sire questions first, then takes the Control lock and puts one transaction
// round commitItem. Written is the one outcome that commits; the others and the caught exceptions
// roll back. Written and Abandoned close the form, whereas Stopped and Failed keep it open with
// the user's entries still in it.
void frmDeadStockDetail::cmdCommit_Click()
{
    auto& g = *xavora::g;
    if (!ValidatePrecedingControls(cmdCommit)) return;
    // From here on an exit has to clear the override cursor, through commitStopped or the restore
    // loops, or the whole application keeps the wait cursor. The validation above returns before
    // it is set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (chkKeepStock->Value() == 1 && ledgerProducts()) {
        commitAsk(QStringLiteral("Unable to commit deadstock item.\r") +
                      QStringLiteral("Only non-stocked items of type 'Ledger Product' can be committed."),
                  forms::vbCritical);
        commitStopped();
        return;
    }
    const QString letters = txtApplicableTo->Text().trimmed();
    // The first letter decides the sire's kind, so "sf" gives "S" and a blank list counts as "B".
    // writeSire derives its letter by the same rule, and the two must agree for the enterprise
    // check to cover the animal created there.
    const QString letter = letters.isEmpty() ? QStringLiteral("B") : letters.left(1).toUpper();
    // A new animal of a kind other than B takes its type from GetFirstEnterpriseType in writeSire.
    // Testing it here stops the commit before a record without a type could be written.
    if (m_blnNew && m_strType == QLatin1String("ZI") && letter != QLatin1String("B") &&
        xavora::pf->GetFirstEnterpriseType(letter).isEmpty()) {
        commitAsk(QStringLiteral("You must set up an Individual Enterprise for the Semen Source to join to!!!"),
                  forms::vbExclamation);
        commitStopped();
        return;
    }
    bool convertSire = false;
    std::int32_t sire = 0;
    bool sireDiary = false;
    if (m_strType == QLatin1String("ZI")) {
        if (!askAboutSire(convertSire)) return commitStopped();
        // The tag is looked up again because askAboutSire hands back only its conversion answer,
        // not the animal it found.
        Temp_Shared_Stuff::AnimalMatch match;
        const QString tag = txtEarTag->Text().trimmed();
        // An animal found by tag comes first. Otherwise an amended source keeps the animal it
        // already has, so a tag matching no animal renames that one in writeSire. A new source
        // without a match leaves sire at 0, which makes writeSire create an animal.
        if (!tag.isEmpty() && Temp_Shared_Stuff::FindAnimalByEarTag(tag, match, true) && match.lngLSIDNo > 0) {
            sire = match.lngLSIDNo;
            sireDiary = match.blnDiary;
        } else if (!m_blnNew) {
            sire = m_lngAddInfo1;
        }
        if (sire > 0) {
            QString linked = QStringLiteral("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = ") +
                             QString::number(sire);
            if (!m_blnNew) linked += QStringLiteral(" AND DSIDNo <> ") + QString::number(m_lngDSIDNo);
            // The query leaves out an item being amended and a new one is not stored yet, so 1 is
            // added for the item itself. With one other source the sum is 1 + 1 = 2 and the
            // question is asked; with none it is 1 and the commit goes on.
            if (dsCommitCount(linked) + 1 > 1 &&
                commitAsk(QStringLiteral("WARNING: You have more than one semen source linked to this animal.\r") +
                              QStringLiteral("Any 'sire' changes will affect all of them - Do you wish to continue?"),
                          forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion) == forms::vbCancel)
                return commitStopped();
        }
    }
    if (m_strType == QLatin1String("ZF") && !fertiliserUnitsFit()) return;
    // The question stands last in the chain, so it appears only when every condition before it
    // holds: module level above 1, LERAPS recording on, the box unticked, a rating above 0 and a
    // positive maximum. Cancel takes the user to the box to tick.
    if (m_strType == QLatin1String("ZC") && g.g_intFMLevel > 1 && lerapsRecording() && chkFEPA->Value() == 0 &&
        ratingLevel() > 0 && vb::NzDbl(vb::Variant(txtLERAPSMax->Text().trimmed())) > 0 &&
        commitAsk(QStringLiteral("You must tick the 'Record FEPA' box for Orvex to calculate LERAPS detail when using this "
                                 "chemical\r\n\r\nDo you wish to proceed anyway?"),
                  forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion) == forms::vbCancel)
        return commitStopped(chkFEPA);

    // The lock comes before the transaction because commitItem reads the next analysis number from
    // Control and then raises it. When the lock is refused nothing has been written, so there is
    // nothing to roll back.
    if (!xavora::pf->LockControl(QStringLiteral("Add/Amend DeadStock"), g.g_strCurrentDataSet)) return commitStopped();
    CommitOutcome outcome = CommitOutcome::Failed;
    QString failure;
    dsCommitBegin();
    try {
        // An outcome returned without an exception still needs the rollback, since commitItem may
        // have written the sire or changed the item's history before it gave up.
        outcome = commitItem(sire, sireDiary, convertSire);
        if (outcome == CommitOutcome::Written) dsCommitEnd();
        else dsCommitRollback();
    } catch (const vb::Error& e) {
        dsCommitRollback();
        failure = e.Description();
        outcome = CommitOutcome::Failed;
    } catch (const std::exception& e) {
        dsCommitRollback();
        failure = QString::fromUtf8(e.what());
        outcome = CommitOutcome::Failed;
    }
    // The lock is free before anything is said.
    xavora::pf->UnlockControl();
    if (outcome == CommitOutcome::Written) {
        // A semen source's gestation change moves its served cows' due dates.
        if (m_strType == QLatin1String("ZI") && !m_blnNew) {
            const QString gest = txtGestMod->Text().trimmed();
            bool whole = false;
            const int days = gest.toInt(&whole);
            // An entry that is not a whole number, or one equal to the stored figure, leaves the
            // due dates alone. The call comes after the transaction has been committed, and a new
            // source is passed over by the test above.
            if (whole && days != m_lngStoredGest) Animal_Functions::RegatherDueForSire(m_lngDSIDNo);
        }
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        m_saved = true;
        g.g_strLastAmendedItem = m_strSavedDescription + m_strConversionNote;
        forms::Unload(*this);
        return;
    }
    // AddNewDSItem's number may have reached m_lngDSIDNo before the rollback took its row away.
    // Back at 0, the next attempt does not start with the number of an item that does not exist.
    if (m_blnNew) m_lngDSIDNo = 0;
    // Reached when the user answers No to committing after the account change did not go through.
    // The form closes with m_saved untouched.
    if (outcome == CommitOutcome::Abandoned) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        forms::Unload(*this);
        return;
    }
    if (outcome == CommitOutcome::Failed) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        // The failure text is empty when commitItem returned Failed without throwing, as it does
        // when AddNewDSItem gives no positive number; the message then carries no error part.
        modResize::MsgBoxCenterOnForm(failure.isEmpty() ? QStringLiteral("Your Changes were NOT saved")
                                                        : QStringLiteral("Your Changes were NOT saved - Error  (") +
                                                              failure + QLatin1Char(')'),
                                      forms::vbInformation, QString(), this);
    }
    // Stopped comes straight here without a message, because the user has just answered the
    // question that stopped the commit.
    commitStopped();
}

// Returns the number of the animal to link to the item. An existing animal is loaded, changed and
// amended, one flagged blnDiary is linked as it stands, and with lngSire at 0 a new record is
// created. It runs inside commitItem's transaction, so a later failure undoes the animal's changes
// too.
std::int32_t frmDeadStockDetail::writeSire(std::int32_t lngSire, bool blnDiary, bool blnConvert)
{
    const QString tag = txtEarTag->Text().trimmed();
    const QString letters = txtApplicableTo->Text().trimmed();
    const QString letter = letters.isEmpty() ? QStringLiteral("B") : letters.left(1).toUpper();
    QString breed;
    if (m_rsBreeds && !cboBreed->Text().trimmed().isEmpty() &&
        xavora::DAO_ADO->AlignDAORS(m_rsBreeds, cboBreed->Text().trimmed(), QStringLiteral("BrdDesc")))
        breed = vb::NzStr((*m_rsBreeds)(QStringLiteral("BrdCode"))).trimmed();
    // The bull in the breed society's list, by name or else by herd book number.
    bool listed = false;
    QString pedName, pedNo;
    std::int32_t breedNumber = 0;
    if (xavora::g->g_blnHUKIListLoaded && m_rsSemenList && !(m_rsSemenList->EOF_() && m_rsSemenList->BOF_())) {
        const QString bull = cboHUKIBull->Text().trimmed();
        // A successful align leaves m_rsSemenList on the matching row, which the reads below
        // depend on. The chosen bull name is tried first; the ear tag is compared with FHNo only
        // when the name finds nothing.
        listed = (!bull.isEmpty() && xavora::DAO_ADO->AlignADORS(m_rsSemenList, bull, QStringLiteral("PedName"))) ||
                 (!tag.isEmpty() && xavora::DAO_ADO->AlignADORS(m_rsSemenList, tag, QStringLiteral("FHNo")));
        if (listed) {
            pedName = vb::NzStr(m_rsSemenList->Fields(QStringLiteral("PedName")).Value()).trimmed();
            pedNo = vb::NzStr(m_rsSemenList->Fields(QStringLiteral("PedNo")).Value()).trimmed();
            std::int32_t unknown = 0;
            // Only the number handed back through the pointer is used. Where it stays 0, the
            // animal's comment is left without a breed number.
            VarSet::GetBreedCodeFromNMR(vb::NzLng(m_rsSemenList->Fields(QStringLiteral("BreedCode")).Value()), &unknown);
            breedNumber = unknown;
        }
    }
    // Drops any earlier HFSBreed= word and puts the new one in front, so repeated commits do not
    // pile them up: with 12, "HFSBreed=7 good bull" becomes "HFSBreed=12 good bull". Being first,
    // the number survives the cut to 35 characters and the end of the comment is what gets lost.
    auto withBreedNumber = [breedNumber](const QString& comment) {
        QStringList words;
        for (const QString& w : comment.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!w.contains(QLatin1String("HFSBreed="))) words << w;
        return (QStringLiteral("HFSBreed=") + QString::number(breedNumber) + QLatin1Char(' ') +
                words.join(QLatin1Char(' ')).trimmed())
            .trimmed()
            .left(35);
    };
    using namespace IndividualAnimalStatusModule;
    if (lngSire > 0 && !blnDiary) {
        LSFieldArray a;
        Data_Handling::LoadLSIDtoArray(lngSire, a);
        // The loaded array may be shorter than the field positions written below, so it is
        // lengthened before they are indexed.
        if (a.size() <= std::size_t(lsfComment)) a.resize(kLSFieldCount + 1);
        a[lsfEarTag] = tag;
        // Without the user's consent to convert, the sex loaded from the record goes back
        // unchanged.
        if (blnConvert) a[lsfSex] = xavora::pf->GetSemenSex(letter);
        a[lsfBreed] = breed;
        if (listed) {
            a[lsfName] = pedName;
            a[lsfPedNo] = pedNo;
            if (breedNumber != 0) a[lsfComment] = withBreedNumber(vb::NzStr(a[lsfComment]).trimmed());
        }
        AmendLSRecord(a, lngSire);
        return lngSire;
    }
    if (lngSire > 0) return lngSire;
    LSFieldArray a = NewLSFieldArray();
    a[lsfIDType] = letter == QLatin1String("B") ? QStringLiteral("B1") : xavora::pf->GetFirstEnterpriseType(letter);
    a[lsfEarTag] = tag;
    a[lsfDeleteInd] = QStringLiteral("R");
    for (int i : {lsfDamID, lsfGenDamID, lsfSireID, lsfGroup}) a[i] = std::int32_t(0);
    a[lsfSex] = xavora::pf->GetSemenSex(letter);
    a[lsfBreed] = breed;
    if (listed) {
        a[lsfName] = pedName;
        a[lsfPedNo] = pedNo;
        if (breedNumber != 0) a[lsfComment] = withBreedNumber(QString());
    }
    return CreateLSRecord(a);
}

// Builds the item as an array in which f[i] belongs to DSFieldOrder()[i - 1] for 1 to 33, with the
// follow-up days in 34 and 35 and f[0] unused. An entry left Empty means that no rule of the type
// has set it, and the fill loop relies on that. The new and amend paths then part. Errors are
// thrown to cmdCommit_Click, which owns the transaction.
frmDeadStockDetail::CommitOutcome frmDeadStockDetail::commitItem(std::int32_t lngSire, bool blnSireDiary,
                                                                 bool blnConvertSire)
{
    auto& g = *xavora::g;
    jet::Database& db = *xavora::g_dbDataSet;
    // Thousands commas are removed before conversion, so "1,250.50" gives 1250.5. The whole-number
    // helper built on it cuts the fraction off instead of rounding: 2.9 gives 2.
    auto num = [](forms::TextBox* box) { return vb::NzDbl(vb::Variant(box->Text().trimmed().remove(QLatin1Char(',')))); };
    auto whole = [&num](forms::TextBox* box) { return std::int32_t(num(box)); };
    const QString& t = m_strType;
    const bool semen = t == QLatin1String("ZI"), task = t == QLatin1String("ZZ"), revenue = t == QLatin1String("ZR"),
               chemical = t == QLatin1String("ZC");
    const bool stocked = chkKeepStock->Value() == 1;
    const bool retail = appliesToRetail();
    const QString letters = txtApplicableTo->Text().trimmed();
    vb::VariantArray f(36);
    f[1] = t;
    if (!m_blnNew) {
        f[2] = m_lngDSIDNo;
        // These entries start from the stored row because only some types set them below. An
        // amended item of another type thus keeps what it had.
        for (int i : {21, 22, 23, 30, 31, 32})
            f[i] = (*m_rsItem)(DeadStockTest::DSFieldOrder().at(i - 1));
    }
    f[3] = vb::Variant(stocked);
    if (task || semen) f[4] = vb::Variant(chkQuantity->Value() == 1);
    else if (revenue) f[4] = vb::Variant(stocked || chkQuantity->Value() == 1);
    else if (chemical) f[4] = vb::Variant(true);
    else f[4] = QStringLiteral("True");
    f[5] = txtUserRef->Text().trimmed().toUpper();
    // The bull list stands in for the description box when LayoutSemenSource shows it, so the name
    // is read from whichever of the two is visible.
    f[6] = (semen && cboHUKIBull->Visible() ? cboHUKIBull->Text() : txtDescription->Text()).trimmed();
    f[7] = groupNumber();
    f[8] = QString();
    f[9] = letters;
    // A semen source is bought and used in the unit it shows (its straws).
    f[10] = unitNumber(true);
    f[11] = f[10];
    // One unit with a factor of 1 is the starting point. Semen keeps it, and so does an unstocked
    // revenue item unless it is retail with its sale units showing; the rest read their own second
    // unit and factor next.
    f[12] = 1.0;
    if (!semen && (!revenue || stocked || (retail && cboUoPS->Visible()))) {
        f[11] = unitNumber(false);
        f[12] = num(txtConvFactor);
    }
    if (!task && !semen && !revenue) {
        f[13] = whole(txtStdTreatmentTime);
        f[14] = whole(txtMilkQ);
        f[15] = whole(txtMeatQ);
        f[17] = num(txtStdTreatmentQty);
    }
    if (semen) {
        std::int32_t days = whole(txtGestMod);
        if (days > 100) {
            // A whole gestation length: kept as its difference from the standard.
            auto& gest = g.g_dicGest;
            // A figure above 100 is taken as a full length: if the standard for the letter were
            // 280, an entry of 285 would be kept as 5. Up to 100 it counts as a difference
            // already, and a letter missing from the dictionary leaves the figure as typed.
            if (gest->Exists(vb::Variant(letters.left(1)))) days -= vb::NzLng(gest->Item(vb::Variant(letters.left(1))));
        }
        f[14] = days;
    }
    // One stored value has three possible boxes: the average cost if it is showing, then the
    // retail price for a retail item, then the stock frame's average cost.
    f[16] = txtAvCost->Visible() ? num(txtAvCost) : retail ? num(txtRetailPrice) : num(txtStkAvCost);
    if (t == QLatin1String("ZM")) {
        f[21] = whole(txtOrgMilkQ);
        f[22] = whole(txtOrgMeatQ);
    }
    const bool fepa = chkFEPA->Value() == 1;
    // Where neither branch applies, f[24] stays Empty, and the fill loop supplies the stored value
    // or a default.
    if (revenue) {
        if (stocked || chkQuantity->Value() == 1) f[24] = vb::Variant(fepa);
    } else if (!(task && FollowUpFlags()) && !semen) {
        f[24] = vb::Variant(fepa);
    }
    if (revenue && stocked) f[25] = num(txtAvStkValue);
    if (chemical) f[26] = num(txtLERAPSMax);
    if (task || chemical) f[27] = ratingLevel();
    f[28] = revenue && !stocked ? vb::Variant(0) : vb::Variant(chkBatchNos->Value() == 1);
    if (revenue || stocked) {
        QString nominal;
        if (ledgerProducts()) {
            // A ledger product keeps its VAT code in the entry where other items keep their
            // nominal code. If nothing valid is chosen the entry is an empty string, which is not
            // Empty and so replaces the stored code.
            if (m_rsVAT && ulvcboVATRate->Validate()) nominal = vb::NzStr(m_rsVAT->Fields(QStringLiteral("Code")).Value());
        } else if (m_rsNominals && !cboTradNom->Text().trimmed().isEmpty() &&
                   xavora::DAO_ADO->AlignDAORS(m_rsNominals, cboTradNom->Text().trimmed(), QStringLiteral("FullNomCode"))) {
            nominal = vb::NzStr((*m_rsNominals)(QStringLiteral("Code")));
        }
        f[29] = nominal;
    }
    if (revenue) f[30] = cboTradNom->Visible() || txtRetailPrice->Visible() ? num(txtRetailPrice) : num(txtStkRetailPrice);
    // Ticked is written as -1, the number VB and Jet use for True, because this entry is numeric.
    if (task && FollowUpFlags()) f[31] = chkFEPAPhysical->Value() == 1 ? -1.0 : 0.0;
    f[33] = dtpAvFrom->Value();
    if ((task && FollowUpFlags()) || semen || t == QLatin1String("ZM")) {
        f[34] = whole(txtFarmFollowUp);
        f[35] = whole(txtVetFollowUp);
    }
    // What no rule of the type fills keeps the stored value (amend) or starts
    // blank (new), never a null the table refuses.
    const QStringList& order = DeadStockTest::DSFieldOrder();
    // The loop stops at 33, so entries 34 and 35 stay Empty for types without follow-up days, and
    // the amend step tests for that. A deliberate 0, False or empty string is not Empty and
    // stands.
    for (int i = 1; i <= 33 && i <= int(order.size()); ++i) {
        if (!f[i].IsEmpty()) continue;
        const QString& field = order.at(i - 1);
        // For a new item the field's name picks the default: today for DSYSDate, False for a name
        // ending in Flag, an empty string for three text fields and 0 for the rest. DSAvPDate is
        // left Empty.
        if (!m_blnNew) f[i] = (*m_rsItem)(field);
        else if (field == QLatin1String("DSYSDate")) f[i] = vb::Variant(g.g_dtmToday);
        else if (field.endsWith(QLatin1String("Flag"))) f[i] = vb::Variant(false);
        else if (QStringList{QStringLiteral("DSTradNom"), QStringLiteral("DSCC"), QStringLiteral("DSFixed")}.contains(field))
            f[i] = QString();
        else if (field != QLatin1String("DSAvPDate")) f[i] = 0.0;
    }
    m_strSavedDescription = vb::NzStr(f[6]);
    m_strConversionNote.clear();

    // The sire has to be written before the item, since both AddNewDSItem and AmendDSItem take the
    // animal's number from f[21]. The stored number copied there earlier is replaced.
    if (semen) f[21] = writeSire(lngSire, blnSireDiary, blnConvertSire);

    if (m_blnNew) {
        // A new fertiliser's analysis, numbered from the Control row.
        std::int32_t faid = 0;
        // Without an entered analysis faid stays 0, no FertAn row is written and f[21] keeps its
        // default.
        if (m_vntFertArray.IsArray()) {
            const vb::VariantArray values = m_vntFertArray.ArrayRef();
            faid = dsCommitCount(QStringLiteral("SELECT CFDSNextAI1 FROM Control"));
            if (faid <= 0) faid = 1;
            QString names = QStringLiteral("FAID"), items = QString::number(faid);
            // Elements 1 to 10 go to the columns FA01 to FA10, the number padded to two digits, so
            // 3 gives FA03. A missing or non-numeric element is written as 0. QString::number uses
            // a decimal point in every locale, as the SQL text requires.
            for (int i = 1; i <= 10; ++i) {
                const vb::Variant v = i < int(values.size()) ? values[i] : vb::Variant();
                names += QStringLiteral(", FA%1").arg(i, 2, 10, QLatin1Char('0'));
                items += QStringLiteral(", ") + QString::number(dsCommitNumeric(v) ? vb::CDbl(v) : 0.0, 'g', 15);
            }
            for (int i : {11, 12}) {
                const vb::Variant v = i < int(values.size()) ? values[i] : vb::Variant();
                names += i == 11 ? QStringLiteral(", FAOrganicManure") : QStringLiteral(", FAClass");
                items += QStringLiteral(", ") + QString::number(dsCommitNumeric(v) ? vb::CLng(v) : 0);
            }
            db.Execute(QStringLiteral("INSERT INTO FertAn (") + names + QStringLiteral(") VALUES (") + items + QLatin1Char(')'),
                       jet::dbFailOnError);
            // The counter moves on in the same transaction as the insert: analysis 7 leaves 8 for
            // the next one, and a rollback takes back both the row and the number.
            db.Execute(QStringLiteral("UPDATE Control SET CFDSNextAI1 = ") + QString::number(faid + 1), jet::dbFailOnError);
            f[21] = faid;
        }
        m_lngDSIDNo = DataBase_Update_Functions::AddNewDSItem(f);
        if (m_lngDSIDNo <= 0) return CommitOutcome::Failed;
        // The two rows point at each other. The analysis had to exist first to give the item its
        // f[21], so its own link can be filled in only now that the item has a number.
        if (faid > 0)
            db.Execute(QStringLiteral("UPDATE FertAn SET FADSID = %1 WHERE FAID = %2").arg(m_lngDSIDNo).arg(faid),
                       jet::dbFailOnError);
        return CommitOutcome::Written;
    }

    // The trading account of the item's history follows a changed nominal.
    const QString storedNominal = vb::NzStr(xavora::pf->GetDSField(m_lngDSIDNo, QStringLiteral("DSTradNom"))).trimmed();
    // The stored nominal must be read before AmendDSItem overwrites it. The account change
    // concerns stocked items whose nominal differs, and only when the first options parameter is
    // at least 1.
    if (stocked && storedNominal != vb::NzStr(f[29]).trimmed() &&
        xavora::pf->TranslateParamString(g.g_strOptionsDataMax, 1) >= 1) {
        bool usageFree = true;
        QString whereUsed;
        // The deletion check serves here as a test for use: if the item could be deleted freely,
        // it has no history to move to another account.
        Public_Functions::CanDeleteDSItem(QString::number(m_lngDSIDNo), usageFree, whereUsed);
        if (!usageFree && !Block_Update_Delete::ChangeDSTradingAc(m_lngDSIDNo, vb::NzStr(f[29]), this)) {
            // Asked when the account change did not go through. Yes carries on with the item
            // itself, No ends in a rollback and closes the form, and Cancel rolls back but leaves
            // the form open.
            const int answer = commitAsk(QStringLiteral("Do you still wish to Commit your Changes?"),
                                         forms::vbYesNoCancel | forms::vbQuestion);
            if (answer == forms::vbNo) return CommitOutcome::Abandoned;
            if (answer != forms::vbYes) return CommitOutcome::Stopped;
        }
    }
    // A new unit conversion: the item's records rescaled and the item revalued.
    const double oldFactor = m_dblStoredConv, newFactor = vb::NzDbl(f[12]);
    if (oldFactor != newFactor) {
        std::int32_t mode = 0;
        bool revalue = false;
        // Mode selects the records RescaleDSQuantities works on, and 0 means none. Without a
        // manual factor only a changed use unit under the same purchase unit asks for it, with 4,
        // the mode the list below gives for "All Records".
        if (!m_blnManualConversion) {
            // The stored quantities follow a new use unit of the same
            // purchase unit; a new purchase unit leaves them as they are.
            if (vb::NzLng(f[10]) != m_lngStoredUseUoM && vb::NzLng(f[11]) == m_lngStoredPurchUoM) {
                mode = 4;
                revalue = true;
            }
        } else {
            frmGetParamsSettingRequest r;
            r.caption = QStringLiteral("U-o-M Conversion Factor");
            r.oneLabel = QStringLiteral("Re-Set");
            r.oneKind = QStringLiteral("C");
            r.oneFormat = QStringLiteral("3000");
            r.oneBoxLeft = 1000;
            auto list = VarSet::NewInMemoryList({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 30}});
            const char* choices[] = {"No Records", "All Purchase/Sale Records", "All Usage/Harvest Records",
                                     "All Stock Take Records", "All Records"};
            // The list codes start at 1 and the modes at 0, so "All Usage/Harvest Records" has
            // code 3 but becomes mode 2.
            for (int i = 0; i < 5; ++i)
                VarSet::AddListRow(*list, {vb::Variant(std::int32_t(i + 1)), vb::Variant(QString::fromLatin1(choices[i]))});
            VarSet::ToFirstRow(*list);
            r.oneList = list;
            r.oneListField = QStringLiteral("FullDescription");
            r.oneComboText = QString::fromLatin1(choices[0]);
            r.oneDefault = r.oneComboText;
            // Cleared before the question so that an Empty value afterwards can only mean that no
            // answer was given; an answer left from earlier would otherwise be taken for this one.
            xavora::g_vntAnswerOne = vb::Variant();
            frmGetParamsAskSetting(r, this);
            if (xavora::g_vntAnswerOne.IsEmpty()) {
                if (commitAsk(QStringLiteral("Do you still wish to Commit your Changes?"), forms::vbYesNo | forms::vbQuestion) !=
                    forms::vbYes)
                    return CommitOutcome::Stopped;
            } else {
                const QString chosen = vb::NzStr(xavora::g_vntAnswerOne).trimmed();
                // The answer is accepted as the description or as the code. The search begins at
                // 1, so "No Records" matches nothing and mode stays 0.
                for (int i = 1; i < 5; ++i)
                    if (chosen == QLatin1String(choices[i]) || chosen == QString::number(i + 1)) mode = i;
            }
            // A manual factor calls for a revaluation even if no records are rescaled, including
            // when the user gave no choice but still wanted to commit.
            revalue = true;
        }
        if (mode > 0) DeadStockTest::RescaleDSQuantities(m_lngDSIDNo, oldFactor, newFactor, mode);
        if (revalue) m_strConversionNote = QStringLiteral(" UoM Conv Factor");
        m_blnRevalueAfterAmend = revalue;
    }
    // The follow-up and vet-action days go with the rest, so that switching a
    // reminder on or off asks and tells what it does to the item's records.
    const int last = f.size() > 35 && !f[34].IsEmpty() ? 35 : 33;
    vb::VariantArray amend(last + 1);
    for (int i = 1; i <= last; ++i) amend[i] = f[i];
    DataBase_Update_Functions::AmendDSItem(amend, m_lngDSIDNo);
    // The valuation follows the amendment, so that it works with the item's new factor already
    // stored.
    if (m_blnRevalueAfterAmend) {
        bool ok = false;
        Stock_Valuation::SV_UpdateStockVal(ok, m_lngDSIDNo, QString());
    }
    return CommitOutcome::Written;
}
