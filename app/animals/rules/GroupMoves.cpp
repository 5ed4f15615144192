// Group moves of individually recorded animals.
#include "app/animals/rules/GroupMoves.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Temp_Shared_Stuff {

namespace {

jet::Database& groupMovesDb() { return *xavora::g_dbDataSet; }

double GroupMoveDayOf(vb::Date d) { return vb::DateOnly(d).serial; }

// The calendar day of a date as its day number, to compare a date field with
// in a statement: a statement that differs only in such numbers is read once
// for its shape, as one that differs in written dates is not.
QString DayNumber(vb::Date d)
{
    return QString::number(static_cast<qint64>(vb::DateSerial(vb::Year(d), vb::Month(d), vb::Day(d)).serial));
}

vb::Date DateValueOf(const vb::Variant& v) { return vb::CDate(v); }
vb::Date DateOrZero(const vb::Variant& v)
{
    return (v.IsEmpty() || v.IsNull()) ? vb::Date() : DateValueOf(v);
}
const vb::Variant& At(const vb::VariantArray& a, int i)
{
    static const vb::Variant empty;
    return i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}

const char* const kArrayFields[] = {"GPMLSID", "GPMDate", "GPMLDate", "GPMPrimary",
                                    "GPMSysDel", "GPMGroup", "GPMOperator", "GPMDesc"};

// Where each element's field stands among the recordset's fields.
std::vector<long> ArrayFieldPositions(const jet::RecordsetPtr& rs)
{
    std::vector<long> at(kGroupMoveElements + 1, -1);
    jet::Fields& fields = rs->Fields();
    for (int i = 1; i <= kGroupMoveElements; ++i) {
        const QString name = QString::fromLatin1(kArrayFields[i - 1]);
        for (long k = 0; k < fields.Count(); ++k)
            if (fields.Item(k).Name().compare(name, Qt::CaseInsensitive) == 0) {
                at[static_cast<std::size_t>(i)] = k;
                break;
            }
    }
    return at;
}

// The value the array's element i gives its field: Null (the field's default
// once the record line is filled) for an element Empty or an empty text
// (but the description's), the set-aside flag as a Long, the description cut
// to 30 characters.
vb::Variant ArrayValue(const vb::VariantArray& a, int i)
{
    const vb::Variant& v = At(a, i);
    if (v.IsEmpty() || (v.IsString() && v.StringRef().isEmpty() && i != 8)) return vb::Variant::Null();
    if (i == 5) return vb::CBool(v) ? -1 : 0;   // a Long used as a flag
    if (i == 8) return v.ToString().left(30);
    return v;
}

// Writes the eight values of the array into the row being added or edited;
// with positions (ArrayFieldPositions of the recordset), each field is taken
// by its place.
void WriteArray(const jet::RecordsetPtr& rs, const vb::VariantArray& a, const std::vector<long>* positions = nullptr)
{
    for (int i = 1; i <= kGroupMoveElements; ++i) {
        const long at = positions ? (*positions)[static_cast<std::size_t>(i)] : -1;
        jet::Field& field = at >= 0 ? rs->Fields().Item(at) : rs->Fields(QString::fromLatin1(kArrayFields[i - 1]));
        field.SetValue(ArrayValue(a, i));
    }
    xavora::DAO_ADO->NoNullRecordLine(rs);
}

std::int32_t AnimalOf(const vb::VariantArray& a) { return vb::NzLng(At(a, 1)); }

// The recordset a GroupMoveBatch keeps for adding rows (for its data set
// only), and the prepared insert it adds them through inside a transaction.
struct KeptInserts {
    const jet::Database* db = nullptr;
    jet::RecordsetPtr rs;
    std::vector<long> positions;   // of the array's fields in rs
    // The highest animal number of any group move on file when first asked.
    std::optional<std::int32_t> highestAnimal;
    // The insert (the counter first, then the array's fields), and the
    // number the last new move took with the table's write count that proves
    // the next one follows it.
    std::unique_ptr<jet::TableInserter> rows;
    std::int32_t highestMove = 0;
    jet::Database::TableWriteCount movesWritten;
    std::int64_t inserted = 0;   // rows this insert wrote since movesWritten
};
int g_moveBatchDepth = 0;
KeptInserts g_kept;

void ForgetKeptInserts()
{
    if (g_kept.rs) {
        try { g_kept.rs->Close(); } catch (const vb::Error&) {}
    }
    g_kept = KeptInserts();
}

jet::RecordsetPtr OpenInsertRS()
{
    return groupMovesDb().OpenRecordset(QStringLiteral("SELECT * FROM GroupMove WHERE GPMID = 0 AND False"), jet::dbOpenDynaset);
}

// Whether the animal has any group move.
bool HasGroupMoves(std::int32_t lngLSID)
{
    jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1 GPMID FROM GroupMove WHERE GPMLSID = %1").arg(lngLSID), jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

// The kept inserts of a GroupMoveBatch for the open data set.
KeptInserts& Kept()
{
    if (g_kept.db != xavora::g_dbDataSet.get()) {
        ForgetKeptInserts();
        g_kept.db = xavora::g_dbDataSet.get();
    }
    return g_kept;
}

// Whether the animal, whose record was just made under a new number, may
// have a group move: while a GroupMoveBatch lives, not when no move on file
// when the batch first asked was of that number or a higher one (no move is
// written for a number before an animal takes it).
bool NewAnimalMayHaveGroupMoves(std::int32_t lngLSID)
{
    if (g_moveBatchDepth == 0) return HasGroupMoves(lngLSID);
    KeptInserts& kept = Kept();
    if (!kept.highestAnimal) {
        jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(
            QStringLiteral("SELECT Max(GPMLSID) AS Highest FROM GroupMove"), jet::dbOpenSnapshot);
        kept.highestAnimal = rs->EOF_() ? 0 : vb::NzLng((*rs)(QStringLiteral("Highest")));
        rs->Close();
    }
    return lngLSID <= *kept.highestAnimal && HasGroupMoves(lngLSID);
}

// Adds the row through the batch's insert, numbered as a recordset's new row
// is (the engine's next number of the counter: one above the highest number
// on file or given to a row removed since); false, with nothing written, for
// a row that leaves a field to its default (the recordset adds it).  The
// number is read again whenever the table's write count shows a row written,
// changed or removed some other way since this insert's last row.
bool InsertKept(KeptInserts& kept, const vb::VariantArray& row)
{
    std::array<vb::Variant, kGroupMoveElements + 1> values;
    for (int i = 1; i <= kGroupMoveElements; ++i) {
        values[static_cast<std::size_t>(i)] = ArrayValue(row, i);
        if (values[static_cast<std::size_t>(i)].IsNull()) return false;
    }
    jet::Database& db = groupMovesDb();
    try {
        if (!kept.rows) {
            QStringList columns{QStringLiteral("GPMID")};
            for (int i = 1; i <= kGroupMoveElements; ++i) columns << QString::fromLatin1(kArrayFields[i - 1]);
            kept.rows = std::make_unique<jet::TableInserter>(xavora::g_dbDataSet, QStringLiteral("GroupMove"), columns,
                                                             jet::TableInserter::InCallersTransaction);
            kept.movesWritten = jet::Database::TableWriteCount();
            kept.inserted = 0;
        }
        // Nothing but this insert's own rows written since its last row: the
        // highest number is the last one it gave.
        const jet::Database::TableWriteCount now = db.TableWrites(QStringLiteral("GroupMove"));
        if (!(now.SameApartFromRows(kept.movesWritten) && now.rows == kept.movesWritten.rows + kept.inserted)) {
            kept.highestMove =
                static_cast<std::int32_t>(db.NextCounterValue(QStringLiteral("GroupMove"), QStringLiteral("GPMID")) - 1);
        }
        kept.movesWritten = now;
        kept.inserted = 0;
        jet::TableInserter& rows = *kept.rows;
        rows.Set(0, kept.highestMove + 1);
        for (int i = 1; i <= kGroupMoveElements; ++i) rows.Set(i, values[static_cast<std::size_t>(i)]);
        rows.Insert();
        ++kept.highestMove;
        kept.inserted = 1;
    } catch (...) {
        // The next row starts on a fresh insert and reads the number again.
        kept.rows.reset();
        throw;
    }
    return true;
}

bool AddMove(const vb::VariantArray& vntArray, jet::RecordsetPtr rs, bool blnRebuild, QString& strMessage,
             bool blnNewAnimal);

} // namespace

vb::Date OpenGroupStayDate()
{
    static const vb::Date open = vb::DateSerial(1961, 1, 1);
    return open;
}

vb::VariantArray NewGroupMoveArray(std::int32_t lngLSID, vb::Date dteDate, std::int32_t lngGroup,
                                   std::int32_t lngOperator, const QString& strDesc)
{
    return {vb::Variant(), lngLSID, dteDate, OpenGroupStayDate(), false, false, lngGroup, lngOperator, strDesc};
}

bool LoadGroupMove(std::int32_t lngGPMID, jet::RecordsetPtr& rs, vb::VariantArray& vntArray)
{
    rs = groupMovesDb().OpenRecordset(QStringLiteral("SELECT * FROM GroupMove WHERE GPMID = %1").arg(lngGPMID),
                            jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        vntArray = {vb::Variant(), 0, vb::Date(), vb::Date(), false, false, 0, 0, QString()};
        return false;
    }
    vntArray = {vb::Variant(),
                vb::NzLng((*rs)(QStringLiteral("GPMLSID"))),
                DateOrZero((*rs)(QStringLiteral("GPMDate"))),
                DateOrZero((*rs)(QStringLiteral("GPMLDate"))),
                vb::NzLng((*rs)(QStringLiteral("GPMPrimary"))) != 0,
                vb::NzLng((*rs)(QStringLiteral("GPMSysDel"))) != 0,
                vb::NzLng((*rs)(QStringLiteral("GPMGroup"))),
                vb::NzLng((*rs)(QStringLiteral("GPMOperator"))),
                vb::NzStr((*rs)(QStringLiteral("GPMDesc")))};
    return true;
}

jet::RecordsetPtr OpenGroupMovesRS(const QString& strLSIDList, vb::Date dteDate, std::int32_t lngExcludeGPMID)
{
    // The list goes into the statement: only numbers separated by commas.
    static const QRegularExpression list(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*)*$"));
    QString sql = QStringLiteral("SELECT * FROM GroupMove WHERE GPMDate <= %1").arg(DayNumber(dteDate));
    if (!strLSIDList.trimmed().isEmpty()) {
        if (!list.match(strLSIDList).hasMatch())
            vb::Raise(5, QStringLiteral("OpenGroupMovesRS"), QStringLiteral("Invalid animal list: ") + strLSIDList);
        sql += QStringLiteral(" AND GPMLSID IN (%1)").arg(strLSIDList);
    }
    if (lngExcludeGPMID > 0) sql += QStringLiteral(" AND GPMID <> %1").arg(lngExcludeGPMID);
    sql += QStringLiteral(" ORDER BY GPMLSID, GPMDate, GPMID");
    jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(sql, jet::dbOpenDynaset);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

void GetGroupAtDate(const jet::RecordsetPtr& rs, std::int32_t lngLSID, vb::Date dteDate, std::int32_t& lngGroup,
                    vb::Date& dteLeave, bool& blnDeleted, bool blnDeleteSameDate)
{
    lngGroup = 0;
    dteLeave = vb::Date();
    blnDeleted = false;
    if (!rs || (rs->EOF_() && rs->BOF_())) return;
    const auto animal = [&] { return vb::NzLng((*rs)(QStringLiteral("GPMLSID"))); };
    // Back to the row before the animal's block, then forward to its first row.
    if (rs->EOF_()) rs->MoveLast();
    while (!rs->BOF_() && animal() >= lngLSID) rs->MovePrevious();
    if (rs->BOF_()) rs->MoveFirst();
    while (!rs->EOF_() && animal() < lngLSID) rs->MoveNext();
    const double day = GroupMoveDayOf(dteDate);
    for (; !rs->EOF_() && animal() == lngLSID; rs->MoveNext()) {
        const double rowDay = GroupMoveDayOf(DateOrZero((*rs)(QStringLiteral("GPMDate"))));
        if (rowDay < day) {
            lngGroup = vb::NzLng((*rs)(QStringLiteral("GPMGroup")));
            dteLeave = DateOrZero((*rs)(QStringLiteral("GPMLDate")));
        } else if (rowDay == day && blnDeleteSameDate) {
            rs->Delete();
            blnDeleted = true;
        }
    }
}

bool MergeNextGroupMove(std::int32_t lngLSID, vb::Date dteDate, std::int32_t lngGroup, vb::Date dteLeave,
                        vb::Date& dteNewLeave)
{
    dteNewLeave = vb::Date();
    jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1 * FROM GroupMove WHERE GPMLSID = %1 AND GPMDate > %2 AND "
                       "(GPMSysDel = 0 OR GPMSysDel IS NULL) ORDER BY GPMDate, GPMID")
            .arg(lngLSID)
            .arg(DayNumber(dteDate)),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) return false;
    const bool primary = vb::NzLng((*rs)(QStringLiteral("GPMPrimary"))) != 0;
    const std::int32_t group = vb::NzLng((*rs)(QStringLiteral("GPMGroup")));
    const vb::Date start = DateOrZero((*rs)(QStringLiteral("GPMDate")));
    if (primary || group != lngGroup || GroupMoveDayOf(start) != GroupMoveDayOf(dteLeave) + 1) return false;
    dteNewLeave = DateOrZero((*rs)(QStringLiteral("GPMLDate")));
    const std::int32_t id = vb::NzLng((*rs)(QStringLiteral("GPMID")));
    rs->Close();
    DeleteGroupMove(id, false);
    return dteNewLeave.serial != 0;
}

bool AddGroupMove(const vb::VariantArray& vntArray, jet::RecordsetPtr rs, bool blnRebuild, QString& strMessage)
{
    return AddMove(vntArray, std::move(rs), blnRebuild, strMessage, false);
}

bool AddNewAnimalsGroupMove(const vb::VariantArray& vntArray, QString& strMessage)
{
    return AddMove(vntArray, nullptr, false, strMessage, true);
}

namespace {

bool AddMove(const vb::VariantArray& vntArray, jet::RecordsetPtr rs, bool blnRebuild, QString& strMessage,
             bool blnNewAnimal)
{
    strMessage.clear();
    const std::int32_t lsid = AnimalOf(vntArray);
    const vb::Date date = DateValueOf(At(vntArray, 2));
    const std::int32_t newGroup = vb::NzLng(At(vntArray, 6));
    // An animal with no group move at all (one just bought or born) is in no
    // group at the date and has no later stay to merge with: its moves are
    // not searched.
    const bool none = !rs && !(blnNewAnimal ? NewAnimalMayHaveGroupMoves(lsid) : HasGroupMoves(lsid));
    if (!rs && !none) rs = OpenGroupMovesRS(QString::number(lsid), date, 0);

    std::int32_t group = 0;
    vb::Date leave;
    bool deleted = false;
    if (!none) GetGroupAtDate(rs, lsid, date, group, leave, deleted, true);

    bool added = false;
    if (IsNewGroupStay(group, newGroup, leave, date, false)) {
        // The array as given, or a copy ending where the next stay merged
        // into it ends (elements past its end read as Empty either way).
        const vb::VariantArray* given = &vntArray;
        vb::VariantArray withMerged;
        vb::Date merged;
        if (!none && MergeNextGroupMove(lsid, date, newGroup, leave, merged)) {
            withMerged = vntArray;
            withMerged.resize(kGroupMoveElements + 1);
            withMerged[3] = merged;
            given = &withMerged;
        }
        const vb::VariantArray& row = *given;
        if (g_moveBatchDepth > 0) {
            KeptInserts& kept = Kept();
            if (!kept.rs) {
                kept.rs = OpenInsertRS();
                kept.positions = ArrayFieldPositions(kept.rs);
            }
            // Inside a transaction through the prepared insert where it can.
            if (groupMovesDb().TransactionLevel() == 0 || !InsertKept(kept, row)) {
                const jet::RecordsetPtr rsAdd = kept.rs;
                rsAdd->AddNew();
                try {
                    WriteArray(rsAdd, row, &kept.positions);
                    rsAdd->Update();
                } catch (...) {
                    // The kept recordset is not left half-way through a new row.
                    ForgetKeptInserts();
                    throw;
                }
            }
        } else {
            jet::RecordsetPtr rsAdd = OpenInsertRS();
            rsAdd->AddNew();
            WriteArray(rsAdd, row);
            rsAdd->Update();
            rsAdd->Close();
        }
        added = true;
    } else if (!deleted) {
        strMessage = QStringLiteral("Already In Group ")
                     + xavora::pf->GetSLGField(newGroup, QString(), QStringLiteral("SLGDesc"), true, true)
                     + QStringLiteral(" at this date - no record added.");
        return false;
    }
    if (blnRebuild) ToolKit::RebuildGroupMovesFromMovements(lsid);
    RecalcAnimalGroupFeeds(lsid);
    return added;
}

} // namespace

GroupMoveBatch::GroupMoveBatch()
{
    if (g_moveBatchDepth++ == 0) ForgetKeptInserts();
}

GroupMoveBatch::~GroupMoveBatch()
{
    if (--g_moveBatchDepth == 0) ForgetKeptInserts();
}

void AmendGroupMove(std::int32_t lngGPMID, const vb::VariantArray& vntArray, bool blnRebuild, bool blnSetAside)
{
    const std::int32_t lsid = AnimalOf(vntArray);
    const vb::Date date = DateValueOf(At(vntArray, 2));
    const std::int32_t newGroup = vb::NzLng(At(vntArray, 6));

    std::int32_t group = 0;
    vb::Date leave;
    bool deleted = false;
    {
        jet::RecordsetPtr rs = OpenGroupMovesRS(QString::number(lsid), date, lngGPMID);
        GetGroupAtDate(rs, lsid, date, group, leave, deleted, false);
        rs->Close();
    }

    if (vb::CBool(At(vntArray, 4).IsEmpty() ? vb::Variant(false) : At(vntArray, 4))
        || IsNewGroupStay(group, newGroup, leave, date, true)) {
        vb::VariantArray row = vntArray;
        row.resize(kGroupMoveElements + 1);
        vb::Date merged;
        if (MergeNextGroupMove(lsid, date, newGroup, DateOrZero(row[3]), merged)) row[3] = merged;
        jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(
            QStringLiteral("SELECT * FROM GroupMove WHERE GPMID = %1").arg(lngGPMID), jet::dbOpenDynaset);
        if (!rs->EOF_()) {
            rs->Edit();
            WriteArray(rs, row);
            rs->Update();
        }
        rs->Close();
    } else {
        // The amended move would only continue the stay in force.
        DeleteGroupMove(lngGPMID, false);
    }

    // Other moves of the animal on the same date.
    jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(
        QStringLiteral("SELECT * FROM GroupMove WHERE GPMLSID = %1 AND GPMDate = %2 AND GPMID <> %3 ORDER BY GPMID")
            .arg(lsid)
            .arg(ulvshared::SqlDate(date))
            .arg(lngGPMID),
        jet::dbOpenDynaset);
    if (blnSetAside) {
        vb::Variant lastSetAside;
        for (; !rs->EOF_(); rs->MoveNext()) {
            if (vb::NzLng((*rs)(QStringLiteral("GPMSysDel"))) != 0) {
                lastSetAside = rs->Bookmark();
            } else {
                rs->Edit();
                rs->Fields(QStringLiteral("GPMSysDel")).SetValue(-1);
                rs->Update();
            }
        }
        if (!lastSetAside.IsEmpty()) {
            rs->SetBookmark(lastSetAside);
            rs->Delete();
        }
    } else if (!rs->EOF_()) {
        rs->Delete();
    }
    rs->Close();

    if (blnRebuild) ToolKit::RebuildGroupMovesFromMovements(lsid);
    RecalcAnimalGroupFeeds(lsid);
}

void DeleteGroupMove(std::int32_t lngGPMID, bool blnRebuild)
{
    jet::RecordsetPtr rs = groupMovesDb().OpenRecordset(QStringLiteral("SELECT * FROM GroupMove WHERE GPMID = %1").arg(lngGPMID),
                                              jet::dbOpenDynaset);
    if (rs->EOF_()) return;
    const std::int32_t lsid = vb::NzLng((*rs)(QStringLiteral("GPMLSID")));
    rs->Delete();
    rs->Close();
    if (blnRebuild) ToolKit::RebuildGroupMovesFromMovements(lsid);
    RecalcAnimalGroupFeeds(lsid);
}

} // namespace Temp_Shared_Stuff
