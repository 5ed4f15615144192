#pragma once
// The combo-box wrapper: a list filled from a field of a DAO or ADO
// recordset, an extra first item ("ALL", "ANY" ...), type-ahead after
// MatchLen typed characters, the disabled look, the focus colour, Enter as
// Tab, and F2 (add) / F3 (amend) by data group.
#include "app/ui/ControlWrapper.h"

#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace forms { class ComboBox; }
namespace jet::ado { class Recordset; }

class ulvCombo : public ControlWrapper {
public:
    ulvCombo() = default;

    forms::ComboBox* Client() const { return m_combo; }
    void Client(forms::ComboBox* combo);

    // The field whose trimmed values fill the list; setting it refills.
    QString ListField() const { return m_listField; }
    void ListField(const QString& field);
    // The list's recordset: the list and the text are cleared and the list is
    // refilled from ListField (extra first item on top), the recordset left on
    // its first row.  No recordset shows "Recordset Object Invalid.".
    jet::RecordsetPtr DAORecordset() const { return m_dao; }
    void DAORecordset(const jet::RecordsetPtr& rs);
    std::shared_ptr<jet::ado::Recordset> ADORecordset() const { return m_ado; }
    void ADORecordset(const std::shared_ptr<jet::ado::Recordset>& rs);
    // Re-reads the list after the recordset's rows changed.
    void DAORefresh();

    // The extra first list item: setting it inserts it at the top of the list
    // when missing; "" when none.
    QString EXTRA_FIRST_ITEM() const { return m_extraFirstItem; }
    void EXTRA_FIRST_ITEM(const QString& text);
    void RemoveExtraFirstItem();

    // Forgets the list and every setting.
    void Reset();

    bool Enabled() const;
    void Enabled(bool v);
    int MaxLen() const { return m_maxLen; }
    void MaxLen(int v) { m_maxLen = v; }
    bool CapsOnly() const { return m_capsOnly; }
    void CapsOnly(bool v) { m_capsOnly = v; }
    // Characters typed before type-ahead matching starts (0: no type-ahead).
    int MatchLen() const { return m_matchLen; }
    void MatchLen(int v) { m_matchLen = v; }
    int MinItemsInDropWindow() const { return m_minItems; }
    void MinItemsInDropWindow(int v);

    // Positions the recordset on the row whose list field equals the text (a
    // pattern with "*" or "?" when partial matches are allowed); True when
    // found or when the text is the extra first item.
    bool Validate(bool blnAllowPartial = false);

    // What F2 (add) and F3 (amend) open: 1 customers, 7 locations (through
    // the editors registered below); 6 and 8 have no editor and only beep.
    int Data_Group() const { return m_dataGroup; }
    void Data_Group(int v) { m_dataGroup = v; }
    QString STR1stAmendParam() const { return m_amend1; }
    void STR1stAmendParam(const QString& v) { m_amend1 = v; }
    QString STR2ndAmendParam() const { return m_amend2; }
    void STR2ndAmendParam(const QString& v) { m_amend2 = v; }
    bool NoF2() const { return m_noF2; }
    void NoF2(bool v) { m_noF2 = v; }

    // The field of the list row the text names (the extra first item names
    // none); False, and vntOut Null, when no row is chosen.
    bool SelectedField(const QString& strField, vb::Variant& vntOut);

    // Raised after an editor changed an entry of the list and the list was read again.
    std::function<void()> DataSetRefresh;

    // The editor that F2 (blnAdd) and F3 open for a data group whose editor is
    // a screen (the configuration explorer, the unit and breed editor): the
    // screen registers it.  A group with none registered does nothing.
    using EditorOpener = std::function<void(ulvCombo& combo, bool blnAdd)>;
    static void SetEditorOpener(int dataGroup, EditorOpener opener);
    static bool HasEditorOpener(int dataGroup);
    // F3 on a nominal-code or payment-account combo (groups 2 and 4) whose
    // chosen code is a bank account's ("B" and its number) opens the bank
    // account's record through this opener (the code passed), when one is
    // registered; any other code keeps the group's own editor.
    using BankEditorOpener = std::function<void(ulvCombo& combo, const QString& strBankCode)>;
    static void SetBankEditorOpener(BankEditorOpener opener);
    // The chosen code of a nominal-code or payment-account combo: its list's
    // Code field, else the text before " - ".
    QString ChosenNominalCode();
    // After an editor: when g_strLastAmendedItem is not empty, the list is
    // read again, the entry it names shown, DataSetRefresh raised and
    // g_strLastAmendedItem emptied.
    void AfterEdit();

    // Type-ahead in an editable combo: with at least matchLen characters
    // typed, the first list item starting with them (case ignored) is shown
    // with its untyped rest selected and the key is taken.  Also applies
    // capitals and the maximum length.  Shared by the data-combo wrappers.
    static void TypeAhead(forms::ComboBox& combo, int& KeyAscii, int matchLen, int maxLen, bool capsOnly);

private:
    void fill();
    void keyDown(int& KeyCode, int Shift);
    void alignToText();

    forms::ComboBox* m_combo = nullptr;
    jet::RecordsetPtr m_dao;
    std::shared_ptr<jet::ado::Recordset> m_ado;
    QString m_listField;
    QString m_extraFirstItem;
    QString m_amend1, m_amend2;
    int m_maxLen = 0;
    int m_matchLen = 0;
    int m_minItems = 0;
    int m_dataGroup = 0;
    bool m_capsOnly = false;
    bool m_noF2 = false;
};
