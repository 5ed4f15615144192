// A listed data set's identity: the Control field CFXavUID and its entry in
// the [Security] section of the installation's data-set list.
#include "app/backup/Xav_Functions.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QStringList>
#include <QUuid>

namespace Xav_Functions {

QString EnsureDataSetIdentity(const QString& strDataSetName)
{
    const QString name = strDataSetName.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return {};
    const QString path = os::resolveCase(os::joinPath(os::appPath(), name + QStringLiteral(".VDF")));
    if (!os::fileExists(path)) return {};

    QString uid;
    {
        jet::DatabasePtr db;
        try {
            db = jet::Database::Open(os::nativePath(path), ulvshared::DataSetPassword());
        } catch (const vb::Error&) {
            return {};
        }
        try {
            jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT CFXavUID FROM Control"), jet::dbOpenSnapshot);
            const bool haveRow = !rs->EOF_();
            if (haveRow) uid = vb::NzStr(rs->Fields(0L).Value()).trimmed();
            rs->Close();
            if (haveRow && uid.isEmpty()) {
                uid = QUuid::createUuid().toString().toUpper();
                db->Execute(QStringLiteral("UPDATE Control SET CFXavUID = ") + ulvshared::SqlQuote(uid), jet::dbFailOnError);
            }
        } catch (const vb::Error&) {
            // A data set without the field has no identity to give.
            uid.clear();
        }
        db->Close();
    }
    if (uid.isEmpty() || !xavora::fp) return uid;

    // Registered under the data set's name unless the list already names it
    // with another identity.
    FileAndPath& fp = *xavora::fp;
    vb::DictionaryPtr security =
        fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true);
    if (!security) return uid;
    QString key = name;
    QStringList values;
    bool found = false;
    // The line of this identity under another name whose data set is no
    // longer in the program folder (it came back under the name it has
    // now): that line is the data set's, carried over to its name.
    QString staleKey;
    QStringList staleValues;
    for (const vb::Variant& k : security->Keys()) {
        QStringList these;
        for (const vb::Variant& v : security->Item(k).ArrayRef()) these << v.ToString();
        if (k.ToString().trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            if (found) continue;
            found = true;
            key = k.ToString();
            values = these;
            continue;
        }
        if (!staleKey.isEmpty() || these.size() <= FDS_UID || these[FDS_UID].trimmed().compare(uid, Qt::CaseInsensitive) != 0)
            continue;
        const QString other = k.ToString().trimmed();
        if (other.isEmpty() || os::fileExists(os::joinPath(os::appPath(), other + QStringLiteral(".VDF")))) continue;
        staleKey = k.ToString();
        staleValues = these;
    }
    while (values.size() <= FDS_UID) values << QString();
    const QString registered = values[FDS_UID].trimmed();
    if (registered.compare(uid, Qt::CaseInsensitive) == 0) return uid;
    if (!registered.isEmpty()) return uid;
    if (!found && !staleKey.isEmpty()) {
        staleValues[FDS_DataName] = key;
        const QString t = fp.removeLineFromIni(QStringLiteral("Security"), staleKey, INI_FILEDATA) + QStringLiteral("\r\n") +
                          key + QLatin1Char(',') + staleValues.mid(1).join(QLatin1Char(','));
        fp.updateini(QStringLiteral("Security"), t, INI_FILEDATA);
        return uid;
    }
    values[FDS_DataName] = key;
    if (values[FDS_DataFirstSeen].trimmed().isEmpty())
        values[FDS_DataFirstSeen] = vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy"));
    values[FDS_UID] = uid;
    const QString t = fp.addLineToIni(QStringLiteral("Security"), key, INI_FILEDATA, values.mid(1).join(QLatin1Char(',')));
    fp.updateini(QStringLiteral("Security"), t, INI_FILEDATA);
    return uid;
}

} // namespace Xav_Functions
