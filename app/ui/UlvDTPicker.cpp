/*
 * Wraps a date picker and can blank out its date without changing the value. HideContents uses the
 * cover when one is set and otherwise swaps the picker's format for a blank one, keeping the old
 * format to put back later.
 */
#include "app/ui/UlvDTPicker.h"

#include "platform/forms/DTPicker.h"
#include "platform/forms/PictureBox.h"

void UlvDTPicker::Client(forms::DTPicker* picker)
{
    m_picker = picker;
    m_hidden = false;
    m_formatSaved = false;
    attach(picker, true, true);
    if (picker)
        m_restColour = picker->BackColor();
}

bool UlvDTPicker::Enabled() const { return m_picker && m_picker->Enabled(); }

void UlvDTPicker::Enabled(bool v)
{
    if (m_picker)
        m_picker->Enabled(v);
}

void UlvDTPicker::HideContents(bool v)
{
    if (!m_picker)
        return;
    if (v) {
        if (m_cover) {
            m_cover->Move(m_picker->Left(), m_picker->Top(), m_picker->Width(), m_picker->Height());
            m_cover->Visible(true);
            // Brings the cover to the front; behind the picker it would hide nothing.
            m_cover->ZOrder(0);
        } else if (!m_formatSaved) {
            // Saved only on the first hide. A second hide in a row would otherwise save the blank
            // format as the one to restore.
            m_savedFormat = m_picker->Format();
            m_savedCustomFormat = m_picker->CustomFormat();
            m_formatSaved = true;
            m_picker->Format(forms::dtpCustom);
            m_picker->CustomFormat(QStringLiteral(" "));
        }
        m_picker->Enabled(false);
    } else {
        if (m_cover)
            m_cover->Visible(false);
        // Tests the saved flag and not the cover, so a format that was blanked comes back even if
        // a cover has been set since.
        if (m_formatSaved) {
            m_picker->CustomFormat(m_savedCustomFormat);
            m_picker->Format(m_savedFormat);
            m_formatSaved = false;
        }
        m_picker->Enabled(true);
    }
    m_hidden = v;
}
