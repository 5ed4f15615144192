#pragma once
// The rich text box: a form control over a QTextEdit whose content is read and
// written as RTF, with the original's selection members.  Selection members
// that read a format give Null when the selection mixes formats.
//
// Members follow the form layer's conventions: X() reads, X(v) writes; events
// are std::function members named as the original's events.
#include "platform/forms/Control.h"
#include "platform/vb/Variant.h"

#include <QTextEdit>
#include <functional>

namespace forms {

// The widget of the rich text box, which does the work.
class RichTextEdit : public QTextEdit {
public:
    explicit RichTextEdit(QWidget* parent = nullptr);

    QString TextRTF() const;
    void TextRTF(const QString& rtf);
    // Plain text with CR LF between paragraphs.
    QString Text() const;
    void Text(const QString& text);

    long SelStart() const;
    void SelStart(long pos);
    long SelLength() const;
    void SelLength(long length);
    QString SelText() const;
    void SelText(const QString& text);
    QString SelRTF() const;
    void SelRTF(const QString& rtf);

    vb::Variant SelBold() const;
    void SelBold(bool on);
    vb::Variant SelItalic() const;
    void SelItalic(bool on);
    vb::Variant SelUnderline() const;
    void SelUnderline(bool on);
    vb::Variant SelColor() const;          // &H00BBGGRR
    void SelColor(long colour);
    vb::Variant SelFontName() const;
    void SelFontName(const QString& name);
    vb::Variant SelFontSize() const;
    void SelFontSize(double points);

    bool Locked() const { return isReadOnly(); }
    void Locked(bool on) { setReadOnly(on); }
    // Characters the user may type; 0 = no limit.  Text set by code is not cut.
    long MaxLength() const { return m_maxLength; }
    void MaxLength(long n) { m_maxLength = n; }

    std::function<void()> Change;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A format read over the selection: Null when it differs within it.
    template <class Get> vb::Variant selectionFormat(Get get) const;
    void mergeFormat(const QTextCharFormat& f);
    long roomLeft() const;

    long m_maxLength = 0;
};

class RichTextBox : public Control {
public:
    RichTextBox();
    QString TypeName() const override { return QStringLiteral("RichTextBox"); }
    RichTextEdit* edit() const { return static_cast<RichTextEdit*>(widget()); }

    QString TextRTF() const { return edit()->TextRTF(); }
    void TextRTF(const QString& rtf) { edit()->TextRTF(rtf); }
    QString Text() const { return edit()->Text(); }
    void Text(const QString& text) { edit()->Text(text); }

    long SelStart() const { return edit()->SelStart(); }
    void SelStart(long pos) { edit()->SelStart(pos); }
    long SelLength() const { return edit()->SelLength(); }
    void SelLength(long length) { edit()->SelLength(length); }
    QString SelText() const { return edit()->SelText(); }
    void SelText(const QString& text) { edit()->SelText(text); }
    QString SelRTF() const { return edit()->SelRTF(); }
    void SelRTF(const QString& rtf) { edit()->SelRTF(rtf); }

    vb::Variant SelBold() const { return edit()->SelBold(); }
    void SelBold(bool on) { edit()->SelBold(on); }
    vb::Variant SelItalic() const { return edit()->SelItalic(); }
    void SelItalic(bool on) { edit()->SelItalic(on); }
    vb::Variant SelUnderline() const { return edit()->SelUnderline(); }
    void SelUnderline(bool on) { edit()->SelUnderline(on); }
    vb::Variant SelColor() const { return edit()->SelColor(); }
    void SelColor(long colour) { edit()->SelColor(colour); }
    vb::Variant SelFontName() const { return edit()->SelFontName(); }
    void SelFontName(const QString& name) { edit()->SelFontName(name); }
    vb::Variant SelFontSize() const { return edit()->SelFontSize(); }
    void SelFontSize(double points) { edit()->SelFontSize(points); }

    bool Locked() const { return edit()->Locked(); }
    void Locked(bool on) { edit()->Locked(on); }
    long MaxLength() const { return edit()->MaxLength(); }
    void MaxLength(long n) { edit()->MaxLength(n); }

    std::function<void()> Change;

protected:
    void copyFrom(const Control& src) override;
    bool wantsReturnKey() const override { return true; }
};

} // namespace forms
