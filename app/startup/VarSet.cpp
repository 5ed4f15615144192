/*
 * Fills the program's globals from the open data set, closes that data set, and lists, repairs and
 * creates data-set files. SetMainVariables works on xavora::g_dbDataSet and leaves the Control row
 * open in g_rsControl, where later code edits it until CloseDataSet lets it go. The file functions
 * work on paths and open their own connections, so they do not touch the open data set.
 * GetDataSetList has leftover working names taken back before it reads the folder, and NewDataSet
 * copies the reference file, prepares the copy and deletes it again if that fails.
 */
#include "app/startup/VarSet.h"


#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/Security.h"
#include "app/startup/Xav_Functions_Vorlen.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace VarSet {

namespace {

// The prefix of a data-set file's working name during an older version's close-down.
const QString kWorkingPrefix = QStringLiteral("A_BAK_");

QString folderOrAppPath(const QString& folder)
{
    return folder.isEmpty() ? os::appPath() : os::nativePath(folder);
}

// Null and empty values both become empty text, so callers can convert, split or compare a field
// without testing it first.
QString textOf(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v);
}

} // namespace

// Needs an open data set, as g_dbDataSet is dereferenced at once. The diary groups are looked up
// last, so when one is missing the error is raised after the other globals have already changed.
void SetMainVariables()
{
    auto& g = *xavora::g;
    jet::Database& db = *xavora::g_dbDataSet;

    // Opened as a dynaset and kept open because the row is also written through it:
    // Security::SetDataSetActiveModules edits and updates this very recordset.
    g.g_rsControl = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    g.g_rsControl->MoveFirst();
    // A column the Control table lacks gives empty text instead of an error, so each setting read
    // this way needs a sensible meaning for empty.
    auto field = [&](const char* name) {
        const QString f = QString::fromLatin1(name);
        return g.g_rsControl->Fields().Contains(f) ? textOf(g.g_rsControl->Fields(f).Value()) : QString();
    };

    // The open data set's name, owner and kind.
    g.g_strCurrentDataSetName = field("CFFullName");
    g.strCompName = field("CFBusinessName");
    // Either sign is enough: a number above 0 in the field, or a data-set name that starts with
    // DEMO in upper or lower case.
    g.g_blnDemo = vb::Val(field("CFDemoDataNoIs012IsYes")) > 0 ||
                  g.g_strCurrentDataSet.startsWith(QStringLiteral("DEMO"), Qt::CaseInsensitive);
    g.g_strSupportCode = QStringLiteral("XAVORA");
    // The waiting value is handed over once and then cleared, so the next data set opened does not
    // take over this one's time.
    if (!g.g_strLastModifiedTimeTemp.isEmpty()) {
        g.g_strLastModifiedTime = g.g_strLastModifiedTimeTemp;
        g.g_strLastModifiedTimeTemp.clear();
    }
    // Analysis results of an earlier data set are dropped: the fertility
    // lists with the rows and the list of females they were built from, which
    // a whole-herd run of this data set would not replace for animal numbers
    // it does not visit (the historic calvings would otherwise be worked out
    // for another farm's cows under this farm's numbers).
    g.g_rsRecordingsByEnterprise = nullptr;
    g.g_rsFertilityData = nullptr;
    for (auto* dic : {&g.g_dicNotSeenBulling, &g.g_dicNotServed, &g.g_dicReturnList, &g.g_dicDueForPD,
                      &g.g_dicDueToDryByDue, &g.g_dicDueToDryByCalved, &g.g_dicDueToCalve, &g.g_dicAssumedPDPlus,
                      &g.g_dicNotInCalf, &g.g_dicCalved, &g.g_dicDue, &g.g_dicFemaleBovines,
                      &g.g_dicVetActionRequired, &g.g_dicEventAfterPDPlus})
        *dic = nullptr;

    g.g_strPRCurSymbol = QStringLiteral("\u00a3");
    g.g_strLedgerName = QStringLiteral("&Ledger");
    g.g_strLastAmendedItem.clear();
    LoadFertilityDefaultDays();
    DataSetSettings::LoadYearEnds(db);

    // Currency: symbol and decimal places, "£,2"; an empty setting is "£" and 2.
    const QStringList currency = field("CFCurrency").split(QLatin1Char(','));
    g.g_strCurSymbol = currency.value(0).isEmpty() ? QStringLiteral("\u00a3") : currency.value(0);
    // A symbol without a comma gets 2 places. "£,3" gives the format "#,##0.000", while "£,0", or
    // text that is no number after the comma, gives "#,##0" without a decimal point.
    const int places = currency.size() > 1 ? currency.value(1).trimmed().toInt() : 2;
    g.strCurFormat = places > 0 ? QStringLiteral("#,##0.") + QString(places, QLatin1Char('0'))
                                : QStringLiteral("#,##0");

    // A missing entry counts as 0: "1" alone turns the days view on and leaves the acres view off.
    const QStringList views = field("CFViewModes").split(QLatin1Char(','));
    g.g_blnDaysView = views.value(0).trimmed().toInt() != 0;
    g.g_blnAcresView = views.value(1).trimmed().toInt() != 0;

    // Home address.
    auto home = db.OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NARecType LIKE '*[^]*'"),
                                 jet::dbOpenSnapshot);
    if (!home->EOF_()) {
        g.g_strHomeCountry = textOf(home->Fields(QStringLiteral("NACountryCode")).Value());
        g.g_lngHomeNAID = vb::CLng(home->Fields(QStringLiteral("NAID")).Value());
        g.g_bOrganic = !textOf(home->Fields(QStringLiteral("NAOrganic")).Value()).trimmed().isEmpty();
    }
    home->Close();
    // The VAT office's account.
    auto vat = db.OpenRecordset(QStringLiteral("SELECT NAID FROM Customers WHERE NARecType LIKE '*V*' ORDER BY NAID"),
                                jet::dbOpenSnapshot);
    // Where several customers carry the V mark, the lowest NAID is taken; 0 means that there is
    // none.
    g.g_lngVATNAID = vat->EOF_() ? 0 : vb::CLng(vat->Fields(0L).Value());
    vat->Close();
    DataSetSettings::SetEarTagSettings(db);

    // The diary groups of payroll, ledger and birthdays.
    struct NrGroup {
        // Compared with UCase(SLGDesc), so the text has to be in capitals here, however the data
        // set spells it.
        const char* desc;
        std::int32_t* target;
        long number;
        const char* text;
    };
    const NrGroup groups[] = {
        {"PAYROLL", &g.g_lngPRNRGroup, 10230, "No NR group for Payroll"},
        {"LEDGER", &g.g_lngLMNRGroup, 10231, "No NR group for Ledger"},
        {"BIRTHDAYS", &g.g_lngBDayNRGroup, 10230, "No NR group for Birthdays"},
    };
    // All three groups are required. The loop stops at the first one missing, with the targets of
    // the earlier ones already filled.
    for (const NrGroup& grp : groups) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'NR' AND "
                                                  "UCase(SLGDesc) = '") +
                                       QString::fromLatin1(grp.desc) + QLatin1Char('\''),
                                   jet::dbOpenSnapshot);
        if (rs->EOF_()) {
            rs->Close();
            vb::Raise(grp.number, QStringLiteral("SetMainVariables"), QString::fromLatin1(grp.text));
        }
        *grp.target = vb::CLng(rs->Fields(0L).Value());
        rs->Close();
    }
}

// The table's order fixes the keys: row 0 becomes key 1, and key 2 holds {empty, BMFRNSrvLimit,
// BMVWP}. Inserting a row in the middle would shift the key of each window after it.
void LoadFertilityDefaultDays()
{
    // Start and end parameter of each window, in key order.
    static const char* const kWindows[11][2] = {
        {"BMFRNSB2", "BMFRNSB1"},        {"BMFRNSrvLimit", "BMVWP"},      {"BMFRRet2", "BMFRRet1"},
        {"BMFRPDLimit", "BMSrv2PD"},     {"BMFRDryDueBy", "BMDryPLen"},   {"BMFRDryCalve1", "BMFRDryCalve2"},
        {"BMFRDue1", "BMFRDue2"},        {"SMFRNSrvLimit", "SMVWP"},      {"SMFRScanLimit", "SMSrv2Scan"},
        {"SMFRDue1", "SMFRDue2"},        {"SMFRToTup2", "SMFRToTup1"},
    };
    auto& g = *xavora::g;
    // Emptied first because the dictionary outlives a data set, and adding keys 1 to 11 a second
    // time would clash with those already there.
    g.g_dicFertDefDays->RemoveAll();
    // An empty parameter counts as an offset of 0 days; text that is no number makes the
    // conversion raise an error.
    auto offset = [](const char* name) {
        const QString v = xavora::pf->GetParameterField(QString::fromLatin1(name), true, true);
        return static_cast<std::int32_t>(vb::CLng(vb::Variant(v.isEmpty() ? QStringLiteral("0") : v)));
    };
    for (int i = 0; i < 11; ++i)
        g.g_dicFertDefDays->Add(vb::Variant(i + 1), vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(offset(kWindows[i][0])),
                                                                                 vb::Variant(offset(kWindows[i][1]))}));
}

// Can be called with nothing open: each part is tested first, and the log line is written only if
// a database was open at the start.
void CloseDataSet()
{
    // Noted before the globals are cleared, as the database pointer cannot answer this afterwards.
    const bool wasOpen = xavora::g_dbDataSet != nullptr;
    if (xavora::g && xavora::g->g_rsControl) {
        try {
            // An error while closing the Control row is swallowed on purpose, so that the database
            // and workspace are still closed.
            xavora::g->g_rsControl->Close();
        } catch (const vb::Error&) {
        }
        xavora::g->g_rsControl.reset();
    }
    if (xavora::g_wsDataSet) {
        // The local copy keeps hold of the workspace, so it can still be closed once the globals
        // have been cleared.
        auto ws = xavora::g_wsDataSet;
        xavora::ClearOpenDataSet();
        ws->Close();
    } else {
        xavora::ClearOpenDataSet();
    }
    if (wasOpen && xavora::g)
        ProgramLog::Write(QStringLiteral("Data Set Closed: ") + xavora::g->g_strCurrentDataSet);
}

// Expects the proper path, not the working one: for "Farm.VDF" it looks for "A_BAK_Farm.VDF" in
// the same folder.
void TakeBackWorkingName(const QString& strDataSetPathIn)
{
    const QFileInfo info(os::nativePath(strDataSetPathIn));
    QString name = kWorkingPrefix + info.fileName();
    if (!os::fileExists(os::joinPath(info.absolutePath(), name))) return;
    bool restart = false;
    // Neither name nor restart is read afterwards, so the caller is not told whether the file got
    // its name back. GetDataSetList therefore tests for the prefix again.
    xavora::fp->CheckDataFileName(os::toOriginal(info.absolutePath()), name, restart, nullptr);
}

std::vector<DataSetListEntry> GetDataSetList(const QString& strFolderIn)
{
    const QString folder = folderOrAppPath(strFolderIn);
    std::vector<DataSetListEntry> list;
    // The prefix is cut off to get the proper name, "A_BAK_Farm.VDF" giving "Farm.VDF". This runs
    // before the folder is read below, so a file that has its name back appears in the same list.
    for (const QString& aside : os::listFolder(folder, kWorkingPrefix + QStringLiteral("*") + cnstDataSetExtension))
        TakeBackWorkingName(os::joinPath(folder, aside.mid(kWorkingPrefix.size())));
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + cnstDataSetExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        if (f.suffix().compare(cnstDataSetExtension.mid(1), Qt::CaseInsensitive) != 0)
            continue;
        // A working copy whose data set could not take it back is not a data set of its own.
        if (f.fileName().startsWith(kWorkingPrefix, Qt::CaseInsensitive))
            continue;
        DataSetListEntry e;
        e.name = f.completeBaseName();
        // A date serial: whole days since 30 December 1899 plus the part of the day gone by, there
        // being 86,400,000 milliseconds in a day. 1 January 1900 at 06:00 would be 2.25.
        e.lastWritten = vb::Date(QDate(1899, 12, 30).daysTo(f.lastModified().date()) +
                                 f.lastModified().time().msecsSinceStartOfDay() / 86400000.0);
        try {
            auto db = jet::Database::Open(f.absoluteFilePath(), ulvshared::DataSetPassword(), true);
            auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
            // A file whose Control table has no row still counts as readable; its names stay
            // empty.
            if (!rs->EOF_()) {
                auto text = [&](const char* n) {
                    const QString fn = QString::fromLatin1(n);
                    return rs->Fields().Contains(fn) ? textOf(rs->Fields(fn).Value()) : QString();
                };
                e.fullName = text("CFFullName");
                e.businessName = text("CFBusinessName");
                const QString demo = text("CFDemoDataNoIs012IsYes");
                e.demoData = demo.isEmpty() ? 0 : demo.toLong();
            }
            rs->Close();
            db->Close();
        } catch (const vb::Error&) {
            // A file that cannot be opened or read stays in the list, marked as such, and does not
            // stop the files after it from being listed.
            e.readable = false;
        }
        list.push_back(e);
    }
    return list;
}

namespace {

// A new copy of the reference data set made ready for its farm.
void prepareNewDataSet(const QString& strPathIn)
{
    auto db = jet::Database::Open(strPathIn, ulvshared::DataSetPassword());
    try {
        // The farm's animal enterprises belong to the farm itself, so that
        // their animals' movements on and off have a holding.  A reference
        // data set of an older data version without these fields is left as
        // it is.
        long homeNAID = 0;
        if (db->FieldExists(QStringLiteral("StockTypes"), QStringLiteral("STNAID")) &&
            db->FieldExists(QStringLiteral("Customers"), QStringLiteral("NARecType"))) {
            auto home = db->OpenRecordset(
                QStringLiteral("SELECT NAID FROM Customers WHERE NARecType LIKE '*[^]*' ORDER BY NAID"), jet::dbOpenSnapshot);
            // The lowest number wins if several rows carry the home mark. With no home row the
            // result is 0 and the stock types are left alone.
            homeNAID = home->EOF_() ? 0 : vb::CLng(home->Fields(0L).Value());
            home->Close();
        }
        if (homeNAID > 0) {
            QStringList kinds;
            for (const QString& k : xavora::g->g_cnstValidAniLSTypes.ToString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                kinds << ulvshared::SqlQuote(k.trimmed());
            // Matches on the first letter of STType, so one listed letter covers all stock types
            // that begin with it. The test for STNAID = 0 keeps owners that are already set.
            db->Execute(QStringLiteral("UPDATE StockTypes SET STNAID = %1 WHERE STNAID = 0 AND Left(STType, 1) IN (%2)")
                            .arg(homeNAID)
                            .arg(kinds.join(QStringLiteral(", "))),
                        jet::dbFailOnError);
        }
    } catch (const vb::Error&) {
        // Closed before the error goes on, because NewDataSet then deletes the file, which Windows
        // refuses while it is open.
        db->Close();
        throw;
    }
    db->Close();
}

} // namespace

// Makes all its checks before creating anything, so a failed check leaves the folder as it was.
// The new data set is not opened for the program; the caller gets its path.
QString NewDataSet(const QString& strNameIn, const QString& strFolderIn)
{
    const QString name = strNameIn.trimmed();
    if (!Temp_Shared_Stuff::ListableDataSetName(name))
        vb::Raise(5, QStringLiteral("NewDataSet"),
                  QStringLiteral("Invalid Data Set Name - ") + strNameIn + QStringLiteral("\r\n") +
                      Temp_Shared_Stuff::DataSetNameRule());
    const QString folder = folderOrAppPath(strFolderIn);
    const QString target = os::joinPath(folder, name + cnstDataSetExtension);
    if (QFileInfo::exists(target) || QFileInfo::exists(os::resolveCase(target)))
        vb::Raise(58, QStringLiteral("NewDataSet"), QStringLiteral("Data Set already exists - ") + name);
    // Taken from the program folder even when the new data set is to go into another one.
    const QString blank = os::joinPath(os::appPath(), cnstRefData);
    if (!QFileInfo::exists(blank))
        vb::Raise(53, QStringLiteral("NewDataSet"), QStringLiteral("Reference Data missing - ") + blank);
    // QFile::copy does not overwrite, so a file of that name appearing since the check above ends
    // in error 75 and is not replaced.
    if (!QFile::copy(blank, target))
        vb::Raise(75, QStringLiteral("NewDataSet"), QStringLiteral("Unable to create Data Set - ") + target);
    // A data set is the farm's private record: readable by its owner alone.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        prepareNewDataSet(target);
    } catch (const vb::Error&) {
        // A half-prepared copy would show up in the data-set list, and its name would be refused
        // with error 58 at the next attempt.
        QFile::remove(target);
        throw;
    }
    ProgramLog::Write(QStringLiteral("New Data Set: ") + name);
    return target;
}


} // namespace VarSet
