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

// A placeholder picture of the list's size: a framed square with the key's
// first letter, for pictures the program does not ship yet.
QPixmap PlaceholderPicture(const QString& key, int width = 16, int height = 16);
