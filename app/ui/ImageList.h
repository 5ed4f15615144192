#pragma once
// The image list control: pictures of one size kept by index (1-based) and by
// key, for tree views, list views and buttons to take.  It has no window.
#include "platform/forms/Control.h"

#include <QPixmap>
#include <vector>

class ImageList : public forms::Control {
public:
    ImageList() = default;
    QString TypeName() const override { return QStringLiteral("ImageList"); }

    struct ListImage {
        QString Key;
        QPixmap Picture;
    };

    // Adds a picture at the end (index 0) or before index (1-based); a key
    // already in the list raises 35602 "Key is not unique in collection".
    void Add(const QString& key, const QPixmap& picture, int index = 0);
    int Count() const { return static_cast<int>(m_images.size()); }
    // The picture by key (any case) or 1-based index; raises 35601 "Element
    // not found" when there is none.
    const ListImage& ListImages(const QString& key) const;
    const ListImage& ListImages(int index) const;
    bool Exists(const QString& key) const;

    int ImageWidth = 16;
    int ImageHeight = 16;

protected:
    bool HasTabIndex() const override { return false; }

private:
    std::vector<ListImage> m_images;
};

// The program's pictures by key.  Every key the screens ask for is mapped
// once, here, to an icon of the freedesktop icon theme (Adwaita, installed
// from Debian by scripts/setup), or, for the program's own logo, to the
// picture shipped with the program; drawn at the size given.  A key with no
// mapping gives a null picture.
QString ThemeIconName(const QString& key);
QPixmap ProgramPicture(const QString& key, int width = 16, int height = 16);
