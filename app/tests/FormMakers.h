#pragma once
// The forms the layout check opens (app/tests/FormLayout_tests.cpp), each in
// the states a user finds it, and how their openers open them, for the
// sweeps over every form.
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct FormMaker {
    const char* name;
    std::function<std::unique_ptr<forms::Form>()> make;
    // The set-up its opener runs after loading it, before showing it.
    std::function<void(forms::Form&)> setUp = {};
};

// Every form of the program, in every state the layout check shows.
const std::vector<FormMaker>& AllForms();

namespace xavtest {

// The answer of a box or form cancelled: what the sweeps give every box a
// form raises while they work it.
inline forms::DialogAnswer CancelledAnswer()
{
    forms::DialogAnswer a;
    a.button = forms::vbCancel;
    a.cancelled = true;
    return a;
}

// Every box and modal form asked from now on is cancelled.
inline void CancelEveryBox()
{
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return CancelledAnswer(); });
}

// Loads, sets up and shows the form as its opener would, without waiting.
inline void PresentForm(forms::Form& form, const FormMaker& m)
{
    try {
        forms::Load(form);
        if (m.setUp)
            m.setUp(form);
    } catch (const vb::Error&) {
    }
    try {
        form.Show(forms::vbModeless);
    } catch (const vb::Error&) {
    }
    if (!form.isVisible())
        form.QWidget::show();
    QApplication::processEvents();
}

// Unloaded as a user's close would, so that its unload runs over the
// controls the check saw.  The main screen is only hidden: its unload
// closes the data set on which the other forms are checked.
inline void CloseForm(forms::Form& form)
{
    if (form.Name() != QLatin1String("frmIntro") && form.Loaded()) {
        EXPECT_NO_THROW(forms::Unload(form)) << form.Name().toStdString();
        QApplication::processEvents();
    }
    form.hide();
}

} // namespace xavtest
