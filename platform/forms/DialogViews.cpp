#include "platform/forms/DialogViews.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Form.h"

#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>

namespace forms {

QString ShownLines(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r') {
            out += c;
            continue;
        }
        out += u'\n';
        if (i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
    }
    return out;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const DialogRequest& r)
{
    UseDesignFonts();
    auto box = std::make_unique<QMessageBox>(r.form && r.centred ? static_cast<QWidget*>(r.form) : nullptr);
    box->setWindowTitle(r.title);
    // The system's messages are plain text, whatever characters they hold.
    box->setTextFormat(Qt::PlainText);
    box->setText(ShownLines(r.prompt));
    switch (r.buttons & 0x70) {
    case vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vbInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    return box;
}

std::unique_ptr<QInputDialog> MakeInputBox(const DialogRequest& r)
{
    UseDesignFonts();
    auto box = std::make_unique<QInputDialog>(r.form);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(r.title);
    box->setLabelText(ShownLines(r.prompt));
    box->setTextValue(r.defaultText);
    // As big as what it holds, as the message box is: a box the user could
    // size gets the window manager's grip strip under its buttons.
    (void)box->sizeHint();   // lays the box out
    if (QLayout* layout = box->layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    return box;
}

} // namespace forms
