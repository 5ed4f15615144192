#pragma once
// Small helpers the screens share: a handler added to a control's event
// beside the one already there, and a field of a record set's current row as
// text.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace screenhelpers {

// Adds a handler to an event without dropping the one already there (the
// control wrappers keep their own on the same events): the earlier handler
// runs first, then `mine`.
template <class... A>
void chain(std::function<void(A...)>& ev, std::type_identity_t<std::function<void(A...)>> mine)
{
    auto previous = ev;
    ev = [mine = std::move(mine), previous](A... args) {
        if (previous) previous(args...);
        mine(args...);
    };
}

// A field of the current row as text; empty with no current row.
inline QString FieldText(const jet::RecordsetPtr& rs, const char* field)
{
    if (!rs || rs->EOF_() || rs->BOF_()) return QString();
    return vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
}
inline QString FieldText(const std::shared_ptr<jet::ado::Recordset>& rs, const char* field)
{
    if (!rs || rs->EOF_() || rs->BOF_()) return QString();
    return vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
}

} // namespace screenhelpers
