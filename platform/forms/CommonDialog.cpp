/*
 * Runs each dialog as one round trip: a Show method hands its kind to ask, which packs the public
 * fields into a request, puts it through Dialogs::Ask and returns the answer. The Show method then
 * writes its results back into those same fields, so the file name, filter or font of one call is
 * the starting point of the next. A cancelled answer changes no field, whether it raises or
 * returns quietly.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QFileInfo>

namespace forms {

DialogAnswer CommonDialog::ask(int kind)
{
    DialogRequest r;
    r.kind = static_cast<DialogKind>(kind);
    r.title = DialogTitle;
    r.prompt = DialogTitle;
    r.filter = Filter;
    r.filterIndex = FilterIndex;
    r.fileName = FileName;
    r.initDir = InitDir;
    r.flags = Flags;
    // Set just when ShowSave will take the extension from the chosen filter; the two conditions
    // must stay alike.
    r.filterExtension = r.kind == DialogKind::SaveFile && DefaultExt.isEmpty();
    r.colour = ToQColor(Color);
    QFont f(FontName);
    f.setPointSizeF(FontSize);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);
    r.font = f;
    r.form = Parent();
    DialogAnswer a = Dialogs::Ask(r);
    if (a.cancelled && CancelError)
        vb::Raise(cdlCancel, QStringLiteral("CommonDialog"), QStringLiteral("Cancel was selected."));
    return a;
}

void CommonDialog::ShowOpen()
{
    const DialogAnswer a = ask(static_cast<int>(DialogKind::OpenFile));
    if (a.cancelled)
        return;
    FileName = a.text;
    FileTitle = QFileInfo(a.text).fileName();
    FilterIndex = a.filterIndex;
}

void CommonDialog::ShowSave()
{
    const DialogAnswer a = ask(static_cast<int>(DialogKind::SaveFile));
    if (a.cancelled)
        return;
    FileName = a.text;
    // DefaultExt is held without its dot: with "txt", "report" becomes "report.txt", while
    // "report.doc" has a suffix already and stays as it is.
    if (!DefaultExt.isEmpty()) {
        if (QFileInfo(FileName).suffix().isEmpty())
            FileName += u'.' + DefaultExt;
    } else {
        FileName = WithFilterExtension(FileName, Filter, a.filterIndex);
    }
    // Taken after the extension is settled, so that the title carries it too.
    FileTitle = QFileInfo(FileName).fileName();
    FilterIndex = a.filterIndex;
}

void CommonDialog::ShowColor()
{
    const DialogAnswer a = ask(static_cast<int>(DialogKind::Colour));
    if (!a.cancelled && a.colour.isValid())
        Color = FromQColor(a.colour);
}

void CommonDialog::ShowFont()
{
    const DialogAnswer a = ask(static_cast<int>(DialogKind::Font));
    if (a.cancelled)
        return;
    FontName = a.font.family();
    FontSize = a.font.pointSizeF();
    FontBold = a.font.bold();
    FontItalic = a.font.italic();
    FontUnderline = a.font.underline();
}

void CommonDialog::ShowPrinter()
{
    const DialogAnswer a = ask(static_cast<int>(DialogKind::Printer));
    if (a.cancelled)
        return;
    Copies = a.copies;
    PrinterName = a.text;
}

} // namespace forms
