// F2 and F3 in a combo of stock locations (data group 7): the location and
// group editor, adding a location of the combo's stock type (the typed text
// when the list holds no such location) or amending the one chosen.
#include "app/config/editors/frmLocGroupDetailEntry.h"

#include "app/ui/ulvCombo.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/vb/Variant.h"

namespace {

void locGroupFromCombo(ulvCombo& combo, bool add)
{
    forms::ComboBox* box = combo.Client();
    forms::Form* form = box ? box->Parent() : nullptr;
    vb::Variant slgNo;
    const bool chosen = combo.SelectedField(QStringLiteral("SLGNo"), slgNo);
    if (add) {
        frmLocGroupDetailShow(combo.STR1stAmendParam(), 0, true, chosen || !box ? QString() : box->Text().trimmed(), form);
        return;
    }
    if (!chosen || slgNo.IsNull()) {
        forms::Beep();
        return;
    }
    frmLocGroupDetailShow(combo.STR1stAmendParam(), vb::CLng(slgNo), true, QString(), form);
}

const bool kLocGroupComboEditorRegistered = (ulvCombo::SetEditorOpener(7, locGroupFromCombo), true);

} // namespace
