#pragma once
// Reaching the menu form (frmMenus) from outside its own files: the form
// behind the screens that keeps the program's icon, image lists and common
// dialog.
#include <QPixmap>
#include <QString>

namespace forms {
class CommonDialog;
class Form;
}

// The menu form (made on first use), as a form.
forms::Form* frmMenusForm();
// Its common dialog; nullptr when there is no menu form.
forms::CommonDialog* frmMenusCommonDialog();
// A picture of its general image list by key; a null picture when there is none.
QPixmap frmMenusGeneralPicture(const QString& key);
// A picture of its sex image list ("MALE", "FEMALE"); a null picture when there is none.
QPixmap frmMenusGeneSexPicture(const QString& key);
// The picture that stands in for a missing document header or footer picture.
QPixmap frmMenusPlaceholderPicture();
