#pragma once
// The wrapper of a combo fed by a data source: focus colour, Enter as Tab,
// type-ahead after MatchLen typed characters and the disabled look.  The
// combo's list is the bound control's own business.  BoundCombo adds the rows
// that feed the list, in the form its data source gives them.
#include "app/ui/ControlWrapper.h"

namespace forms { class ComboBox; }

class BoundComboWrapper : public ControlWrapper {
public:
    forms::ComboBox* Client() const { return m_combo; }
    void Client(forms::ComboBox* combo);
    int MatchLen() const { return m_matchLen; }
    void MatchLen(int v) { m_matchLen = v; }
    bool Enabled() const;
    void Enabled(bool v);

private:
    forms::ComboBox* m_combo = nullptr;
    int m_matchLen = 0;
};

template <class RowsPtr> class BoundCombo : public BoundComboWrapper {
public:
    // The rows that feed the list.
    RowsPtr DataSource() const { return m_source; }
    void DataSource(const RowsPtr& rs) { m_source = rs; }

private:
    RowsPtr m_source;
};
