#pragma once
// The message boxes of an amend-screen run, answered in turn (OK when the
// list runs out), and the screen itself handed to the steps while it is
// shown as a modal form, once the window system has made it the active
// window (as a person waits for it to come up: until then no control gets
// the focus, so leaving a box checks nothing).
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/tests/RealInput.h"
#include "platform/forms/Dialogs.h"

#include <QApplication>
#include <QList>
#include <QStringList>

#include <functional>

namespace xavtest {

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

} // namespace xavtest
