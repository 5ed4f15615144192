#pragma once
// Text box: single line (QLineEdit) or MultiLine (QPlainTextEdit).  Text and
// the selection members count a line break as CR LF, as the original did.
#include "platform/forms/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace forms {

constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;

class TextBox : public Control {
public:
    TextBox();
    QString TypeName() const override { return QStringLiteral("TextBox"); }

    QString Text() const;
    void Text(const QString& v);
    bool MultiLine() const { return m_multiLine; }
    void MultiLine(bool v);
    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
    int ScrollBars() const { return m_scrollBars; }
    void ScrollBars(int v);
    int MaxLength() const { return m_maxLength; }   // 0 = no limit
    void MaxLength(int v);
    bool Locked() const { return m_locked; }
    void Locked(bool v);
    QString PasswordChar() const { return m_passwordChar; }
    void PasswordChar(const QString& v);
    int Alignment() const { return m_alignment; }
    void Alignment(int v);
    int SelStart() const;
    void SelStart(int v);
    int SelLength() const;
    void SelLength(int v);
    QString SelText() const;
    void SelText(const QString& v);
    bool HideSelection() const { return m_hideSelection; }
    void HideSelection(bool v) { m_hideSelection = v; }

    std::function<void()> Change;

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    void copyFrom(const Control& src) override;
    bool wantsReturnKey() const override { return m_multiLine; }
    bool typeCharacter(int keyAscii) override;

private:
    QLineEdit* line() const;
    QPlainTextEdit* plain() const;
    QString qtText() const;
    int toVb(int qtPos) const;
    int toQt(int vbPos) const;
    void select(int vbStart, int vbLength);
    bool m_multiLine = false;
    int m_scrollBars = 0;
    int m_maxLength = 0;
    bool m_locked = false;
    QString m_passwordChar;
    int m_alignment = 0;
    bool m_hideSelection = true;
};

// Line-break conversions between the original's CR LF and Qt's LF.
QString ToCrLf(const QString& qtText);
QString FromCrLf(const QString& vbText);

} // namespace forms
