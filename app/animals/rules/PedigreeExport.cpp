/*
 * Builds a CSV file with one line per selected animal, holding its own details and those of 30
 * ancestors. A selection query supplies the animals, and for each one a table of ancestors is
 * filled generation by generation from the Livestock table. The same ordered list of path keys
 * drives the header and the ancestor columns, which keeps them aligned. Helpers raise numbered
 * errors for file trouble, and the export turns these into message boxes at its end.
 */
#include "app/animals/rules/PedigreeExport.h"

#include "app/Globals.h"
#include "app/ui/SpecialFolders.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace Animal_Functions {

namespace {

jet::Database& db() { return *xavora::g_dbDataSet; }

// Shorter keys come before longer ones, so a key's parent path is met before the key itself.
// LoadAncestors relies on this, and the exported columns follow this order, so reordering the
// entries changes the file layout.
const char* const kSireKeys[] = {"S",    "SS",   "SD",   "SSS",  "SSD",  "SDS",  "SDD",  "SSSS",
                                 "SSSD", "SSDS", "SSDD", "SDSS", "SDSD", "SDDS", "SDDD"};
const char* const kDamKeys[] = {"D",    "DS",   "DD",   "DSS",  "DSD",  "DDS",  "DDD",  "DSSS",
                                "DSSD", "DSDS", "DSDD", "DDSS", "DDSD", "DDDS", "DDDD"};
// One key of length one, two of length two and four of length three: the first seven entries of
// either array.
constexpr int kThreeGenerationKeys = 7;

// Makes one CSV field: inner quotes are doubled, so 12" becomes "12""", and a null becomes a pair
// of quotes with nothing between them. Commas inside a name therefore do not split the column.
QString quoted(const vb::Variant& v)
{
    QString text = v.IsNull() ? QString() : vb::NzStr(v);
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
QString quoted(const QString& s) { return quoted(vb::Variant(s)); }

// Reads one parent's columns by the aliases of the query in AddParentsToAncestors: prefix S gives
// SID, SMgt, STag, SName and SPed. A changed alias there must be changed here too.
AncestorEntry entryOf(const jet::RecordsetPtr& rs, const QString& prefix)
{
    AncestorEntry e;
    const vb::Variant id = rs->Fields(prefix + QStringLiteral("ID")).Value();
    // The left join gives a null number when the parent is missing; the default entry then stands
    // for the unknown ancestor.
    if (id.IsNull()) return e;
    e.lngLSIDNo = id.ToLong();
    e.strMgtCode = vb::NzStr(rs->Fields(prefix + QStringLiteral("Mgt")).Value());
    e.strEarTag = vb::NzStr(rs->Fields(prefix + QStringLiteral("Tag")).Value());
    e.strName = vb::NzStr(rs->Fields(prefix + QStringLiteral("Name")).Value());
    e.strPedNo = vb::NzStr(rs->Fields(prefix + QStringLiteral("Ped")).Value());
    return e;
}

// The file of the export, replaced; error 70 when another program holds it.
void openOutput(QFile& file)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    // A file that exists but cannot be opened is reported as held by another program; otherwise
    // the path itself is taken as the trouble. The export shows a separate message for 70.
    if (file.exists()) vb::Raise(70, QStringLiteral("ExportPedigreeCSV"), QStringLiteral("Permission denied"));
    vb::Raise(75, QStringLiteral("ExportPedigreeCSV"), QStringLiteral("Path/File access error"));
}

void writeLine(QFile& file, const QString& line)
{
    // Characters are converted to Windows-1252 first, so the size check compares bytes, not
    // characters. Flushing each line makes a write failure, such as a full disk, show at that line
    // instead of at the closing.
    const QByteArray bytes = vb::ToCp1252(line + QStringLiteral("\r\n"));
    if (file.write(bytes) != bytes.size() || !file.flush())
        vb::Raise(57, QStringLiteral("ExportPedigreeCSV"), QStringLiteral("Device I/O error"));
}

QString startFolder(const QString& strFolder)
{
    if (!strFolder.isEmpty()) return strFolder;
    const QString current = QDir::currentPath();
    const QString app = os::appPath();
    // The separator is added before comparing, so a folder "App2" beside "App" does not count as
    // lying inside it. Both kinds of slash are tried.
    if (!app.isEmpty() && (current == app || current.startsWith(app + QLatin1Char('/')) ||
                           current.startsWith(app + QLatin1Char('\\'))))
        return modAPIShell::GetSpecialFolderPath(modAPIShell::CSIDL_DESKTOP);
    return current;
}

} // namespace

// Gives 14 keys for three generations or 30 for four, and replaces what the vector held.
void LoadAncestorPathKeys(std::vector<QString>& vecKeysOut, bool blnFourGenerations)
{
    vecKeysOut.clear();
    const int count = blnFourGenerations ? 15 : kThreeGenerationKeys;
    for (const auto* side : {kSireKeys, kDamKeys})
        for (int i = 0; i < count; ++i) vecKeysOut.push_back(QString::fromLatin1(side[i]));
}

void AddParentsToAncestors(std::int32_t lngLSIDNo, const QString& strKey, AncestorTable& tblAncestors)
{
    AncestorEntry sire;
    AncestorEntry dam;
    // Number 0 skips the query, so the unknown ancestor's own ancestors cost no database access.
    if (lngLSIDNo != 0) {
        // The dam side follows the genetic dam, not the rearing dam.
        const QString sql = QStringLiteral(
            "SELECT S.LSIDNo AS SID, S.LSMgtCode AS SMgt, S.LSEarTag AS STag, S.LSName AS SName, S.LSPedNo AS SPed, "
            "D.LSIDNo AS DID, D.LSMgtCode AS DMgt, D.LSEarTag AS DTag, D.LSName AS DName, D.LSPedNo AS DPed "
            "FROM (Livestock AS A LEFT JOIN Livestock AS S ON A.LSSireID = S.LSIDNo) "
            "LEFT JOIN Livestock AS D ON A.LSGenDamID = D.LSIDNo WHERE A.LSIDNo = ") + QString::number(lngLSIDNo);
        auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            sire = entryOf(rs, QStringLiteral("S"));
            dam = entryOf(rs, QStringLiteral("D"));
        }
        rs->Close();
    }
    // Both keys are stored even when nothing was found, which lets LoadAncestors carry an unknown
    // line on to the last generation.
    tblAncestors[strKey + QLatin1Char('S')] = sire;
    tblAncestors[strKey + QLatin1Char('D')] = dam;
}

void LoadAncestors(std::int32_t lngLSIDNo, AncestorTable& tblAncestorsOut)
{
    tblAncestorsOut.clear();
    // The empty key stores the parents as "S" and "D", the starting points of the loop below.
    AddParentsToAncestors(lngLSIDNo, QString(), tblAncestorsOut);
    std::vector<QString> keys;
    // Three generations of keys are enough, since each step adds the next one: 2 entries from the
    // first call and 2 for each of 14 keys make 30. At most 15 queries run per animal.
    LoadAncestorPathKeys(keys, false);
    for (const QString& key : keys) {
        const auto it = tblAncestorsOut.find(key);
        if (it != tblAncestorsOut.end()) AddParentsToAncestors(it->second.lngLSIDNo, key, tblAncestorsOut);
    }
}

void ExportPedigreeCSV(const QString& strLSIDNoList, forms::Form* frmOwner, const QString& strFolder,
                       const QString& strFileName)
{
    const QString title = xavora::g->g_strProgName;
    // Declared outside the try block so that the error messages can name the file.
    QString path;
    try {
        if (!strFolder.isEmpty()) xavora::fp->checkBackupDir(strFolder, false);
        if (!strFileName.isEmpty()) {
            path = strFolder.isEmpty() ? strFileName : os::joinPath(strFolder, strFileName);
        } else {
            forms::CommonDialog cdlGeneric;
            path = xavora::fp->SaveFileAndPathLocation(cdlGeneric, QStringLiteral("PedData"), QStringLiteral("CSV"),
                                                       QStringLiteral("Please enter path and location to save file to"),
                                                       QStringLiteral("CSV File|*.CSV"), QStringLiteral("1"),
                                                       startFolder(strFolder));
            // Leaving here comes before the file is opened, so cancelling does not truncate
            // anything.
            if (path.isEmpty()) return;
        }

        QFile file(os::nativePath(path));
        openOutput(file);

        // An empty list writes an empty file; it never means every animal.
        if (!strLSIDNoList.trimmed().isEmpty()) {
            clsAniSelectSQL sel;
            sel.SubQueryName = QStringLiteral("TEMP_GET_EXPORT_LIST_SUBQ") + xavora::g->g_strPCID;
            sel.Selection->LSIDNoList = strLSIDNoList;
            auto& r = *sel.Returns;
            r.EID = r.MgtCode = r.EarTag = r.DOBDetail = r.LSType = r.FirstLWeight = r.PedDetail = r.ConditionScore = true;
            auto rs = db().OpenRecordset(sel.sql(), jet::dbOpenSnapshot);

            std::vector<QString> keys;
            LoadAncestorPathKeys(keys, true);
            // The header waits for the first animal, so a selection that finds none leaves the
            // file empty.
            bool header = false;
            for (; !rs->EOF_(); rs->MoveNext()) {
                AncestorTable ancestors;
                LoadAncestors(rs->Fields("XLSIDNo").Value().ToLong(), ancestors);
                if (!header) {
                    QStringList h{QStringLiteral("DOB"),  QStringLiteral("Sex"),  QStringLiteral("BWeightKgs"),
                                  QStringLiteral("CScore"), QStringLiteral("EarTag"), QStringLiteral("Code"),
                                  QStringLiteral("PedName"), QStringLiteral("PedNo")};
                    // Three columns for each of 30 keys follow the 8 of the animal, 98 in all. The
                    // value lines below must keep the same order.
                    for (const QString& k : keys)
                        h << k + QStringLiteral("EarTag") << k + QStringLiteral("PedName") << k + QStringLiteral("PedNo");
                    writeLine(file, h.join(QLatin1Char(',')));
                    header = true;
                }
                // The birth date by its day number: the shown XLSDOB has a
                // two-digit year.
                const vb::Variant dob = rs->Fields("XLSDOBSort").Value();
                QStringList line{dob.IsNull() ? QString()
                                              : vb::Format(vb::Variant(vb::CDate(dob)), QStringLiteral("dd/mm/yyyy")),
                                 vb::NzStr(rs->Fields("SexReal").Value()),
                                 vb::NzStr(rs->Fields("FirstLWeight").Value()),
                                 quoted(rs->Fields("LastConditionScore").Value()),
                                 quoted(rs->Fields("XLSEarTag").Value()),
                                 quoted(rs->Fields("XLSMgtCode").Value()),
                                 quoted(rs->Fields("XLSPedName").Value()),
                                 quoted(rs->Fields("XLSPedNo").Value())};
                for (const QString& k : keys) {
                    const AncestorEntry& a = ancestors[k];
                    line << quoted(a.strEarTag) << quoted(a.strName) << quoted(a.strPedNo);
                }
                writeLine(file, line.join(QLatin1Char(',')));
            }
            rs->Close();
            // The saved subquery is removed once the recordset is closed. An error from the
            // deletion is dropped, so it cannot turn a written export into a failure message.
            try {
                db().QueryDefs().Delete(sel.SubQueryName);
            } catch (const vb::Error&) {
            }
        }
        file.close();
        forms::MsgBox(QStringLiteral("Data successfully exported to ") + path + QStringLiteral("."), forms::vbInformation,
                      title);
    } catch (const vb::Error& e) {
        if (e.Number() == 70)
            forms::MsgBox(QStringLiteral("Export file ") + path + QStringLiteral(" already open.\r\n") +
                              QStringLiteral("Please close it and try export again."),
                          forms::vbCritical, title);
        else
            forms::MsgBox(QStringLiteral("Export to ") + path + QStringLiteral(" failed.\r\nError: ") +
                              QString::number(e.Number()) + QStringLiteral(" - ") + e.Description() + QStringLiteral("."),
                          forms::vbCritical, title);
    }
    (void)frmOwner;
}

} // namespace Animal_Functions
