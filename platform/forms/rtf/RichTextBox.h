#pragma once
// The rich text box: a QTextEdit whose content is read and written as RTF,
// with the original's selection members.  Selection members that read a
// format give Null when the selection mixes formats.
//
// Members follow the form layer's conventions: X() reads, X(v) writes; events
// are std::function members named as the original's events.
#include "platform/vb/Variant.h"

#include <QTextEdit>
#include <functional>

namespace forms {

class RichTextBox : public QTextEdit {
public:
    explicit RichTextBox(QWidget* parent = nullptr);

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

} // namespace forms
