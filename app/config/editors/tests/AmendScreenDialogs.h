#pragma once
// The message boxes of an amend-screen run, answered in turn (OK when the
// list runs out), and the screen itself handed to the steps while it is
// shown as a modal form, once the window system has made it the active
// window (as a person waits for it to come up: until then no control gets
// the focus, so leaving a box checks nothing).
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/Globals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"
#include "platform/forms/Dialogs.h"

#include <QApplication>
#include <QTest>
#include <QList>
#include <QStringList>

#include <functional>

namespace xavtest {

// The amend screens' tests: the blank data set opened as this computer
// ("PC1") on the day given, money shown in pounds where the test asks.
class AmendScreenTest : public ScratchDataSetTest {
protected:
    void OpenOnTheDay(vb::Date today, bool inPounds = true)
    {
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strPCID = QStringLiteral("PC1");
        g.g_dtmToday = today;
        if (!inPounds) return;
        g.g_strCurSymbol = QStringLiteral("£");
        g.strCurFormat = QStringLiteral("#,##0.00");
    }
};

struct AmendScreenDialogs {
    std::function<void(frmGenericAmendScreen&)> whileShown;
    QList<int> answers;
    QStringList asked;
    AmendScreenDialogs()
    {
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            forms::DialogAnswer a;
            if (r.kind == forms::DialogKind::ModalForm && r.form) {
                asked << QStringLiteral("form: ") + r.form->Name();
                if (auto* screen = dynamic_cast<frmGenericAmendScreen*>(r.form); screen && whileShown) {
                    screen->Show();
                    QApplication::processEvents();
                    if (!xavtest::WaitUntilActive(*screen)) ADD_FAILURE() << "the screen never became active";
                    whileShown(*screen);
                }
                if (r.form->Loaded()) forms::Unload(*r.form);
            } else if (r.kind == forms::DialogKind::MsgBox) {
                asked << r.prompt;
                a.button = answers.isEmpty() ? forms::vbOK : answers.takeFirst();
            } else {
                a.cancelled = true;
            }
            return a;
        });
    }
    ~AmendScreenDialogs() { forms::Dialogs::SetAnswerer({}); }
    AmendScreenDialogs(const AmendScreenDialogs&) = delete;
    AmendScreenDialogs& operator=(const AmendScreenDialogs&) = delete;
};

// The user holding the data set's control lock (empty when it is free).
inline QString AmendScreenLockHolder()
{
    jet::RecordsetPtr rs =
        xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFUserLock FROM Control"), jet::dbOpenSnapshot);
    return rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value()).trimmed();
}

// Clicks into a box and types over what it holds; a list a window manager
// opens on the click is closed first.
inline void AmendScreenTypeInto(forms::Control* box, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(box));
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    if (QWidget* w = xavtest::FocusIn(box->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(box, text);
}

} // namespace xavtest
