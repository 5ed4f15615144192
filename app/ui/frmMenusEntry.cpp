/*
 * Gives other screens the menu form's dialog and pictures without their needing its class. Each
 * function goes through Instance, so the first call to any of them builds the form with all its
 * image lists.
 */
#include "app/ui/frmMenusEntry.h"

#include "app/ui/frmMenus.h"
#include "platform/forms/Image.h"

forms::Form* frmMenusForm()
{
    return frmMenus::Instance();
}

// The dialog belongs to the form and is shared by all callers, so settings made by one may still
// be there for the next.
forms::CommonDialog* frmMenusCommonDialog()
{
    return frmMenus::Instance() ? frmMenus::Instance()->CD1 : nullptr;
}

QPixmap frmMenusGeneralPicture(const QString& key)
{
    QPixmap pix;
    if (frmMenus* menus = frmMenus::Instance(); menus && menus->imlGeneral) pix = menus->imlGeneral->ListImages(key).Picture;
    return pix;
}

QPixmap frmMenusGeneSexPicture(const QString& key)
{
    QPixmap pix;
    if (frmMenus* menus = frmMenus::Instance(); menus && menus->imlGeneSex) pix = menus->imlGeneSex->ListImages(key).Picture;
    return pix;
}

QPixmap frmMenusPlaceholderPicture()
{
    QPixmap pix;
    if (frmMenus* menus = frmMenus::Instance(); menus && menus->Image3) pix = menus->Image3->Picture();
    return pix;
}
