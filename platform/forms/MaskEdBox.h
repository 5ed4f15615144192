#pragma once
// Masked edit box.  Mask characters: # digit, 9 digit or blank (optional),
// ? letter, A letter or digit, a letter or digit (optional), & any character,
// C any character (optional), > capitals from here, < small letters from here,
// \ takes the next character literally; anything else is a literal shown as it
// stands.  Text holds literals and prompt characters (PromptChar, "_"),
// ClipText only what was typed, FormattedText the Text with the Format picture
// applied when there is one (else the Text with blanks for the prompts).
// With no mask the box is a plain text box limited by MaxLength.
#include "platform/forms/Control.h"

#include <vector>

class QLineEdit;

namespace forms {

class MaskEdBox : public Control {
public:
    MaskEdBox();
    QString TypeName() const override { return QStringLiteral("MaskEdBox"); }

    QString Mask() const { return m_mask; }
    void Mask(const QString& v);        // empties the box
    QString PromptChar() const { return m_prompt; }
    void PromptChar(const QString& v);  // one character, else 380
    QString Text() const;
    // Text that does not fit the mask raises 380 "Invalid property value".
    void Text(const QString& v);
    QString ClipText() const;
    QString FormattedText() const;
    QString Format() const { return m_format; }
    void Format(const QString& v) { m_format = v; }
    int MaxLength() const { return m_maxLength; }
    void MaxLength(int v);
    int SelStart() const;
    void SelStart(int v);

    std::function<void()> Change;
    std::function<void()> ValidationError;

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

    // Used by the widget for Delete: the selection emptied (false when none
    // is selected), else the place at pos.
    bool clearSelection();
    void deleteAt(int pos);

protected:
    bool typeCharacter(int keyAscii) override;
    void copyFrom(const Control& src) override;

private:
    struct Slot {
        QChar mask;      // placeholder character, or null for a literal
        QChar literal;
        int caseRule;    // 0 as typed, 1 capitals, -1 small
        QChar value;     // typed character, null when empty
    };
    QLineEdit* edit() const;
    bool accepts(const Slot& s, QChar c) const;
    // Empties the selected places (false when nothing is selected); start
    // becomes the selection's first place.
    bool emptySelection(int& start);
    void show(int cursor);
    std::vector<Slot> m_slots;
    QString m_mask;
    QString m_prompt = QStringLiteral("_");
    QString m_format;
    int m_maxLength = 64;
};

} // namespace forms
