#pragma once
// The animation control ("MSComCtl2.Animation"): plays a clip from a file
// while long work runs.  Clips are not shipped; the control keeps the file it
// was given and whether it plays, and shows a still busy mark.  A missing
// clip is no error.
#include "platform/forms/Image.h"

namespace forms {

class Animation : public Image {
public:
    Animation();
    QString TypeName() const override { return QStringLiteral("Animation"); }

    void Open(const QString& fileName);
    void Play();
    void Stop();
    void Close();

    QString FileName() const { return m_fileName; }
    bool Playing() const { return m_playing; }

private:
    QString m_fileName;
    bool m_playing = false;
};

} // namespace forms
