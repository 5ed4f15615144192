#include "app/ui/ImageList.h"

#include "platform/vb/Error.h"

#include <QPainter>

void ImageList::Add(const QString& key, const QPixmap& picture, int index)
{
    if (!key.isEmpty() && Exists(key))
        vb::Raise(35602, QStringLiteral("ImageList"), QStringLiteral("Key is not unique in collection"));
    if (index < 0 || index > Count() + 1)
        vb::Raise(35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds"));
    const auto at = index == 0 ? m_images.end() : m_images.begin() + (index - 1);
    m_images.insert(at, ListImage{key, picture});
}

bool ImageList::Exists(const QString& key) const
{
    for (const ListImage& li : m_images)
        if (li.Key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

const ImageList::ListImage& ImageList::ListImages(const QString& key) const
{
    for (const ListImage& li : m_images)
        if (li.Key.compare(key, Qt::CaseInsensitive) == 0) return li;
    vb::Raise(35601, QStringLiteral("ImageList"), QStringLiteral("Element not found"));
}

const ImageList::ListImage& ImageList::ListImages(int index) const
{
    if (index < 1 || index > Count())
        vb::Raise(35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds"));
    return m_images[static_cast<size_t>(index - 1)];
}

QPixmap PlaceholderPicture(const QString& key, int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, width - 1, height - 1);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(qMax(6, height - 5));
    p.setFont(f);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, key.left(1).toUpper());
    return pm;
}
