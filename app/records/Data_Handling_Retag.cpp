// Movements that change an individual animal in place (a new ear tag, a
// sheep's move to another sex/age class) and the deletion of an individual
// animal that nothing refers to.
#include "app/records/Data_Handling.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

namespace DataBase_Update_Functions {

namespace {

// Records re-tag (R) and ageing (Y) movements, brings the animal's Livestock row into line, and
// removes an animal without movements. The four movement functions share one path: look for a
// later movement of the same kind, write the row through a shared writer, then set the tag or sex
// only when no later one exists, so that the newest movement decides what the animal shows. Ageing
// also rebuilds the group moves afterwards. blnChanged tells the caller that the animal's row was
// written, the return value that the movement was.
jet::Database& RetagDb() { return *xavora::g_dbDataSet; }

bool RetagIsDiary(const QString& strLSType) { return !strLSType.isEmpty() && xavora::pf->IsAniTypeDiary(strLSType); }

void RetagWarning(const QString& strText)
{
    modResize::MsgBoxCenterOnForm(strText, forms::vbExclamation, xavora::g->g_strProgName);
}

// Whether the animal has a movement of the kind dated after the date.
bool HasLaterMove(std::int32_t lngLSID, const QString& strType, vb::Date dtmDate)
{
    // Strictly later: with a move on 5 May stored, a second one dated 5 May still updates the
    // animal, while one dated 4 May does not.
    jet::RecordsetPtr rs = RetagDb().OpenRecordset(
        QStringLiteral("SELECT MoveID FROM Movements WHERE MoveLSID = %1 AND MoveType = %2 AND MoveDate > %3")
            .arg(lngLSID)
            .arg(ulvshared::SqlQuote(strType), ulvshared::SqlDate(dtmDate)),
        jet::dbOpenSnapshot);
    const bool later = !rs->EOF_();
    rs->Close();
    return later;
}

// A field missing from the recordset is skipped without a word, so a misspelt name loses its value
// silently.
void PutMoveField(const jet::RecordsetPtr& rs, const char* field, const vb::Variant& v)
{
    const QString name = QString::fromLatin1(field);
    if (rs->Fields().Contains(name)) rs->Fields(name).SetValue(v);
}

// Fills the current row and stores it. The caller must have called AddNew or Edit first, and
// Update ends that state. Columns with nothing to say are set to blank or 0, so an amended row
// keeps no old value in them.
void WriteReTagMove(const jet::RecordsetPtr& rs, std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate,
                    std::int32_t lngOperator, const QString& strNewTag, const QString& strDocNo, const QString& strDesc)
{
    PutMoveField(rs, "MoveLSIDType", strLSType);
    PutMoveField(rs, "MoveLSID", lngLSID);
    PutMoveField(rs, "MoveType", QStringLiteral("R"));
    PutMoveField(rs, "MoveSubType", QString());
    PutMoveField(rs, "MoveDate", dtmDate);
    PutMoveField(rs, "MoveOperator", lngOperator);
    PutMoveField(rs, "MoveRegStatus", static_cast<std::int32_t>(MRS_CONFIRMED_CLEARDOWN_OR_USER));
    PutMoveField(rs, "MoveRegStatus2", static_cast<std::int32_t>(MRS_CONFIRMED_CLEARDOWN_OR_USER));
    PutMoveField(rs, "MoveDesc", strDesc);
    PutMoveField(rs, "MoveDestination", 0);
    PutMoveField(rs, "MoveDocNo", strDocNo);
    PutMoveField(rs, "MoveInvID", 0);
    PutMoveField(rs, "MoveQty", 0);
    PutMoveField(rs, "MoveTrans", QString());
    PutMoveField(rs, "MoveIDMark", strNewTag);
    // Has to run before Update, while the row can still be changed.
    xavora::DAO_ADO->NoNullRecordLine(rs);
    rs->Update();
}

// Expects AddNew or Edit like WriteReTagMove, but puts the new sex in MoveSubType and does not
// itself set MoveDestination, MoveInvID, MoveQty, MoveTrans or MoveIDMark.
void WriteAgeingMove(const jet::RecordsetPtr& rs, std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate,
                     std::int32_t lngOperator, const QString& strNewSex, const QString& strDocNo, const QString& strDesc)
{
    PutMoveField(rs, "MoveLSIDType", strLSType);
    PutMoveField(rs, "MoveLSID", lngLSID);
    PutMoveField(rs, "MoveType", QStringLiteral("Y"));
    PutMoveField(rs, "MoveSubType", strNewSex);
    PutMoveField(rs, "MoveDate", dtmDate);
    PutMoveField(rs, "MoveOperator", lngOperator);
    PutMoveField(rs, "MoveRegStatus", static_cast<std::int32_t>(MRS_READY));
    PutMoveField(rs, "MoveRegStatus2", static_cast<std::int32_t>(MRS_READY));
    PutMoveField(rs, "MoveDesc", strDesc);
    PutMoveField(rs, "MoveDocNo", strDocNo);
    xavora::DAO_ADO->NoNullRecordLine(rs);
    rs->Update();
}

// Sets one field of the animal's row, failing loudly when it cannot.
void SetAnimalField(std::int32_t lngLSID, const QString& strField, const QString& strValue)
{
    RetagDb().Execute(QStringLiteral("UPDATE Livestock SET %1 = %2 WHERE LSIDNo = %3")
                          .arg(strField, ulvshared::SqlQuote(strValue))
                          .arg(lngLSID),
                      jet::dbFailOnError);
}

// The filter keeps existing movements from being loaded, since the recordset serves just to add
// one. Nothing is stored until the writer calls Update.
jet::RecordsetPtr NewMovementRow()
{
    jet::RecordsetPtr rs =
        RetagDb().OpenRecordset(QStringLiteral("SELECT * FROM Movements WHERE MoveID = 0"), jet::dbOpenDynaset);
    rs->AddNew();
    return rs;
}

} // namespace

// Refuses diary animals with a message, otherwise stores a new movement. True means the movement
// was stored, even if the animal keeps its tag because a later re-tag exists. blnChanged is set to
// true but never to false, so the caller must start it at false.
bool AddReTagMove(std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate, std::int32_t lngOperator,
                  const QString& strNewTag, const QString& strDocNo, const QString& strDesc, bool& blnChanged)
{
    if (RetagIsDiary(strLSType)) {
        RetagWarning(QStringLiteral("Cannot Re-Tag Diary Type Animals"));
        return false;
    }
    const bool later = HasLaterMove(lngLSID, QStringLiteral("R"), dtmDate);
    WriteReTagMove(NewMovementRow(), lngLSID, strLSType, dtmDate, lngOperator, strNewTag, strDocNo, strDesc);
    if (!later) {
        SetAnimalField(lngLSID, QStringLiteral("LSEarTag"), strNewTag);
        blnChanged = true;
    }
    return true;
}

// Rewrites an existing re-tag in place; rsMove must stand on its row and allow editing.
bool AmendReTagMove(const jet::RecordsetPtr& rsMove, std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate,
                    std::int32_t lngOperator, const QString& strNewTag, const QString& strDocNo, const QString& strDesc,
                    bool& blnChanged)
{
    const bool later = HasLaterMove(lngLSID, QStringLiteral("R"), dtmDate);
    rsMove->Edit();
    WriteReTagMove(rsMove, lngLSID, strLSType, dtmDate, lngOperator, strNewTag, strDocNo, strDesc);
    // The tag is compared first, so an amendment to, say, the document number alone leaves the
    // Livestock row and blnChanged as they were.
    if (!later && vb::NzStr(xavora::pf->GetLSField(lngLSID, QStringLiteral("LSEarTag"))) != strNewTag) {
        SetAnimalField(lngLSID, QStringLiteral("LSEarTag"), strNewTag);
        blnChanged = true;
    }
    return true;
}

// Works as AddReTagMove does, with Y movements and LSSex in place of R and the ear tag.
bool AgeISheep(std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate, std::int32_t lngOperator,
               const QString& strNewSex, const QString& strDocNo, const QString& strDesc, bool& blnChanged)
{
    if (RetagIsDiary(strLSType)) {
        RetagWarning(QStringLiteral("Cannot Age Diary Type Animals using this function 'AgeISheep'"));
        return false;
    }
    const bool later = HasLaterMove(lngLSID, QStringLiteral("Y"), dtmDate);
    WriteAgeingMove(NewMovementRow(), lngLSID, strLSType, dtmDate, lngOperator, strNewSex, strDocNo, strDesc);
    if (!later) {
        SetAnimalField(lngLSID, QStringLiteral("LSSex"), strNewSex);
        blnChanged = true;
    }
    // Comes after both writes, as it works from the stored movements, and runs even when a later
    // ageing exists, because the history has changed anyway.
    ToolKit::RebuildGroupMovesFromMovements(lngLSID);
    return true;
}

// Unlike AmendReTagMove it writes the animal's field without comparing, so blnChanged turns true
// even if the sex is the same.
bool AmendAgeISheep(const jet::RecordsetPtr& rsMove, std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate,
                    std::int32_t lngOperator, const QString& strNewSex, const QString& strDocNo, const QString& strDesc,
                    bool& blnChanged)
{
    if (RetagIsDiary(strLSType)) {
        RetagWarning(QStringLiteral("Cannot Age Diary Type Animals using this function 'AmendAgeISheep'"));
        return false;
    }
    const bool later = HasLaterMove(lngLSID, QStringLiteral("Y"), dtmDate);
    rsMove->Edit();
    WriteAgeingMove(rsMove, lngLSID, strLSType, dtmDate, lngOperator, strNewSex, strDocNo, strDesc);
    if (!later) {
        SetAnimalField(lngLSID, QStringLiteral("LSSex"), strNewSex);
        blnChanged = true;
    }
    ToolKit::RebuildGroupMovesFromMovements(lngLSID);
    return true;
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

namespace {

bool RetagAnyRow(const QString& sql)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

} // namespace

// Deletes the Livestock row when none of the checks finds a reference, and otherwise passes the
// animal to ChangeLSDeleteInd with "R". An animal with movements is left as it is without an
// error, so the caller cannot tell from the call whether it went. Each later check runs just while
// no reference has been found.
void Delete_INDI_LS_Record(std::int32_t lngLSID)
{
    const QString strType = vb::NzStr(xavora::pf->GetLSField(lngLSID, QStringLiteral("LSIDType")));
    // An empty type gives a null letter, which is neither B nor S and so raises below.
    const QChar letter = strType.isEmpty() ? QChar() : strType.at(0).toUpper();
    if ((!strType.isEmpty() && xavora::pf->IsAniTypeDiary(strType))
        || (letter != QLatin1Char('B') && letter != QLatin1Char('S')))
        vb::Raise(234422, QStringLiteral("Delete_INDI_LS_Record"), QStringLiteral("Invalid Ani Type"));
    if (RetagAnyRow(QStringLiteral("SELECT MoveID FROM Movements WHERE MoveLSID = %1").arg(lngLSID))) return;
    bool referred = RetagAnyRow(
        QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSDamID = %1 OR LSGenDamID = %1 OR LSSireID = %1").arg(lngLSID));
    const QString typeLetter(letter);
    if (!referred) {
        const std::int32_t lngItem = xavora::pf->GetDSFixedNo(QStringLiteral("U"), typeLetter, true);
        // An item number of 0 or less skips the query and counts as no reference.
        referred = lngItem > 0
                   && RetagAnyRow(QStringLiteral("SELECT UseID FROM Usage WHERE UseType = 'U' AND UseDSID = %1 AND UseLSSize = %2")
                                      .arg(lngItem)
                                      .arg(lngLSID));
    }
    if (!referred)
        referred = RetagAnyRow(
            QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = %1").arg(lngLSID));
    if (!referred) {
        const std::int32_t lngItem = xavora::pf->GetDSFixedNo(QStringLiteral("F"), typeLetter, true);
        referred = lngItem > 0
                   && RetagAnyRow(QStringLiteral("SELECT UseID FROM Usage WHERE UseType = 'F' AND UseDSID = %1 AND "
                                                 "(UseDSLoc = %2 OR UseLSSize = %2)")
                                      .arg(lngItem)
                                      .arg(lngLSID));
    }
    if (!referred) {
        // With dbFailOnError a refused delete becomes an error instead of passing unnoticed.
        xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Livestock WHERE LSIDNo = %1").arg(lngLSID),
                                     jet::dbFailOnError);
        return;
    }
    Shared_Orvex_Data_Functions functions;
    functions.ChangeLSDeleteInd(lngLSID, QStringLiteral("R"));
}

} // namespace Data_Handling
