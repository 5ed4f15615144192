/*
 * Makes, deletes and repoints table links, the entries in a database that stand for tables held in
 * another file. Creating and deleting work on a database opened by path or, without a path, on the
 * open data set of G(); the two relinking methods work on the open data set only. Creating and
 * deleting show caught errors in a message box and return false, while the relinking methods let
 * errors rise to the caller and return an empty variant.
 */
#include "libs/shared/db/DAO_ADO_Functions.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/FileCheck.h"
#include "platform/vb/Error.h"

#include <QStringList>

using ulvshared::G;

namespace {

const QString kNewPathPrompt = QStringLiteral("This DB does not exist at the location indicated!") + QChar(13) +
                               QStringLiteral("Do you want to enter a new path and file name?");
const QString kNewPathTitle = QStringLiteral("New DB Path and File Name");

bool Exists(const QString& path) { return FileAndPath().FileExists(path).ToBool(); }

// The open data set; 91 when there is none.
jet::DatabasePtr OpenDataSet(const char* source)
{
    // A null handle and a closed database raise the same error, so callers use the result without
    // testing it.
    jet::DatabasePtr db = G().DBDll;
    if (!db || !db->IsOpen()) throw vb::Error(91, QString::fromLatin1(source), vb::ErrorDescription(91));
    return db;
}

// The names are gathered into a separate list, so callers can delete or repoint links without
// walking the live collection.
QStringList LinkNames(const jet::DatabasePtr& db)
{
    QStringList names;
    for (long i = 0; i < db->TableDefs().Count(); ++i) {
        jet::TableDefPtr td = db->TableDefs().Item(i);
        if (td->Attributes() & jet::dbAttachedTable) names << td->Name();
    }
    return names;
}

// For C:\a.mdb this gives ";DATABASE=C:\a.mdb;pwd=" and then the data set password.
// LinkedTables_Links later splits such a string at the semicolons to get the path back.
QString LinkConnect(const QString& file)
{
    return QStringLiteral(";DATABASE=") + file + QStringLiteral(";pwd=") + ulvshared::DataSetPassword();
}

// Asks for another file while `file` does not exist; false when the answer is empty.
bool AskWhileMissing(QString& file)
{
    // Each answer is tested in turn and offered as the next default. An empty answer leaves file
    // at the last path tried.
    while (!Exists(file)) {
        const QString answer = forms::InputBox(kNewPathPrompt, kNewPathTitle, file);
        if (answer.isEmpty()) return false;
        file = answer;
    }
    return true;
}

// The connect string must be set before RefreshLink, which works from it. The source table name is
// not touched, so the link looks for the same table in the new file.
void Repoint(const jet::DatabasePtr& db, const QString& name, const QString& file)
{
    jet::TableDefPtr td = db->TableDefs(name);
    td->SetConnect(LinkConnect(file));
    td->RefreshLink();
}

} // namespace

// True does not promise that a link was made: a wanted name that matches nothing, or a table whose
// link raises, still ends in true.
bool DAO_ADO_Functions::LinkedTables_CreateLink(const QString& strFileName, bool blnPassword, const QString& strTblName,
                                                const QString& strTblPrefix, const QString& strTblDefPrefix,
                                                const QString& strTblDefSuffix, const QString& strDBPath)
{
    jet::DatabasePtr target;
    jet::DatabasePtr source;
    try {
        // Thrown inside the try so that a missing file reaches the user through the same message
        // box as the engine's errors.
        if (!Exists(strFileName))
            throw vb::Error(22, QStringLiteral("LinkedTables_CreateLink"),
                            QStringLiteral("CreateLinked Tables: Cannot Link Database/Table on ") + strFileName +
                                QStringLiteral(" !"));
        target = strDBPath.isEmpty() ? OpenDataSet("LinkedTables_CreateLink")
                                     : jet::Database::Open(strDBPath, ulvshared::DataSetPassword());
        // The file comes from outside the data set: it is checked whole
        // first (a damaged one is refused in the engine's words), and only
        // read, never written, since the links made of it are read-only.
        const QString password = blnPassword ? ulvshared::DataSetPassword() : QString();
        jet::CheckFileFromOutside(strFileName, password);
        source = jet::Database::Open(strFileName, password, true);
    } catch (const vb::Error& e) {
        forms::MsgBox(e.Description(), forms::vbCritical, QStringLiteral("Cannot Link Database/Table"));
        return false;
    }

    const QString wanted = strTblName.trimmed();
    const QString prefix = strTblPrefix.trimmed().toUpper();
    QStringList kept;   // local names held by the target's own tables
    for (long i = 0; i < source->TableDefs().Count(); ++i) {
        // Errors of single tables are passed over: that table is simply not linked.
        try {
            const QString name = source->TableDefs().Item(i)->Name();
            const QString trimmed = name.trimmed();
            bool selected;
            // A wanted name overrides the prefix, and with neither given every table qualifies.
            // Both tests ignore case, so prefix "ab" selects "Able".
            if (!wanted.isEmpty()) selected = trimmed.compare(wanted, Qt::CaseInsensitive) == 0;
            else selected = prefix.isEmpty() || trimmed.toUpper().startsWith(prefix);
            if (!selected) continue;
            if (name.startsWith(QLatin1String("MSYS"), Qt::CaseInsensitive)) continue;
            QString local = name;
            // Only one affix is applied and the prefix wins: "Cows" with prefix "X_" and suffix
            // "_1" becomes "X_Cows".
            if (!strTblDefPrefix.isEmpty()) local = strTblDefPrefix + name;
            else if (!strTblDefSuffix.isEmpty()) local = name + strTblDefSuffix;
            jet::TableDefPtr old;
            // A lookup that raises is taken to mean the name is free, and old stays null.
            try {
                old = target->TableDefs(local);
            } catch (const vb::Error&) {
            }
            // Only an earlier link of that name is replaced; a table of the
            // target's own is never dropped to make room for a link, and the
            // caller is told it was not linked.
            if (old && !(old->Attributes() & jet::dbAttachedTable)) {
                kept << local;
            } else {
                if (old) target->TableDefs().Delete(local);
                // The connect string and the source table name make this definition a link, so
                // both are set before it is appended. The source name stays unaffixed because it
                // must match the other file.
                jet::TableDefPtr td = target->CreateTableDef(local);
                td->SetConnect(QStringLiteral(";DATABASE=") + strFileName);
                td->SetSourceTableName(name);
                target->TableDefs().Append(td);
            }
        } catch (const vb::Error&) {
        }
        // Stands after the try so that the search also ends when the wanted table was found but
        // could not be linked.
        if (!wanted.isEmpty() && source->TableDefs().Item(i)->Name().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            break;
    }
    // Links made for other tables in the same call remain, although the result is false.
    if (!kept.isEmpty()) {
        forms::MsgBox(QStringLiteral("CreateLinked Tables: Cannot Link ") +
                          (kept.size() == 1 ? QStringLiteral("Table ") : QStringLiteral("Tables ")) +
                          kept.join(QStringLiteral(", ")) +
                          QStringLiteral(" - the database already holds a table of its own of that name, which is kept !"),
                      forms::vbCritical, QStringLiteral("Cannot Link Database/Table"));
        return false;
    }
    return true;
}

bool DAO_ADO_Functions::LinkedTables_DeleteLinks(const QString& strDbNameAndPath, const QString& strTblSuffix)
{
    try {
        const QString suffix = strTblSuffix.isEmpty() ? G().g_strPCID : strTblSuffix;
        jet::DatabasePtr db = strDbNameAndPath.isEmpty()
                                  ? OpenDataSet("LinkedTables_DeleteLinks")
                                  : jet::Database::Open(strDbNameAndPath, ulvshared::DataSetPassword());
        // The list of links is rebuilt after each deletion, and the loop ends when no name
        // matches. The suffix comparison is case-sensitive.
        for (;;) {
            QString found;
            for (const QString& name : LinkNames(db))
                if (!name.startsWith(QLatin1String("MSys")) && name.endsWith(suffix)) { found = name; break; }
            if (found.isEmpty()) break;
            db->TableDefs().Delete(found);
        }
        return true;
    } catch (const vb::Error& e) {
        forms::MsgBox(e.Description(), forms::vbCritical, QStringLiteral("Delete Linked Tables"));
        return false;
    }
}

// The unnamed flag has no effect: LinkConnect adds the data set password in every case. All links
// end up on the one file, and an empty answer changes none of them.
vb::Variant DAO_ADO_Functions::LinkedTables_RefreshLinks(const QString& strFileName, bool)
{
    QString file = strFileName;
    if (!AskWhileMissing(file)) return {};
    jet::DatabasePtr db = OpenDataSet("LinkedTables_RefreshLinks");
    for (const QString& name : LinkNames(db)) Repoint(db, name, file);
    return {};
}

// Unlike LinkedTables_RefreshLinks, this also checks the file each link points to now. An answer
// given for one link replaces the target for the links after it too.
vb::Variant DAO_ADO_Functions::LinkedTables_Links(const QString& strFileName, bool)
{
    QString file = strFileName;
    if (!AskWhileMissing(file)) return {};
    jet::DatabasePtr db = OpenDataSet("LinkedTables_Links");
    for (const QString& name : LinkNames(db)) {
        const QStringList parts = db->TableDefs(name)->Connect().split(QLatin1Char(';'));
        QString current;
        bool hasPart = false;
        // "DATABASE=" is 9 characters long, so "DATABASE=C:\a.mdb" yields "C:\a.mdb". The flag
        // tells a missing part, which raises 5, from one with an empty path.
        for (const QString& p : parts)
            if (p.contains(QLatin1String("DATABASE"))) { current = p.mid(9); hasPart = true; break; }
        if (!hasPart) throw vb::Error(5, QStringLiteral("LinkedTables_Links"), vb::ErrorDescription(5));
        if (!Exists(current)) {
            const QString answer = forms::InputBox(kNewPathPrompt, kNewPathTitle, current);
            // Links repointed earlier in the loop keep their new file.
            if (answer.isEmpty()) return {};
            file = answer;
        }
        Repoint(db, name, file);
    }
    return {};
}
