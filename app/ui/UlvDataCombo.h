#pragma once
// The wrapper of a combo fed by an ADO data source: focus colour, Enter as
// Tab, type-ahead after MatchLen typed characters and the disabled look.  The
// combo's list is the bound control's own business.
#include "app/ui/ControlWrapper.h"

#include <memory>

namespace forms { class ComboBox; }
namespace jet::ado { class Recordset; }

class UlvDataCombo : public ControlWrapper {
public:
    UlvDataCombo() = default;

    forms::ComboBox* Client() const { return m_combo; }
    void Client(forms::ComboBox* combo);
    // The rows that feed the list.
    std::shared_ptr<jet::ado::Recordset> DataSource() const { return m_source; }
    void DataSource(const std::shared_ptr<jet::ado::Recordset>& rs) { m_source = rs; }
    int MatchLen() const { return m_matchLen; }
    void MatchLen(int v) { m_matchLen = v; }
    bool Enabled() const;
    void Enabled(bool v);

private:
    forms::ComboBox* m_combo = nullptr;
    std::shared_ptr<jet::ado::Recordset> m_source;
    int m_matchLen = 0;
};
