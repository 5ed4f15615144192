#include "app/ui/Screen_Handling.h"

#include "app/Globals.h"
#include "platform/forms/Form.h"

namespace Screen_Handling {

namespace {

// Parent discovery stays off while the main screen comes back, and is put
// back as it was however the work ends.
class ParentDiscoveryOff {
public:
    ParentDiscoveryOff()
    {
        if (xavora::g) {
            m_old = xavora::g->bDisableParentDiscovery;
            xavora::g->bDisableParentDiscovery = true;
        }
    }
    ~ParentDiscoveryOff()
    {
        if (xavora::g)
            xavora::g->bDisableParentDiscovery = m_old;
    }
    ParentDiscoveryOff(const ParentDiscoveryOff&) = delete;
    ParentDiscoveryOff& operator=(const ParentDiscoveryOff&) = delete;

private:
    bool m_old = false;
};

} // namespace

void ReturnToMainScreen(const QString& closingFormName)
{
    ParentDiscoveryOff off;
    forms::Form* main = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(QStringLiteral("frmIntro"), Qt::CaseInsensitive) == 0 && f->Loaded())
            main = f;
    if (!main || main->Name().compare(closingFormName, Qt::CaseInsensitive) == 0)
        return;
    if (!main->isVisible())
        main->Show();
    // The window system is asked to make it the active window too, so that the
    // keys go to it whatever window it gave the activation to meanwhile.
    main->raise();
    main->activateWindow();
    forms::Control::Raise(main->Deactivate);
    forms::Control::Raise(main->Activate);
}

void ReturnToMainScreen(forms::Form& closing)
{
    closing.hide();
    ReturnToMainScreen(closing.Name());
}

} // namespace Screen_Handling
