// The menu form's image lists, by key and by place, and the image list's
// refusals.
#include "app/ui/frmMenus.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Image.h"
#include "platform/vb/Error.h"

#include <QIcon>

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
    list.Add(QStringLiteral("A"), ProgramPicture(QStringLiteral("Tick")));
    list.Add(QStringLiteral("B"), ProgramPicture(QStringLiteral("Fav")), 1);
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

// Every picture key the screens ask for is drawn from the installed icon
// theme (the name it maps to is one the theme has) or from the program's own
// logo; the pictures are real ones, in colour, not framed letters.
TEST(ImageList, PicturesComeFromTheIconThemeOrTheProgramsOwn)
{
    const char* themed[] = {"Tick", "Fav", "FileAmendable", "NoAmend", "Printer", "STClosedFolder", "STOpenFolder",
                            "BMClosedFolder", "SMOpenFolder", "Results", "BENCHMARKING", "DelAdd", "NoDrop",
                            "DragDrop", "MALE", "FEMALE"};
    ASSERT_FALSE(ProgramPicture(QStringLiteral("Tick")).isNull()) << "the icon theme is installed by scripts/setup";
    for (const char* key : themed) {
        SCOPED_TRACE(key);
        const QString name = ThemeIconName(QString::fromLatin1(key));
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
        EXPECT_EQ(ProgramPicture(QString::fromLatin1(key), 16, 16).size(), QSize(16, 16));
    }
    for (const char* key : {"Xavora", "VetPracticeLogoFlat"})
        EXPECT_EQ(ProgramPicture(QString::fromLatin1(key), 168, 81).width(), 168) << key;
    EXPECT_TRUE(ProgramPicture(QStringLiteral("NoSuchKey")).isNull());
    // The tick is coloured, as the theme draws it.
    const QImage tick = ProgramPicture(QStringLiteral("Tick"), 16, 16).toImage();
    int coloured = 0;
    for (int y = 0; y < tick.height(); ++y)
        for (int x = 0; x < tick.width(); ++x)
            if (tick.pixelColor(x, y).alpha() > 128 && tick.pixelColor(x, y).hsvSaturation() > 80) ++coloured;
    EXPECT_GT(coloured, 10);
}
