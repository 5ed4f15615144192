#pragma once
// Small helpers shared by the report designer screen's source files: chaining
// an event handler behind the one a control wrapper installed, reading a list
// row, and picker dates as the selection takes them.
#include "platform/forms/DTPicker.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace designerscreen {

// Adds a handler to an event without dropping the one already there (the
// control wrappers keep their own on the same events).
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

// A picker's date as text in the short date form ("" when it has none).
inline QString PickerDate(const forms::DTPicker* dtp)
{
    if (!dtp) return QString();
    const vb::Variant v = dtp->Value();
    return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(vb::Variant(vb::CDate(v)));
}

} // namespace designerscreen
