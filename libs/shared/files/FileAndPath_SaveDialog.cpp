// Asking the user for the name of a file to save to, through the caller's
// common dialog control or through the dialog service centred on a form.
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

QString FileAndPath::SaveFileAndPathLocation(forms::CommonDialog& CD, const QString& strFileNameIn,
                                             const QString& strDefaultExtIn, const QString& strDialogTitleIn,
                                             const QString& strFilterIn, const QString& lngFilterIndexIn,
                                             const QString& strInitDirIn, std::int32_t cdlFlagsIn, bool blnSilent)
{
    try {
        CD.CancelError = true;
        CD.DefaultExt = strDefaultExtIn;
        CD.DialogTitle = strDialogTitleIn.isEmpty() ? QStringLiteral("Save File") : strDialogTitleIn;
        CD.FileName = strFileNameIn;
        CD.Filter = strFilterIn;
        CD.FilterIndex = lngFilterIndexIn.trimmed().toInt();
        CD.Flags = cdlFlagsIn;
        if (!strInitDirIn.isEmpty()) CD.InitDir = strInitDirIn;
        CD.ShowSave();
        return CD.FileName;
    } catch (const vb::Error& e) {
        if (e.Number() == forms::cdlCancel || blnSilent) return {};
        throw;
    }
}

QString FileAndPath::SaveFileAndPathLocationX(forms::Form* frm, const QString& strFileNameIn,
                                              const QString& strDefaultExtIn, const QString& strDialogTitleIn,
                                              const QString& strFilterIn, const QString& lngFilterIndexIn,
                                              const QString& strInitDirIn, std::int32_t cdlFlagsIn, bool blnSilent)
{
    try {
        // The folder of an earlier call stays when this call gives none.
        if (!strInitDirIn.isEmpty()) m_saveInitDir = strInitDirIn;
        forms::DialogRequest request;
        request.kind = forms::DialogKind::SaveFile;
        request.title = strDialogTitleIn.isEmpty() ? QStringLiteral("Save File") : strDialogTitleIn;
        request.fileName = strFileNameIn;
        request.filter = strFilterIn;
        bool ok = false;
        request.filterIndex = lngFilterIndexIn.trimmed().toInt(&ok);
        if (!ok) vb::Raise(13, QStringLiteral("SaveFileAndPathLocationX"));
        // No flags: long names, explorer style, no read-only box, ask before overwriting.
        request.flags = cdlFlagsIn == 0 ? 2621446 : cdlFlagsIn;
        request.initDir = m_saveInitDir;
        request.form = frm;
        request.centred = true;
        const forms::DialogAnswer answer = forms::Dialogs::Ask(request);
        if (answer.cancelled || answer.text.isEmpty()) return {};
        QString chosen = answer.text;
        // A name typed without an extension gets the default one.
        if (!strDefaultExtIn.isEmpty() && os::extension(chosen).isEmpty())
            chosen += QLatin1Char('.') + strDefaultExtIn;
        return chosen;
    } catch (const vb::Error&) {
        if (blnSilent) return {};
        throw;
    }
}
