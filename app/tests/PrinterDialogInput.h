/*
 * Drives the dialog through the Click, Press and FocusIn helpers of RealInput.h, checking the
 * outcome of each step before the next one builds on it. A failed ASSERT returns from this
 * function alone, leaving Print unclicked.
 */
#pragma once
// The printer dialog worked by a user's mouse and keys (for
// forms::ScriptedDialogs::InThePrinterDialog): "Print to File (PDF)" picked
// from its printers, the file name typed over the one it proposes, then
// "Print" clicked.
#include "app/tests/RealInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace xavtest {

inline void PrintToFileInPrinterDialog(QDialog& dialog, const QString& path)
{
    ASSERT_TRUE(WaitUntilActive(dialog));
    const QString toFile = QStringLiteral("Print to File (PDF)");
    QComboBox* printers = nullptr;
    // findText gives -1 for a missing entry, so combo boxes that don't list the PDF printer are
    // passed over.
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->isVisible() && box->findText(toFile) >= 0) printers = box;
    ASSERT_NE(printers, nullptr) << "the dialog offers " << toFile.toStdString();
    if (printers->currentText() != toFile) {
        ASSERT_TRUE(Click(printers));
        QAbstractItemView* list = printers->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) << "the printers list opens";
        // visualRect answers in the viewport's coordinates, so the click goes to the viewport.
        const QRect entry = list->visualRect(printers->model()->index(printers->findText(toFile), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(printers->currentText(), toFile);
    QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isEnabled()) << "the file name can be typed";
    ASSERT_TRUE(Click(name));
    // The click leaves the cursor within the proposed name; from the end, Shift+Home selects all
    // of it and the first typed character replaces it.
    Press(name, Qt::Key_End);
    if (QWidget* f = FocusIn(name)) {
        QTest::keyClick(f, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(f, path);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(name->text(), path);
    QPushButton* print = nullptr;
    // A mnemonic is part of the text: "&Print" must match as "Print".
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->isVisible() && QString(b->text()).remove(QLatin1Char('&')) == QLatin1String("Print")) print = b;
    ASSERT_NE(print, nullptr) << "the dialog's Print button";
    KeepScreenPicture(dialog, QStringLiteral("print_dialog_to_a_file.png"));
    ASSERT_TRUE(Click(print));
}

} // namespace xavtest
