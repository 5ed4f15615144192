/*
 * Ties a combo box to the shared wrapper behaviour and adds type-ahead and a back colour that
 * follows the enabled state.
 */
#include "app/ui/BoundComboWrapper.h"

#include "app/ui/ulvCombo.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"

#include <QComboBox>

void BoundComboWrapper::Client(forms::ComboBox* combo)
{
    m_combo = combo;
    // Comes before chain, because attach renews the token that handlers are tied to.
    attach(combo, true, true);
    if (!combo)
        return;
    m_restColour = combo->Enabled() ? forms::vbWindowBackground : forms::vbButtonFace;
    combo->combo()->setCompleter(nullptr);   // the wrapper's type-ahead instead
    chain(combo->KeyPress, [this](int& KeyAscii) {
        // Enter is left for the base class handler, which moves the focus on.
        if (m_combo && KeyAscii != 13)
            ulvCombo::TypeAhead(*m_combo, KeyAscii, m_matchLen, 0, false);
    });
}

bool BoundComboWrapper::Enabled() const { return m_combo && m_combo->Enabled(); }

void BoundComboWrapper::Enabled(bool v)
{
    if (!m_combo)
        return;
    m_combo->Enabled(v);
    setRestColour(v ? forms::vbWindowBackground : forms::vbButtonFace);
}
