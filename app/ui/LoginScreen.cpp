/*
 * Holds two function pointers in one function-local static and calls them afresh on each request,
 * so both accessors give nullptr until a registration supplies the matching pointer.
 */
#include "app/ui/LoginScreen.h"

namespace xavora {
namespace {

struct Registered {
    LoginScreenForm form = nullptr;
    LoginScreenPanel panel = nullptr;
};

Registered& registered()
{
    static Registered r;
    return r;
}

} // namespace

void RegisterLoginScreen(LoginScreenForm form, LoginScreenPanel panel)
{
    registered() = {form, panel};
}

forms::Form* LoginScreen()
{
    return registered().form ? registered().form() : nullptr;
}

ProcessingPanel* LoginProcessingPanel()
{
    return registered().panel ? registered().panel() : nullptr;
}

} // namespace xavora
