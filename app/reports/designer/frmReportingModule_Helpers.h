#pragma once
// Small helpers shared by the report designer screen's source files: chaining
// an event handler behind the one a control wrapper installed, reading a list
// row, and picker dates as the selection takes them.
#include "app/ui/ScreenHelpers.h"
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

using screenhelpers::chain;
using screenhelpers::FieldText;

// A picker's date as text in the short date form ("" when it has none).
inline QString PickerDate(const forms::DTPicker* dtp)
{
    if (!dtp) return QString();
    const vb::Variant v = dtp->Value();
    return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(vb::Variant(vb::CDate(v)));
}

} // namespace designerscreen
