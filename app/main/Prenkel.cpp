/*
 * Exports the open data set as a zip file by closing it, copying its file to a temporary folder,
 * zipping the copy and opening the data set again. The closing and reopening bracket the work, so
 * the outcome is held in a flag and returned only at the end.
 */
#include "app/main/Prenkel.h"

#include "app/Globals.h"
#include "app/main/frmIntroEntry.h"
#include "app/startup/VarSet.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Prenkel {

bool ExportSDZ(const QString& strSavePath, bool blnCoMaker)
{
    auto& g = *xavora::g;
    if (!xavora::g_dbDataSet) return false;
    // The path is read while the data set is still open, because it is needed to open it again.
    const QString dataFile = xavora::g_dbDataSet->Name();
    QString target = strSavePath;
    if (target.isEmpty()) {
        forms::DialogRequest r;
        r.kind = forms::DialogKind::SaveFile;
        r.title = QStringLiteral("Export to OZR");
        r.fileName = g.g_strCurrentDataSet + QStringLiteral(".SDZ");
        r.filter = QStringLiteral("Data Set Export (*.SDZ)|*.SDZ");
        r.form = xavora::MainScreenForm();
        const forms::DialogAnswer a = forms::Dialogs::Ask(r);
        if (a.cancelled || a.text.isEmpty()) return false;
        target = a.text;
    }
    if (!target.endsWith(QStringLiteral(".SDZ"), Qt::CaseInsensitive)) target += QStringLiteral(".SDZ");

    // A copy of the closed file is exported; the data set opens again after.
    QTemporaryDir work;
    // The last early return: beyond this point the data set is closed and control has to reach
    // OpenDataSet.
    if (!work.isValid()) return false;
    const QString copy = work.filePath(QFileInfo(dataFile).fileName());
    xavora::ClearOpenDataSet();
    const bool copied = QFile::copy(dataFile, copy);
    bool saved = false;
    if (copied) {
        try {
            if (blnCoMaker) {
                // The flag is written to the copy alone, which is closed again before it is
                // zipped.
                jet::DatabasePtr db = jet::Database::Open(copy, ulvshared::DataSetPassword());
                xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("CFReportingOnly"), QStringLiteral("1"), false,
                                                      nullptr, &db);
                db->Close();
            }
            // An older export of that name is removed first, so the zip is not added to it.
            QFile::remove(target);
            os::zipAdd(target, {copy});
            saved = QFile::exists(target);
        } catch (const std::exception& e) {
            ProgramLog::Write(QStringLiteral("Export to OZR failed: ") + QString::fromUtf8(e.what()));
        }
    }
    xavora::OpenDataSet(dataFile);
    xavora::RefreshMainScreen(true, false);
    return saved;
}

} // namespace Prenkel
