#include "app/config/frmConfigurationEntry.h"

#include "app/Globals.h"
#include "app/config/editors/frmUBSEntry.h"
#include "app/config/frmConfiguration.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"

#include <memory>

namespace {

// The explorer shown without owner.  An unloaded one is deleted the next time
// it is asked for (never from its own handlers), and one still there when the
// program ends is left to the end of the process, after the window system.
frmConfiguration*& ConfigurationInstance()
{
    static frmConfiguration* form = nullptr;
    if (form && !form->Loaded()) {
        delete form;
        form = nullptr;
    }
    return form;
}

// F2 and F3 in a lookup combo of nominal codes, payment accounts, VAT
// analysis codes or cost centres: the explorer as a drop-down child of the
// combo's form, on the area of the group.
void ConfigurationFromCombo(ulvCombo& combo, int group)
{
    forms::ComboBox* box = combo.Client();
    forms::Form* form = box ? box->Parent() : nullptr;
    const QString first = box ? box->Text().trimmed().left(1).toUpper() : QString();
    QString key, letter;
    switch (group) {
    case 2: key = QStringLiteral("N"); letter = first.isEmpty() ? QStringLiteral("E") : first; break;
    case 3: key = QStringLiteral("ACV"); letter = QStringLiteral("AC"); break;
    case 4: key = QStringLiteral("N"); letter = first.isEmpty() ? QStringLiteral("B") : first; break;
    default: key = QStringLiteral("NM"); letter = QStringLiteral("M"); break;
    }
    const long top = form ? static_cast<long>(form->Top()) : 0;
    const long left = form ? static_cast<long>(form->Left()) : 0;
    const long width = form ? static_cast<long>(form->Width()) : 0;
    frmConfigurationShow(top, left, true, width, key, letter, QString(), QString(), QString(), false, form);
}

// F2 and F3 in a combo of units of measure (or, with the first amend
// parameter "B" or "S" and a livestock type, of breeds or sexes): the unit,
// breed and sex editor.
void UnitEditorFromCombo(ulvCombo& combo, bool add)
{
    forms::ComboBox* box = combo.Client();
    forms::Form* form = box ? box->Parent() : nullptr;
    const QString text = box ? box->Text().trimmed() : QString();
    const QString param = combo.STR1stAmendParam();
    const QString mode = param.isEmpty() ? QStringLiteral("U") : param.left(1).toUpper();
    const QString type = param.mid(1);
    long unit = 0;
    if (mode == QLatin1String("U") && !add && !text.isEmpty() && xavora::g->DBDll) {
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT UoMNo FROM UoM WHERE UoMCode = ") + ulvshared::SqlQuote(text), jet::dbOpenSnapshot);
        if (!rs->EOF_()) unit = rs->Fields(0L).Value().ToLong();
        rs->Close();
    }
    frmUBSShow(mode, add, unit, add ? QString() : text, type, add ? text : QString(), form);
}

} // namespace

bool frmConfigurationShow(long lngParentTop, long lngParentLeft, bool blnSubForm, long intParentWidth,
                          const QString& strTreeKey, const QString& strEmptyListItemKey, const QString& strListItemKey,
                          const QString& strNewItemText, const QString& strNewItemType, bool blnPRModeIn,
                          forms::Form* showOver)
{
    if (blnSubForm) {
        frmConfiguration form;
        forms::Load(form);
        form.frmConfigurationSetUpParams(lngParentTop, lngParentLeft, true, intParentWidth, strTreeKey,
                                         strEmptyListItemKey, strListItemKey, strNewItemText, strNewItemType,
                                         blnPRModeIn);
        forms::Dialogs::ShowModalForm(form, showOver);
        if (form.Loaded()) forms::Unload(form);
        return !xavora::g->g_strLastAmendedItem.isEmpty();
    }
    auto& form = ConfigurationInstance();
    // Each opening starts from a fresh window; one still open is brought forward.
    if (form && form->Loaded()) {
        form->Show();
        form->raise();
        return false;
    }
    form = new frmConfiguration();
    forms::Load(*form);
    xavora::g->g_blnConfigScreen = true;
    form->frmConfigurationSetUpParams(lngParentTop, lngParentLeft, false, intParentWidth, strTreeKey,
                                      strEmptyListItemKey, strListItemKey, strNewItemText, strNewItemType, blnPRModeIn);
    form->Show();
    if (showOver && showOver != form) showOver->Hide();
    return false;
}

namespace xavora {

forms::Form* ConfigurationExplorer()
{
    auto& form = ConfigurationInstance();
    return form;
}

void ConfigurationAccountBalancesDue()
{
    if (frmConfiguration* form = ConfigurationInstance()) form->pm_blnUDAccBalances = true;
}

void RegisterComboEditors()
{
    for (int group : {2, 3, 4, 10})
        ulvCombo::SetEditorOpener(group, [group](ulvCombo& combo, bool) { ConfigurationFromCombo(combo, group); });
    ulvCombo::SetEditorOpener(9, [](ulvCombo& combo, bool add) { UnitEditorFromCombo(combo, add); });
}

} // namespace xavora

namespace {

// The lookup combos' editors are known as soon as the program's code is loaded.
const bool kConfigurationComboEditorsRegistered = (xavora::RegisterComboEditors(), true);

} // namespace
