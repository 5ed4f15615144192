/*
 * Keeps the caption's colour in step with the enabled state: disabling saves the present caption
 * colour before greying it, and enabling puts it back.
 */
#include "app/ui/ulvCheckBox.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"

void ulvCheckBox::Client(forms::CheckBox* box)
{
    m_box = box;
    attach(box, true, true);
    if (box) {
        m_restColour = box->BackColor();
        if (box->ForeColor() != forms::vbGrayText)
            m_captionColour = box->ForeColor();
    }
}

bool ulvCheckBox::Enabled() const { return m_box && m_box->Enabled(); }

void ulvCheckBox::Enabled(bool v)
{
    if (!m_box)
        return;
    // A second disable finds the caption already grey and must not save that grey as the colour to
    // restore.
    if (!v && m_box->ForeColor() != forms::vbGrayText)
        m_captionColour = m_box->ForeColor();
    m_box->Enabled(v);
    m_box->ForeColor(v ? m_captionColour : forms::vbGrayText);
}
