// Fuzz entry for the hidden tables of a data set's server copy: a local and
// a server copy synchronised once (notes, diary entries and disease rows
// that travelled both ways, one note deleted) are made the first time; each
// input then gives the server copy's hidden rows afresh, one a line:
//   L,<SLTable>,<SLID>,<SLCode>,<SLSeq>,<SLGone>,<SLLog>   the log
//   R,<SRCopy>,<SRToken>                                   a run begun
//   W,<SRCopy>,<SRToken>,<SRTable>,<SRServer>,<SRLocal>    rows it received
// and the server copy's notes given afresh (the note of that number replaced):
//   N,<XavNID>,<XavNSStatus>,<XavNText>
// (an empty value is Null, digits a number (a fraction too), anything else
// a text; $COPY,
// $TOKEN and $LOG stand for the local copy's mark and the log's identity as
// the first run left them).  Two runs follow: the server copy may be refused,
// but once a run has gone through, the next carries nothing.
#include "app/fuzz/ProgramHome.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/startup/VetNoteTables.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/vb/Error.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void syncFuzzRun(const QString& path, const QStringList& statements)
{
    jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword());
    for (const QString& sql : statements) db->Execute(sql, jet::dbFailOnError);
    db->Close();
}

QString syncFuzzFirst(const QString& path, const QString& sql)
{
    jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
    const jet::ResultSet rs = db->Query(sql);
    db->Close();
    return rs.rows.empty() ? QString() : vb::NzStr(rs.rows[0][0]).trimmed();
}

// A synchronised state: both copies of one farm, as a first run and a
// deletion after it leave them.  Their files' bytes, and the stand-ins.
struct SyncFuzzState {
    QByteArray local, server;
    QString copy, token, log;
};

const SyncFuzzState& syncFuzzState(const fuzzhome::ProgramHome& home)
{
    static const SyncFuzzState state = [&home] {
        SyncFuzzState s;
        const QString local = home.Path(QStringLiteral("FARM.VDF"));
        const QString server = home.Path(QStringLiteral("SERVER.VDF"));
        for (const QString& path : {local, server}) {
            jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
            db->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
            db->Execute(QStringLiteral("INSERT INTO Control VALUES ('{FUZZ-FARM}')"), jet::dbFailOnError);
            Xav_Functions::CreateVetNoteTables(db.get());
            db->Close();
        }
        syncFuzzRun(local, {QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (1, 'one', 2)"),
                            QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (2, 'two', 2)"),
                            QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (3, 'three', 2)"),
                            QStringLiteral("INSERT INTO XavSchedule (SchID, SchDesc, SchSys, SchSStatus) VALUES (1, 'visit', False, 2)"),
                            QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfStatus, XavInfSStatus) "
                                           "VALUES ('BVD', 'BVD', 'I', 1)")});
        syncFuzzRun(server, {QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (1, 'on the server', 2)"),
                             QStringLiteral("INSERT INTO XavSchedule (SchID, SchDesc, SchSys, SchSStatus) VALUES (1, 'its own', True, 0)"),
                             QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfStatus, XavInfSStatus) "
                                            "VALUES ('IBR', 'IBR', 'U', 1)")});
        try {
            Xav_Functions::VetSynchronise(local, server);
            syncFuzzRun(local, {QStringLiteral("UPDATE XavNotes SET XavNSStatus = 3 WHERE XavNID = 2"),
                                QStringLiteral("UPDATE XavNotes SET XavNText = 'three again', XavNSStatus = 1 WHERE XavNID = 3")});
            Xav_Functions::VetSynchronise(local, server);
        } catch (const vb::Error& e) {
            fuzzhome::ProgramHome::Fail("the synchronised state cannot be made:", e.Description());
        }
        s.local = os::readFile(local);
        s.server = os::readFile(server);
        s.copy = syncFuzzFirst(local, QStringLiteral("SELECT SMCopy FROM XavSyncMark WHERE SMKind = 'H'"));
        s.token = syncFuzzFirst(local, QStringLiteral("SELECT SMToken FROM XavSyncMark WHERE SMKind = 'H'"));
        s.log = syncFuzzFirst(server, QStringLiteral("SELECT SLLog FROM XavSyncLog WHERE SLTable = '#'"));
        return s;
    }();
    return state;
}

// One value of an input line as a literal.
QString syncFuzzValue(QString v, const SyncFuzzState& s)
{
    v = v.trimmed();
    if (v.isEmpty()) return QStringLiteral("Null");
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,18}(\\.[0-9]{1,6})?$"));
    if (number.match(v).hasMatch()) return v;
    v.replace(QStringLiteral("$COPY"), s.copy).replace(QStringLiteral("$TOKEN"), s.token).replace(QStringLiteral("$LOG"), s.log);
    return ulvshared::SqlQuote(v.left(60));
}

long syncFuzzCarried(const Xav_Functions::VetSyncCounts& c)
{
    return c.notesToServer + c.notesFromServer + c.notesDeleted + c.diseasesWritten + c.diaryRowsWritten;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzhome::ProgramHome home;
    const SyncFuzzState& state = syncFuzzState(home);
    const QString local = home.Path(QStringLiteral("FARM.VDF"));
    const QString server = home.Path(QStringLiteral("SERVER.VDF"));
    for (const QString& side : {local, server})
        for (const char* beside : {"-wal", "-shm", "-journal"}) QFile::remove(side + QLatin1String(beside));
    os::replaceFile(local, state.local);
    os::replaceFile(server, state.server);

    QStringList statements{QStringLiteral("DELETE FROM XavSyncLog"), QStringLiteral("DELETE FROM XavSyncRuns"),
                           QStringLiteral("DELETE FROM XavSyncRunRows")};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(std::min<std::size_t>(size, 20000)));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(','));
        QStringList v;
        for (int i = 1; i < f.size(); ++i) v << syncFuzzValue(f[i], state);
        while (v.size() < 6) v << QStringLiteral("Null");
        const QString kind = f.value(0).trimmed();
        if (kind == QLatin1String("L"))
            statements << QStringLiteral("INSERT INTO XavSyncLog (SLTable, SLID, SLCode, SLSeq, SLGone, SLLog) VALUES (%1, %2, %3, %4, %5, %6)")
                              .arg(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (kind == QLatin1String("R"))
            statements << QStringLiteral("INSERT INTO XavSyncRuns (SRCopy, SRToken) VALUES (%1, %2)").arg(v[0], v[1]);
        else if (kind == QLatin1String("N"))
            statements << QStringLiteral("DELETE FROM XavNotes WHERE XavNID = %1").arg(v[0])
                       << QStringLiteral("INSERT INTO XavNotes (XavNID, XavNSStatus, XavNText) VALUES (%1, %2, %3)")
                              .arg(v[0], v[1], v[2]);
        else if (kind == QLatin1String("W"))
            statements << QStringLiteral("INSERT INTO XavSyncRunRows (SRCopy, SRToken, SRTable, SRServer, SRLocal) "
                                         "VALUES (%1, %2, %3, %4, %5)")
                              .arg(v[0], v[1], v[2], v[3], v[4]);
    }
    try {
        syncFuzzRun(server, statements);
    } catch (const vb::Error&) {
        // A value the tables do not take: no such server copy.
        return 0;
    }
    try {
        Xav_Functions::VetSynchronise(local, server);
    } catch (const vb::Error&) {
        // Refused, told to the user.
        return 0;
    }
    try {
        const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, server);
        if (syncFuzzCarried(again) != 0)
            fuzzhome::ProgramHome::Fail("a second run carried rows again:", QString::number(syncFuzzCarried(again)));
    } catch (const vb::Error& e) {
        fuzzhome::ProgramHome::Fail("a second run was refused after the first went through:", e.Description());
    }
    return 0;
}
