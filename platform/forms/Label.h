#pragma once
// Label: Caption with & accelerators (Alt+letter moves to the next control in
// tab order that can take the focus; every marked letter is one), AutoSize,
// WordWrap, Alignment, BackStyle, BorderStyle.
#include "platform/forms/Control.h"

class QLabel;

namespace forms {

class Label : public Control {
public:
    Label();
    QString TypeName() const override { return QStringLiteral("Label"); }

    QString Caption() const { return m_caption; }
    void Caption(const QString& v);
    bool AutoSize() const { return m_autoSize; }
    void AutoSize(bool v);
    bool WordWrap() const { return m_wordWrap; }
    void WordWrap(bool v);
    int Alignment() const { return m_alignment; }   // 0 left, 1 right, 2 centre
    void Alignment(int v);
    int BackStyle() const { return m_backStyle; }   // 0 transparent, 1 opaque
    void BackStyle(int v);
    int BorderStyle() const { return m_borderStyle; } // 0 none, 1 fixed single
    void BorderStyle(int v);
    bool UseMnemonic() const { return m_useMnemonic; }
    void UseMnemonic(bool v);
    // The first accelerator letter of the caption ("&Name" -> 'N'), or a null QChar.
    QChar Accelerator() const;

    std::function<void()> Change;

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

    // The caption as shown: "&&" is "&", a single "&" marks the accelerator.
    static QString DisplayText(const QString& caption, bool useMnemonic = true);

protected:
    void copyFrom(const Control& src) override;
    bool clickOnMouseUp() const override { return true; }
    void applyColours() override;

private:
    QLabel* label() const;
    void refresh();
    QString m_caption;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    int m_alignment = 0;
    int m_backStyle = 1;
    int m_borderStyle = 0;
    bool m_useMnemonic = true;
};

} // namespace forms
