// The label run's options (labels to skip, copies, a free label text), asked
// in the parameter dialog.
#include "app/reports/output/labels/Label_Printing.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/ui/DialogAnswers.h"
#include "libs/shared/helpers/FieldNumber.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <cmath>

namespace Label_Printing {

namespace {

const QString kSkipText =
    QStringLiteral("If you are re-using a label sheet you may enter the number of labels you wish to skip.");
const QString kCopiesText =
    QStringLiteral("If you wish to produce multiple copies of this label enter the number you require");
const QString kPositionText =
    QStringLiteral("Next position the Label sheet in the printer and press 'Proceed' to continue");

// The captions label the boxes and are also handed to the number check, so a refusal can name the
// box as the user sees it.
const QString kSkipCaption = QStringLiteral("No. Labels to Skip");
const QString kCopiesCaption = QStringLiteral("No. of Copies");

// A count of labels, kept in a Long: a whole number, none below nothing.
ulvshared::FieldNumber countOf(const QString& text, const QString& caption)
{
    // The lower limit is 0, so "0" is accepted and "-1" is refused. The upper limit is that of a
    // Long, which is why numberIn can narrow the result to 32 bits without loss.
    ulvshared::NumberRule rule;
    rule.least = 0;
    return ulvshared::ReadFieldNumber(jet::JetType::Long, text, caption, rule);
}

// Leaves out untouched when the text is not an acceptable count, so the caller chooses its own
// fallback.
bool numberIn(const vb::Variant& answer, const QString& caption, std::int32_t& out)
{
    const ulvshared::FieldNumber n = countOf(vb::NzStr(answer), caption);
    if (!n.fits) return false;
    out = std::int32_t(n.value);
    return true;
}

} // namespace

// Asks for copies only, for labels to skip only, or for both. lngCopies works in both directions:
// -1 on entry selects the skip-only question, and on return it holds the number of copies. The two
// results may be used only after True, because lngSkip can already be overwritten when the second
// answer turns out to be missing.
bool GetLabelPrintOptions(std::int16_t intSizeLikeOwner, forms::Form* ownerForm, std::int32_t& lngSkip,
                          std::int32_t& lngCopies, bool blnCopiesOnly, bool blnCollectText)
{
    // Decided at the start because lngCopies is overwritten later. A request for copies only takes
    // precedence over the -1.
    const bool skipOnly = !blnCopiesOnly && lngCopies == -1;
    frmGetParams dlg;
    const QString crlf = QStringLiteral("\r\n");
    QString explanation;
    if (blnCopiesOnly) {
        dlg.frmGetParamsSetUpParams(QStringLiteral("Label Printing"), kCopiesCaption,
                                    QStringLiteral("1"), QStringLiteral("T"), {}, 99, 1, {}, {}, {}, {}, {}, false,
                                    QStringLiteral("Text"), false, {}, false, false, false, blnCollectText);
        // The check uses only constants of this file and captures nothing, so it does not depend
        // on any local variable. The answers pass through the same countOf again after the dialog
        // closes.
        dlg.NumberCheck(1, [](const QString& t) { return countOf(t, kCopiesCaption).refusal; });
        explanation = crlf + kCopiesText + crlf + crlf + kPositionText;
    } else if (skipOnly) {
        dlg.frmGetParamsSetUpParams(QStringLiteral("Label Printing"), kSkipCaption,
                                    QStringLiteral("0"), QStringLiteral("T"), {}, 4, 1, {}, {}, {}, {}, {}, false,
                                    QStringLiteral("Text"), false, {}, false, false, false, blnCollectText);
        dlg.NumberCheck(1, [](const QString& t) { return countOf(t, kSkipCaption).refusal; });
        explanation = crlf + kSkipText + crlf + crlf + kPositionText;
    } else {
        dlg.frmGetParamsSetUpParams(QStringLiteral("Label Printing"), kSkipCaption,
                                    QStringLiteral("0"), QStringLiteral("T"), {}, 4, 1,
                                    vb::Variant(kCopiesCaption), QStringLiteral("1"),
                                    QStringLiteral("T"), {}, 99, false, QStringLiteral("Text"), false, {}, false,
                                    false, false, blnCollectText);
        dlg.NumberCheck(1, [](const QString& t) { return countOf(t, kSkipCaption).refusal; });
        dlg.NumberCheck(2, [](const QString& t) { return countOf(t, kCopiesCaption).refusal; });
        explanation = kSkipText + crlf + crlf + kCopiesText + crlf + crlf + kPositionText;
    }

    // Room for the explanation (and the free text).
    double grow = 0;
    // With the size flag set and an owner given, the dialog is brought to the owner's height: an
    // owner of 4500 and a dialog of 3000 give 1500. Otherwise the growth depends on how much text
    // is to be shown, with the free text box's own height added when it is used.
    if (intSizeLikeOwner != 0 && ownerForm) grow = std::round(ownerForm->Height() - dlg.Height());
    else if (skipOnly) grow = 500;
    else grow = blnCollectText ? 1000 + dlg.txtTextBox1->Height() + 400 : 1000;
    dlg.Height(dlg.Height() + grow);
    if (blnCollectText) {
        // A text kept from earlier is offered again; the prompt appears only when there is none.
        const QString extra = xavora::g ? xavora::g->g_strExtraText : QString();
        dlg.txtTextBox1->Text(extra.isEmpty() ? QStringLiteral("Enter Required Address here") : extra);
        dlg.txtTextBox1->Visible(true);
    }
    // The buttons go down by as much as the form grew, and this must come before the frame is
    // placed, because the frame's height is measured from the commit button.
    for (forms::CommandButton* b : {dlg.cmdCommit, dlg.cmdAbandon, dlg.cmdHelp}) b->Top(b->Top() + grow);
    if (blnCollectText) {
        // The frame fills what is left between the free text and the buttons, starting 100 below
        // the one and ending 200 above the other. With its top at 2000 and the buttons at 4200 it
        // becomes 2000 high.
        const double top = dlg.txtTextBox1->Top() + dlg.txtTextBox1->Height() + 100;
        dlg.fraReason->Move(60, top, forms::Control::kKeep, dlg.cmdCommit->Top() - 200 - top);
    } else {
        // Without free text the frame both moves and grows. For the skip-only question with a
        // growth of 500 it goes down 100 and gains 400, so its bottom edge moves by 500, just as
        // the buttons do.
        const double down = skipOnly ? 100 : 350;
        const double more = skipOnly ? grow - 100 : grow - 300;
        dlg.fraReason->Move(60, dlg.fraReason->Top() + down, forms::Control::kKeep, dlg.fraReason->Height() + more);
    }
    dlg.fraReason->Visible(true);
    dlg.rtfReason->Height(dlg.fraReason->Height() - 300);
    dlg.rtfReason->Text(explanation);

    dlg.Show(forms::vbModal, ownerForm);
    // Both answers are taken before the globals are cleared, and the third global is cleared as
    // well although it is not read here.
    const vb::Variant first = xavora::g_vntAnswerOne, second = xavora::g_vntAnswerTwo;
    xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = vb::Variant();
    if (dlg.Loaded()) forms::Unload(dlg);

    // No first answer means the dialog was abandoned; both counts are still as the caller passed
    // them.
    if (first.IsEmpty() || first.IsNull()) return false;
    std::int32_t n = 0;
    if (blnCopiesOnly) {
        lngSkip = 0;
        // A count that cannot be read falls back to one copy instead of failing the run.
        lngCopies = numberIn(first, kCopiesCaption, n) ? n : 1;
        return true;
    }
    // An unreadable number to skip becomes 0, so printing starts at the first label of the sheet.
    lngSkip = numberIn(first, kSkipCaption, n) ? n : 0;
    if (skipOnly) {
        // Replaces the -1 that asked for this form of the question, so that the caller gets a
        // usable count.
        lngCopies = 1;
        return true;
    }
    // Here a missing or unreadable number of copies ends the request with False, unlike the
    // copies-only question, which falls back to 1.
    if (second.IsEmpty() || second.IsNull() || !numberIn(second, kCopiesCaption, n)) return false;
    lngCopies = n;
    return true;
}

} // namespace Label_Printing
