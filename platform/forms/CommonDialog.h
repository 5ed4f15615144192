#pragma once
// The common dialog control: open, save, colour, font and printer dialogs,
// all through the dialog seam.  With CancelError set, Cancel raises error 32755
// "Cancel was selected."; without it the results are left as they were.
#include "platform/forms/Control.h"

#include "platform/forms/Dialogs.h"

#include <QColor>

namespace forms {

class CommonDialog : public Control {
public:
    CommonDialog() = default;
    QString TypeName() const override { return QStringLiteral("CommonDialog"); }

    QString DialogTitle, Filter, FileName, FileTitle, InitDir, DefaultExt;
    int FilterIndex = 1;
    long Flags = 0;
    bool CancelError = false;
    long Color = 0;
    QString FontName = QStringLiteral("MS Sans Serif");
    double FontSize = 8;
    bool FontBold = false, FontItalic = false, FontUnderline = false;
    int Copies = 1;
    QString PrinterName;

    void ShowOpen();
    void ShowSave();
    void ShowColor();
    void ShowFont();
    void ShowPrinter();

protected:
    bool HasTabIndex() const override { return false; }

private:
    DialogAnswer ask(int kind);
};

} // namespace forms
