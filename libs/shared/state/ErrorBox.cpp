/*
 * Turns an error number into a message box and hands back the pressed button's number as text. Two
 * numbers have wording of their own; the rest show number, source and description. The vb::Error
 * overload only unpacks its argument and forwards.
 */
#include "libs/shared/state/ErrorBox.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"

namespace ErrorHandling {

namespace {
const QString kLibraryTitle = QStringLiteral("UlvShared");
}

QString ShowErrorBox(long lngErrNo, const QString& source, const QString& description)
{
    try {
        int answer = forms::vbOK;
        if (lngErrNo == 101) {
            answer = forms::MsgBox(QStringLiteral("No Record Matched"), forms::vbCritical | forms::vbOKOnly,
                                   kLibraryTitle);
        } else if (lngErrNo == 3261) {
            // The state object may not be bound yet, so the title falls back to empty text. This
            // is the one box offering Retry, so its answer is "4" or "2".
            const QString title = ulvshared::g ? ulvshared::g->g_strProgName : QString();
            answer = forms::MsgBox(QStringLiteral("A table you are trying to acess is locked by another user"),
                                   forms::vbInformation | forms::vbRetryCancel, title);
        } else {
            answer = forms::MsgBox(QStringLiteral("Error - ") + QString::number(lngErrNo) + QStringLiteral("\r\r")
                                       + QStringLiteral("Error Source - ") + source + QStringLiteral(" (")
                                       + description + QStringLiteral(")"),
                                   forms::vbCritical | forms::vbOKOnly, kLibraryTitle);
        }
        return QString::number(answer);
    } catch (...) {
        // A failure while showing the box reads as OK, "1", even where Retry or Cancel was on
        // offer.
        return QString::number(forms::vbOK);
    }
}

QString ShowErrorBox(long lngErrNo, const vb::Error& current)
{
    return ShowErrorBox(lngErrNo, current.Source(), current.Description());
}

} // namespace ErrorHandling
