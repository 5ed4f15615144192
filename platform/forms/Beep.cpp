/*
 * Calls the installed handler in place of the platform's beep, keeping it in a function-local
 * static built on first use.
 */
#include "platform/forms/Beep.h"

#include <QApplication>

namespace forms {

namespace {
std::function<void()>& beepHandler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void Beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> h) { beepHandler() = std::move(h); }

} // namespace forms
