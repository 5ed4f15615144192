// The menu form's image lists, by key and by place, and the image list's
// refusals.
#include "app/ui/frmMenus.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Image.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

TEST(frmMenus, ImageListsHoldTheKeysTheScreensAskFor)
{
    frmMenus* menus = frmMenus::Instance();
    EXPECT_EQ(menus, frmMenus::Instance());
    for (const char* key : {"Tick", "VetPracticeLogoFlat", "OZRI", "BENCHMARKING", "Results"})
        EXPECT_FALSE(menus->imlGeneral->ListImages(QString::fromLatin1(key)).Picture.isNull()) << key;
    EXPECT_TRUE(menus->imlGeneSex->Exists(QStringLiteral("female")));
    EXPECT_EQ(menus->imlTreeView->ListImages(3).Key, QStringLiteral("FileAmendable"));
    EXPECT_EQ(menus->imlTreeView->ListImages(19).Key, QStringLiteral("NoDrop"));
    EXPECT_EQ(menus->imlTreeView->ListImages(21).Key, QStringLiteral("DragDrop"));
    EXPECT_TRUE(menus->ImlDelAdd->Exists(QStringLiteral("DelAdd")));
    EXPECT_FALSE(menus->Image3->Visible());
    EXPECT_FALSE(menus->Image3->Picture().isNull());
    EXPECT_EQ(menus->Find<forms::CommonDialog>(QStringLiteral("CD1")), menus->CD1);
    EXPECT_FALSE(menus->Icon().isNull());
}

TEST(frmMenus, ImageListRefusals)
{
    ImageList list;
    list.Add(QStringLiteral("A"), PlaceholderPicture(QStringLiteral("A")));
    list.Add(QStringLiteral("B"), PlaceholderPicture(QStringLiteral("B")), 1);
    EXPECT_EQ(list.ListImages(1).Key, QStringLiteral("B"));
    auto number = [](auto&& f) {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    EXPECT_EQ(number([&] { list.Add(QStringLiteral("a"), QPixmap()); }), 35602);
    EXPECT_EQ(number([&] { (void)list.ListImages(QStringLiteral("C")); }), 35601);
    EXPECT_EQ(number([&] { (void)list.ListImages(3); }), 35600);
    EXPECT_EQ(number([&] { (void)list.ListImages(0); }), 35600);
}
