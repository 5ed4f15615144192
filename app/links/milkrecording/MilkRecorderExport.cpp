// The milk-recorder event export: organisations, export herds, the herd's
// export watermark, the plain event selection and the plain export file.
#include "app/links/milkrecording/MilkRecorderExport.h"

#include "app/Globals.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace Animal_Functions {

namespace {

jet::Database& db() { return *xavora::g_dbDataSet; }

vb::Variant firstValue(const QString& sql)
{
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v;
}

QString parameterName(const QString& strHerd) { return strHerd.trimmed() + QStringLiteral("BMSAB"); }

QString readWatermark(const QString& strHerd)
{
    return xavora::pf->GetParameterField(parameterName(strHerd)).trimmed();
}

QString dateText(vb::Date d) { return vb::FormatDateTime(vb::Variant(d), 2); }

vb::Date textDate(const QString& text) { return vb::CDate(vb::Variant(text.trimmed())); }

long maxID(const char* sql)
{
    const vb::Variant v = firstValue(QString::fromLatin1(sql));
    return vb::IsNumeric(v) ? v.ToLong() : 0;
}

SABRecordsetPtr newRecordset(const std::vector<std::pair<QString, long>>& textFields)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, size] : textFields) rs->Fields().Append(name, jet::ado::adVarChar, size);
    return rs;
}

void openRecordset(const SABRecordsetPtr& rs)
{
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
}

// The enterprise codes of a "|" or "," list, as quoted SQL literals.
QString enterpriseList(const QString& strEnterprises)
{
    QStringList quoted;
    for (const QString& code : strEnterprises.split(QRegularExpression(QStringLiteral("[|,]")), Qt::SkipEmptyParts))
        quoted << ulvshared::SqlQuote(code.trimmed());
    return quoted.isEmpty() ? QStringLiteral("''") : quoted.join(QLatin1Char(','));
}

} // namespace

QString SABExportFilePath() { return os::appPath() + QStringLiteral("\\Export\\DodidIZAOut.txt"); }

SABRecordsetPtr GetMROListRS(bool blnIncludeNone)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt, 0);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adChar, 10);
    openRecordset(rs);
    const std::pair<long, const char*> rows[] = {{0, "None"}, {1, "NMR"}, {2, "UDF"}, {4, "CIS"}, {5, "OZRI"}};
    for (const auto& [code, name] : rows) {
        if (code == 0 && !blnIncludeNone) continue;
        rs->AddNew();
        rs->Fields(0) = vb::Variant(static_cast<std::int64_t>(code));
        rs->Fields(1) = vb::Variant(QString::fromLatin1(name).leftJustified(10, QLatin1Char(' ')));
        rs->Update();
    }
    rs->MoveFirst();
    return rs;
}

bool LoadSABHerds(SABHerdDictionary& dicHerds)
{
    auto& g = *xavora::g;
    dicHerds.clear();
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT StockTypes.STType, StockTypes.STName, Customers.NAID, Customers.NAComment "
                       "FROM StockTypes LEFT JOIN Customers ON StockTypes.STNAID = Customers.NAID "
                       "WHERE StockTypes.STType LIKE 'B*' AND StockTypes.STBNoFlag = False"),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        forms::MsgBox(QStringLiteral("No Dairy Enterprises have been set.\r\rPlease goto configuration add a dairy enterprise."),
                      forms::vbCritical, g.g_strProgName);
        return false;
    }
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString comment = vb::NzStr(rs->Fields(QStringLiteral("NAComment")).Value());
        const int bar = comment.indexOf(QLatin1Char('|'));
        if (bar < 0) continue;
        const QString key = comment.mid(bar + 1).trimmed();
        if (key.isEmpty()) continue;
        const QString type = vb::NzStr(rs->Fields(QStringLiteral("STType")).Value());
        auto at = std::find_if(dicHerds.begin(), dicHerds.end(), [&](const auto& e) { return e.first == key; });
        if (at == dicHerds.end())
            dicHerds.push_back({key, SABHerd{type, vb::NzLng(rs->Fields(QStringLiteral("NAID")).Value())}});
        else
            at->second.strEnterprises += QLatin1Char('|') + type;
    }
    rs->Close();
    if (dicHerds.empty()) {
        forms::MsgBox(QStringLiteral("Herd Number Not Set.\r\rPlease goto configuration and enter your Herd Number\r"
                                     "against your home address."),
                      forms::vbCritical, g.g_strProgName);
        return false;
    }
    return true;
}

SABRecordsetPtr GetSABHerdsRS(const SABHerdDictionary& dicHerds)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adChar, 20);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 50);
    rs->Fields().Append(QStringLiteral("Enterprises"), jet::ado::adVarChar, 30);
    openRecordset(rs);
    for (const auto& [key, herd] : dicHerds) {
        const QStringList types = herd.strEnterprises.split(QLatin1Char('|'));
        const QString names = types.size() == 1
                                  ? vb::NzStr(xavora::pf->GetSTField(types.front(), QStringLiteral("STName"))).trimmed()
                                  : types.join(QStringLiteral(", "));
        rs->AddNew();
        rs->Fields(0) = vb::Variant(key.left(20));
        rs->Fields(1) = vb::Variant((key + QStringLiteral(" (") + names + QStringLiteral(")")).left(50));
        rs->Fields(2) = vb::Variant(herd.strEnterprises.left(30));
        rs->Update();
    }
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

bool EnterprisesHaveAnimals(const QString& strEnterprises)
{
    for (const QString& type : strEnterprises.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (Public_Functions::AnimalsOfTypeExist(type.trimmed(), true)) return true;
    return false;
}

long CountMilkRecordingsOnDate(vb::Date dtmDate)
{
    return firstValue(QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = ") + ulvshared::SqlDate(vb::DateOnly(dtmDate)))
        .ToLong();
}

// ---- Watermark -------------------------------------------------------------------

void SaveSABExportParams(const QString& strHerd, long lngMoveID, long lngMAID, long lngUseID, vb::Date dtmRecDate,
                         bool blnHasEarlierDate, vb::Date dtmEarlierDate, bool blnReOutput)
{
    if (lngMoveID == 0) lngMoveID = maxID("SELECT Max(MoveID) AS MaxID FROM Movements");
    if (lngMAID == 0) lngMAID = maxID("SELECT Max(MAID) AS MaxID FROM MilkAn");
    if (lngUseID == 0) lngUseID = maxID("SELECT Max(UseID) AS MaxID FROM Usage");
    QString value = QStringLiteral("%1,%2,%3,").arg(lngMoveID).arg(lngMAID).arg(lngUseID) + dateText(dtmRecDate);
    const QString stored = readWatermark(strHerd);
    if (!stored.isEmpty()) {
        const QStringList fields = stored.split(QLatin1Char(','));
        const int first = blnReOutput ? 4 : 0;
        if (fields.size() < first + 4) vb::Raise(9, QStringLiteral("SaveSABExportParams"), QStringLiteral("Subscript out of range"));
        value += QLatin1Char(',') + fields.mid(first, 4).join(QLatin1Char(','));
    } else {
        value += QStringLiteral(",0,0,0,") + (blnHasEarlierDate ? dateText(dtmEarlierDate) : QString());
    }
    xavora::pf->Add_Amend_Parameter_Field(parameterName(strHerd), value);
}

bool GetSABExportParams(const QString& strHerd, bool blnCheckZero, vb::Date& dtmOut)
{
    dtmOut = vb::Date();
    const QString stored = readWatermark(strHerd);
    if (stored.isEmpty()) return false;
    const QStringList fields = stored.split(QLatin1Char(','));
    if (fields.size() > 3) dtmOut = textDate(fields[3]);
    if (!blnCheckZero) return fields.size() > 4;
    if (fields.size() < 7) vb::Raise(9, QStringLiteral("GetSABExportParams"), QStringLiteral("Subscript out of range"));
    return vb::CDbl(vb::Variant(fields[4])) == 0 && vb::CDbl(vb::Variant(fields[5])) == 0 &&
           vb::CDbl(vb::Variant(fields[6])) == 0;
}

void SplitSABExportParams(const QString& strHerd, bool& blnFound, long& lngMoveID, long& lngMAID, long& lngUseID,
                          vb::Date& dtmLast, long& lngPrevMoveID, long& lngPrevMAID, long& lngPrevUseID,
                          vb::Date& dtmPrevFrom, bool blnIgnore)
{
    lngMoveID = lngMAID = lngUseID = lngPrevMoveID = lngPrevMAID = lngPrevUseID = 0;
    dtmLast = dtmPrevFrom = vb::Date();
    blnFound = false;
    if (blnIgnore) {
        blnFound = true;
        return;
    }
    const QString stored = readWatermark(strHerd);
    if (stored.isEmpty()) return;
    const QStringList fields = stored.split(QLatin1Char(','));
    if (fields.size() < 4) vb::Raise(9, QStringLiteral("SplitSABExportParams"), QStringLiteral("Subscript out of range"));
    blnFound = true;
    lngMoveID = vb::CLng(vb::Variant(fields[0].trimmed()));
    lngMAID = vb::CLng(vb::Variant(fields[1].trimmed()));
    lngUseID = vb::CLng(vb::Variant(fields[2].trimmed()));
    dtmLast = textDate(fields[3]);
    if (fields.size() >= 7) {
        lngPrevMoveID = vb::CLng(vb::Variant(fields[4].trimmed()));
        lngPrevMAID = vb::CLng(vb::Variant(fields[5].trimmed()));
        lngPrevUseID = vb::CLng(vb::Variant(fields[6].trimmed()));
        vb::Date d;
        if (fields.size() >= 8 && vb::TryParseDate(fields[7].trimmed(), d)) dtmPrevFrom = d;
    }
}

bool WasSABExportRecent(const QString& strHerd)
{
    vb::Date last;
    if (!GetSABExportParams(strHerd, false, last)) return false;
    if (last == vb::Date()) return false;
    return vb::DateDiff(QStringLiteral("d"), last, xavora::g->g_dtmToday) < 6;
}

bool ClearSABExportParams(const QString& strHerd, const QString& strOrganisation, bool& blnRecent, forms::Form* owner)
{
    if (!Public_Functions::GetSysPwd(QStringLiteral("Clear ") + strOrganisation + QStringLiteral(" Export Parameters"), owner, 0,
                                     QStringLiteral("This clears the parameters and allows ") + strOrganisation +
                                         QStringLiteral(" data to be exported from the start again.")))
        return false;
    xavora::pf->Add_Amend_Parameter_Field(parameterName(strHerd), QString());
    blnRecent = WasSABExportRecent(strHerd);
    return true;
}

// ---- Events and the export file ------------------------------------------------------

SABRecordsetPtr BuildSABEventsTable(const QString&, const QString& strEnterprises, long lngMoveID, long lngMAID,
                                    long lngUseID, vb::Date dtmRecDate, vb::Date dtmRecsFrom, QString& strQuery1,
                                    QString& strQuery2, bool, bool, QString& strQuery3)
{
    strQuery1.clear();
    strQuery2.clear();
    strQuery3.clear();
    auto rs = newRecordset({{QStringLiteral("Kind"), 1}});
    rs->Fields().Append(QStringLiteral("ID"), jet::ado::adInteger, 0);
    rs->Fields().Append(QStringLiteral("LSID"), jet::ado::adInteger, 0);
    rs->Fields().Append(QStringLiteral("EventDate"), jet::ado::adDate, 0);
    openRecordset(rs);

    const QString types = enterpriseList(strEnterprises);
    const bool fromStart = lngMoveID == 0 && lngMAID == 0 && lngUseID == 0;
    auto dates = [&](const char* field) {
        QString where = QStringLiteral(" AND ") + QString::fromLatin1(field) + QStringLiteral(" <= ") +
                        ulvshared::SqlDate(vb::DateOnly(dtmRecDate));
        if (fromStart)
            where += QStringLiteral(" AND ") + QString::fromLatin1(field) + QStringLiteral(" >= ") +
                     ulvshared::SqlDate(vb::DateOnly(dtmRecsFrom));
        return where;
    };
    struct Source { const char* kind; QString sql; };
    const Source sources[] = {
        {"M", QStringLiteral("SELECT MoveID, MoveLSID, MoveDate FROM Movements INNER JOIN Livestock ON Movements.MoveLSID = "
                             "Livestock.LSIDNo WHERE Livestock.LSIDType IN (") + types + QStringLiteral(") AND MoveID > ") +
                  QString::number(lngMoveID) + dates("MoveDate")},
        {"R", QStringLiteral("SELECT MAID, MALSID, MADate FROM MilkAn INNER JOIN Livestock ON MilkAn.MALSID = "
                             "Livestock.LSIDNo WHERE Livestock.LSIDType IN (") + types + QStringLiteral(") AND MAID > ") +
                  QString::number(lngMAID) + dates("MADate")},
        {"U", QStringLiteral("SELECT UseID, UseLSID, UseDate FROM Usage INNER JOIN Livestock ON Usage.UseLSID = "
                             "Livestock.LSIDNo WHERE Usage.UseType = 'U' AND Livestock.LSIDType IN (") + types +
                  QStringLiteral(") AND UseID > ") + QString::number(lngUseID) + dates("UseDate")},
    };
    for (const Source& s : sources) {
        jet::RecordsetPtr rows = db().OpenRecordset(s.sql, jet::dbOpenSnapshot);
        for (; !rows->EOF_(); rows->MoveNext()) {
            rs->AddNew();
            rs->Fields(0) = vb::Variant(QString::fromLatin1(s.kind));
            rs->Fields(1) = vb::Variant(static_cast<std::int32_t>(vb::NzLng(rows->Fields(0L).Value())));
            rs->Fields(2) = vb::Variant(static_cast<std::int32_t>(vb::NzLng(rows->Fields(1L).Value())));
            rs->Fields(3) = rows->Fields(2L).Value();
            rs->Update();
        }
        rows->Close();
    }
    rs->setSort(QStringLiteral("EventDate, Kind, ID"));
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

bool WriteSABExportFile(const SABRecordsetPtr& rsEvents, const QString& strHerd, vb::Date, vb::Date, long& lngMoveID,
                        long& lngMAID, long& lngUseID, bool, const QString&, bool& blnRejected, bool& blnWarningsOnly,
                        const QString&, bool, bool, const QString&)
{
    blnRejected = false;
    blnWarningsOnly = false;
    os::makeFolders(os::appPath() + QStringLiteral("\\Export"));
    QFile file(os::nativePath(SABExportFilePath()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        vb::Raise(75, QStringLiteral("WriteSABExportFile"), QStringLiteral("Path/File access error"));
    QTextStream out(&file);
    long maxMove = lngMoveID, maxMA = lngMAID, maxUse = lngUseID;
    if (rsEvents && rsEvents->RecordCount() > 0) {
        for (rsEvents->MoveFirst(); !rsEvents->EOF_(); rsEvents->MoveNext()) {
            const QString kind = vb::NzStr(rsEvents->Fields(QStringLiteral("Kind")).Value());
            const long id = vb::NzLng(rsEvents->Fields(QStringLiteral("ID")).Value());
            const long lsid = vb::NzLng(rsEvents->Fields(QStringLiteral("LSID")).Value());
            const vb::Date when = vb::CDate(rsEvents->Fields(QStringLiteral("EventDate")).Value());
            out << strHerd.trimmed() << ',' << kind << ',' << lsid << ',' << vb::Format(vb::Variant(when), QStringLiteral("dd/mm/yyyy"))
                << ',' << id << '\n';
            long& high = kind == QLatin1String("M") ? maxMove : kind == QLatin1String("R") ? maxMA : maxUse;
            high = std::max(high, id);
        }
    }
    out.flush();
    file.close();
    if (file.error() != QFileDevice::NoError)
        vb::Raise(75, QStringLiteral("WriteSABExportFile"), QStringLiteral("Path/File access error"));
    lngMoveID = maxMove;
    lngMAID = maxMA;
    lngUseID = maxUse;
    return true;
}

QString BackupSABExportFile(const QString& strFileName, const QString& strOrganisation)
{
    const QString folder = os::appPath() + QStringLiteral("\\Backup\\");
    os::makeFolders(folder);
    QString base = strFileName;
    base = base.mid(std::max(base.lastIndexOf(QLatin1Char('\\')), base.lastIndexOf(QLatin1Char('/'))) + 1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) base = base.left(dot);
    base = strOrganisation.trimmed() + QLatin1Char('_') + base;
    QString target;
    for (int n = 1;; ++n) {
        target = folder + base + QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!os::fileExists(target)) break;
    }
    os::copyFile(SABExportFilePath(), target, false);
    return target;
}

} // namespace Animal_Functions
