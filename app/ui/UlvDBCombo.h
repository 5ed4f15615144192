#pragma once
// The wrapper of a combo fed by a Data control (DAO rows): focus colour, Enter
// as Tab, type-ahead after MatchLen typed characters and the disabled look.  The
// combo's list is the bound control's own business.
#include "app/ui/ControlWrapper.h"

#include "platform/jet/Database.h"

namespace forms { class ComboBox; }

class UlvDBCombo : public ControlWrapper {
public:
    UlvDBCombo() = default;

    forms::ComboBox* Client() const { return m_combo; }
    void Client(forms::ComboBox* combo);
    // The rows that feed the list.
    jet::RecordsetPtr DataSource() const { return m_source; }
    void DataSource(const jet::RecordsetPtr& rs) { m_source = rs; }
    int MatchLen() const { return m_matchLen; }
    void MatchLen(int v) { m_matchLen = v; }
    bool Enabled() const;
    void Enabled(bool v);

private:
    forms::ComboBox* m_combo = nullptr;
    jet::RecordsetPtr m_source;
    int m_matchLen = 0;
};
