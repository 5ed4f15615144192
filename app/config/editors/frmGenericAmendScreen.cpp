#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/utilities/Public_Functions.h"

frmGenericAmendScreen::frmGenericAmendScreen() : forms::Form(QStringLiteral("frmGenericAmendScreen"))
{
    Caption(QStringLiteral("Amend"));
}

bool frmGenericAmendScreen::frmGenericAmendScreenSetUpParams(const QString&, const QString&, long,
                                                             forms::Form* owner, const QString&, bool, long)
{
    Public_Functions::ShowNotYetAvailable(owner);
    return false;
}
