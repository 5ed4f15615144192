// Recording movements and claim events; movement lookups and amendment.
#include "app/animals/rules/AnimalMovements.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/reports/queries/Animal_Reports.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"

#include <memory>

#include <QStringList>

namespace IndividualAnimalStatusModule {

namespace {
// Records, rewrites and looks up animal movements, and writes the claim events that go with them.
// RecordAnimalMovement packs its arguments into a StatusItems and leaves the writing to
// IndividualAnimalStatus. Amending reads the old row, deletes it, shifts the group move where
// needed and records the movement again through that same function. While a ClaimBatch lives,
// claims go through one shared inserter, and the stock type of the animal moved last is handed to
// the next claim through g_claims, which is tied to one data set.
void RememberMovedAnimal(std::int32_t lngLSIDNo, const QString& strLSIDType);
} // namespace

// Some arguments travel in fields of another name: lngSource in lngLocation, lngInvID in
// lngSupplier and lngQty in lngDaysOnHolding. Amendments in this file pass source 0 for arrivals
// and births and 1 for other kinds, and the test for 0 goes to the walk as its second argument.
// False means that the walk did not write the movement.
bool RecordAnimalMovement(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t lngSource,
                          std::int32_t lngDestination, std::int32_t lngInvID, const QString& strCode,
                          const QString& strDesc, const QString& strDocNo, bool blnDoubleQty,
                          std::int32_t lngOperator, std::int32_t lngRegStatus, std::int32_t lngQty,
                          const QString& strIDMark, const QString& strTransporter, const QString& strTime,
                          std::int32_t lngRegRow, const QString& strRegTID, std::int32_t lngRegStatus2,
                          std::int32_t lngRegRow2, const QString& strRegTID2, bool blnBothSets,
                          const QString& strTransReg, float sngTransHours, bool blnDummy)
{
    StatusItems st;
    // The code is cut to one capital letter, so " y2" gives Y. An empty code stays empty, which is
    // how arrivals and births are recorded again below.
    st.strStatus = strCode.trimmed().toUpper().left(1);
    st.lngLocation = lngSource;
    st.lngSupplier = lngInvID;
    st.lngDaysOnHolding = lngQty;
    st.lngDestination = lngDestination;
    st.strDocNo = strDocNo;
    st.strDesc = strDesc;
    st.blnDoubleQty = blnDoubleQty;
    st.lngOperator = lngOperator;
    st.lngRegStatus = lngRegStatus;
    st.strIDMark = strIDMark;
    st.strTransporter = strTransporter;
    st.strTime = strTime;
    st.lngRegRow = lngRegRow;
    st.strRegTID = strRegTID;
    st.lngRegStatus2 = lngRegStatus2;
    st.lngRegRow2 = lngRegRow2;
    st.strRegTID2 = strRegTID2;
    st.blnBothSets = blnBothSets;
    st.blnLookUpPassport = false;
    // The walk's figures stay here: only its refusals and the next letter count.
    st.blnMovementChecksOnly = true;
    st.strTransReg = strTransReg;
    st.sngTransHours = sngTransHours;
    st.blnDummy = blnDummy;
    // The animal before is forgotten first, so a movement that is refused or raises leaves no old
    // stock type for the next claim to pick up.
    RememberMovedAnimal(0, QString());
    const bool written = IndividualAnimalStatus(lngLSIDNo, lngSource == 0, dtmDate, st);
    if (written) RememberMovedAnimal(lngLSIDNo, st.strLSIDType);
    // The walk read the animal's stock type (a movement does not change it).
    if (written && st.strLSIDType.startsWith(QLatin1Char('B'))) {
        // The days at risk, when they are kept, read the kinds of the
        // animal's movements from their chain.
        if (xavora::g->g_dicDaysOnFarm.isSet() && !xavora::g->conXavora) ToolKit::SettleChainOf(lngLSIDNo);
        // The days at risk follow from the movements, so they are set again after each one written
        // for cattle. One object does both steps, gathering first.
        CAniHandling handling;
        handling.GatherFertilityData(vb::Variant(), lngLSIDNo);
        handling.SetLivestockDaysAtRisk(QStringLiteral("B"), lngLSIDNo);
    }
    return written;
}

namespace {
// The claim events' insert while a ClaimBatch lives, and the data set it writes.
struct ClaimRows {
    // Compared with the open data set before the batch is used; not owned.
    const jet::Database* db = nullptr;
    // Its columns are addressed by ClaimColumn.
    std::unique_ptr<jet::TableInserter> rows;
    // The animal whose movement was recorded last, with the stock type its
    // row gave then: the claim that follows an animal's arrival (a purchase)
    // takes it from there, once, instead of reading the row again.
    std::int32_t movedAnimal = 0;
    QString movedType;
};
// Null while claims are written through a recordset; otherwise the rows of the running batch.
ClaimRows* g_claims = nullptr;
// The order must be that of the field names given to the inserter in ClaimBatch(), since these
// values pick its columns. Moving a name on one side alone would put values into the wrong fields.
enum ClaimColumn { kcLSIDType, kcLSID, kcType, kcSubType, kcDate, kcNAID, kcStatus };

// Does nothing without a batch on the open data set. Animal 0 with an empty type clears the
// memory, as CreateBSPSClaim accepts a remembered number above 0.
void RememberMovedAnimal(std::int32_t lngLSIDNo, const QString& strLSIDType)
{
    if (!g_claims || g_claims->db != xavora::g_dbDataSet.get()) return;
    g_claims->movedAnimal = lngLSIDNo;
    g_claims->movedType = strLSIDType;
}
} // namespace

ClaimBatch::ClaimBatch()
{
    // A batch starts inside an open transaction and not while another is running. Where none
    // starts, CreateBSPSClaim writes each claim through a recordset instead, so callers need not
    // check.
    if (g_claims || !xavora::g_dbDataSet || xavora::g_dbDataSet->TransactionLevel() == 0) return;
    auto claims = std::make_unique<ClaimRows>();
    claims->db = xavora::g_dbDataSet.get();
    claims->rows = std::make_unique<jet::TableInserter>(
        xavora::g_dbDataSet, QStringLiteral("Usage"),
        QStringList{QStringLiteral("UseLSIDType"), QStringLiteral("UseLSID"), QStringLiteral("UseType"),
                    QStringLiteral("UseSubType"), QStringLiteral("UseDate"), QStringLiteral("UseNAID"),
                    QStringLiteral("UseStatus")});
    // Set last: if building the inserter raises, the local pointer frees the rows and no batch is
    // left half set up.
    g_claims = claims.release();
}

ClaimBatch::~ClaimBatch()
{
    if (!g_claims) return;
    // Ownership comes back to a local pointer and the global is cleared before the commit, so no
    // claim can reach these rows afterwards, whatever the commit does.
    std::unique_ptr<ClaimRows> claims(g_claims);
    g_claims = nullptr;
    try {
        // An exception leaving a destructor would end the program, so an error of the record layer
        // stops here.
        claims->rows->Commit();
    } catch (const vb::Error&) {
        // Finished by a refused row, or the data set went first.
    }
}

// Adds one claim event for the animal, with the kind cut to one capital letter. The batch path and
// the recordset path fill the same seven fields, so a change to one belongs in the other too. The
// function returns true or raises: a missing animal gives 2003, and the name of this function is
// put in front of the error's source.
bool CreateBSPSClaim(std::int32_t lngLSIDNo, const QString& strClaimKind, vb::Date dtmDate, std::int32_t lngNAID)
{
    try {
        if (g_claims && g_claims->db == xavora::g_dbDataSet.get()) {
            jet::TableInserter& rows = *g_claims->rows;
            // The test for a number above 0 keeps the cleared value 0 from counting as a
            // remembered animal.
            if (lngLSIDNo > 0 && g_claims->movedAnimal == lngLSIDNo) {
                rows.Set(kcLSIDType, vb::Variant(g_claims->movedType));
                // Used up: a second claim for the same animal reads its row, until another
                // movement is recorded.
                g_claims->movedAnimal = 0;
            } else {
                jet::RecordsetPtr rsLS = xavora::g_dbDataSet->OpenRecordset(
                    QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(lngLSIDNo),
                    jet::dbOpenSnapshot);
                if (rsLS->EOF_()) {
                    rsLS->Close();
                    vb::Raise(2003, QStringLiteral("Animal not found - ") + QString::number(lngLSIDNo));
                }
                rows.Set(kcLSIDType, (*rsLS)(QStringLiteral("LSIDType")));
                rsLS->Close();
            }
            rows.Set(kcLSID, vb::Variant(lngLSIDNo));
            rows.Set(kcType, vb::Variant(QStringLiteral("S")));
            rows.Set(kcSubType, vb::Variant(strClaimKind.trimmed().toUpper().left(1)));
            rows.Set(kcDate, vb::Variant(dtmDate));
            rows.Set(kcNAID, vb::Variant(lngNAID));
            rows.Set(kcStatus, vb::Variant(std::int16_t(2)));
            rows.Insert();
            // The listeners get pointers to the inserter's bound values, which the next claim
            // overwrites, so they are told right after the insert.
            if (CFertility::WrittenUsageRows::Listening())
                // The fields the claim leaves to the table's defaults go as none.
                CFertility::WrittenUsageRows::Add({&rows.Bound(kcLSID), &rows.Bound(kcLSIDType), &rows.Bound(kcDate),
                                                   nullptr, nullptr, &rows.Bound(kcSubType), nullptr, nullptr, nullptr,
                                                   nullptr});
            return true;
        }
        // The condition is meant to match no row, so the recordset opens empty and serves for
        // adding. The same text names the kept recordset when it has to be forgotten, so both
        // calls must use it unchanged.
        static const QString kNewEvent = QStringLiteral("SELECT * FROM Usage WHERE UseLSID = -1");
        bool kept = false;
        jet::RecordsetPtr rsUse = animalrules::NewRowsRecordset(kNewEvent, kept);
        jet::RecordsetPtr rsLS = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(lngLSIDNo), jet::dbOpenSnapshot);
        if (rsLS->EOF_()) {
            rsLS->Close();
            // A kept recordset stays open for later claims; one opened for this call is closed
            // before raising.
            if (!kept) rsUse->Close();
            vb::Raise(2003, QStringLiteral("Animal not found - ") + QString::number(lngLSIDNo));
        }
        try {
            rsUse->AddNew();
            rsUse->Fields(QStringLiteral("UseLSIDType")) = (*rsLS)(QStringLiteral("LSIDType"));
            rsUse->Fields(QStringLiteral("UseLSID")) = vb::Variant(lngLSIDNo);
            rsUse->Fields(QStringLiteral("UseType")) = vb::Variant(QStringLiteral("S"));
            rsUse->Fields(QStringLiteral("UseSubType")) = vb::Variant(strClaimKind.trimmed().toUpper().left(1));
            rsUse->Fields(QStringLiteral("UseDate")) = vb::Variant(dtmDate);
            rsUse->Fields(QStringLiteral("UseNAID")) = vb::Variant(lngNAID);
            rsUse->Fields(QStringLiteral("UseStatus")) = vb::Variant(std::int16_t(2));
            rsUse->Update();
        } catch (...) {
            // A failure between AddNew and Update can leave the recordset in the middle of an
            // edit, so a kept one is dropped rather than used for the next claim.
            if (kept) animalrules::ForgetNewRows(kNewEvent);
            throw;
        }
        if (!kept) rsUse->Close();
        rsLS->Close();
        return true;
    } catch (vb::Error& e) {
        e.source = QStringLiteral("<3> CreateBSPSClaim|") + e.source;
        throw;
    }
}

// The same letter can mean different things in two species, so the first letter of the stock type
// picks the list. Code B is true for a type beginning with B and false for one beginning with S,
// and types of other species answer false. Case and outer blanks of the code do not matter.
bool IsYoungOrMaleSex(const QString& strSex, const QString& strLSType)
{
    const QString sex = strSex.trimmed().toUpper();
    if (strLSType.startsWith(QLatin1Char('B')))
        return sex == QLatin1String("H") || sex == QLatin1String("B") || sex == QLatin1String("S");
    if (strLSType.startsWith(QLatin1Char('S')))
        return sex == QLatin1String("L") || sex == QLatin1String("M") || sex == QLatin1String("U");
    return false;
}

// Says whether a calving date should be asked for, judged by the sex code and, for F, by age. Any
// other code raises 20060, which is caught in this same function, handed to the error display and
// answered with false.
bool AskCalvedDate(const QString& strSex, vb::Date dtmDOB, vb::Date dtmDate)
{
    try {
        const QString sex = strSex.trimmed().toUpper();
        if (sex == QLatin1String("C") || sex == QLatin1String("E")) return true;
        if (sex == QLatin1String("H") || sex == QLatin1String("G") || sex == QLatin1String("L")) return false;
        // F alone does not tell, so the age decides: for 1 March 2024 the animal must be born
        // before 1 January 2022. Exactly 26 months is not enough.
        if (sex == QLatin1String("F")) return dtmDOB < vb::DateAdd(QStringLiteral("m"), -26, dtmDate);
        vb::Raise(20060, QStringLiteral("Ask Calved Date Function"), QStringLiteral("Unable to calculate Sex Type ") + strSex);
    } catch (vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
}

} // namespace IndividualAnimalStatusModule

namespace {

// A comma-separated list of record numbers, as checked before it goes into
// SQL; no numbers at all match no record.
QString CheckedIDs(const QString& strIDs, const QString& source)
{
    return animalrules::CheckedIDList(strIDs, source, QStringLiteral("-1"));
}

jet::RecordsetPtr Snapshot(const QString& sql) { return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot); }

} // namespace

namespace Animal_Functions {

// Looks back 14 days for the latest arrival, first among the rows of MovementQuery8 and then among
// those of SDMovementDataQuery, and gives the later of the two. With no arrival it answers 0 and
// leaves the date and the stock type as the caller set them.
std::int32_t GetLastStandstillMovement(vb::Date dtmDate, vb::Date& dtmMoveDate, const QString& strLSTypes,
                                       QString& strLSType)
{
    // The time is dropped before the 14 days are taken off: the 20th at 15:00 gives the 6th at
    // 00:00.
    const vb::Date from = vb::DateOnly(dtmDate) - 14.0;
    std::int32_t moveID = 0;
    CAniReports reports;
    jet::RecordsetPtr rs;
    // One stock type goes to the list itself; of a comma-separated list of
    // types the list's own arrivals are read and the others passed over.
    QStringList types;
    // Blank pieces are dropped, so "BD, ,S" gives BD and S.
    for (const QString& t : strLSTypes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!t.trimmed().isEmpty()) types << t.trimmed();
    // A single letter stands for a whole species and matches the beginning of a type, while a
    // longer entry must be equal: B accepts BD, but BD does not accept BC. With fewer than two
    // types everything passes, because the query was given the one type itself.
    auto listed = [&](const QString& type) {
        if (types.size() < 2) return true;
        for (const QString& t : types)
            if (t.size() == 1 ? type.startsWith(t) : type == t) return true;
        return false;
    };
    reports.MovementQuery8(rs, false, false, 0, QString(), vb::Variant(from), vb::Variant(), QStringLiteral("ON"),
                           QString(), 0, 0, QString(), false, nullptr, false, QStringLiteral("B"),
                           types.size() == 1 ? types.first() : QString());
    // The search runs backwards from the last row, so the first listed row it meets is taken as
    // the latest. This relies on the query returning its rows in rising date order.
    if (!rs->EOF_()) rs->MoveLast();
    while (!rs->BOF_() && !rs->EOF_() && !listed(vb::NzStr((*rs)(QStringLiteral("LSIDType"))))) rs->MovePrevious();
    if (!rs->BOF_() && !rs->EOF_()) {
        moveID = vb::NzLng((*rs)(QStringLiteral("MoveID")));
        dtmMoveDate = vb::CDate((*rs)(QStringLiteral("MovementDate")));
        strLSType = vb::NzStr((*rs)(QStringLiteral("LSIDType")));
        if (!strLSType.startsWith(QLatin1Char('B'))) {
            // On one day a cattle arrival wins.
            const vb::Variant day = (*rs)(QStringLiteral("MovementDateSort"));
            // The walk goes back while the sort date stays that of the row found and ends at the
            // first listed cattle row. If the day has none, the arrival already taken stands.
            for (rs->MovePrevious(); !rs->BOF_() && vb::NzDbl((*rs)(QStringLiteral("MovementDateSort"))) == vb::NzDbl(day);
                 rs->MovePrevious()) {
                const QString type = vb::NzStr((*rs)(QStringLiteral("LSIDType")));
                if (type.startsWith(QLatin1Char('B')) && listed(type)) {
                    moveID = vb::NzLng((*rs)(QStringLiteral("MoveID")));
                    dtmMoveDate = vb::CDate((*rs)(QStringLiteral("MovementDate")));
                    strLSType = vb::NzStr((*rs)(QStringLiteral("LSIDType")));
                    break;
                }
            }
        }
    }
    rs->Close();
    jet::RecordsetPtr rsBatch = Snapshot(reports.SDMovementDataQuery(QString(), from, vb::Date(), QStringLiteral("ON"),
                                                                     QString(), 0, 0, QString(), false, true, false,
                                                                     QStringLiteral("B"), true, strLSTypes));
    if (!rsBatch->EOF_()) {
        rsBatch->MoveLast();
        const vb::Date batchDate = vb::CDate((*rsBatch)(QStringLiteral("MovementDate")));
        // With moveID 0 no date was set above, so the comparison is skipped. On equal dates the
        // arrival found first is kept, because the other must be later.
        if (moveID == 0 || batchDate > dtmMoveDate) {
            moveID = vb::NzLng((*rsBatch)(QStringLiteral("MoveID")));
            dtmMoveDate = batchDate;
            strLSType = vb::NzStr((*rsBatch)(QStringLiteral("LSIDType")));
        }
    }
    rsBatch->Close();
    return moveID;
}

// Gives the earliest birth movement, the lower MoveID deciding between two of one date, or 0 when
// there is none. The pattern B* takes any MoveIDType that begins with B.
std::int32_t GetBirthMovementID(std::int32_t lngLSIDNo)
{
    jet::RecordsetPtr rs = Snapshot(QStringLiteral("SELECT MoveID FROM Movements WHERE MoveLSID = %1 AND MoveType = 'M' "
                                                   "AND MoveIDType LIKE 'B*' ORDER BY MoveDate, MoveID").arg(lngLSIDNo));
    const std::int32_t id = rs->EOF_() ? 0 : vb::NzLng((*rs)(QStringLiteral("MoveID")));
    rs->Close();
    return id;
}

// Removes the events of kinds P and C; other claim kinds of the animal stay. With dbFailOnError a
// failed delete raises instead of passing unnoticed.
void DeletePassportClaimEvents(std::int32_t lngLSIDNo)
{
    xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Usage WHERE UseLSID = %1 AND UseType = 'S' "
                                                "AND UseSubType IN ('P', 'C')").arg(lngLSIDNo),
                                 jet::dbFailOnError);
}

QString JoinRecordIDs(const jet::RecordsetPtr& rs, bool blnUsage)
{
    QStringList ids;
    // Both ends true is the sign of a recordset without rows, on which MoveFirst would raise.
    // Testing EOF alone would also turn away one that has merely been read to its end.
    if (!rs || (rs->EOF_() && rs->BOF_())) return {};
    const QString field = blnUsage ? QStringLiteral("UseID") : QStringLiteral("MoveID");
    // Starts from the first row wherever the caller stood, and leaves the recordset past its last
    // row.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) ids << QString::number(vb::NzLng((*rs)(field)));
    return ids.join(QLatin1Char(','));
}

// Opens the movement for editing, or both rows of an ageing movement when the subtype is + or -.
// Errors are shown here and answered with false, so a caller tests the answer before using rs.
bool LoadMovementRecord(jet::RecordsetPtr& rs, std::int32_t lngMoveID, const QString& strSubType)
{
    try {
        if (strSubType == QLatin1String("+") || strSubType == QLatin1String("-")) {
            // The two rows have neighbouring numbers, the - row first: 51 with + and 50 with -
            // both load 50 and 51.
            const std::int32_t other = strSubType == QLatin1String("+") ? lngMoveID - 1 : lngMoveID + 1;
            rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT * FROM Movements WHERE MoveID IN (%1, %2) ORDER BY MoveID").arg(lngMoveID).arg(other),
                jet::dbOpenDynaset);
            // Counted by walking the rows, since a dynaset does not know its full count until the
            // last row is visited.
            long count = 0;
            for (; !rs->EOF_(); rs->MoveNext()) ++count;
            if (count != 2)
                vb::Raise(21100, QStringLiteral("LoadMovementRecord"),
                          QStringLiteral("Error Loading Ageing Movements - <> 2 Records Found"));
            // Counting left rs at its end; the caller gets it on the lower number, the - row.
            rs->MoveFirst();
        } else {
            rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Movements WHERE MoveID = %1").arg(lngMoveID),
                                                    jet::dbOpenDynaset);
            if (rs->EOF_())
                vb::Raise(21100, QStringLiteral("LoadMovementsRecord"), QStringLiteral("Unable to find Movement to Lock To"));
        }
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
}

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

// Joins Livestock to itself three times to bring in the tags of dam, sire and genetic dam. The
// LEFT JOINs keep an animal whose parents are not on file, and IIf turns their missing tags into
// empty texts. LSDepType comes out under the name LSIndex, so code reading this recordset must ask
// for that name. An unknown number gives an empty recordset, not an error.
void OpenAnimalWithParentsRS(jet::RecordsetPtr& rs, std::int32_t lngLSIDNo)
{
    rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral(
            "SELECT Livestock.LSIDType, Livestock.LSIDNo, Livestock.LSEID, Livestock.LSEarTag, Livestock.LSMgtCode, "
            "Livestock.LSSex, Livestock.LSDamID, IIf(Dam.LSEarTag Is Null, '', Dam.LSEarTag) AS LSDamEarTag, "
            "Livestock.LSGenDamID, IIf(GenDam.LSEarTag Is Null, '', GenDam.LSEarTag) AS LSGenDamEarTag, "
            "Livestock.LSSireID, IIf(Sire.LSEarTag Is Null, '', Sire.LSEarTag) AS LSSireEarTag, Livestock.LSGroup, "
            "Livestock.LSDOB, Livestock.LSBreed, Livestock.LSComment, Livestock.LSColour, Livestock.LSDepType AS LSIndex, "
            "Livestock.LSName FROM ((Livestock LEFT JOIN Livestock AS Dam ON Livestock.LSDamID = Dam.LSIDNo) "
            "LEFT JOIN Livestock AS Sire ON Livestock.LSSireID = Sire.LSIDNo) "
            "LEFT JOIN Livestock AS GenDam ON Livestock.LSGenDamID = GenDam.LSIDNo WHERE Livestock.LSIDNo = %1")
            .arg(lngLSIDNo),
        jet::dbOpenDynaset);
}

// The names are output columns, so a query that ends with this clause has to supply them all. The
// date comes first, and the later columns settle the order within one day.
QString MovementReportOrderBy()
{
    return QStringLiteral("ORDER BY MovementDateSort, MoveTypeSort, MoveLSIDSort, MoveIDSort, MoveSubTypeSort, "
                          "SourceDisplay, DestDisplay, SexDesc, BrdDesc");
}

// The answer 0 covers both an animal without a birth movement and a birth movement whose status is
// 0 or not set.
std::int32_t GetBirthMoveRegStatus(std::int32_t lngLSIDNo)
{
    const std::int32_t id = Animal_Functions::GetBirthMovementID(lngLSIDNo);
    if (id == 0) return 0;
    jet::RecordsetPtr rs = Snapshot(QStringLiteral("SELECT MoveRegStatus FROM Movements WHERE MoveID = %1").arg(id));
    const std::int32_t state = rs->EOF_() ? 0 : vb::NzLng((*rs)(QStringLiteral("MoveRegStatus")));
    rs->Close();
    return state;
}

// Subtypes Y and Z are the departures, as in KindFamily. The list of invoices becomes part of the
// SQL text, so it passes through CheckedIDs first. A dynaset is opened if the caller wants to
// change rows, otherwise a snapshot.
jet::RecordsetPtr OpenDepartureMovementsRS(const QString& strInvIDs, bool blnUpdatable)
{
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Movements WHERE MoveType = 'M' AND MoveSubType IN ('Y', 'Z') AND MoveInvID IN (")
            + CheckedIDs(strInvIDs, QStringLiteral("OpenDepartureMovementsRS")) + QStringLiteral(") ORDER BY MoveID"),
        blnUpdatable ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
}

// The invoice and the animal together must lead to exactly one movement, on or off the farm. None
// or several raise 23423, so the function does not return false. The date is written while
// counting, so it may have changed when the error is raised.
bool GetAniMoveDateByInvoice(std::int32_t lngInvID, std::int32_t lngLSIDNo, vb::Date& dtmDate)
{
    jet::RecordsetPtr rs = Snapshot(QStringLiteral("SELECT MoveDate FROM Movements WHERE MoveType = 'M' AND MoveInvID = %1 "
                                                   "AND MoveLSID = %2").arg(lngInvID).arg(lngLSIDNo));
    long count = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        ++count;
        dtmDate = vb::CDate((*rs)(QStringLiteral("MoveDate")));
    }
    rs->Close();
    if (count != 1)
        vb::Raise(23423, QStringLiteral("GetAniMoveDateByInvoice"), QStringLiteral("No or Multiple movements On/Off Farm Returned"));
    return true;
}

// Here the invoice alone must lead to exactly one departure, so an invoice with two departing
// animals raises 23423. Date and destination are written while counting and count as a result when
// the function returns.
bool GetAniDestByInvoice(std::int32_t lngInvID, std::int32_t& lngDestination, vb::Date& dtmDate)
{
    jet::RecordsetPtr rs = Snapshot(QStringLiteral("SELECT MoveDate, MoveDestination FROM Movements WHERE MoveType = 'M' "
                                                   "AND MoveSubType IN ('Y', 'Z') AND MoveInvID = %1").arg(lngInvID));
    long count = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        ++count;
        dtmDate = vb::CDate((*rs)(QStringLiteral("MoveDate")));
        lngDestination = vb::NzLng((*rs)(QStringLiteral("MoveDestination")));
    }
    rs->Close();
    if (count != 1)
        vb::Raise(23423, QStringLiteral("GetAniDestByInvoice"), QStringLiteral("No or Multiple movements Off Farm Returned"));
    return true;
}

jet::RecordsetPtr OpenSaleWeightsRS(const QString& strInvIDs, const QString& strLSIDs, bool blnUpdatable)
{
    const QString invs = CheckedIDs(strInvIDs, QStringLiteral("OpenSaleWeightsRS"));
    const QString animals = CheckedIDs(strLSIDs, QStringLiteral("OpenSaleWeightsRS"));
    // The weighing item depends on the species, and the first animal of the list decides it, so
    // one call should hold animals of one species. The rows themselves are found through the
    // departures on the invoices.
    const std::int32_t first = animals.section(QLatin1Char(','), 0, 0).toInt();
    const QString kind = vb::NzStr(xavora::pf->GetLSField(first, QStringLiteral("LSIDType"))).left(1);
    const std::int32_t weighing = xavora::pf->GetDSFixedNo(QStringLiteral("V"), kind);
    // Int() drops the time, so a weighing at 09:00 matches a departure at 14:00 the same day. The
    // join stands in a subquery that yields numbers, so a usage matched by two movements appears
    // once and the outer query reads a single table, which can be updated.
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Usage.* FROM Usage WHERE Usage.UseID IN (SELECT U.UseID FROM Usage AS U, Movements AS M "
                       "WHERE U.UseLSID = M.MoveLSID AND Int(U.UseDate) = Int(M.MoveDate) AND M.MoveType = 'M' "
                       "AND M.MoveSubType IN ('Y', 'Z') AND M.MoveInvID IN (")
            + invs + QStringLiteral(") AND U.UseDSID = %1) ORDER BY Usage.UseID").arg(weighing),
        blnUpdatable ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
}

} // namespace Temp_Shared_Stuff

namespace {

// The family of a movement kind: arrivals, departures or other moves.
int KindFamily(const QString& kind)
{
    // P and B give 1, Y and Z give 2, and everything else, an empty kind included, gives 3.
    // AmendMovementRecord compares these numbers, so a change from Y to Z is let through and one
    // from P to Y is refused.
    const QChar c = kind.isEmpty() ? QChar() : kind.at(0).toUpper();
    if (c == QLatin1Char('P') || c == QLatin1Char('B')) return 1;
    if (c == QLatin1Char('Y') || c == QLatin1Char('Z')) return 2;
    return 3;
}

// Moves the group move (GPMID) to a new date through the group-move rules,
// without the rebuild (the movement recorded again runs it) and setting aside
// another move of the animal on that date, which the rebuild brings back
// once the date is its own again.
void MoveGroupMoveTo(std::int32_t lngGPMID, vb::Date dtmNew)
{
    jet::RecordsetPtr rs;
    vb::VariantArray values;
    // A group move that does not load is passed over without an error.
    if (!Temp_Shared_Stuff::LoadGroupMove(lngGPMID, rs, values)) return;
    if (rs) rs->Close();
    // Element 2 is the date of the group move, kept without a time.
    values[2] = vb::Variant(vb::DateOnly(dtmNew));
    Temp_Shared_Stuff::AmendGroupMove(lngGPMID, values, false, true);
}

// The animal's primary group move (dated on the day when given), 0 when none.
std::int32_t PrimaryGroupMove(std::int32_t lngLSIDNo, const vb::Date* day)
{
    QString sql = QStringLiteral("SELECT GPMID FROM GroupMove WHERE GPMLSID = %1 AND GPMPrimary = True").arg(lngLSIDNo);
    // The range runs from the given day up to but not including the next, so a move with a time on
    // that day is found: for 5 May, from 5 May and before 6 May. The lower bound is used as given,
    // so the caller passes a day without a time.
    if (day)
        sql += QStringLiteral(" AND GPMDate >= ") + ulvshared::SqlDate(*day) + QStringLiteral(" AND GPMDate < ")
               + ulvshared::SqlDate(vb::DateOnly(*day) + 1.0);
    jet::RecordsetPtr rs = Snapshot(sql + QStringLiteral(" ORDER BY GPMDate, GPMID"));
    // Sorted by date and then number, so the earliest primary move is the answer.
    const std::int32_t id = rs->EOF_() ? 0 : vb::NzLng((*rs)(QStringLiteral("GPMID")));
    rs->Close();
    return id;
}

// The passport-event switch: the first option of Control.CFBMParams, always
// on when movements are reported by e-mail or web service.
bool PassportEventsOn()
{
    if (xavora::g->g_blnBCMSEMail || xavora::g->g_blnCTSWS) return true;
    if (!xavora::DAO_ADO->TempTableExists(QStringLiteral("Control"))) return false;
    jet::RecordsetPtr rs = Snapshot(QStringLiteral("SELECT * FROM Control"));
    bool on = false;
    // Asking a recordset for a field it does not have raises, so the field is looked for first.
    if (!rs->EOF_() && rs->Fields().Contains(QStringLiteral("CFBMParams"))) {
        // "True,0,1" and "1,0" both switch the events on, as does any other whole number except 0.
        // "False" and an empty value leave them off.
        const QString first = vb::NzStr((*rs)(QStringLiteral("CFBMParams"))).section(QLatin1Char(','), 0, 0).trimmed();
        on = first.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (first.toInt() != 0);
    }
    rs->Close();
    return on;
}

} // namespace

namespace Animal_Functions {

// Deletes a birth movement and records it again on the new date, taking the invoice date and the
// primary group move along. An empty text, a destination of 0 or a status of MRS_NONE_SET means
// that the old row's value is kept, so this function cannot blank a transporter, document number
// or description. rsMove must stand on the birth row and stands on a deleted one afterwards.
void RecreateBirthMovement(const jet::RecordsetPtr& rsMove, std::int32_t lngLSIDNo, vb::Date dtmNew,
                           std::int32_t lngDestination, const QString& strTransporter, const QString& strDocNo,
                           const QString& strDesc, std::int32_t lngRegStatus, std::int32_t lngRegStatus2,
                           bool blnClearFirst, bool blnClearSecond, bool blnBothSets, const QString& strTransReg,
                           float sngTransHours, bool blnDummy)
{
    auto text = [&](const char* f) { return vb::NzStr((*rsMove)(QString::fromLatin1(f))); };
    auto number = [&](const char* f) { return vb::NzLng((*rsMove)(QString::fromLatin1(f))); };
    // From here to the identification mark the old row is read in full, because its fields are out
    // of reach once it is deleted.
    const std::int32_t dest = lngDestination > 0 ? lngDestination : number("MoveDestination");
    const QString transporter = strTransporter.isEmpty() ? text("MoveTrans") : strTransporter;
    const QString docNo = strDocNo.isEmpty() ? text("MoveDocNo") : strDocNo;
    const QString desc = strDesc.isEmpty() ? text("MoveDesc") : strDesc;
    const std::int32_t state1 = lngRegStatus == MRS_NONE_SET ? number("MoveRegStatus") : lngRegStatus;
    const std::int32_t state2 = lngRegStatus2 == MRS_NONE_SET ? number("MoveRegStatus2") : lngRegStatus2;
    // The row and TID of one registration are dropped together, so the new movement does not carry
    // half of an old pair.
    const std::int32_t row1 = blnClearFirst ? 0 : number("MoveRegRow");
    const QString tid1 = blnClearFirst ? QString() : text("MoveRegTID");
    const std::int32_t row2 = blnClearSecond ? 0 : number("MoveRegRow2");
    const QString tid2 = blnClearSecond ? QString() : text("MoveRegTID2");
    const std::int32_t inv = number("MoveInvID");
    const std::int32_t op = number("MoveOperator");
    const QString idMark = text("MoveIDMark");

    // Movements without an invoice hold no number above 0 and have nothing to update.
    if (inv > 0)
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Invoice SET InvDate = ") + ulvshared::SqlDate(dtmNew)
                                         + QStringLiteral(" WHERE InvID = %1").arg(inv),
                                     jet::dbFailOnError);
    const std::int32_t gpm = PrimaryGroupMove(lngLSIDNo, nullptr);
    // Raised before the delete, while the movement is still in the table.
    if (gpm == 0)
        vb::Raise(50661, QStringLiteral("Group Move"), QStringLiteral("Unable to Locate Group Move Primary Record"));
    // In this file the call comes right before each delete of a movement through its recordset;
    // keep the two together.
    IndividualAnimalStatusModule::ForgetNewMovementsOf(lngLSIDNo);
    rsMove->Delete();
    // The group move is shifted after the old movement is gone and before the new one is recorded,
    // because recording runs the rebuild, which then finds the new date.
    MoveGroupMoveTo(gpm, dtmNew);
    // The re-created birth keeps the operator who recorded it.
    if (!IndividualAnimalStatusModule::RecordAnimalMovement(lngLSIDNo, dtmNew, 0, dest, inv, QString(), desc, docNo,
                                                            false, op, state1, 0, idMark, transporter, QString(),
                                                            row1, tid1, state2, row2, tid2, blnBothSets, strTransReg,
                                                            sngTransHours, blnDummy))
        vb::Raise(50662, QStringLiteral("Create Movement Record"), QStringLiteral("Unable to Re-Create Birth Movement"));
}

// Changes a movement by deleting its row and recording it again, with one branch for arrivals (P),
// one for births (B) and one for departures and other moves. Everything needed from rsMove is read
// before the delete, and the recordset stands on a deleted row afterwards. The function returns
// true or raises. It opens no transaction itself, so undoing the earlier steps after a raise is up
// to the caller.
bool AmendMovementRecord(std::int32_t lngLSIDNo, const QString& strChange, const jet::RecordsetPtr& rsMove,
                         const QString& strNewKind, std::int32_t lngSupplier, std::int32_t lngDestination,
                         vb::Date dtmNew, const QString& strDesc, bool blnRegistered, const QString& strDocNo,
                         const QString& strTransporter, std::int32_t lngOperator, bool blnKeepQty,
                         const QString& strDeathDesc, forms::Form* frmCaller, bool blnDoNotTouchForm, bool& blnOut,
                         const QString& strTransReg, float sngTransHours, bool blnDummy, const QString& strIDMark,
                         const QString& strTime)
{
    blnOut = false;
    auto text = [&](const char* f) { return vb::NzStr((*rsMove)(QString::fromLatin1(f))); };
    auto number = [&](const char* f) { return vb::NzLng((*rsMove)(QString::fromLatin1(f))); };
    const QString kind = strNewKind.trimmed().left(1).toUpper();
    // Tested before anything is changed: each family is recorded again in its own way, and a
    // movement cannot pass from one to another.
    if (KindFamily(text("MoveIDType")) != KindFamily(kind))
        vb::Raise(50663, QStringLiteral("Amend Movement Record"), QStringLiteral("Cannot amend to requested type!"));

    const std::int32_t moveID = number("MoveID");
    const std::int32_t inv = number("MoveInvID");
    // Kept for the births, where a changed day also moves the date of birth, and for finding an
    // arrival's group move.
    const vb::Date oldDate = vb::CDate((*rsMove)(QStringLiteral("MoveDate")));
    const bool departure = kind == QLatin1String("Y") || kind == QLatin1String("Z");
    std::vector<Animal_Reports::NIRegisterChange> audit;
    // Called while the old movement still stands. A supplier and an arrival date are given for P,
    // a destination and a departure date for Y and Z; places that do not apply hold 0 or an empty
    // text.
    Animal_Reports::CheckNIRegisterChange(
        {vb::Variant(strChange), vb::Variant(lngLSIDNo), vb::Variant(moveID), vb::Variant(inv),
         vb::Variant(kind == QLatin1String("P") ? lngSupplier : 0), vb::Variant(departure ? lngDestination : 0),
         vb::Variant(kind == QLatin1String("P") ? vb::Variant(dtmNew) : vb::Variant(QString())),
         vb::Variant(departure ? vb::Variant(dtmNew) : vb::Variant(QString())), vb::Variant(QString())},
        QStringLiteral("BB"), audit);

    // Registration.
    std::int32_t state1 = number("MoveRegStatus"), state2 = number("MoveRegStatus2");
    std::int32_t row1 = number("MoveRegRow"), row2 = number("MoveRegRow2");
    QString tid1 = text("MoveRegTID"), tid2 = text("MoveRegTID2");
    bool regChanged = false, firstCleared = false, secondCleared = false;
    // Registered lifts a status below 1 to confirmed and leaves a higher one alone. Not registered
    // sets both back to ready, and where a status was above 0 its row and TID go too. Thus a first
    // status of 0 with blnRegistered set counts as a change, while one already at 1 does not. The
    // second status never sets regChanged.
    if (blnRegistered) {
        if (state1 < 1) {
            state1 = MRS_CONFIRMED_CLEARDOWN_OR_USER;
            regChanged = true;
        }
        if (state2 < 1) state2 = MRS_CONFIRMED_CLEARDOWN_OR_USER;
    } else {
        if (state1 > 0) {
            row1 = 0;
            tid1.clear();
            regChanged = firstCleared = true;
        }
        if (state2 > 0) {
            row2 = 0;
            tid2.clear();
            secondCleared = true;
        }
        // Set after the two tests above, which need the old values.
        state1 = state2 = MRS_READY;
    }
    // A destination of 0 keeps the one in the old row.
    const std::int32_t dest = lngDestination > 0 ? lngDestination : number("MoveDestination");

    if (kind == QLatin1String("P")) {
        // An arrival keeps the operator in its old row; lngOperator is not used for it.
        const std::int32_t op = number("MoveOperator");
        // The supplier is stored with the invoice, not in the movement, so a change of supplier is
        // written there.
        if (inv > 0)
            xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Invoice SET InvSorDestID = %1 WHERE InvID = %2")
                                             .arg(lngSupplier).arg(inv),
                                         jet::dbFailOnError);
        IndividualAnimalStatusModule::ForgetNewMovementsOf(lngLSIDNo);
        rsMove->Delete();
        const vb::Date oldDay = vb::DateOnly(oldDate);
        // The primary group move is shifted when it lies on the old arrival day. Without one the
        // arrival is still recorded, whereas a birth raises in that case.
        if (const std::int32_t gpm = PrimaryGroupMove(lngLSIDNo, &oldDay)) MoveGroupMoveTo(gpm, dtmNew);
        if (!IndividualAnimalStatusModule::RecordAnimalMovement(lngLSIDNo, dtmNew, 0, dest, inv, QString(), strDesc,
                                                                strDocNo, false, op, state1, 0, strIDMark,
                                                                strTransporter, strTime, row1, tid1, state2, row2,
                                                                tid2, true, strTransReg, sngTransHours, blnDummy))
            vb::Raise(50662, QStringLiteral("Create Movement Record"), QStringLiteral("Unable to Re-Create Movement On Farm"));
    } else if (kind == QLatin1String("B")) {
        // Whole days are compared, so a change of time alone does not touch the date of birth.
        const bool dateChanged = vb::DateOnly(dtmNew) != vb::DateOnly(oldDate);
        if (dateChanged) Animal_Functions::SetAnimalDOB(lngLSIDNo, vb::DateOnly(dtmNew));
        // The statuses passed are already the final ones; the two flags say which row and TID must
        // not be copied from the old movement.
        RecreateBirthMovement(rsMove, lngLSIDNo, dtmNew, lngDestination, strTransporter, strDocNo, strDesc, state1,
                              state2, firstCleared, secondCleared,
                              true, strTransReg, sngTransHours, blnDummy);
        if (regChanged) {
            // A first registration taken back removes the animal's P and C events. One newly given
            // adds a P event on the new date, provided the switch is on.
            if (firstCleared)
                DeletePassportClaimEvents(lngLSIDNo);
            else if (PassportEventsOn())
                IndividualAnimalStatusModule::CreateBSPSClaim(lngLSIDNo, QStringLiteral("P"), dtmNew, lngOperator);
            xavora::g->g_blnSchUp = true;
        }
        // The animal's own form would go on showing the old date of birth, so its picker is set as
        // well, unless the caller asks for the form to be left alone.
        if (dateChanged && frmCaller && !blnDoNotTouchForm && frmCaller->Name() == QLatin1String("frmAniRecord"))
            if (auto* picker = frmCaller->Find<forms::DTPicker>(QStringLiteral("dtpDOB"))) picker->Value(vb::Variant(vb::DateOnly(dtmNew)));
    } else {
        QString desc = strDesc;
        // In this country setting a Z movement carries the death description instead of the
        // general one.
        if (kind == QLatin1String("Z") && xavora::g->g_strHomeCountry == QLatin1String("I")) desc = strDeathDesc;
        IndividualAnimalStatusModule::ForgetNewMovementsOf(lngLSIDNo);
        rsMove->Delete();
        // Y and Z are passed on as the code, while the other moves go with an empty one.
        // Departures are recorded with the double quantity flag unless blnKeepQty is set. The
        // operator comes from the argument here, not from the old row as it does for arrivals and
        // births.
        if (!IndividualAnimalStatusModule::RecordAnimalMovement(
                lngLSIDNo, dtmNew, 1, dest, inv, departure ? kind : QString(), desc, strDocNo,
                departure && !blnKeepQty, lngOperator, state1, 0, strIDMark, strTransporter, strTime, row1, tid1,
                state2, row2, tid2, true, strTransReg, sngTransHours, blnDummy))
            vb::Raise(50662, QStringLiteral("Create Movement Record"),
                      QStringLiteral("Unable to Create Movement to New Location"));
    }
    return true;
}

} // namespace Animal_Functions
