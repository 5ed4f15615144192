// Which of the installation's data sets are not yet on the server named by
// [onfarm] "Server Location": matched by identity through the [Security]
// sections of the local and the server's data-set lists.
#include "app/backup/Xav_Functions.h"

#include "app/Globals.h"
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

} // namespace Xav_Functions
