// Fuzz entry for the RTF reader: the bytes as the stored rich text (one
// character a byte), read into a document, into a document at a cursor,
// to plain text, and written and read back.  Reading never fails, so any
// error raised is a fault as much as a crash.
#include "platform/forms/rtf/Rtf.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QTextDocument doc;
    forms::ReadRtf(rtf, doc);
    (void)forms::RtfToPlainText(rtf);

    // Rich text put in the middle of a note, as the rich text box's SelRTF does.
    QTextDocument note;
    note.setPlainText(QStringLiteral("before after"));
    QTextCursor cursor(&note);
    cursor.setPosition(7);
    forms::ReadRtf(rtf, cursor);

    QTextDocument again;
    forms::ReadRtf(forms::WriteRtf(doc), again);
    (void)forms::WriteRtf(note);
    return 0;
}
