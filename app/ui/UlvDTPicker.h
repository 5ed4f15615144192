#pragma once
// The date-picker wrapper: focus colour, Enter as Tab, the disabled look and
// hiding the date (behind a cover picture box, or by a blank format).
#include "app/ui/ControlWrapper.h"

#include <QString>

namespace forms {
class DTPicker;
class PictureBox;
}

class UlvDTPicker : public ControlWrapper {
public:
    UlvDTPicker() = default;

    forms::DTPicker* Client() const { return m_picker; }
    void Client(forms::DTPicker* picker);

    bool Enabled() const;
    void Enabled(bool v);

    // True hides the date (the cover laid over the picker, or a format of a
    // single blank) and disables the picker; False shows it again and enables it.
    bool HideContents() const { return m_hidden; }
    void HideContents(bool v);
    // The picture box that covers the picker while its date is hidden.
    forms::PictureBox* Cover() const { return m_cover; }
    void Cover(forms::PictureBox* cover) { m_cover = cover; }

private:
    forms::DTPicker* m_picker = nullptr;
    forms::PictureBox* m_cover = nullptr;
    bool m_hidden = false;
    bool m_formatSaved = false;
    int m_savedFormat = 1;
    QString m_savedCustomFormat;
};
