#include "platform/forms/Beep.h"

#include <QApplication>

namespace forms {

namespace {
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void Beep()
{
    if (handler())
        handler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> h) { handler() = std::move(h); }

} // namespace forms
