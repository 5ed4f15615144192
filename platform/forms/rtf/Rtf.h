#pragma once
// Rich text as the system stores and builds it: RTF read into a Qt text
// document and written back from one.  The subset: groups, the font and colour
// tables, \b \i \ul \ulnone \plain, \f, \fs, \cf, \par, \pard, \ql \qc \qr \qj,
// \li \ri \fi, \tab, \line, \'hh (Windows-1252), \uN with its \uc replacement
// characters, and the escaped \{ \} \\.  Other destinations ({\*\...}, style
// sheets, document information, pictures ...) are skipped; other control words
// are ignored.  Malformed text (unbalanced braces, cut-off escapes) gives the
// text that can be read; reading never fails.
#include <QString>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

namespace forms {

// Replaces the document's content with the rich text.  A text that does not
// start with "{\rtf" is taken as plain text.
void ReadRtf(const QString& rtf, QTextDocument& doc);
// Inserts the rich text at the cursor.
void ReadRtf(const QString& rtf, QTextCursor& cursor);
// The text the rich text shows, paragraphs separated by CR LF.
QString RtfToPlainText(const QString& rtf);

// The document as RTF ("{\rtf1\ansi\ansicpg1252\deff0\deflang2057{\fonttbl...").
QString WriteRtf(const QTextDocument& doc);
QString WriteRtf(const QTextDocumentFragment& fragment);

} // namespace forms
