// Asking the user for the name of a file to save to, through the caller's
// common dialog control or through the dialog service centred on a form.
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

namespace {

// The number of the filter selected first, given as text; anything that is
// not a whole number is a type mismatch (error 13).
int FilterIndexOf(const QString& text, const QString& source)
{
    bool ok = false;
    const int index = text.trimmed().toInt(&ok);
    if (!ok) vb::Raise(13, source);
    return index;
}

} // namespace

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
        CD.FilterIndex = FilterIndexOf(lngFilterIndexIn, QStringLiteral("SaveFileAndPathLocation"));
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
        request.filterIndex = FilterIndexOf(lngFilterIndexIn, QStringLiteral("SaveFileAndPathLocationX"));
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
