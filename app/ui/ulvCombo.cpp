/*
 * Fills a combo box from one field of a recordset and keeps the recordset's current row in step
 * with the text shown. A new field, a new recordset or changed rows lead to fill(), which rebuilds
 * the list; leaving the box, validating or reading a field looks the text up again to position the
 * recordset. Typed characters go to the type-ahead, while F2 and F3 go to editors held in
 * registries that the wrappers share, after which AfterEdit() rebuilds the list and restores the
 * entry.
 */
#include "app/ui/ulvCombo.h"

#include "app/Globals.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Strings.h"

#include "platform/vb/Error.h"

#include <QComboBox>
#include <map>

namespace {

std::map<int, ulvCombo::EditorOpener>& ulvComboEditorOpeners()
{
    // A function-local static is built on first use, so an editor can be registered during static
    // initialisation whatever the order of the source files.
    static std::map<int, ulvCombo::EditorOpener> openers;
    return openers;
}

ulvCombo::BankEditorOpener& ulvComboBankOpener()
{
    static ulvCombo::BankEditorOpener opener;
    return opener;
}

} // namespace

void ulvCombo::Client(forms::ComboBox* combo)
{
    m_combo = combo;
    attach(combo, true, true);
    if (!combo)
        return;
    // The box may already be disabled when it is attached, so the resting colour follows its state
    // and not the colour it has at that moment.
    m_restColour = combo->Enabled() ? forms::vbWindowBackground : forms::vbButtonFace;
    // The wrapper's own type-ahead replaces the edit's inline completion.
    combo->combo()->setCompleter(nullptr);
    // The settings are read at each key press, so a MaxLen or MatchLen set after Client still
    // takes effect.
    chain(combo->KeyPress, [this](int& KeyAscii) {
        if (m_combo && KeyAscii != 13)
            TypeAhead(*m_combo, KeyAscii, m_matchLen, m_maxLen, m_capsOnly);
    });
    chain(combo->KeyDown, [this](int& KeyCode, int Shift) { keyDown(KeyCode, Shift); });
    chain(combo->LostFocus, [this] { alignToText(); });
}

void ulvCombo::TypeAhead(forms::ComboBox& combo, int& KeyAscii, int matchLen, int maxLen, bool capsOnly)
{
    // Control characters such as Backspace (8) pass through unchanged, and a drop-down list has no
    // text to edit.
    if (KeyAscii < 32 || combo.Style() == forms::vbComboDropdownList)
        return;
    QChar ch(KeyAscii);
    if (capsOnly && ch.isLetter()) {
        ch = ch.toUpper();
        KeyAscii = ch.unicode();
    }
    const QString text = combo.Text();
    const int start = combo.SelStart();
    // The selected part goes into neither string, because the key would replace it. With "Smith"
    // shown and "ith" selected, start is 2, so typing "i" gives "Smi" with nothing after it.
    const QString typed = text.left(start) + ch;
    const QString after = text.mid(start + combo.SelLength());
    // Tests the length the text would have after the key: with maxLen 5, "Smith" with "ith"
    // selected still takes a letter (2 + 1 + 0), while with nothing selected the key is dropped.
    if (maxLen > 0 && typed.size() + after.size() > maxLen) {
        KeyAscii = 0;
        return;
    }
    // Completion needs the caret's end of the text to be free, since showing a whole item would
    // overwrite whatever follows the caret.
    if (matchLen <= 0 || typed.size() < matchLen || !after.isEmpty())
        return;
    for (int i = 0; i < combo.ListCount(); ++i) {
        const QString item = combo.List(i);
        if (item.startsWith(typed, Qt::CaseInsensitive)) {
            // Choosing the item replaces the text, so the selection is set afterwards. The item
            // already holds the typed character; if the key were not zeroed, it would then replace
            // the selected rest.
            combo.ListIndex(i);
            combo.SelStart(typed.size());
            combo.SelLength(item.size() - typed.size());
            KeyAscii = 0;
            return;
        }
    }
}

void ulvCombo::keyDown(int& KeyCode, int)
{
    if (KeyCode != forms::vbKeyF2 && KeyCode != forms::vbKeyF3)
        return;
    if (KeyCode == forms::vbKeyF2 && m_noF2) {
        KeyCode = 0;
        forms::Beep();
        return;
    }
    if (KeyCode == forms::vbKeyF3 && (m_dataGroup == 2 || m_dataGroup == 4) && ulvComboBankOpener()) {
        // A bank account's code: its record, not the nominal list.
        const QString code = ChosenNominalCode();
        // Something must follow the B: "b12" is passed on as "B12", while "B" alone or "4000" goes
        // on to the group's own editor.
        if (code.size() > 1 && code.at(0).toUpper() == QLatin1Char('B')) {
            KeyCode = 0;
            ulvComboBankOpener()(*this, code.toUpper());
            AfterEdit();
            return;
        }
    }
    switch (m_dataGroup) {
    case 6:   // diary groups: no editor from here
    case 8:   // no editor
        KeyCode = 0;
        forms::Beep();
        break;
    default: {  // the editors of the screens that registered one (1 customers, 7 locations ...)
        auto& openers = ulvComboEditorOpeners();
        const auto it = openers.find(m_dataGroup);
        // The key is taken only once an editor is found; otherwise KeyCode stays as it came and
        // there is no beep, unlike groups 6 and 8.
        if (it == openers.end() || !it->second)
            break;
        const bool add = KeyCode == forms::vbKeyF2;
        KeyCode = 0;
        it->second(*this, add);
        AfterEdit();
        break;
    }
    }
}

void ulvCombo::SetBankEditorOpener(BankEditorOpener opener)
{
    ulvComboBankOpener() = std::move(opener);
}

QString ulvCombo::ChosenNominalCode()
{
    vb::Variant code;
    // SelectedField aligns the recordset with the text, so asking for the code can move the
    // current row. Without a usable Code value, "4000 - Sales" gives "4000", and a text without
    // the separator comes back whole.
    if (SelectedField(QStringLiteral("Code"), code) && !code.IsNull()) return vb::CStr(code).trimmed();
    const QString text = m_combo ? m_combo->Text().trimmed() : QString();
    return text.section(QStringLiteral(" - "), 0, 0).trimmed();
}

void ulvCombo::SetEditorOpener(int dataGroup, EditorOpener opener)
{
    // Registering a group again replaces its opener; registering an empty one makes
    // HasEditorOpener answer False.
    ulvComboEditorOpeners()[dataGroup] = std::move(opener);
}

bool ulvCombo::HasEditorOpener(int dataGroup)
{
    const auto& openers = ulvComboEditorOpeners();
    const auto it = openers.find(dataGroup);
    return it != openers.end() && it->second;
}

void ulvCombo::AfterEdit()
{
    if (!xavora::g || xavora::g->g_strLastAmendedItem.isEmpty())
        return;
    const QString amended = xavora::g->g_strLastAmendedItem;
    // Read before fill() clears the box, as this text is the fallback when the amended name is not
    // in the list.
    const QString shown = m_combo ? m_combo->Text() : QString();
    if (m_dao) {
        try {
            m_dao->Requery();
        } catch (const vb::Error&) {
        }
    }
    fill();
    if (m_combo) {
        // The edited entry when the list holds it by its text, else what was shown.
        int at = -1;
        for (int i = 0; i < m_combo->ListCount() && at < 0; ++i)
            if (m_combo->List(i).compare(amended, Qt::CaseInsensitive) == 0) at = i;
        // Runs only when the first search left at at -1, so the amended entry takes precedence
        // over the one shown before.
        for (int i = 0; i < m_combo->ListCount() && at < 0; ++i)
            if (m_combo->List(i).compare(shown, Qt::CaseInsensitive) == 0) at = i;
        if (at >= 0) m_combo->ListIndex(at);
        alignToText();
    }
    // The handler runs while g_strLastAmendedItem still holds the name and can read it. Emptying
    // it afterwards keeps the next AfterEdit from refreshing for the same edit again.
    if (DataSetRefresh) DataSetRefresh();
    xavora::g->g_strLastAmendedItem.clear();
}

bool ulvCombo::SelectedField(const QString& strField, vb::Variant& vntOut)
{
    // Cleared first, so that no early or failed return leaves the caller's former value in place.
    vntOut = vb::Variant();
    if (!m_combo || m_listField.isEmpty() || !xavora::DAO_ADO)
        return false;
    const QString text = m_combo->Text().trimmed();
    if (text.isEmpty() || (!m_extraFirstItem.isEmpty() && text == m_extraFirstItem))
        return false;
    // A vb::Error from the lookup or from reading the field is answered as False, like a text that
    // matches no row.
    try {
        if (m_dao && xavora::DAO_ADO->AlignDAORS(m_dao, text, m_listField)) {
            vntOut = m_dao->Fields(strField).Value();
            return true;
        }
        if (m_ado && xavora::DAO_ADO->AlignADORS(m_ado, text, m_listField)) {
            vntOut = m_ado->Fields(strField).Value();
            return true;
        }
    } catch (const vb::Error&) {
    }
    return false;
}

void ulvCombo::alignToText()
{
    // Typing can change the text without a list choice, so the row is looked up from the text and
    // not from the list index.
    if (!m_combo || m_listField.isEmpty() || !xavora::DAO_ADO)
        return;
    const QString text = m_combo->Text();
    if (m_dao)
        xavora::DAO_ADO->AlignDAORS(m_dao, text, m_listField);
    else if (m_ado)
        xavora::DAO_ADO->AlignADORS(m_ado, text, m_listField);
}

void ulvCombo::ListField(const QString& field)
{
    m_listField = field;
    fill();
}

void ulvCombo::DAORecordset(const jet::RecordsetPtr& rs)
{
    // After the message the recordset and list held so far stay in use.
    if (!rs) {
        forms::MsgBox(QStringLiteral("Recordset Object Invalid."));
        return;
    }
    m_ado.reset();
    m_dao = rs;
    fill();
}

void ulvCombo::ADORecordset(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    if (!rs) {
        forms::MsgBox(QStringLiteral("Recordset Object Invalid."));
        return;
    }
    // fill() and Validate prefer m_dao, so a DAO recordset left here would hide the new ADO one.
    m_dao.reset();
    m_ado = rs;
    fill();
}

void ulvCombo::DAORefresh()
{
    if (m_dao)
        m_dao->Requery();
    fill();
}

void ulvCombo::fill()
{
    if (!m_combo || (!m_dao && !m_ado))
        return;
    m_combo->Clear();
    if (m_combo->Style() != forms::vbComboDropdownList)
        m_combo->Text(QString());
    // Added before the field and row tests, so it stands at the top and appears even when there is
    // no list field or no row.
    if (!m_extraFirstItem.isEmpty())
        m_combo->AddItem(m_extraFirstItem);
    if (m_listField.isEmpty())
        return;
    if (m_dao) {
        // BOF and EOF together mean that there are no rows, and so no first row to move to.
        if (m_dao->BOF_() && m_dao->EOF_())
            return;
        m_dao->MoveFirst();
        for (; !m_dao->EOF_(); m_dao->MoveNext())
            m_combo->AddItem(vb::Trim(vb::NzStr(m_dao->Fields(m_listField).Value())));
        // The loop ends past the last row; moving back gives later readers a current row.
        m_dao->MoveFirst();
    } else {
        if (m_ado->RecordCount() == 0)
            return;
        m_ado->MoveFirst();
        for (; !m_ado->EOF_(); m_ado->MoveNext())
            m_combo->AddItem(vb::Trim(vb::NzStr(m_ado->Fields(m_listField).Value())));
        m_ado->MoveFirst();
    }
}

void ulvCombo::EXTRA_FIRST_ITEM(const QString& text)
{
    m_extraFirstItem = text;
    // Comparing with item 0 keeps a repeated call with the same text from inserting it twice.
    if (m_combo && !text.isEmpty() && m_combo->List(0) != text)
        m_combo->AddItem(text, 0);
}

void ulvCombo::RemoveExtraFirstItem()
{
    // Item 0 goes only if it is still the extra text, so a row's own entry is kept. The stored
    // text is cleared last because this test needs it.
    if (m_combo && !m_extraFirstItem.isEmpty() && m_combo->ListCount() > 0
        && m_combo->List(0) == m_extraFirstItem)
        m_combo->RemoveItem(0);
    m_extraFirstItem.clear();
}

void ulvCombo::Reset()
{
    // The combo and its chained handlers stay attached, so the wrapper can be set up again without
    // another call of Client.
    if (m_combo) {
        m_combo->Clear();
        if (m_combo->Style() != forms::vbComboDropdownList)
            m_combo->Text(QString());
    }
    m_dao.reset();
    m_ado.reset();
    m_listField.clear();
    m_extraFirstItem.clear();
    m_amend1.clear();
    m_amend2.clear();
    m_maxLen = 0;
    m_matchLen = 0;
    m_minItems = 0;
    m_dataGroup = 0;
    m_capsOnly = false;
    m_noF2 = false;
}

bool ulvCombo::Enabled() const { return m_combo && m_combo->Enabled(); }

void ulvCombo::Enabled(bool v)
{
    if (!m_combo)
        return;
    m_combo->Enabled(v);
    setRestColour(v ? forms::vbWindowBackground : forms::vbButtonFace);
}

void ulvCombo::MinItemsInDropWindow(int v)
{
    m_minItems = v;
    // The limit is only raised: with 10 visible items, 15 gives 15 but 5 leaves 10.
    if (m_combo && v > 0)
        m_combo->combo()->setMaxVisibleItems(std::max(v, m_combo->combo()->maxVisibleItems()));
}

bool ulvCombo::Validate(bool blnAllowPartial)
{
    if (!m_combo || m_listField.isEmpty() || (!m_dao && !m_ado))
        return false;
    const QString text = m_combo->Text();
    // The extra item is valid without naming a row, so the recordset is not moved.
    if (!m_extraFirstItem.trimmed().isEmpty() && text == m_extraFirstItem)
        return true;
    // Wildcards count only when partial matches are allowed; otherwise "Sm*" is looked up with the
    // pattern flag off.
    const bool pattern = blnAllowPartial && (text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')));
    if (!xavora::DAO_ADO)
        return false;
    return m_dao ? xavora::DAO_ADO->AlignDAORS(m_dao, text, m_listField, pattern)
                 : xavora::DAO_ADO->AlignADORS(m_ado, text, m_listField, pattern);
}
