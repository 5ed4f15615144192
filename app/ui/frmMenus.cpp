/*
 * Builds the form that holds the program's shared pictures and its common dialog. Instance makes
 * it on the first call, and the constructor then loads each image list through fill, which asks
 * ProgramPicture for every key at the list's own size.
 */
#include "app/ui/frmMenus.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Image.h"

namespace {

// Keys are added in the order given, which sets each picture's position in the list.
void fill(ImageList& list, const QStringList& keys)
{
    for (const QString& key : keys)
        list.Add(key, ProgramPicture(key, list.ImageWidth, list.ImageHeight));
}

} // namespace

frmMenus::frmMenus() : forms::Form(QStringLiteral("frmMenus"))
{
    Caption(QStringLiteral("Xavora"));
    Icon(QIcon(ProgramPicture(QStringLiteral("Xavora"), 32, 32)));
    imlGeneral = Add<ImageList>(QStringLiteral("imlGeneral"));
    fill(*imlGeneral, {QStringLiteral("Tick"), QStringLiteral("VetPracticeLogoFlat"), QStringLiteral("OZRI"),
                       QStringLiteral("BENCHMARKING"), QStringLiteral("Results")});
    imlGeneSex = Add<ImageList>(QStringLiteral("imlGeneSex"));
    fill(*imlGeneSex, {QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    imlTreeView = Add<ImageList>(QStringLiteral("imlTreeView"));
    // Position matters here as well as the key. The unset entries hold the places between, so that
    // "NoDrop" in tree[18] is picture 19 and "DragDrop" in tree[20] is picture 21.
    QStringList tree(21);
    tree[0] = QStringLiteral("STClosedFolder");
    tree[1] = QStringLiteral("STOpenFolder");
    tree[2] = QStringLiteral("FileAmendable");
    tree[18] = QStringLiteral("NoDrop");
    tree[20] = QStringLiteral("DragDrop");
    fill(*imlTreeView, tree);
    ImlDelAdd = Add<ImageList>(QStringLiteral("ImlDelAdd"));
    fill(*ImlDelAdd, {QStringLiteral("DelAdd")});
    Image3 = Add<forms::Image>(QStringLiteral("Image3"));
    Image3->Visible(false);
    Image3->Picture(ProgramPicture(QStringLiteral("Xavora"), 64, 64));
    CD1 = Add<forms::CommonDialog>(QStringLiteral("CD1"));
}

frmMenus* frmMenus::Instance()
{
    // Lives for the run, as the original's form did.
    static frmMenus* instance = new frmMenus();
    return instance;
}
