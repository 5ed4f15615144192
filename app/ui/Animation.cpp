/*
 * Keeps the file name and playing state of an animation; opening shows a placeholder picture and
 * leaves it stopped, closing clears everything.
 */
#include "app/ui/Animation.h"

#include "app/ui/ImageList.h"

Animation::Animation()
{
    Stretch(true);
}

void Animation::Open(const QString& fileName)
{
    m_fileName = fileName;
    m_playing = false;
    Picture(PlaceholderPicture(QStringLiteral("O"), 32, 32));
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
