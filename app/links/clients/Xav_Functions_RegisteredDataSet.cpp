/*
 * Finds the name under which the installation's data-set list registers a given data-set file,
 * going by the identity stored inside the file. The identity is read from the file's Control table
 * first; without one the list is never consulted. List entries carrying the same identity are then
 * gathered, and the file's own name decides between them when several match. An empty result
 * covers every case in which no single name can be settled on.
 */
#include "app/links/clients/Xav_Functions.h"

#include "app/Globals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Strings.h"

#include <QStringList>

namespace Xav_Functions {

namespace {

// The identity stored in the data set, empty when the file has none.
QString registeredDataSetIdentity(const QString& path, bool& isDataSet)
{
    isDataSet = false;
    jet::DatabasePtr db;
    try {
        db = jet::Database::Open(os::nativePath(path), ulvshared::DataSetPassword(), true);
    } catch (const vb::Error&) {
        return {};
    }
    // Set as soon as the file opens, so a data set whose query then fails still counts as one,
    // only with an empty identity.
    isDataSet = true;
    QString uid;
    try {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT CFXavUID FROM Control"), jet::dbOpenSnapshot);
        if (!rs->EOF_()) uid = vb::NzStr(rs->Fields(0L).Value()).trimmed();
        rs->Close();
    } catch (const vb::Error&) {
        // An older data set without the field has no identity.
    }
    db->Close();
    return uid;
}

// A registered name is a bare file name; anything holding a folder is not one.
bool registeredIsBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QStringLiteral(".."));
}

} // namespace

QString GetRegisteredDatasetFile(const QString& strDataSetPath, QString* strUIDOut, bool* blnIsDataSetOut)
{
    bool isDataSet = false;
    const QString uid = registeredDataSetIdentity(strDataSetPath, isDataSet);
    // Both outputs are filled before the first early return, so a caller learns the identity even
    // when no registered name is found.
    if (strUIDOut) *strUIDOut = uid;
    if (blnIsDataSetOut) *blnIsDataSetOut = isDataSet;
    if (uid.isEmpty() || !xavora::fp) return {};

    // The data-set list; an installation without one has nothing registered.
    const QString listName =
        FileAndPath::IniFileName(INI_FILEDATA, xavora::g && xavora::g->g_bIsFileDataValid);
    if (!os::fileExists(os::joinPath(os::appPath(), listName))) return {};
    vb::DictionaryPtr security =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true, listName);
    if (!security) return {};

    const QString ownName = os::baseName(strDataSetPath);
    QStringList matches;
    for (const vb::Variant& key : security->Keys()) {
        const vb::Variant item = security->Item(key);
        if (!item.IsArray()) continue;
        const vb::VariantArray& values = item.ArrayRef();
        // An entry too short to reach the identity field is skipped, which keeps the index below
        // within the array.
        if (static_cast<int>(values.size()) <= FDS_UID) continue;
        if (vb::Trim(values[FDS_UID].ToString()).compare(uid, Qt::CaseInsensitive) != 0) continue;
        QString name = vb::Trim(key.ToString());
        // Keys may be written with or without the extension: "Farm.VDF" and "Farm" both become
        // "Farm", and the return adds ".VDF" once.
        if (name.endsWith(QStringLiteral(".VDF"), Qt::CaseInsensitive)) name.chop(4);
        if (!registeredIsBareName(name)) continue;
        if (name.compare(ownName, Qt::CaseInsensitive) == 0) return name + QStringLiteral(".VDF");
        matches << name;
    }
    // With no entry of the file's own name, two matches are ambiguous and give an empty result.
    if (matches.size() == 1) return matches.first() + QStringLiteral(".VDF");
    return {};
}

} // namespace Xav_Functions
