#pragma once
// The text-box wrapper: focus colour, Enter as Tab, the disabled look and the
// input modes.  Use codes: "" or "T" plain text, "R" a reference (capitals),
// "C" currency, "C4" currency with four decimals, "Q" a quantity, "Q0" a whole
// number, "Q1" ... "Q9" a quantity with that many decimals.  In the number
// modes keys that are not part of such a number are refused.
#include "app/ui/ControlWrapper.h"

#include <QString>

namespace forms {
class TextBox;
class UpDown;
}

class UlvTextBox : public ControlWrapper {
public:
    UlvTextBox() = default;

    forms::TextBox* Client() const { return m_box; }
    void Client(forms::TextBox* box);

    // The input mode code, kept in capitals.  A code the wrapper does not
    // know ends the program with "Error Setting Use of " and the box's name.
    QString Use() const { return m_use; }
    void Use(const QString& code);

    // Sets the box's text, formatted for the input mode.
    void Text(const QString& v);
    QString Text() const;

    bool Enabled() const;
    void Enabled(bool v);
    // The lite disabled look: a disabled box is light grey (239, 239, 239)
    // with bold text instead of button-face.
    bool LiteDisabled() const { return m_liteDisabled; }
    void LiteDisabled(bool v) { m_liteDisabled = v; }
    // Every typed letter becomes a capital.
    bool CapsOnly() const { return m_capsOnly; }
    void CapsOnly(bool v) { m_capsOnly = v; }
    // The up-down control that steps the box.
    forms::UpDown* UpDnBubby() const { return m_upDown; }
    void UpDnBubby(forms::UpDown* upDown);

    // Whether a typed character is taken by the box in its mode (the key
    // after caps are applied; 0 when refused).  Exposed for the screens that
    // check a pasted text the same way.
    int FilterKey(int keyAscii) const;

private:
    bool numeric() const;
    // Decimals allowed: -1 any, 0 none.
    int decimals() const;

    forms::TextBox* m_box = nullptr;
    forms::UpDown* m_upDown = nullptr;
    QString m_use;
    bool m_capsOnly = false;
    bool m_liteDisabled = false;
    // The box's own weight, given back when the lite look ends.
    bool m_boldBeforeLite = false;
    bool m_liteShown = false;
};
