#pragma once
// A small form with one control of each wrapped kind, shown and active, for
// the control wrappers' tests.
#include "app/Globals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace xavtest {

// One press and release of a key, as typed on the keyboard.
inline void KeyClick(QWidget* w, int qtKey, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}
// Characters typed one by one.
inline void KeyClicks(QWidget* w, const QString& keys)
{
    for (QChar ch : keys)
        KeyClick(w, ch.toUpper().unicode(), QString(ch));
}
inline bool WaitForActive(QWidget& w)
{
    QElapsedTimer t;
    t.start();
    while (!w.isActiveWindow() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return w.isActiveWindow();
}

class frmWrapperTest : public forms::Form {
public:
    frmWrapperTest() : forms::Form(QStringLiteral("frmWrapperTest"))
    {
        txtFirst = Add<forms::TextBox>(QStringLiteral("txtFirst"));
        txtFirst->Move(100, 100, 1500, 300);
        cboList = Add<forms::ComboBox>(QStringLiteral("cboList"));
        cboList->Move(100, 500, 2000, 300);
        chkOption = Add<forms::CheckBox>(QStringLiteral("chkOption"));
        chkOption->Move(100, 900, 2000, 300);
        chkOption->Caption(QStringLiteral("Use Dates"));
        dtpDate = Add<forms::DTPicker>(QStringLiteral("dtpDate"));
        dtpDate->Move(100, 1300, 1500, 300);
        txtLast = Add<forms::TextBox>(QStringLiteral("txtLast"));
        txtLast->Move(100, 1700, 1500, 300);
        cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
        cmdHelp->Move(100, 2100, 1200, 400);
        cmdHelp->Caption(QStringLiteral("F1  Help"));
        Width(4500);
        Height(3500);
    }
    forms::TextBox* txtFirst = nullptr;
    forms::ComboBox* cboList = nullptr;
    forms::CheckBox* chkOption = nullptr;
    forms::DTPicker* dtpDate = nullptr;
    forms::TextBox* txtLast = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
};

// The form shown and active, the globals made, beeps counted.
class WrapperFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xavora::CreateGlobalObjects();
        forms::SetBeepHandler([this] { ++beeps; });
        form.Show();
        form.activateWindow();
        ASSERT_TRUE(WaitForActive(form));
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        forms::Unload(form);
    }
    static void Type(forms::Control* c, const QString& keys)
    {
        c->SetFocus();
        KeyClicks(c->widget(), keys);
    }
    frmWrapperTest form;
    int beeps = 0;
};

} // namespace xavtest
