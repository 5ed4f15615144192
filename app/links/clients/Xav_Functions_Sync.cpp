// Which of the installation's data sets are not yet on the server named by
// [onfarm] "Server Location": matched by identity through the [Security]
// sections of the local and the server's data-set lists.
#include "app/backup/Xav_Functions.h"
#include "app/links/clients/Xav_Functions_Sync.h"

#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/TableInserter.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <map>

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

bool syncHasVetTables(jet::Database& db)
{
    return db.TableExists(QStringLiteral("XavNotes")) && db.TableExists(QStringLiteral("XavInfDiseases"));
}

// One vet note of a copy, as read before either copy is written.
struct SyncNote {
    long id = 0;
    double origDate = 0;
    double amendDate = 0;
    QString report, name, position, text;
    int status = 0;
    long addInfo = 0;
};

// One disease row of a copy.
struct SyncDisease {
    QString code, desc, process, status;
    double lastVax = 0, nextVax = 0;
    int sortOrder = 0, syncStatus = 0;
};

std::map<long, SyncNote> syncReadNotes(jet::Database& db)
{
    std::map<long, SyncNote> notes;
    if (!syncHasVetTables(db)) return notes;
    const jet::ResultSet rs = db.Query(QStringLiteral(
        "SELECT XavNID, XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, XavNText, XavNSStatus, "
        "XavNAddInfo1 FROM XavNotes"));
    for (const auto& row : rs.rows) {
        SyncNote n;
        n.id = row[0].ToLong();
        n.origDate = row[1].IsNull() ? 0 : row[1].ToDouble();
        n.amendDate = row[2].IsNull() ? 0 : row[2].ToDouble();
        n.report = vb::NzStr(row[3]);
        n.name = vb::NzStr(row[4]);
        n.position = vb::NzStr(row[5]);
        n.text = vb::NzStr(row[6]);
        n.status = row[7].IsNull() ? 0 : row[7].ToLong();
        n.addInfo = row[8].IsNull() ? 0 : row[8].ToLong();
        notes.emplace(n.id, std::move(n));
    }
    return notes;
}

std::map<QString, SyncDisease> syncReadDiseases(jet::Database& db)
{
    std::map<QString, SyncDisease> rows;
    if (!syncHasVetTables(db)) return rows;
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

// The changes one copy receives from the other.
struct SyncWrites {
    std::vector<std::pair<long, long>> renumber;   // its own new notes taking a number free in both
    std::vector<SyncNote> inserts;                 // notes it lacks (status 0, their number set)
    std::vector<SyncNote> updates;                 // notes written over the row of their number
    std::vector<long> deletes;                     // notes deleted in either copy
    std::vector<SyncDisease> diseases;             // disease rows written into it
};

void syncApply(jet::Database& db, const SyncWrites& w)
{
    using ulvshared::SqlDateTime;
    using ulvshared::SqlQuote;
    // A copy without the vet tables gets them, in the same transaction.
    if (!syncHasVetTables(db)) CreateVetNoteTables(&db);
    for (const auto& [from, to] : w.renumber)
        db.Execute(QStringLiteral("UPDATE XavNotes SET XavNID = %1 WHERE XavNID = %2").arg(to).arg(from),
                   jet::dbFailOnError);
    for (long id : w.deletes)
        db.Execute(QStringLiteral("DELETE FROM XavNotes WHERE XavNID = %1").arg(id), jet::dbFailOnError);
    for (const SyncNote& n : w.updates)
        db.Execute(QStringLiteral("UPDATE XavNotes SET XavNOrigDate = ") + SqlDateTime(vb::Date(n.origDate)) +
                       QStringLiteral(", XavNAmendDate = ") + SqlDateTime(vb::Date(n.amendDate)) +
                       QStringLiteral(", XavNReport = ") + SqlQuote(n.report) + QStringLiteral(", XavNName = ") +
                       SqlQuote(n.name) + QStringLiteral(", XavNPosition = ") + SqlQuote(n.position) +
                       QStringLiteral(", XavNText = ") + SqlQuote(n.text) +
                       QStringLiteral(", XavNAddInfo1 = %1 WHERE XavNID = %2").arg(n.addInfo).arg(n.id),
                   jet::dbFailOnError);
    if (!w.inserts.empty()) {
        jet::TableInserter ins(db.shared_from_this(), QStringLiteral("XavNotes"),
                               {QStringLiteral("XavNID"), QStringLiteral("XavNOrigDate"), QStringLiteral("XavNAmendDate"),
                                QStringLiteral("XavNReport"), QStringLiteral("XavNName"), QStringLiteral("XavNPosition"),
                                QStringLiteral("XavNText"), QStringLiteral("XavNSStatus"), QStringLiteral("XavNAddInfo1")});
        for (const SyncNote& n : w.inserts) {
            ins.Set(0, vb::Variant(static_cast<std::int32_t>(n.id)));
            ins.Set(1, vb::Variant(vb::Date(n.origDate)));
            ins.Set(2, vb::Variant(vb::Date(n.amendDate)));
            ins.Set(3, vb::Variant(n.report));
            ins.Set(4, vb::Variant(n.name));
            ins.Set(5, vb::Variant(n.position));
            ins.Set(6, vb::Variant(n.text));
            ins.Set(7, vb::Variant(static_cast<std::int16_t>(0)));
            ins.Set(8, vb::Variant(static_cast<std::int32_t>(n.addInfo)));
            ins.Insert();
        }
        ins.Commit();
    }
    // Every note of the copy written is now as the other copy has it.
    db.Execute(QStringLiteral("UPDATE XavNotes SET XavNSStatus = 0 WHERE XavNSStatus <> 0"), jet::dbFailOnError);
    for (const SyncDisease& d : w.diseases) {
        const QString values = QStringLiteral("XavInfDesc = ") + SqlQuote(d.desc) + QStringLiteral(", XavInfProcess = ") +
                               SqlQuote(d.process) + QStringLiteral(", XavInfStatus = ") + SqlQuote(d.status) +
                               QStringLiteral(", XavInfLastVax = ") + SqlDateTime(vb::Date(d.lastVax)) +
                               QStringLiteral(", XavInfNextVax = ") + SqlDateTime(vb::Date(d.nextVax)) +
                               QStringLiteral(", XavInfSortOrder = %1, XavInfSStatus = %2").arg(d.sortOrder).arg(d.syncStatus);
        db.Execute(QStringLiteral("UPDATE XavInfDiseases SET ") + values + QStringLiteral(" WHERE XavInfCode = ") +
                       SqlQuote(d.code),
                   jet::dbFailOnError);
        if (db.RecordsAffected() == 0)
            db.Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, XavInfStatus, "
                                      "XavInfLastVax, XavInfNextVax, XavInfSortOrder, XavInfSStatus) VALUES (") +
                           SqlQuote(d.code) + QStringLiteral(", ") + SqlQuote(d.desc) + QStringLiteral(", ") +
                           SqlQuote(d.process) + QStringLiteral(", ") + SqlQuote(d.status) + QStringLiteral(", ") +
                           SqlDateTime(vb::Date(d.lastVax)) + QStringLiteral(", ") + SqlDateTime(vb::Date(d.nextVax)) +
                           QStringLiteral(", %1, %2)").arg(d.sortOrder).arg(d.syncStatus),
                       jet::dbFailOnError);
    }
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
        QSet<QString> onServer;
        for (const QString& id : syncIdentities(serverSecurity)) {
            if (!id.isEmpty()) onServer.insert(id);
        }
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

VetSyncCounts VetSynchronise(const QString& strLocalFile, const QString& strServerFile)
{
    VetSyncCounts counts;
    try {
        // The server's copy comes from outside the program folder.
        jet::CheckFileFromOutside(os::nativePath(strServerFile), ulvshared::DataSetPassword());
        jet::DatabasePtr local = jet::Database::Open(os::nativePath(strLocalFile), ulvshared::DataSetPassword());
        jet::DatabasePtr server = jet::Database::Open(os::nativePath(strServerFile), ulvshared::DataSetPassword());
        const std::map<long, SyncNote> L = syncReadNotes(*local);
        const std::map<long, SyncNote> S = syncReadNotes(*server);

        // New notes keep their number when the other copy does not use it,
        // else take the next number free in both copies.
        long next = 1;
        if (!L.empty()) next = std::max(next, L.rbegin()->first + 1);
        if (!S.empty()) next = std::max(next, S.rbegin()->first + 1);
        std::map<long, long> newL, newS;   // own number -> number in both copies
        QSet<long> takenInS;
        for (const auto& [id, n] : S) takenInS.insert(id);
        for (const auto& [id, n] : L) {
            if (n.status != 2) continue;
            const long to = takenInS.contains(id) ? next++ : id;
            newL[id] = to;
            takenInS.insert(to);
        }
        QSet<long> takenInL;
        for (const auto& [id, n] : L) takenInL.insert(id);
        for (const auto& [id, to] : newL) takenInL.insert(to);
        for (const auto& [id, n] : S) {
            if (n.status != 2) continue;
            const long to = takenInL.contains(id) ? next++ : id;
            newS[id] = to;
            takenInL.insert(to);
        }

        SyncWrites toServer, toLocal;
        for (const auto& [from, to] : newL) {
            SyncNote n = L.at(from);
            n.id = to;
            toServer.inserts.push_back(n);
            if (to != from) toLocal.renumber.emplace_back(from, to);
        }
        for (const auto& [from, to] : newS) {
            SyncNote n = S.at(from);
            n.id = to;
            toLocal.inserts.push_back(n);
            if (to != from) toServer.renumber.emplace_back(from, to);
        }
        // The other copy's status of a note of that number (-1: it has none
        // that is the same note).
        auto statusIn = [](const std::map<long, SyncNote>& copy, const std::map<long, long>& renumbered, long id) {
            auto it = copy.find(id);
            if (it == copy.end() || renumbered.count(id)) return -1;
            return it->second.status;
        };
        auto changed = [&](const std::map<long, SyncNote>& from, const std::map<long, SyncNote>& other,
                           const std::map<long, long>& otherNew, SyncWrites& into, QSet<long>& deleted,
                           bool fromServer) {
            for (const auto& [id, n] : from) {
                if (n.status == 3) {
                    deleted.insert(id);
                    continue;
                }
                // The server's copy is where the computers meet: a note it
                // holds that this copy has never had (another computer's,
                // brought by its synchronisation) comes across too.
                if (n.status == 0 && fromServer && statusIn(other, otherNew, id) == -1) {
                    into.inserts.push_back(n);
                    continue;
                }
                if (n.status != 1) continue;
                const int there = statusIn(other, otherNew, id);
                if (there == 3) continue;   // deleted there: it goes from both
                if (there == -1) {
                    SyncNote copy = n;
                    into.inserts.push_back(copy);
                    continue;
                }
                // Changed in both: the later amendment stands.
                if (there == 1 && other.at(id).amendDate > n.amendDate) continue;
                into.updates.push_back(n);
            }
        };
        QSet<long> deleted;
        changed(L, S, newS, toServer, deleted, false);
        changed(S, L, newL, toLocal, deleted, true);
        for (long id : deleted) {
            toServer.deletes.push_back(id);
            toLocal.deletes.push_back(id);
        }
        counts.notesToServer = static_cast<long>(toServer.inserts.size() + toServer.updates.size());
        counts.notesFromServer = static_cast<long>(toLocal.inserts.size() + toLocal.updates.size());
        counts.notesDeleted = static_cast<long>(deleted.size());

        // Disease rows: each copy's changed rows go into the other; where
        // both changed a row the local copy's stands in both.
        const std::map<QString, SyncDisease> DL = syncReadDiseases(*local);
        const std::map<QString, SyncDisease> DS = syncReadDiseases(*server);
        for (const auto& [code, d] : DL)
            if (d.syncStatus != 0) toServer.diseases.push_back(d);
        for (const auto& [code, d] : DS) {
            if (d.syncStatus == 0) continue;
            auto mine = DL.find(code);
            if (mine != DL.end() && mine->second.syncStatus != 0) continue;
            toLocal.diseases.push_back(d);
        }
        counts.diseasesWritten = static_cast<long>(toServer.diseases.size() + toLocal.diseases.size());

        server->BeginTrans();
        local->BeginTrans();
        try {
            syncApply(*server, toServer);
            syncApply(*local, toLocal);
            server->CommitTrans();
        } catch (...) {
            if (server->TransactionLevel() > 0) server->Rollback();
            local->Rollback();
            throw;
        }
        local->CommitTrans();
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

    QString serverFolder = os::withTrailingBackslash(server);
    const QHash<QString, QString> serverIds =
        syncIdentities(fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, &serverFolder, false, true));
    const QHash<QString, QString> localIds =
        syncIdentities(fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true));
    QHash<QString, QString> localByIdentity;
    for (auto it = localIds.begin(); it != localIds.end(); ++it)
        if (!it.value().isEmpty()) localByIdentity.insert(it.value(), it.key());
    QStringList localNames;
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) localNames << e.name;
    auto localNamed = [&localNames](const QString& upper) {
        for (const QString& n : localNames)
            if (n.toUpper() == upper) return n;
        return QString();
    };
    QStringList both;
    for (const VarSet::DataSetListEntry& e : viewOut.serverList) {
        const QString key = e.name.toUpper();
        QString local;
        const QString id = serverIds.value(key);
        if (!id.isEmpty() && localByIdentity.contains(id)) local = localNamed(localByIdentity.value(id));
        if (local.isEmpty()) local = localNamed(key);
        if (local.isEmpty()) continue;
        viewOut.localNameOf.insert(key, local);
        both << e.name;
    }
    viewOut.bothList = both.join(QLatin1Char(','));
    return true;
}

QString SynchroniseChosen(const SyncServerView& view, const std::vector<std::pair<QString, int>>& choices)
{
    QStringList done, failed;
    for (const auto& [name, choice] : choices) {
        if (choice < 2 || choice > 4) continue;
        const QString serverFile = os::resolveCase(os::joinPath(view.serverFolder, name + QStringLiteral(".VDF")));
        try {
            if (choice == 3) {
                // A copy of the server's data set for this machine, under a
                // name no data set here has.
                QString target = name;
                for (int n = 1; os::fileExists(os::joinPath(os::appPath(), target + QStringLiteral(".VDF"))); ++n)
                    target = name + QStringLiteral("(%1)").arg(n);
                const QString arriving = os::nativePath(os::joinPath(os::appPath(), target + QStringLiteral(".VDF")));
                if (!QFile::copy(os::nativePath(serverFile), arriving))
                    vb::Raise(75, QStringLiteral("Xav_Functions.SynchroniseChosen"), QStringLiteral("Path/File access error"));
                // What arrives from outside is checked before it is listed; a
                // damaged copy goes again.
                try {
                    jet::CheckFileFromOutside(arriving, ulvshared::DataSetPassword());
                } catch (const vb::Error&) {
                    QFile::remove(arriving);
                    throw;
                }
                EnsureDataSetIdentity(target);
                ProgramLog::Write(QStringLiteral(": Synchronise: ") + name + QStringLiteral(" made available as ") + target);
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

} // namespace Xav_Functions
