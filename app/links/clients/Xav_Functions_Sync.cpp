// Which of the installation's data sets are not yet on the server named by
// [onfarm] "Server Location", and their synchronisation with the server's
// copies: matched by the identity the files carry.
#include "app/backup/BackupPMain.h"
#include "app/backup/Xav_Functions.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/links/clients/Xav_Functions.h"

#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/TableUpdater.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace Xav_Functions {

namespace {

QString syncFirstValue(const vb::DictionaryPtr& d, const QString& key)
{
    if (!d || !d->Exists(vb::Variant(key))) return {};
    const vb::Variant v = d->Item(vb::Variant(key));
    if (!v.IsArray() || v.ArrayRef().size() < 2) return {};
    return v.ArrayRef()[1].ToString();
}

// The identities of a [Security] section, by data-set name in capitals.
QHash<QString, QString> syncIdentities(const vb::DictionaryPtr& security)
{
    QHash<QString, QString> ids;
    if (!security) return ids;
    for (const vb::Variant& key : security->Keys()) {
        const vb::Variant item = security->Item(key);
        if (!item.IsArray() || static_cast<int>(item.ArrayRef().size()) <= FDS_UID) continue;
        QString name = key.ToString().trimmed();
        if (name.endsWith(QStringLiteral(".VDF"), Qt::CaseInsensitive)) name.chop(4);
        ids.insert(name.toUpper(), item.ArrayRef()[FDS_UID].ToString().trimmed().toUpper());
    }
    return ids;
}

// The identity a data-set file carries (Control's CFXavUID), in capitals;
// empty when it has none or the file cannot be read.  Two copies are the
// same data set only by what their files carry: a data-set list's
// [Security] section says what a list holds, never what a file is.
QString syncIdentityOfFile(const QString& strFile)
{
    QString id;
    const QString file = os::resolveCase(strFile);
    if (os::fileExists(file)) GetRegisteredDatasetFile(file, &id);
    return id.trimmed().toUpper();
}

// The data sets of a server folder by the identity their files carry (the
// first by name for an identity two carry); files without one are left out.
std::map<QString, QString> syncServerIdentities(const QString& strServerFolder)
{
    std::map<QString, QString> names;
    const QStringList files = QDir(os::nativePath(strServerFolder))
                                  .entryList(QStringList{QStringLiteral("*.VDF")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString id = syncIdentityOfFile(os::joinPath(strServerFolder, file));
        if (!id.isEmpty() && !names.count(id)) names.emplace(id, file.left(file.size() - 4));
    }
    return names;
}

// The identity a data-set file carries (Control's CFXavUID), in capitals;
// empty when it has none.
QString syncFileIdentity(jet::Database& db)
{
    if (!db.TableExists(QStringLiteral("Control")) || !db.FieldExists(QStringLiteral("Control"), QStringLiteral("CFXavUID")))
        return {};
    const jet::ResultSet rs = db.Query(QStringLiteral("SELECT CFXavUID FROM Control"));
    return rs.rows.empty() ? QString() : vb::NzStr(rs.rows[0][0]).trimmed().toUpper();
}

bool syncHasVetTables(jet::Database& db)
{
    return db.TableExists(QStringLiteral("XavNotes")) && db.TableExists(QStringLiteral("XavInfDiseases")) &&
           db.TableExists(QStringLiteral("XavSchedule"));
}

// A whole number from least to most, as the runs write them (a Null, a
// text, a fraction or a number out of range is none).
bool syncWholeIn(const vb::Variant& v, double least, double most)
{
    const auto& st = v.storage();
    double n = 0;
    if (std::holds_alternative<std::uint8_t>(st) || std::holds_alternative<std::int16_t>(st) ||
        std::holds_alternative<std::int32_t>(st))
        n = v.ToDouble();
    else if (std::holds_alternative<double>(st) || std::holds_alternative<float>(st))
        n = v.ToDouble();
    else
        return false;
    return n == std::floor(n) && n >= least && n <= most;
}

// The highest number a note or diary entry holds in the server copy and its
// log, on the way in and on the way out alike: far beyond what a copy's
// counter reaches (a note a minute for nineteen hundred years), so that a
// higher one is a row no note writer gave.  A copy's own new rows numbered
// beyond it (its counter going on from a row at the limit) travel under a
// number free below it (syncPlanTable), so that no run carries a number
// the next run refuses.
constexpr long kSyncLastRowNumber = 1000000000;

// The highest run number a log holds: far beyond what runs reach (a run a
// minute for nineteen hundred years), so that a higher one is a log no run
// wrote, and a log that gets there still leaves room for the next run.
constexpr long kSyncLastRunNumber = 1000000000;

// A server copy holding what no run or note writer writes is refused as it
// comes, neither copy changed.
[[noreturn]] void syncRefuse(const QString& what)
{
    vb::Raise(5, QStringLiteral("Xav_Functions.VetSynchronise"),
              QStringLiteral("The server's copy holds a synchronisation log that cannot be (") + what + QLatin1Char(')'));
}

// A table whose rows carry a synchronisation status: the vet notes and the
// user's own diary entries.
struct SyncTableLayout {
    const char* table;
    const char* id;
    const char* status;
    const char* amended;        // when a row was last saved; nullptr: none kept
    const char* systemFlag;     // rows with this True are the copy's own; nullptr: none
    std::vector<const char*> fields;   // the rest that travels
};

const SyncTableLayout& syncNotesTable()
{
    static const SyncTableLayout syncTable{"XavNotes", "XavNID", "XavNSStatus", "XavNAmendDate", nullptr,
                                    {"XavNOrigDate", "XavNAmendDate", "XavNReport", "XavNName", "XavNPosition",
                                     "XavNText", "XavNAddInfo1"}};
    return syncTable;
}

// The system entries of the diary are written afresh by each copy's
// reminder update: only the user's own entries travel.
const SyncTableLayout& syncDiaryTable()
{
    static const SyncTableLayout syncTable{"XavSchedule", "SchID", "SchSStatus", nullptr, "SchSys",
                                    {"SchDate", "SchGroup", "SchDesc", "SchDone", "SchSys", "SchSysType", "SchAddInfo"}};
    return syncTable;
}

// One row of a copy, as read before either copy is written.
struct SyncRow {
    long id = 0;
    int status = 0;
    double amended = 0;
    bool system = false;
    std::vector<vb::Variant> values;   // by the table layout's fields
    // What no note writer and no run writes, when the row holds it: a number
    // below 1 (or none), a status other than 0 to 3.
    QString impossible;
};

std::map<long, SyncRow> syncReadRows(jet::Database& db, const SyncTableLayout& syncTable)
{
    std::map<long, SyncRow> rows;
    if (!db.TableExists(QString::fromLatin1(syncTable.table))) return rows;
    QStringList columns{QString::fromLatin1(syncTable.id), QString::fromLatin1(syncTable.status)};
    for (const char* f : syncTable.fields) columns << QString::fromLatin1(f);
    // The number and the status also as the file holds them (a field gives
    // a fraction rounded to its whole numbers: 1.5 would be read as 2).
    const QString held = QStringLiteral(", %1 * 1, %2 * 1").arg(QString::fromLatin1(syncTable.id), QString::fromLatin1(syncTable.status));
    const jet::ResultSet rs = db.Query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + held +
                                       QStringLiteral(" FROM ") + QString::fromLatin1(syncTable.table));
    const int amendedAt = syncTable.amended ? static_cast<int>(columns.indexOf(QString::fromLatin1(syncTable.amended))) : -1;
    const int systemAt = syncTable.systemFlag ? static_cast<int>(columns.indexOf(QString::fromLatin1(syncTable.systemFlag))) : -1;
    for (const auto& row : rs.rows) {
        SyncRow r;
        r.id = row[0].ToLong();
        r.status = row[1].IsNull() ? 0 : row[1].ToLong();
        if (amendedAt >= 0 && !row[amendedAt].IsNull()) r.amended = row[amendedAt].ToDouble();
        if (systemAt >= 0 && !row[systemAt].IsNull()) r.system = row[systemAt].ToBool();
        r.values.assign(row.begin() + 2, row.end() - 2);
        const QString table = QString::fromLatin1(syncTable.table);
        const vb::Variant& number = row[row.size() - 2];
        const vb::Variant& status = row[row.size() - 1];
        if (!syncWholeIn(number, 1, kSyncLastRowNumber))
            r.impossible = QStringLiteral("a row of ") + table + QStringLiteral(" numbered ") + vb::NzStr(number);
        else if (!status.IsNull() && !syncWholeIn(status, 0, 3))
            r.impossible = QStringLiteral("a row of ") + table + QStringLiteral(" of status ") + vb::NzStr(status);
        rows.emplace(r.id, std::move(r));
    }
    return rows;
}

// One disease row of a copy.
struct SyncDisease {
    QString code, desc, process, status;
    double lastVax = 0, nextVax = 0;
    int sortOrder = 0, syncStatus = 0;
};

std::map<QString, SyncDisease> syncReadDiseases(jet::Database& db)
{
    std::map<QString, SyncDisease> rows;
    if (!db.TableExists(QStringLiteral("XavInfDiseases"))) return rows;
    const jet::ResultSet rs = db.Query(QStringLiteral(
        "SELECT XavInfCode, XavInfDesc, XavInfProcess, XavInfStatus, XavInfLastVax, XavInfNextVax, XavInfSortOrder, "
        "XavInfSStatus FROM XavInfDiseases"));
    for (const auto& row : rs.rows) {
        SyncDisease d;
        d.code = vb::NzStr(row[0]);
        d.desc = vb::NzStr(row[1]);
        d.process = vb::NzStr(row[2]);
        d.status = vb::NzStr(row[3]);
        d.lastVax = row[4].IsNull() ? 0 : row[4].ToDouble();
        d.nextVax = row[5].IsNull() ? 0 : row[5].ToDouble();
        d.sortOrder = row[6].IsNull() ? 0 : row[6].ToLong();
        d.syncStatus = row[7].IsNull() ? 0 : row[7].ToLong();
        rows.emplace(d.code.toUpper(), std::move(d));
    }
    return rows;
}

// What a disease row's block saves (herd status and the two dates), as a
// number kept in the local copy's mark.
long syncDiseaseHeld(const SyncDisease& d)
{
    const QByteArray text = (d.status + QLatin1Char('|') + QString::number(d.lastVax, 'g', 17) +
                             QLatin1Char('|') + QString::number(d.nextVax, 'g', 17))
                                .toUtf8();
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<long>(h & 0x7fffffffu);
}

// The changes one copy of a table receives from the other.
struct SyncWrites {
    std::vector<std::pair<long, long>> renumber;   // its own new rows taking a number free in both
    std::vector<SyncRow> inserts;                  // rows it lacks (their number set)
    std::vector<SyncRow> updates;                  // rows written over the row of their number
    std::vector<long> deletes;                     // rows deleted in either copy
};

// What each copy of a table receives, worked out from both copies as read.
struct SyncPlan {
    SyncWrites toServer, toLocal;
    long deleted = 0;
    // For the local copy's mark: its rows carried to the server (their
    // number in both, the status they had) and the server's new rows it
    // received (its number, the server's number).
    std::vector<std::pair<long, int>> sent;
    std::vector<std::pair<long, long>> received;
    // For the server copy's log: the numbers of the rows this run leaves
    // there as changed and as deleted.
    std::vector<long> logLive, logGone;
};

// retired: the numbers of rows deleted in the server copy, which no new row
// takes again.
SyncPlan syncPlanTable(const std::map<long, SyncRow>& L, const std::map<long, SyncRow>& S, const std::set<long>& retired)
{
    SyncPlan plan;
    // New rows keep their number when the other copy does not use it, else
    // take the next number free in both copies (the copy they came from
    // takes it too, so that the copies keep one numbering).  When both
    // copies made a new row of one number the local copy's keeps it and
    // the server's moves on.  A local row numbered beyond the last number a
    // run carries moves on too; the next number free is the one past the
    // highest while that is within the limit, else the lowest free in both
    // copies (and not retired).
    long next = 1;
    if (!L.empty()) next = std::max(next, L.rbegin()->first + 1);
    if (!S.empty()) next = std::max(next, S.rbegin()->first + 1);
    if (!retired.empty()) next = std::max(next, *retired.rbegin() + 1);
    std::set<long> used(retired);
    for (const auto& [id, r] : L) used.insert(id);
    for (const auto& [id, r] : S) used.insert(id);
    long lowest = 1;
    auto nextFree = [&] {
        long to = lowest;
        if (next <= kSyncLastRowNumber) {
            to = next++;
        } else {
            while (used.count(to)) ++to;
            lowest = to + 1;
        }
        used.insert(to);
        return to;
    };
    auto isNew = [](const SyncRow& r) { return r.status == 2 && !r.system; };
    std::map<long, long> newL, newS;   // own number -> number in both copies
    QSet<long> takenInS;
    for (const auto& [id, r] : S)
        if (!isNew(r)) takenInS.insert(id);
    for (long id : retired) takenInS.insert(id);
    for (const auto& [id, r] : L) {
        if (!isNew(r)) continue;
        const long to = takenInS.contains(id) || id > kSyncLastRowNumber ? nextFree() : id;
        newL[id] = to;
        takenInS.insert(to);
    }
    QSet<long> takenInL;
    for (const auto& [id, r] : L) takenInL.insert(id);
    for (long id : retired) takenInL.insert(id);
    for (const auto& [id, to] : newL) takenInL.insert(to);
    for (const auto& [id, r] : S) {
        if (!isNew(r)) continue;
        const long to = takenInL.contains(id) ? nextFree() : id;
        newS[id] = to;
        takenInL.insert(to);
    }
    for (const auto& [from, to] : newL) {
        SyncRow r = L.at(from);
        r.id = to;
        plan.toServer.inserts.push_back(r);
        if (to != from) plan.toLocal.renumber.emplace_back(from, to);
    }
    for (const auto& [from, to] : newS) {
        SyncRow r = S.at(from);
        r.id = to;
        plan.toLocal.inserts.push_back(r);
        if (to != from) plan.toServer.renumber.emplace_back(from, to);
        plan.received.emplace_back(to, from);
    }
    for (const auto& [id, r] : L) {
        if (r.system || r.status == 0) continue;
        auto moved = newL.find(id);
        plan.sent.emplace_back(moved == newL.end() ? id : moved->second, r.status);
    }
    // The other copy's status of the row of that number (-1: it has none
    // that is the same row; a system row is never the same row).
    auto statusIn = [](const std::map<long, SyncRow>& copy, const std::map<long, long>& renumbered, long id) {
        auto it = copy.find(id);
        if (it == copy.end() || renumbered.count(id) || it->second.system) return -1;
        return it->second.status;
    };
    QSet<long> deleted;
    auto changed = [&](const std::map<long, SyncRow>& from, const std::map<long, SyncRow>& other,
                       const std::map<long, long>& otherNew, SyncWrites& into, bool fromServer) {
        for (const auto& [id, r] : from) {
            if (r.system) continue;
            if (r.status == 3) {
                deleted.insert(id);
                continue;
            }
            const int there = statusIn(other, otherNew, id);
            // The other copy lacks the row, and its number is free there once
            // the other's own new row of that number has moved on.
            const bool lacking = !other.count(id) || otherNew.count(id);
            // The server's copy is where the computers meet: a row it holds
            // that this copy has never had (another computer's, brought by
            // its synchronisation) comes across too.
            if (r.status == 0 && fromServer && lacking) {
                into.inserts.push_back(r);
                continue;
            }
            if (r.status != 1) continue;
            if (there == 3) continue;   // deleted there: it goes from both
            if (there == -1) {
                if (lacking) into.inserts.push_back(r);
                continue;
            }
            // Changed in both: the later saving stands; at one saving time,
            // or without saving times, the local copy's.
            if (there == 1 && (fromServer ? other.at(id).amended >= r.amended : other.at(id).amended > r.amended)) continue;
            into.updates.push_back(r);
        }
    };
    changed(L, S, newS, plan.toServer, false);
    changed(S, L, newL, plan.toLocal, true);
    for (long id : deleted) {
        plan.toServer.deletes.push_back(id);
        plan.toLocal.deletes.push_back(id);
    }
    plan.deleted = static_cast<long>(deleted.size());
    return plan;
}

// A value read from a copy as a literal of the engine's dialect.
QString syncLiteral(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return QStringLiteral("Null");
    if (v.IsString()) return ulvshared::SqlQuote(v.StringRef());
    if (v.IsDateType()) return ulvshared::SqlDateTime(std::get<vb::Date>(v.storage()));
    if (std::holds_alternative<bool>(v.storage())) return v.ToBool() ? QStringLiteral("True") : QStringLiteral("False");
    return QString::number(v.ToDouble(), 'g', 17);
}

void syncApplyTable(jet::Database& db, const SyncTableLayout& syncTable, const SyncWrites& w)
{
    const QString table = QString::fromLatin1(syncTable.table);
    const QString id = QString::fromLatin1(syncTable.id);
    const QString status = QString::fromLatin1(syncTable.status);
    // The number is a counter, which keeps the number it gave: the row is
    // written again under its new number and the one of the old number goes.
    if (!w.renumber.empty()) {
        QStringList others;
        for (const auto& [field, ordinal] : db.FieldsOf(table))
            if (field.name.compare(id, Qt::CaseInsensitive) != 0) others << QLatin1Char('[') + field.name + QLatin1Char(']');
        const QString kept = others.join(QStringLiteral(", "));
        for (const auto& [from, to] : w.renumber) {
            db.Execute(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %1 WHERE %2 = %5")
                           .arg(table, id, kept, QString::number(to), QString::number(from)),
                       jet::dbFailOnError);
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, id).arg(from), jet::dbFailOnError);
        }
    }
    for (long gone : w.deletes)
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, id).arg(gone), jet::dbFailOnError);
    QStringList columns{id, status};
    for (const char* f : syncTable.fields) columns << QString::fromLatin1(f);
    // An amendment: the row's number and status stay, the rest is the other
    // copy's, its values written as they are (a text whole, whatever
    // characters it holds).
    if (!w.updates.empty()) {
        jet::TableUpdater upd(db.shared_from_this(), table, id);
        std::vector<int> at;
        for (const char* f : syncTable.fields) at.push_back(upd.ColumnIndex(QString::fromLatin1(f)));
        for (const SyncRow& r : w.updates) {
            for (std::size_t i = 0; i < at.size(); ++i) upd.Set(at[i], r.values[i]);
            upd.Update(vb::Variant(static_cast<std::int32_t>(r.id)));
        }
    }
    if (!w.inserts.empty()) {
        jet::TableInserter ins(db.shared_from_this(), table, columns);
        for (const SyncRow& r : w.inserts) {
            ins.Set(0, vb::Variant(static_cast<std::int32_t>(r.id)));
            ins.Set(1, vb::Variant(static_cast<std::int16_t>(0)));
            for (std::size_t i = 0; i < r.values.size(); ++i) ins.Set(static_cast<int>(i + 2), r.values[i]);
            ins.Insert();
        }
        ins.Commit();
    }
    // Every row of the copy written is now as the other copy has it.
    db.Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 <> 0").arg(table, status), jet::dbFailOnError);
}

// Each disease row into the copy: over the row of its code (codes compared
// in capitals, as the copies match them) or as a new row.  Its values are
// written as they are (a text whole, whatever characters it holds).
void syncApplyDiseases(jet::Database& db, const std::vector<SyncDisease>& rows)
{
    if (rows.empty()) return;
    std::map<QString, QString> held;   // code in capitals -> the code as this copy writes it
    for (const auto& row : db.Query(QStringLiteral("SELECT XavInfCode FROM XavInfDiseases")).rows)
        held.emplace(vb::NzStr(row[0]).toUpper(), vb::NzStr(row[0]));
    const QStringList columns{QStringLiteral("XavInfCode"),    QStringLiteral("XavInfDesc"),
                              QStringLiteral("XavInfProcess"), QStringLiteral("XavInfStatus"),
                              QStringLiteral("XavInfLastVax"), QStringLiteral("XavInfNextVax"),
                              QStringLiteral("XavInfSortOrder"), QStringLiteral("XavInfSStatus")};
    const auto valuesOf = [](const SyncDisease& d) {
        return std::vector<vb::Variant>{vb::Variant(d.code),
                                        vb::Variant(d.desc),
                                        vb::Variant(d.process),
                                        vb::Variant(d.status),
                                        vb::Variant(vb::Date(d.lastVax)),
                                        vb::Variant(vb::Date(d.nextVax)),
                                        vb::Variant(static_cast<std::int16_t>(d.sortOrder)),
                                        vb::Variant(static_cast<std::int16_t>(d.syncStatus))};
    };
    std::vector<const SyncDisease*> added;
    {
        jet::TableUpdater upd(db.shared_from_this(), QStringLiteral("XavInfDiseases"), QStringLiteral("XavInfCode"));
        std::vector<int> at;
        for (const QString& c : columns) at.push_back(upd.ColumnIndex(c));
        for (const SyncDisease& d : rows) {
            const auto it = held.find(d.code.toUpper());
            if (it == held.end()) {
                added.push_back(&d);
                continue;
            }
            const std::vector<vb::Variant> values = valuesOf(d);
            for (std::size_t i = 1; i < values.size(); ++i) upd.Set(at[i], values[i]);
            upd.Update(vb::Variant(it->second));
        }
    }
    if (added.empty()) return;
    jet::TableInserter ins(db.shared_from_this(), QStringLiteral("XavInfDiseases"), columns);
    for (const SyncDisease* d : added) {
        const std::vector<vb::Variant> values = valuesOf(*d);
        for (std::size_t i = 0; i < values.size(); ++i) ins.Set(static_cast<int>(i), values[i]);
        ins.Insert();
    }
    ins.Commit();
}

// The mark of a synchronisation, written in the local copy's transaction:
// the local copy's own identity (kept from its first synchronisation), the
// run's token, and by table the rows it carried each way.  The server
// copy holds the token of every run begun and not yet committed there
// (XavSyncRuns), written before the run's writes.  A local copy whose
// mark's token the server still holds was committed while the server's
// copy was not: the next run first takes up what that run carried (the rows
// it received as the server copy keeps them, XavSyncRunRows below).  The
// head also holds how far the local copy has taken the server copy's log
// (seen) and how far it had before the run (before): a run the server
// missed is taken up from before, since its own changes never went there.
struct SyncMark {
    QString copy, token;
    QString log;   // the identity of the server copy's log that seen and before count in
    long seen = 0, before = 0;
    std::map<QString, std::map<long, int>> sent;        // table -> local number -> status it had
    std::map<QString, std::map<long, long>> received;   // table -> local number -> server number
    // Disease rows, whose status stays after a run: by code in capitals,
    // what the local copy's row held after the run, and the codes the run
    // carried to the server copy.
    std::map<QString, long> diseases;
    std::set<QString> diseasesSent;
};

const QString& syncMarkTable()
{
    static const QString name = QStringLiteral("XavSyncMark");
    return name;
}

const QString& syncRunsTable()
{
    static const QString name = QStringLiteral("XavSyncRuns");
    return name;
}

const QString& syncLogTable()
{
    static const QString name = QStringLiteral("XavSyncLog");
    return name;
}

SyncMark syncReadMark(jet::Database& db)
{
    SyncMark mark;
    if (!db.TableExists(syncMarkTable())) return mark;
    const jet::ResultSet rs = db.Query(QStringLiteral("SELECT SMCopy, SMToken, SMTable, SMKind, SMID, SMOther, SMStatus FROM ") +
                                       syncMarkTable());
    int heads = 0;
    for (const auto& row : rs.rows) {
        const QString kind = vb::NzStr(row[3]);
        if (kind == QLatin1String("H")) {
            ++heads;
            mark.copy = vb::NzStr(row[0]).trimmed();
            mark.token = vb::NzStr(row[1]).trimmed();
            mark.seen = row[4].IsNull() ? 0 : row[4].ToLong();
            mark.before = row[5].IsNull() ? 0 : row[5].ToLong();
            continue;
        }
        const QString table = vb::NzStr(row[2]);
        const long id = row[4].IsNull() ? 0 : row[4].ToLong();
        if (kind == QLatin1String("S")) mark.sent[table][id] = row[6].IsNull() ? 0 : static_cast<int>(row[6].ToLong());
        if (kind == QLatin1String("R")) mark.received[table][id] = row[5].IsNull() ? 0 : row[5].ToLong();
        if (kind == QLatin1String("L")) mark.log = vb::NzStr(row[0]).trimmed();
        if (kind == QLatin1String("D")) {
            const QString code = vb::NzStr(row[0]).trimmed().toUpper();
            mark.diseases[code] = id;
            if (!row[6].IsNull() && row[6].ToLong() != 0) mark.diseasesSent.insert(code);
        }
    }
    // A mark without one head says nothing.
    if (heads != 1 || mark.copy.isEmpty() || mark.token.isEmpty()) return {};
    return mark;
}

void syncWriteMark(jet::Database& db, const SyncMark& mark)
{
    if (!db.TableExists(syncMarkTable()))
        db.Execute(QStringLiteral("CREATE TABLE ") + syncMarkTable() +
                       QStringLiteral(" (SMCopy TEXT(38), SMToken TEXT(38), SMTable TEXT(20), SMKind TEXT(1), "
                                      "SMID LONG, SMOther LONG, SMStatus INTEGER)"),
                   jet::dbFailOnError);
    db.Execute(QStringLiteral("DELETE FROM ") + syncMarkTable(), jet::dbFailOnError);
    jet::TableInserter ins(db.shared_from_this(), syncMarkTable(),
                           {QStringLiteral("SMCopy"), QStringLiteral("SMToken"), QStringLiteral("SMTable"),
                            QStringLiteral("SMKind"), QStringLiteral("SMID"), QStringLiteral("SMOther"),
                            QStringLiteral("SMStatus")});
    auto row = [&ins](const QString& table, const char* kind, long id, long other, int status) {
        ins.Set(2, vb::Variant(table));
        ins.Set(3, vb::Variant(QString::fromLatin1(kind)));
        ins.Set(4, vb::Variant(static_cast<std::int32_t>(id)));
        ins.Set(5, vb::Variant(static_cast<std::int32_t>(other)));
        ins.Set(6, vb::Variant(static_cast<std::int16_t>(status)));
        ins.Insert();
    };
    ins.Set(0, vb::Variant(mark.copy));
    ins.Set(1, vb::Variant(mark.token));
    row(QString(), "H", mark.seen, mark.before, 0);
    for (const auto& [table, rows] : mark.sent)
        for (const auto& [id, status] : rows) {
            ins.SetNull(0);
            ins.SetNull(1);
            row(table, "S", id, 0, status);
        }
    for (const auto& [table, rows] : mark.received)
        for (const auto& [id, other] : rows) {
            ins.SetNull(0);
            ins.SetNull(1);
            row(table, "R", id, other, 0);
        }
    if (!mark.log.isEmpty()) {
        ins.Set(0, vb::Variant(mark.log));
        ins.SetNull(1);
        row(QString(), "L", 0, 0, 0);
    }
    for (const auto& [code, held] : mark.diseases) {
        ins.Set(0, vb::Variant(code));
        ins.SetNull(1);
        row(QStringLiteral("XavInfDiseases"), "D", held, 0, mark.diseasesSent.count(code) ? 1 : 0);
    }
    ins.Commit();
}

// Beside each run begun, the server copy holds the rows that run's local
// copy receives: the row's number in the server copy and in the local copy.
// Every run keeps the server's numbers of the other copies' runs current as
// it renumbers rows there, so that the rows a stopped run received are found
// whatever ran in between.
const QString& syncRunRowsTable()
{
    static const QString name = QStringLiteral("XavSyncRunRows");
    return name;
}

struct SyncRunRow {
    QString copy, token, table;
    long server = 0, local = 0;
};

void syncEnsureRunsTable(jet::Database& db)
{
    if (!db.TableExists(syncRunsTable()))
        db.Execute(QStringLiteral("CREATE TABLE ") + syncRunsTable() + QStringLiteral(" (SRCopy TEXT(38), SRToken TEXT(38))"),
                   jet::dbFailOnError);
    if (!db.TableExists(syncRunRowsTable()))
        db.Execute(QStringLiteral("CREATE TABLE ") + syncRunRowsTable() +
                       QStringLiteral(" (SRCopy TEXT(38), SRToken TEXT(38), SRTable TEXT(20), SRServer LONG, SRLocal LONG)"),
                   jet::dbFailOnError);
    if (!db.TableExists(syncLogTable()))
        db.Execute(QStringLiteral("CREATE TABLE ") + syncLogTable() +
                       QStringLiteral(" (SLTable TEXT(20), SLID LONG, SLCode TEXT(5), SLSeq LONG, SLGone INTEGER, SLLog TEXT(38))"),
                   jet::dbFailOnError);
    // The log's own identity, so that a mark counted in another log (of
    // another server folder's copy) is not taken for one of this.
    const jet::ResultSet rs =
        db.Query(QStringLiteral("SELECT COUNT(*) FROM ") + syncLogTable() + QStringLiteral(" WHERE SLTable = '#'"));
    if (rs.rows.empty() || rs.rows[0][0].ToLong() == 0)
        db.Execute(QStringLiteral("INSERT INTO ") + syncLogTable() + QStringLiteral(" (SLTable, SLSeq, SLLog) VALUES ('#', 0, ") +
                       ulvshared::SqlQuote(QUuid::createUuid().toString().toUpper()) + QLatin1Char(')'),
                   jet::dbFailOnError);
}

std::vector<SyncRunRow> syncReadRunRows(jet::Database& server)
{
    std::vector<SyncRunRow> rows;
    if (!server.TableExists(syncRunRowsTable())) return rows;
    const jet::ResultSet rs =
        server.Query(QStringLiteral("SELECT SRCopy, SRToken, SRTable, SRServer, SRLocal FROM ") + syncRunRowsTable());
    for (const auto& row : rs.rows) {
        SyncRunRow r;
        r.copy = vb::NzStr(row[0]).trimmed();
        r.token = vb::NzStr(row[1]).trimmed();
        r.table = vb::NzStr(row[2]);
        r.server = row[3].IsNull() ? 0 : row[3].ToLong();
        r.local = row[4].IsNull() ? 0 : row[4].ToLong();
        rows.push_back(std::move(r));
    }
    return rows;
}

// The server copy's log of what the runs carried there, so that every
// computer's next run takes what the others changed since its own last run:
// one row for each row of a table that a run changed or deleted in the
// server copy (SLGone), with the run's number (SLSeq, one more than the
// highest before it).  A deleted row's number stays in the log and is not
// taken by a new row again.
struct SyncLogEntry {
    long seq = 0;
    bool gone = false;
};

struct SyncLog {
    QString identity;                                        // empty: no log yet
    long last = 0;                                           // the highest run number
    std::map<QString, std::map<long, SyncLogEntry>> rows;    // table -> number -> last change
    std::map<QString, SyncLogEntry> diseases;                // disease code in capitals -> last change
};

SyncLog syncReadLog(jet::Database& server)
{
    SyncLog log;
    if (!server.TableExists(syncLogTable())) return log;
    const jet::ResultSet rs =
        server.Query(QStringLiteral("SELECT SLTable, SLID, SLCode, SLSeq, SLGone, SLLog FROM ") + syncLogTable());
    for (const auto& row : rs.rows) {
        if (vb::NzStr(row[0]) == QLatin1String("#")) {
            log.identity = vb::NzStr(row[5]).trimmed();
            continue;
        }
        SyncLogEntry e;
        e.seq = row[3].IsNull() ? 0 : row[3].ToLong();
        e.gone = !row[4].IsNull() && row[4].ToLong() != 0;
        log.last = std::max(log.last, e.seq);
        const QString table = vb::NzStr(row[0]);
        SyncLogEntry& kept = table == QLatin1String("XavInfDiseases")
                                 ? log.diseases[vb::NzStr(row[2]).trimmed().toUpper()]
                                 : log.rows[table][row[1].IsNull() ? 0 : row[1].ToLong()];
        if (e.seq >= kept.seq) kept = e;
    }
    return log;
}

long syncLogLast(jet::Database& server)
{
    if (!server.TableExists(syncLogTable())) return 0;
    const jet::ResultSet rs = server.Query(QStringLiteral("SELECT MAX(SLSeq) FROM ") + syncLogTable());
    return rs.rows.empty() || rs.rows[0][0].IsNull() ? 0 : rs.rows[0][0].ToLong();
}

QString syncLogIdentity(jet::Database& server)
{
    const jet::ResultSet rs =
        server.Query(QStringLiteral("SELECT SLLog FROM ") + syncLogTable() + QStringLiteral(" WHERE SLTable = '#'"));
    return rs.rows.empty() ? QString() : vb::NzStr(rs.rows[0][0]).trimmed();
}

// The rows of one table this run changed (live) and deleted (gone) in the
// server copy, logged under run number seq.
void syncWriteLog(jet::Database& server, const QString& table, const std::vector<long>& live, const std::vector<long>& gone,
                  long seq)
{
    if (live.empty() && gone.empty()) return;
    std::vector<long> all(live);
    all.insert(all.end(), gone.begin(), gone.end());
    for (std::size_t at = 0; at < all.size(); at += 200) {
        QStringList ids;
        for (std::size_t i = at; i < std::min(all.size(), at + 200); ++i) ids << QString::number(all[i]);
        server.Execute(QStringLiteral("DELETE FROM ") + syncLogTable() + QStringLiteral(" WHERE SLTable = ") +
                           ulvshared::SqlQuote(table) + QStringLiteral(" AND SLID IN (") + ids.join(QLatin1Char(',')) +
                           QLatin1Char(')'),
                       jet::dbFailOnError);
    }
    jet::TableInserter ins(server.shared_from_this(), syncLogTable(),
                           {QStringLiteral("SLTable"), QStringLiteral("SLID"), QStringLiteral("SLSeq"), QStringLiteral("SLGone")});
    auto add = [&](long id, bool isGone) {
        ins.Set(0, vb::Variant(table));
        ins.Set(1, vb::Variant(static_cast<std::int32_t>(id)));
        ins.Set(2, vb::Variant(static_cast<std::int32_t>(seq)));
        ins.Set(3, vb::Variant(static_cast<std::int16_t>(isGone ? 1 : 0)));
        ins.Insert();
    };
    for (long id : live) add(id, false);
    for (long id : gone) add(id, true);
    ins.Commit();
}

// The disease rows (their codes) this run wrote into the server copy or
// found changed there and not yet logged, logged under run number seq.
void syncWriteDiseaseLog(jet::Database& server, const std::set<QString>& codes, long seq)
{
    if (codes.empty()) return;
    for (const QString& code : codes)
        server.Execute(QStringLiteral("DELETE FROM ") + syncLogTable() +
                           QStringLiteral(" WHERE SLTable = 'XavInfDiseases' AND SLCode = ") + ulvshared::SqlQuote(code),
                       jet::dbFailOnError);
    jet::TableInserter ins(server.shared_from_this(), syncLogTable(),
                           {QStringLiteral("SLTable"), QStringLiteral("SLID"), QStringLiteral("SLCode"), QStringLiteral("SLSeq"),
                            QStringLiteral("SLGone")});
    for (const QString& code : codes) {
        ins.Set(0, vb::Variant(QStringLiteral("XavInfDiseases")));
        ins.Set(1, vb::Variant(static_cast<std::int32_t>(0)));
        ins.Set(2, vb::Variant(code));
        ins.Set(3, vb::Variant(static_cast<std::int32_t>(seq)));
        ins.Set(4, vb::Variant(static_cast<std::int16_t>(0)));
        ins.Insert();
    }
    ins.Commit();
}

// Refuses a server copy whose hidden tables hold what no run writes: a log
// with more than one identity, or an identity with a run number, a run
// number beyond the last a log holds (or none at all), a row of a table that
// does not travel, two rows of one row or disease, a deletion mark other
// than 0 or 1; a run begun without its copy or token, or rows received of a
// run that is not begun.  Taken as they come, such rows would have every
// later run carry rows again, or refuse it.
void syncRefuseImpossibleLog(jet::Database& server)
{
    auto refuse = [](const QString& what) { syncRefuse(what); };
    const QString notes = QString::fromLatin1(syncNotesTable().table);
    const QString diary = QString::fromLatin1(syncDiaryTable().table);
    const QString diseases = QStringLiteral("XavInfDiseases");
    if (server.TableExists(syncLogTable())) {
        const jet::ResultSet rs =
            server.Query(QStringLiteral("SELECT SLTable, SLID, SLCode, SLSeq, SLGone, SLLog FROM ") + syncLogTable());
        int identities = 0;
        QSet<QString> seen;
        for (const auto& row : rs.rows) {
            const QString table = vb::NzStr(row[0]);
            if (table == QLatin1String("#")) {
                if (++identities > 1) refuse(QStringLiteral("a second identity"));
                if (vb::NzStr(row[5]).trimmed().isEmpty()) refuse(QStringLiteral("an identity that is blank"));
                // The identity row is written with 0: a run number there
                // would be taken for a run of its own.
                if (!row[3].IsNull() && !syncWholeIn(row[3], 0, 0))
                    refuse(QStringLiteral("an identity with the run number ") + vb::NzStr(row[3]));
                continue;
            }
            if (table != notes && table != diary && table != diseases)
                refuse(QStringLiteral("a row of the table ") + table);
            if (!syncWholeIn(row[3], 1, kSyncLastRunNumber))
                refuse(QStringLiteral("a run number of ") + vb::NzStr(row[3]));
            if (!syncWholeIn(row[4], 0, 1)) refuse(QStringLiteral("a deletion mark of ") + vb::NzStr(row[4]));
            QString key;
            if (table == diseases) {
                const QString code = vb::NzStr(row[2]).trimmed().toUpper();
                if (code.isEmpty() || row[4].ToLong() != 0) refuse(QStringLiteral("a disease row without its code"));
                key = table + QLatin1Char('|') + code;
            } else {
                if (!syncWholeIn(row[1], 1, kSyncLastRowNumber)) refuse(QStringLiteral("a row number of ") + vb::NzStr(row[1]));
                key = table + QLatin1Char('|') + QString::number(row[1].ToLong());
            }
            if (seen.contains(key)) refuse(QStringLiteral("two rows of one row of ") + table);
            seen.insert(key);
        }
    }
    QSet<QString> begun;
    if (server.TableExists(syncRunsTable())) {
        const jet::ResultSet rs = server.Query(QStringLiteral("SELECT SRCopy, SRToken FROM ") + syncRunsTable());
        for (const auto& row : rs.rows) {
            const QString copy = vb::NzStr(row[0]).trimmed(), token = vb::NzStr(row[1]).trimmed();
            if (copy.isEmpty() || token.isEmpty()) refuse(QStringLiteral("a run begun without its copy or token"));
            begun.insert(copy + QLatin1Char('|') + token);
        }
    }
    if (server.TableExists(syncRunRowsTable())) {
        const jet::ResultSet rs =
            server.Query(QStringLiteral("SELECT SRCopy, SRToken, SRTable, SRServer, SRLocal FROM ") + syncRunRowsTable());
        for (const auto& row : rs.rows) {
            if (!begun.contains(vb::NzStr(row[0]).trimmed() + QLatin1Char('|') + vb::NzStr(row[1]).trimmed()))
                refuse(QStringLiteral("rows received by a run not begun"));
            const QString table = vb::NzStr(row[2]);
            if (table != notes && table != diary) refuse(QStringLiteral("a row received of the table ") + table);
            if (!syncWholeIn(row[3], 1, kSyncLastRowNumber) || !syncWholeIn(row[4], 1, kSyncLastRowNumber))
                refuse(QStringLiteral("a row received without its numbers"));
        }
    }
}

// True when the server copy holds the run of the local copy's mark as begun
// and never committed there.
bool syncServerMissedRun(jet::Database& server, const SyncMark& mark)
{
    if (mark.token.isEmpty() || !server.TableExists(syncRunsTable())) return false;
    const jet::ResultSet rs = server.Query(QStringLiteral("SELECT COUNT(*) FROM ") + syncRunsTable() +
                                           QStringLiteral(" WHERE SRCopy = ") + ulvshared::SqlQuote(mark.copy) +
                                           QStringLiteral(" AND SRToken = ") + ulvshared::SqlQuote(mark.token));
    return !rs.rows.empty() && rs.rows[0][0].ToLong() > 0;
}

// Takes up a run the server copy missed, on the rows as read: the local
// copy's rows it carried are to be carried again (unless changed since),
// and the server's new rows the local copy received (received: local
// number -> the row's number in the server copy now) are the rows they
// became there.  A received row that no run has carried since is still the
// server copy's new row: it takes the local copy's number there (renumbered
// first in the server copy), as the run would have left it.  One that
// another computer's run has carried since keeps its number, which that
// computer knows it by: the local copy's row takes it, and a new row of the
// local copy's holding that number moves on to a number free in both.  Each
// such pair goes into this run's mark as well (local number, the server's
// number as read).  Without blnNumbersCurrent only rows still new in the
// server copy are taken up.
void syncTakeUpMissedRun(const SyncMark& mark, const QString& table, const std::map<long, long>& received,
                         bool blnNumbersCurrent, std::map<long, SyncRow>& L, std::map<long, SyncRow>& S,
                         std::vector<std::pair<long, long>>& serverRenumber,
                         std::vector<std::pair<long, long>>& localRenumber, std::vector<std::pair<long, long>>& matched)
{
    if (auto sent = mark.sent.find(table); sent != mark.sent.end()) {
        for (const auto& [id, status] : sent->second) {
            auto it = L.find(id);
            if (it == L.end()) {
                // Deleted here by that run: deleted in the server copy too.
                if (status == 3) {
                    SyncRow gone;
                    gone.id = id;
                    gone.status = 3;
                    L.emplace(id, std::move(gone));
                }
                continue;
            }
            if (!it->second.system && it->second.status == 0) it->second.status = status;
        }
    }
    std::vector<std::pair<long, long>> keepNumber;   // local number -> the server's number it takes
    for (const auto& [localId, serverId] : received) {
        auto s = S.find(serverId);
        auto l = L.find(localId);
        if (s == S.end() || s->second.system || l == L.end() || l->second.system) continue;
        if (s->second.status == 2 && (localId == serverId || !S.count(localId))) {
            SyncRow r = s->second;
            S.erase(s);
            r.id = localId;
            r.status = 0;
            S.emplace(localId, std::move(r));
            if (localId != serverId) serverRenumber.emplace_back(serverId, localId);
            matched.emplace_back(localId, serverId);
            continue;
        }
        // Numbers from the local mark alone (the run was begun by a program
        // that kept no rows in the server copy) may be out of date.
        if (!blnNumbersCurrent) continue;
        if (s->second.status == 2) s->second.status = 0;
        if (localId == serverId) {
            matched.emplace_back(localId, serverId);
            continue;
        }
        keepNumber.emplace_back(localId, serverId);
    }
    if (keepNumber.empty()) return;

    // The rows that take the server's number leave theirs; a number they
    // take that a row of the local copy holds is free when that row is new
    // here (it moves on), else the row stays where it is (and so may keep
    // another from taking its number).
    std::map<long, SyncRow> moving;
    for (const auto& [localId, serverId] : keepNumber) {
        moving.emplace(localId, L.at(localId));
        L.erase(localId);
    }
    auto movable = [](const SyncRow& r) { return r.status == 2 && !r.system; };
    for (bool again = true; again;) {
        again = false;
        for (auto it = keepNumber.begin(); it != keepNumber.end(); ++it) {
            auto there = L.find(it->second);
            if (there == L.end() || movable(there->second)) continue;
            L.emplace(it->first, moving.at(it->first));
            moving.erase(it->first);
            keepNumber.erase(it);
            again = true;
            break;
        }
    }
    long next = 1;
    for (const auto& copy : {&L, &S, &moving})
        if (!copy->empty()) next = std::max(next, copy->rbegin()->first + 1);
    for (const auto& [localId, serverId] : keepNumber) next = std::max(next, serverId + 1);
    for (const auto& [localId, serverId] : keepNumber) {
        auto there = L.find(serverId);
        if (there == L.end()) continue;
        SyncRow r = there->second;
        L.erase(there);
        r.id = next++;
        localRenumber.emplace_back(serverId, r.id);
        L.emplace(r.id, std::move(r));
    }
    // Through numbers of their own, so that no two rows meet on one number.
    std::vector<std::pair<long, long>> into;
    for (const auto& [localId, serverId] : keepNumber) {
        localRenumber.emplace_back(localId, next);
        into.emplace_back(next++, serverId);
        SyncRow r = moving.at(localId);
        r.id = serverId;
        L.emplace(serverId, std::move(r));
        matched.emplace_back(serverId, serverId);
    }
    localRenumber.insert(localRenumber.end(), into.begin(), into.end());
}

// A server copy whose log does not carry on from the local copy's mark, as
// both copies are read: neither copy's statuses tell which holds the later,
// so both copies' rows are taken alike.  A new row here that the server
// copy already holds as it is (a copy of this data set put there with it)
// is that row: it takes the server's number (matched: its number, then,
// here and there).  A row both hold otherwise: the later saving stands; at
// one saving time the server's where it changed there since this copy last
// saw it (serverNewer: as its statuses and its log show) and this copy's
// did not change here, else this copy's.  A row both hold alike is changed
// in neither, and a row here that the server copy lacks, or where it holds
// only a new row of its own (which moves on), goes there.
void syncTakeAsFresh(std::map<long, SyncRow>& L, std::map<long, SyncRow>& S, const std::set<long>& serverNewer,
                     std::vector<std::pair<long, long>>& localRenumber, std::vector<std::pair<long, long>>& matched)
{
    auto content = [](const SyncRow& r) {
        QStringList parts;
        for (const vb::Variant& v : r.values) parts << syncLiteral(v);
        return parts.join(QChar(0x1f));
    };
    // Rows of status 3 go from both; a row the log shows deleted holds nothing.
    auto held = [](const SyncRow& r) { return !r.system && r.status != 3 && !r.values.empty(); };
    std::multimap<QString, long> unheld;   // the server's rows not held here as they are, by what they hold
    for (const auto& [id, s] : S) {
        if (!held(s)) continue;
        auto l = L.find(id);
        if (l != L.end() && held(l->second) && content(l->second) == content(s)) continue;
        unheld.emplace(content(s), id);
    }
    std::vector<std::pair<long, long>> moves;
    for (auto& [id, l] : L) {
        if (l.system || l.status != 2) continue;
        const QString mine = content(l);
        if (auto s = S.find(id); s != S.end() && held(s->second) && content(s->second) == mine) {
            l.status = 0;
            s->second.status = 0;
            matched.emplace_back(id, id);
            continue;
        }
        for (auto [it, last] = unheld.equal_range(mine); it != last; ++it) {
            if (L.count(it->second)) continue;
            moves.emplace_back(id, it->second);
            unheld.erase(it);
            break;
        }
    }
    for (const auto& [from, to] : moves) {
        SyncRow r = L.at(from);
        L.erase(from);
        r.id = to;
        r.status = 0;
        L.emplace(to, std::move(r));
        S.at(to).status = 0;
        localRenumber.emplace_back(from, to);
        matched.emplace_back(to, to);
    }
    for (auto& [id, l] : L) {
        if (l.system || (l.status != 0 && l.status != 1)) continue;
        auto s = S.find(id);
        if (s == S.end() || (s->second.status == 2 && !s->second.system)) {
            l.status = 1;
            continue;
        }
        if (!held(s->second) || s->second.status == 2) continue;
        if (content(l) == content(s->second)) {
            l.status = 0;
            s->second.status = 0;
        } else if (l.amended != s->second.amended) {
            l.status = 1;
            s->second.status = 1;
        } else {
            const bool theirs = l.status == 0 && serverNewer.count(id);
            l.status = theirs ? 0 : 1;
            s->second.status = theirs ? 1 : 0;
        }
    }
}

std::function<void(const QString&)>& syncMomentHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void syncMoment(const QString& moment)
{
    if (syncMomentHook()) syncMomentHook()(moment);
}

// "Make available" brings the server's copy of a data set into a working
// folder of its own in the program folder, where no data-set list looks: it
// is checked there as a file from outside and its mark is cleared, and only
// then does it take its place under its name here, as a restore puts a data
// set in place.  From just before it is put in place until it is registered
// a note in the working folder names it (its name here, then the server's
// name), so that a stop in between is taken up.
QString syncArrivalArea()
{
    return os::joinPath(os::appPath(), QStringLiteral("FromServer"));
}

QString syncArrivalNote()
{
    return os::joinPath(syncArrivalArea(), QStringLiteral("placing"));
}

// What a stopped "Make available" left: a copy put in place and not yet
// registered is registered; the working folder and a copy left beside the
// name it was going to take go.  The server's name in capitals -> the name
// here of a copy so finished.
QHash<QString, QString> syncFinishStoppedArrival()
{
    QHash<QString, QString> finished;
    const QString area = syncArrivalArea();
    if (!os::folderExists(area)) return finished;
    if (os::fileExists(syncArrivalNote())) {
        const QStringList lines = QString::fromUtf8(os::readFile(syncArrivalNote())).split(QLatin1Char('\n'));
        const QString target = lines.value(0).trimmed();
        const QString serverName = lines.value(1).trimmed();
        if (!target.isEmpty() && !target.contains(QLatin1Char('/')) && !target.contains(QLatin1Char('\\')) &&
            !target.contains(QStringLiteral(".."))) {
            const QString placed = os::joinPath(os::appPath(), target + QStringLiteral(".VDF"));
            BackupPMain::RemoveStoppedPutInPlace(placed);
            // A copy that was to replace a data set here may or may not
            // have taken its place: the retry asks again.
            const bool replacing = lines.value(2).trimmed() == QLatin1String("replaces");
            if (!replacing && os::fileExists(os::resolveCase(placed))) {
                EnsureDataSetIdentity(target);
                finished.insert(serverName.toUpper(), target);
                ProgramLog::Write(QStringLiteral(": Synchronise: ") + serverName + QStringLiteral(" made available as ") +
                                  target + QStringLiteral(" (taken up after a stop)"));
            }
        }
    }
    QDir(os::nativePath(area)).removeRecursively();
    return finished;
}

// The data set here (its name) whose file carries the identity that the
// server's copy strServerFile carries; empty when there is none, or when
// the server's copy carries none.
QString syncLocalCopyOf(const QString& strServerFile)
{
    const QString id = syncIdentityOfFile(strServerFile);
    if (id.isEmpty()) return {};
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList())
        if (syncIdentityOfFile(os::joinPath(os::appPath(), e.name + QStringLiteral(".VDF"))) == id) return e.name;
    return {};
}

// A copy of the server's data set for this machine under the name given:
// one no data set here has, or that of the data set here it replaces.
void syncMakeAvailable(const QString& strServerFile, const QString& strServerName, const QString& strTarget)
{
    const QString area = syncArrivalArea();
    os::makeFolders(area, true);
    const QString arriving = os::nativePath(os::joinPath(area, strTarget + QStringLiteral(".VDF")));
    const QString target = os::joinPath(os::appPath(), strTarget + QStringLiteral(".VDF"));
    try {
        if (!QFile::copy(os::nativePath(strServerFile), arriving))
            vb::Raise(75, QStringLiteral("Xav_Functions.SynchroniseChosen"), QStringLiteral("Path/File access error"));
        syncMoment(QStringLiteral("Copied"));
        try {
            jet::CheckFileFromOutside(arriving, ulvshared::DataSetPassword());
        } catch (vb::Error& e) {
            // Refused, the copy is told by the server copy's own name.
            e.description.replace(arriving, strServerFile);
            throw;
        }
        syncMoment(QStringLiteral("Copy checked"));
        // The copy's synchronisation mark is the server's, not this
        // machine's: its first run here starts afresh.
        jet::DatabasePtr made = jet::Database::Open(arriving, ulvshared::DataSetPassword());
        if (made->TableExists(syncMarkTable()))
            made->Execute(QStringLiteral("DELETE FROM ") + syncMarkTable(), jet::dbFailOnError);
        // So is the log of what runs carried to the server copy.
        if (made->TableExists(syncLogTable())) made->DropTable(syncLogTable());
        made->Close();
        // Only the file itself is put in place: nothing of it may be left in a log.
        const QString log = arriving + QStringLiteral("-wal");
        if (os::fileExists(log) && os::fileSize(log) > 0)
            vb::Raise(75, QStringLiteral("Xav_Functions.SynchroniseChosen"), QStringLiteral("Path/File access error"));
        syncMoment(QStringLiteral("Unmarked"));
        os::replaceFile(syncArrivalNote(), (strTarget + QLatin1Char('\n') + strServerName +
                                            (os::fileExists(target) ? QStringLiteral("\nreplaces") : QString()))
                                               .toUtf8());
        syncMoment(QStringLiteral("Noted"));
        BackupPMain::PutDataSetInPlace(arriving, target);
    } catch (const vb::Error&) {
        QDir(os::nativePath(area)).removeRecursively();
        throw;
    }
    EnsureDataSetIdentity(strTarget);
    syncMoment(QStringLiteral("Registered"));
    QDir(os::nativePath(area)).removeRecursively();
    syncMoment(QStringLiteral("Cleared"));
}

} // namespace

bool DoSyncAction(vb::DictionaryPtr& dicNotOnServerOut)
{
    dicNotOnServerOut = std::make_shared<vb::Dictionary>();
    try {
        FileAndPath& fp = *xavora::fp;
        vb::DictionaryPtr onfarm =
            fp.GetIniSectionDictionary(QStringLiteral("onfarm"), INI_XavSETTINGS, nullptr, false, true);
        const QString server = syncFirstValue(onfarm, QStringLiteral("Server Location")).trimmed();
        if (server.isEmpty()) {
            forms::MsgBox(QStringLiteral("You must configure your network settings before you can synchronise"),
                          forms::vbInformation);
            return false;
        }
        // The server folder must be there and writable.
        const QString check = os::nativePath(os::joinPath(server, QStringLiteral("write.check")));
        bool writable = false;
        {
            QFile f(check);
            if (f.open(QIODevice::WriteOnly)) {
                writable = f.write("x", 1) == 1;
                f.close();
                writable = QFile::remove(check) && writable;
            }
        }
        if (!writable) {
            forms::MsgBox(QStringLiteral("Your server location is not found or you do not have write permissions") +
                              QStringLiteral("\r\r") + QStringLiteral("please check and try again"),
                          forms::vbExclamation);
            return false;
        }
        QString serverFolder = os::withTrailingBackslash(server);
        vb::DictionaryPtr serverSecurity =
            fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, &serverFolder, false, true);
        if (!serverSecurity) {
            forms::MsgBox(QStringLiteral("There was a problem with your servers file list:") + QStringLiteral("\r\r") +
                              QStringLiteral("the file list cannot be read"),
                          forms::vbExclamation);
            return false;
        }
        // On the server: what its list names, and every file there by the
        // identity it carries (a copy put there is not in the list).
        QSet<QString> onServer;
        for (const QString& id : syncIdentities(serverSecurity)) {
            if (!id.isEmpty()) onServer.insert(id);
        }
        for (const auto& [id, name] : syncServerIdentities(server)) onServer.insert(id);
        const QHash<QString, QString> local = syncIdentities(
            fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true));
        const QStringList files = QDir(os::appPath())
                                      .entryList(QStringList{QStringLiteral("*.VDF")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase);
        for (const QString& file : files) {
            const QString name = file.left(file.size() - 4);
            const QString id = local.value(name.toUpper());
            if (id.isEmpty() || !onServer.contains(id)) dicNotOnServerOut->SetItem(vb::Variant(name), vb::Variant(name));
        }
        return true;
    } catch (const vb::Error& e) {
        forms::MsgBox(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() +
                          QStringLiteral(") in procedure DoSyncAction of Form frmLogin"),
                      forms::vbCritical);
        return false;
    }
}

QString ServerCopyOfIdentity(const QString& strServerFolder, const QString& strUID)
{
    const QString id = strUID.trimmed().toUpper();
    if (id.isEmpty()) return {};
    const std::map<QString, QString> names = syncServerIdentities(strServerFolder);
    const auto it = names.find(id);
    return it == names.end() ? QString() : it->second;
}

void SetSyncMomentHook(std::function<void(const QString&)> hook)
{
    syncMomentHook() = std::move(hook);
}

VetSyncCounts VetSynchronise(const QString& strLocalFile, const QString& strServerFile)
{
    VetSyncCounts counts;
    try {
        // The server's copy comes from outside the program folder.
        jet::CheckFileFromOutside(os::nativePath(strServerFile), ulvshared::DataSetPassword());
        jet::DatabasePtr local = jet::Database::Open(os::nativePath(strLocalFile), ulvshared::DataSetPassword());
        jet::DatabasePtr server = jet::Database::Open(os::nativePath(strServerFile), ulvshared::DataSetPassword());
        // Two copies are one data set only when both files carry its
        // identity; of different identities they are two farms' data sets.
        const QString localId = syncFileIdentity(*local), serverId = syncFileIdentity(*server);
        if (serverId.isEmpty())
            vb::Raise(5, QStringLiteral("Xav_Functions.VetSynchronise"),
                      QStringLiteral("The server's copy carries no identity, so it cannot be told to be the data set here"));
        if (localId.isEmpty())
            vb::Raise(5, QStringLiteral("Xav_Functions.VetSynchronise"),
                      QStringLiteral("The data set here carries no identity, so it cannot be told to be the server's copy"));
        if (localId != serverId)
            vb::Raise(5, QStringLiteral("Xav_Functions.VetSynchronise"),
                      QStringLiteral("The server's copy is another farm's data set"));

        // The server copy's hidden tables are read as a file from outside is.
        syncRefuseImpossibleLog(*server);

        // Everything is worked out from both copies as they stand, before
        // either is written.
        SyncMark mark = syncReadMark(*local);
        const bool missed = syncServerMissedRun(*server, mark);
        SyncMark next;
        next.copy = mark.copy.isEmpty() ? QUuid::createUuid().toString().toUpper() : mark.copy;
        next.token = QUuid::createUuid().toString().toUpper();
        // The rows each begun run received, as the server copy holds them;
        // the missed run's own, when the server holds them, stand for those
        // of the local mark (whose server numbers a run in between may have
        // changed).
        const std::vector<SyncRunRow> runRows = syncReadRunRows(*server);
        const bool serverKeptMissed = missed && std::any_of(runRows.begin(), runRows.end(), [&](const SyncRunRow& r) {
            return r.copy == mark.copy && r.token == mark.token;
        });
        std::vector<SyncRunRow> othersMoved;   // other copies' rows whose server number this run changes
        // What the other computers carried to the server copy since this
        // copy's last run there: from the log onwards of the mark's point
        // (the point before a run the server missed).
        const SyncLog log = syncReadLog(*server);
        struct TableState {
            const SyncTableLayout* layout;
            QString table;
            std::map<long, SyncRow> L, S;
            std::vector<std::pair<long, long>> serverRenumber, localRenumber, matched;
            std::set<long> serverChanged;
        };
        auto readFor = [&](const SyncTableLayout& layout) {
            TableState t{&layout, QString::fromLatin1(layout.table), syncReadRows(*local, layout),
                         syncReadRows(*server, layout), {}, {}, {}, {}};
            for (const auto& [id, r] : t.S)
                if (!r.impossible.isEmpty()) syncRefuse(r.impossible);
            // A deletion mark in the log for a row the server copy holds (but
            // for a new row saved there, or a system entry, which may take any
            // free number) is of a deletion no run made: taken, the row's
            // amendments would never travel.
            if (auto logged = log.rows.find(t.table); logged != log.rows.end())
                for (const auto& [id, e] : logged->second) {
                    auto s = t.S.find(id);
                    if (e.gone && s != t.S.end() && !s->second.system && s->second.status != 2)
                        syncRefuse(QStringLiteral("a deletion mark on the row %1 of %2, which the copy holds").arg(id).arg(t.table));
                }
            // The server copy's own changes (its rows saved there, and new
            // rows a run it missed received) are logged for the other
            // computers too.
            for (const auto& [id, r] : t.S)
                if (!r.system && (r.status == 1 || r.status == 2)) t.serverChanged.insert(id);
            if (missed) {
                std::map<long, long> received;
                if (serverKeptMissed) {
                    for (const SyncRunRow& r : runRows)
                        if (r.copy == mark.copy && r.token == mark.token && r.table == t.table) received[r.local] = r.server;
                } else if (auto it = mark.received.find(t.table); it != mark.received.end()) {
                    received = it->second;
                }
                syncTakeUpMissedRun(mark, t.table, received, serverKeptMissed, t.L, t.S, t.serverRenumber, t.localRenumber,
                                    t.matched);
            }
            return t;
        };
        TableState noteRows = readFor(syncNotesTable());
        TableState diaryRows = readFor(syncDiaryTable());

        // The server copy's log carries on from this copy's mark when it is
        // the log the mark counts in, not behind the mark's point, and the
        // server copy still holds every row this copy shared with it that the
        // log does not show deleted.  One that does not (a copy of a
        // computer's data set put there afresh, a server copy put back from
        // an older file, a log wiped) tells nothing of what was deleted there
        // but by its deletion marks: it is read from the start, nothing here
        // is deleted for its lack, and what this copy holds goes there.
        const long markPoint = missed ? mark.before : mark.seen;
        long since = markPoint;
        bool fresh = mark.log.isEmpty() || mark.log != log.identity || since > log.last;
        if (!fresh && !missed)
            for (const TableState* t : {&noteRows, &diaryRows}) {
                const auto logged = log.rows.find(t->table);
                for (const auto& [id, l] : t->L) {
                    if (l.system || l.status != 0) continue;
                    // Held there, unless what it holds under that number is
                    // a new row of its own (which moves on).
                    if (auto s = t->S.find(id); s != t->S.end() && (s->second.status != 2 || s->second.system)) continue;
                    const bool gone = logged != log.rows.end() && logged->second.count(id) && logged->second.at(id).gone;
                    if (!gone) fresh = true;
                }
            }
        if (fresh) since = 0;
        next.before = since;
        auto planFor = [&](TableState& t) {
            const QString& table = t.table;
            std::map<long, SyncRow>& L = t.L;
            std::map<long, SyncRow>& S = t.S;
            // A row another computer changed there since is a changed row of
            // the server copy; one it deleted there, a row deleted there
            // (whatever this copy did to it since, but for a new row of this
            // copy's that only shares its number and moves on).
            std::set<long> retired, fromLog;
            // Read afresh: the rows changed there since this copy last saw
            // the server copy, as far as its statuses and its log tell (all
            // of a log begun since).
            std::set<long> serverNewer(t.serverChanged);
            if (auto logged = log.rows.find(table); logged != log.rows.end()) {
                for (const auto& [id, e] : logged->second) {
                    if (!e.gone && (mark.log != log.identity || e.seq > markPoint)) serverNewer.insert(id);
                    auto s = S.find(id);
                    if (e.gone && s == S.end()) retired.insert(id);
                    if (e.seq <= since) continue;
                    if (!e.gone) {
                        if (s != S.end() && !s->second.system && s->second.status == 0) s->second.status = 1;
                        continue;
                    }
                    auto l = L.find(id);
                    if (s != S.end() || l == L.end() || l->second.system || l->second.status == 2) continue;
                    SyncRow gone;
                    gone.id = id;
                    gone.status = 3;
                    S.emplace(id, std::move(gone));
                    fromLog.insert(id);
                }
            }
            if (fresh) syncTakeAsFresh(L, S, serverNewer, t.localRenumber, t.matched);
            SyncPlan plan = syncPlanTable(L, S, retired);
            plan.toServer.renumber.insert(plan.toServer.renumber.begin(), t.serverRenumber.begin(), t.serverRenumber.end());
            plan.toLocal.renumber.insert(plan.toLocal.renumber.begin(), t.localRenumber.begin(), t.localRenumber.end());
            for (const auto& [id, status] : plan.sent) next.sent[table][id] = status;
            for (const auto& [id, other] : plan.received) next.received[table][id] = other;
            for (const auto& [id, other] : t.matched) next.received[table][id] = other;
            // What the log is to hold of this run.
            std::set<long> live(t.serverChanged);
            for (const auto& [from, to] : plan.toServer.renumber) live.erase(from);
            for (const auto& [from, to] : plan.toServer.renumber) live.insert(to);
            for (const SyncRow& r : plan.toServer.inserts) live.insert(r.id);
            for (const SyncRow& r : plan.toServer.updates) live.insert(r.id);
            for (long id : plan.toServer.deletes) {
                live.erase(id);
                if (!fromLog.count(id)) plan.logGone.push_back(id);
            }
            plan.logLive.assign(live.begin(), live.end());
            for (SyncRunRow r : runRows) {
                if (r.copy == next.copy || r.table != table) continue;
                const long before = r.server;
                for (const auto& [from, to] : plan.toServer.renumber)
                    if (r.server == from) r.server = to;
                if (r.server != before) othersMoved.push_back(r);
            }
            return plan;
        };
        const SyncPlan notes = planFor(noteRows);
        const SyncPlan diary = planFor(diaryRows);
        counts.notesToServer = static_cast<long>(notes.toServer.inserts.size() + notes.toServer.updates.size());
        counts.notesFromServer = static_cast<long>(notes.toLocal.inserts.size() + notes.toLocal.updates.size());
        counts.notesDeleted = notes.deleted;
        counts.diaryRowsWritten = static_cast<long>(diary.toServer.inserts.size() + diary.toServer.updates.size() +
                                                    diary.toLocal.inserts.size() + diary.toLocal.updates.size());

        // Disease rows: each copy's changed rows go into the other; where
        // both changed a row the local copy's stands in both.  Their status
        // stays, so a local row is changed when it holds other than it did
        // after this copy's last run (or that run, missed by the server,
        // carried it); a server row is changed when another computer's run
        // carried it there since, or it was saved there and never logged.
        std::vector<SyncDisease> diseasesToServer, diseasesToLocal;
        std::set<QString> diseasesLogged;
        const std::map<QString, SyncDisease> DL = syncReadDiseases(*local);
        const std::map<QString, SyncDisease> DS = syncReadDiseases(*server);
        // Read from the start, a server copy whose log does not carry on from
        // the mark has a row here go there where it lacks the row or holds it
        // otherwise, unless the row here was never saved and the server's was.
        auto localChanged = [&](const QString& code, const SyncDisease& d) {
            if (fresh) {
                auto there = DS.find(code);
                if (there == DS.end()) return true;
                if (syncDiseaseHeld(there->second) == syncDiseaseHeld(d)) return false;
                return d.syncStatus != 0 || there->second.syncStatus == 0;
            }
            if (d.syncStatus == 0) return false;
            auto held = mark.diseases.find(code);
            return held == mark.diseases.end() || held->second != syncDiseaseHeld(d) ||
                   (missed && mark.diseasesSent.count(code));
        };
        for (const auto& [code, d] : DL)
            if (localChanged(code, d)) {
                diseasesToServer.push_back(d);
                diseasesLogged.insert(code);
                next.diseasesSent.insert(code);
            }
        for (const auto& [code, d] : DS) {
            auto logged = log.diseases.find(code);
            const bool unlogged = logged == log.diseases.end() && d.syncStatus != 0;
            if (unlogged) diseasesLogged.insert(code);
            auto mine = DL.find(code);
            if (fresh) {
                // What the server copy adds, and where the row here gives way.
                if (mine == DL.end() || (!localChanged(code, mine->second) &&
                                         syncDiseaseHeld(mine->second) != syncDiseaseHeld(d)))
                    diseasesToLocal.push_back(d);
                continue;
            }
            if (!unlogged && (logged == log.diseases.end() || logged->second.seq <= since)) continue;
            if (mine != DL.end() && localChanged(code, mine->second)) continue;
            diseasesToLocal.push_back(d);
        }
        // What the local copy's rows hold after the run.
        std::map<QString, SyncDisease> after(DL);
        for (const SyncDisease& d : diseasesToLocal) after[d.code.toUpper()] = d;
        for (const auto& [code, d] : after)
            if (d.syncStatus != 0) next.diseases[code] = syncDiseaseHeld(d);
        counts.diseasesWritten = static_cast<long>(diseasesToServer.size() + diseasesToLocal.size());
        syncMoment(QStringLiteral("Read"));

        // The run is noted in the server copy as begun before anything else
        // is written there.
        server->BeginTrans();
        try {
            syncEnsureRunsTable(*server);
            next.log = syncLogIdentity(*server);
            server->Execute(QStringLiteral("INSERT INTO ") + syncRunsTable() + QStringLiteral(" (SRCopy, SRToken) VALUES (") +
                                ulvshared::SqlQuote(next.copy) + QStringLiteral(", ") + ulvshared::SqlQuote(next.token) +
                                QLatin1Char(')'),
                            jet::dbFailOnError);
            // The rows this run's local copy receives: its number there and
            // the row's number in the server copy as read.
            jet::TableInserter ins(server, syncRunRowsTable(),
                                   {QStringLiteral("SRCopy"), QStringLiteral("SRToken"), QStringLiteral("SRTable"),
                                    QStringLiteral("SRServer"), QStringLiteral("SRLocal")});
            for (const auto& [table, rows] : next.received)
                for (const auto& [localId, serverId] : rows) {
                    ins.Set(0, vb::Variant(next.copy));
                    ins.Set(1, vb::Variant(next.token));
                    ins.Set(2, vb::Variant(table));
                    ins.Set(3, vb::Variant(static_cast<std::int32_t>(serverId)));
                    ins.Set(4, vb::Variant(static_cast<std::int32_t>(localId)));
                    ins.Insert();
                }
            ins.Commit();
            server->CommitTrans();
        } catch (...) {
            if (server->TransactionLevel() > 0) server->Rollback();
            throw;
        }
        syncMoment(QStringLiteral("Begun"));

        auto write = [](jet::Database& db, const QString& copyName, const SyncWrites& nw, const SyncWrites& dw,
                        const std::vector<SyncDisease>& diseases) {
            // A copy without the vet tables gets them, in the same transaction.
            if (!syncHasVetTables(db)) CreateVetNoteTables(&db);
            syncApplyTable(db, syncNotesTable(), nw);
            syncMoment(copyName + QStringLiteral(" notes"));
            syncApplyTable(db, syncDiaryTable(), dw);
            syncMoment(copyName + QStringLiteral(" diary"));
            syncApplyDiseases(db, diseases);
            syncMoment(copyName + QStringLiteral(" diseases"));
        };
        // Both copies are written before either commits; the local copy
        // commits first with its mark, the server copy then with this
        // computer's runs struck off.  A stop between the two commits is
        // taken up by the next run.
        server->BeginTrans();
        local->BeginTrans();
        try {
            write(*server, QStringLiteral("Server"), notes.toServer, diary.toServer, diseasesToServer);
            // This run's changes go into the server copy's log under a run
            // number of their own.  The local copy has then taken the log up
            // to that number, or, when another computer's run came in since
            // this one read the log, up to where it read it.
            long last = syncLogLast(*server);
            const bool logged = !notes.logLive.empty() || !notes.logGone.empty() || !diary.logLive.empty() ||
                                !diary.logGone.empty();
            bool renewed = false, alone = last == log.last;
            if ((logged || !diseasesLogged.empty()) && last >= kSyncLastRunNumber) {
                // A log at its last run number begins afresh, keeping what it
                // holds (its deletion marks too) as one run: a log of
                // another identity, which every computer reads from the start.
                next.log = QUuid::createUuid().toString().toUpper();
                server->Execute(QStringLiteral("UPDATE ") + syncLogTable() + QStringLiteral(" SET SLSeq = 1 WHERE SLTable <> '#'"),
                                jet::dbFailOnError);
                server->Execute(QStringLiteral("UPDATE ") + syncLogTable() + QStringLiteral(" SET SLLog = ") +
                                    ulvshared::SqlQuote(next.log) + QStringLiteral(" WHERE SLTable = '#'"),
                                jet::dbFailOnError);
                renewed = true;
                last = 1;
            }
            syncWriteLog(*server, QString::fromLatin1(syncNotesTable().table), notes.logLive, notes.logGone, last + 1);
            syncWriteLog(*server, QString::fromLatin1(syncDiaryTable().table), diary.logLive, diary.logGone, last + 1);
            syncWriteDiseaseLog(*server, diseasesLogged, last + 1);
            // Renewed, this copy has taken all of the log, unless another
            // computer's run came in since this one read it.
            if (renewed)
                next.seen = alone ? last + 1 : 0;
            else
                next.seen = (logged || !diseasesLogged.empty()) && alone ? last + 1 : log.last;
            write(*local, QStringLiteral("Local"), notes.toLocal, diary.toLocal, diseasesToLocal);
            syncWriteMark(*local, next);
            server->Execute(QStringLiteral("DELETE FROM ") + syncRunsTable() + QStringLiteral(" WHERE SRCopy = ") +
                                ulvshared::SqlQuote(next.copy),
                            jet::dbFailOnError);
            server->Execute(QStringLiteral("DELETE FROM ") + syncRunRowsTable() + QStringLiteral(" WHERE SRCopy = ") +
                                ulvshared::SqlQuote(next.copy),
                            jet::dbFailOnError);
            for (const SyncRunRow& r : othersMoved)
                server->Execute(QStringLiteral("UPDATE ") + syncRunRowsTable() + QStringLiteral(" SET SRServer = %1 WHERE SRCopy = ")
                                        .arg(r.server) +
                                    ulvshared::SqlQuote(r.copy) + QStringLiteral(" AND SRToken = ") + ulvshared::SqlQuote(r.token) +
                                    QStringLiteral(" AND SRTable = ") + ulvshared::SqlQuote(r.table) +
                                    QStringLiteral(" AND SRLocal = %1").arg(r.local),
                                jet::dbFailOnError);
            syncMoment(QStringLiteral("Marked"));
            local->CommitTrans();
        } catch (...) {
            if (server->TransactionLevel() > 0) server->Rollback();
            if (local->TransactionLevel() > 0) local->Rollback();
            throw;
        }
        syncMoment(QStringLiteral("Local committed"));
        try {
            server->CommitTrans();
        } catch (...) {
            if (server->TransactionLevel() > 0) server->Rollback();
            throw;
        }
        syncMoment(QStringLiteral("Server committed"));
        server->Close();
        local->Close();
    } catch (const vb::Error& e) {
        vb::Error error = e;
        throw error.AddSource(QStringLiteral("Xav_Functions.VetSynchronise"));
    }
    return counts;
}

bool GetSyncServerView(SyncServerView& viewOut)
{
    viewOut = SyncServerView();
    // The server folder must be set and writable; DoSyncAction says why not.
    vb::DictionaryPtr notOnServer;
    if (!DoSyncAction(notOnServer)) return false;
    FileAndPath& fp = *xavora::fp;
    vb::DictionaryPtr onfarm = fp.GetIniSectionDictionary(QStringLiteral("onfarm"), INI_XavSETTINGS, nullptr, false, true);
    QString server = syncFirstValue(onfarm, QStringLiteral("Server Location")).trimmed();
    while (server.size() > 1 && (server.endsWith(QLatin1Char('\\')) || server.endsWith(QLatin1Char('/')))) server.chop(1);
    viewOut.serverFolder = server;
    viewOut.serverList = VarSet::GetDataSetList(server);

    QStringList localNames;
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) localNames << e.name;
    auto localNamed = [&localNames](const QString& upper) {
        for (const QString& n : localNames)
            if (n.toUpper() == upper) return n;
        return QString();
    };
    QHash<QString, QString> localByIdentity;
    for (const QString& n : localNames) {
        const QString id = syncIdentityOfFile(os::joinPath(os::appPath(), n + QStringLiteral(".VDF")));
        if (!id.isEmpty() && !localByIdentity.contains(id)) localByIdentity.insert(id, n);
    }
    // A data set here is synchronised only with the server's copy of its
    // own identity; a copy of the same name that is another farm's, or that
    // carries no identity, is left alone and the user told why.  Of two
    // server copies of one identity only one is synchronised: the one of the
    // name the data set has here, else the first by name; the user is told
    // that the other is left alone.
    QHash<QString, QString> serverIdOf;   // server name in capitals -> identity its file carries
    for (const VarSet::DataSetListEntry& e : viewOut.serverList)
        serverIdOf.insert(e.name.toUpper(), syncIdentityOfFile(os::joinPath(server, e.name + QStringLiteral(".VDF"))));
    QHash<QString, QString> serverCopyFor;   // identity -> the server copy synchronised
    for (int pass = 0; pass < 2; ++pass)
        for (const VarSet::DataSetListEntry& e : viewOut.serverList) {
            const QString id = serverIdOf.value(e.name.toUpper());
            if (id.isEmpty() || !localByIdentity.contains(id) || serverCopyFor.contains(id)) continue;
            if (pass == 0 && localByIdentity.value(id).compare(e.name, Qt::CaseInsensitive) != 0) continue;
            serverCopyFor.insert(id, e.name);
        }
    QStringList both;
    for (const VarSet::DataSetListEntry& e : viewOut.serverList) {
        const QString key = e.name.toUpper();
        const QString id = serverIdOf.value(key);
        const QString local = id.isEmpty() ? QString() : localByIdentity.value(id);
        if (!local.isEmpty() && serverCopyFor.value(id) != e.name) {
            viewOut.notSynchronised.insert(
                key, e.name + QStringLiteral(" - the server's %1 is a second copy of the %2 here, which is kept in step "
                                             "with the server's %3 alone")
                                  .arg(e.name, local, serverCopyFor.value(id)));
            continue;
        }
        if (local.isEmpty()) {
            const QString sameName = localNamed(key);
            if (sameName.isEmpty()) continue;
            const QString hereId = syncIdentityOfFile(os::joinPath(os::appPath(), sameName + QStringLiteral(".VDF")));
            const QString why =
                id.isEmpty()
                    ? QStringLiteral("the server's %1 carries no identity, so it cannot be told to be the %2 here")
                    : hereId.isEmpty()
                          ? QStringLiteral("the %2 here carries no identity, so it cannot be told to be the server's %1")
                          : QStringLiteral("the server's %1 is another farm's data set, not the %2 here");
            viewOut.notSynchronised.insert(key, e.name + QStringLiteral(" - ") + why.arg(e.name, sameName));
            continue;
        }
        viewOut.localNameOf.insert(key, local);
        both << e.name;
    }
    viewOut.bothList = both.join(QLatin1Char(','));
    return true;
}

QString SynchroniseChosen(const SyncServerView& view, const std::vector<std::pair<QString, int>>& choices)
{
    QStringList done, failed;
    QHash<QString, QString> finished;
    try {
        finished = syncFinishStoppedArrival();
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Errors: Synchronise: ") + QString::number(e.Number()) + QStringLiteral(" ") +
                          e.Description());
    }
    for (const auto& [name, choice] : choices) {
        if (choice < 2 || choice > 4) continue;
        const QString serverFile = os::resolveCase(os::joinPath(view.serverFolder, name + QStringLiteral(".VDF")));
        try {
            if (choice == 3) {
                // A copy made available by a run stopped before it was
                // registered is that run's: it is registered, not made again.
                // So is a data set here that carries the server's data set's
                // identity: it is already available on this machine.
                QString here = finished.value(name.toUpper());
                if (!here.isEmpty()) {
                    done << here + QStringLiteral(" - made available on this machine");
                    continue;
                }
                // A data set here of the server's copy's identity under
                // another name is replaced by it only when the user says so,
                // and keeps its name here: one data set, one copy here.
                // (A copy made available before under the server's name, or
                // that name with a number when the name was taken here, is
                // this one's.)
                // Named here after the server's file, held to the rule of
                // every arriving data set's name: kept where the data-set
                // list can hold it (spaces and all), set right where it
                // cannot, refused where nothing of it is left.
                QString named;
                if (!Temp_Shared_Stuff::ListableDataSetName(name, &named) && named.isEmpty())
                    vb::Raise(52, QStringLiteral("Xav_Functions.SynchroniseChosen"),
                              QStringLiteral("Bad file name: ") + name + QStringLiteral(".VDF\r\n") +
                                  Temp_Shared_Stuff::DataSetNameRule());
                here = syncLocalCopyOf(serverFile);
                static const QRegularExpression numbered(QStringLiteral("^(.*)\\([0-9]+\\)$"));
                const QRegularExpressionMatch m = numbered.match(here);
                const bool madeBefore = here.compare(named, Qt::CaseInsensitive) == 0 ||
                                        (m.hasMatch() && m.captured(1).compare(named, Qt::CaseInsensitive) == 0);
                if (!here.isEmpty() && !madeBefore) {
                    const int answer = forms::MsgBox(
                        QStringLiteral("The data set received") + QStringLiteral("\r\n\r\n") + name +
                            QStringLiteral(".VDF") + QStringLiteral("\r\n\r\n") + QStringLiteral("is a copy of the data set ") +
                            here + QStringLiteral(" under another name. Taken in, it replaces ") + here +
                            QStringLiteral(" and keeps the name ") + here + QStringLiteral(", with its backups.") +
                            QStringLiteral("\r\n\r\n") + QStringLiteral("Do you wish to replace ") + here +
                            QStringLiteral(" with it?"),
                        forms::vbQuestion | forms::vbYesNo, xavora::g ? xavora::g->g_strProgName : QString());
                    if (answer != forms::vbYes) {
                        ProgramLog::Write(QStringLiteral(": Synchronise: ") + name + QStringLiteral(" not made available (the user kept ") +
                                          here + QLatin1Char(')'));
                        failed << name + QStringLiteral(" - the server's %1 is the %2 here, which was kept as it is").arg(name, here);
                        continue;
                    }
                    syncMakeAvailable(serverFile, name, here);
                    ProgramLog::Write(QStringLiteral(": Synchronise: ") + name + QStringLiteral(" made available as ") + here);
                    done << here + QStringLiteral(" - made available on this machine");
                    continue;
                }
                if (!here.isEmpty()) {
                    done << here + QStringLiteral(" - made available on this machine");
                    continue;
                }
                // A copy of the server's data set for this machine, under a
                // name no data set here has.
                QString target = named;
                for (int n = 1; os::fileExists(os::joinPath(os::appPath(), target + QStringLiteral(".VDF"))); ++n)
                    target = named + QStringLiteral("(%1)").arg(n);
                syncMakeAvailable(serverFile, name, target);
                ProgramLog::Write(QStringLiteral(": Synchronise: ") + name + QStringLiteral(" made available as ") + target);
                if (named != name)
                    done << target + QStringLiteral(" - made available on this machine as ") + target +
                                QStringLiteral(" (the server's name ") + name +
                                QStringLiteral(" is not one a data set can have here: ") +
                                Temp_Shared_Stuff::DataSetNameRule() + QLatin1Char(')');
                else
                    done << target + QStringLiteral(" - made available on this machine");
                continue;
            }
            const QString local = view.localNameOf.value(name.toUpper());
            if (local.isEmpty()) continue;
            const VetSyncCounts c =
                VetSynchronise(os::resolveCase(os::joinPath(os::appPath(), local + QStringLiteral(".VDF"))), serverFile);
            ProgramLog::Write(QStringLiteral(": Synchronise: ") + local + QStringLiteral(" notes to server %1, from server %2, deleted %3")
                                  .arg(c.notesToServer).arg(c.notesFromServer).arg(c.notesDeleted));
            done << local + QStringLiteral(" - synchronised");
        } catch (const vb::Error& e) {
            ProgramLog::Write(QStringLiteral("Errors: Synchronise ") + name + QStringLiteral(": ") +
                              QString::number(e.Number()) + QStringLiteral(" ") + e.Description());
            failed << name + QStringLiteral(" - ") + e.Description();
        }
    }
    // A server's data set that only shares its name with one here is not
    // synchronised; the user is told why unless a copy of it was made here.
    QSet<QString> madeHere;
    for (const auto& [name, choice] : choices)
        if (choice == 3) madeHere.insert(name.toUpper());
    QStringList alone;
    for (auto it = view.notSynchronised.begin(); it != view.notSynchronised.end(); ++it)
        if (!madeHere.contains(it.key())) alone << it.value();
    alone.sort(Qt::CaseInsensitive);
    failed << alone;
    QString text;
    if (!done.isEmpty()) text += QStringLiteral("Synchronisation complete:\r\n\r\n") + done.join(QStringLiteral("\r\n"));
    if (!failed.isEmpty()) {
        if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("These could not be synchronised, nothing in them was changed:\r\n\r\n") +
                failed.join(QStringLiteral("\r\n"));
    }
    if (text.isEmpty()) text = QStringLiteral("Nothing was chosen to synchronise.");
    return text;
}

void FinishStoppedMakeAvailable()
{
    try {
        syncFinishStoppedArrival();
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Errors: Synchronise: ") + QString::number(e.Number()) + QStringLiteral(" ") +
                          e.Description());
    }
}

} // namespace Xav_Functions
