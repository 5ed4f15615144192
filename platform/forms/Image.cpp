#include "platform/forms/Image.h"

#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QLabel>

namespace forms {

QPixmap LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString p = path;
    p.replace(u'\\', u'/');
    if (!QFileInfo::exists(p))
        vb::Raise(53, QStringLiteral("LoadPicture"), QStringLiteral("File not found"));
    QPixmap pix(p);
    if (pix.isNull())
        vb::Raise(481, QStringLiteral("LoadPicture"), QStringLiteral("Invalid picture"));
    return pix;
}

Image::Image()
{
    auto* l = new QLabel;
    l->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(l);
}

void Image::refresh()
{
    auto* l = static_cast<QLabel*>(widget());
    if (m_picture.isNull()) {
        l->clear();
        return;
    }
    if (m_stretch) {
        l->setPixmap(m_picture.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        l->setPixmap(m_picture);
    }
}

void Image::Picture(const QPixmap& p)
{
    m_picture = p;
    if (!m_stretch && !p.isNull()) {
        Width(PixelsToTwips(p.width()));
        Height(PixelsToTwips(p.height()));
    }
    refresh();
}

void Image::Stretch(bool v)
{
    m_stretch = v;
    Picture(m_picture);
}

void Image::BorderStyle(int v)
{
    m_borderStyle = v ? 1 : 0;
    static_cast<QLabel*>(widget())->setFrameShape(m_borderStyle ? QFrame::Box : QFrame::NoFrame);
}

void Image::applyGeometry()
{
    Control::applyGeometry();
    if (m_stretch)
        refresh();
}

void Image::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Image&>(src);
    m_stretch = s.m_stretch;
    BorderStyle(s.m_borderStyle);
    m_picture = s.m_picture;
    refresh();
}

} // namespace forms
