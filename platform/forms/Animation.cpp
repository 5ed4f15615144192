/*
 * Stands in for a clip player: opening shows a fixed busy picture, closing removes it, and playing
 * or stopping changes only a flag.
 */
#include "platform/forms/Animation.h"

#include <QPainter>
#include <QPixmap>

namespace forms {

namespace {
// A still pie: a circle with one quarter filled.
QPixmap busyMark()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(3, 3, 26, 26);
    p.setBrush(Qt::darkGray);
    // Qt counts pie angles in sixteenths of a degree, so 90 * 16 = 1440 is a quarter circle.
    p.drawPie(3, 3, 26, 26, 0, 90 * 16);
    return pm;
}
} // namespace

Animation::Animation()
{
    Stretch(true);
}

void Animation::Open(const QString& fileName)
{
    m_fileName = fileName;
    m_playing = false;
    Picture(busyMark());
}

void Animation::Play()
{
    m_playing = true;
}

void Animation::Stop()
{
    m_playing = false;
}

void Animation::Close()
{
    m_playing = false;
    m_fileName.clear();
    Picture(QPixmap());
}

} // namespace forms
