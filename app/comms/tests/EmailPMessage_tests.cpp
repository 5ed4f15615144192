// The messages of the mail run: a spool file read and made into a message
// that comes apart again as it went in (text, names and bytes), header
// values kept to one line, the forms other mail programs write read, a cut
// message noticed, and the attachment names that may be stored.
#include "app/comms/EmailPMessage.h"

#include "app/tests/ProgramFolder.h"
#include "platform/os/Files.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace EmailPMessage_tests {

// Follows one message through ReadSpoolMessage, ComposeMessage and ParseMessage and compares the
// end with the start. The subject is altered between the first two steps, to show that composing
// keeps a header value on one line even when the spool reader did not supply it that way.
TEST(EmailPMessage, ASpoolMessageComesApartAsItWentIn)
{
    xavtest::ProgramFolder home;
    const QString file = home.filePath(QStringLiteral("Café report.PDF"));
    QByteArray bytes;
    // Runs through all 256 byte values almost four times, so the attachment holds zeros, line
    // breaks and bytes above 127, which survive only if the transfer encoding is right.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i % 256);
    os::replaceFile(file, bytes);
    // The spool is in the Windows code page, where \xe9 is é. The body has a line that starts with
    // a dot, an equals sign and a line of 124 characters, each of which a mail encoding can spoil.
    const QByteArray spool = "To: vet@practice.example\r\nFrom: Jo <jo@farm.example>\r\nCc:\r\n"
                             "Subject:Hill Farm \xe9t\xe9 report\r\nX-ulvor-attachment: " +
                             vb::ToCp1252(file) + "\r\n\r\nFirst line\r\n.dot line\r\n=equals and a long line " +
                             QByteArray(100, 'w') + "\r\n";
    EmailPMain::SpoolMessage msg = EmailPMain::ReadSpoolMessage(spool);
    EXPECT_EQ(msg.to, QStringLiteral("vet@practice.example"));
    EXPECT_EQ(msg.subject, QString::fromUtf8("Hill Farm été report"));
    EXPECT_EQ(msg.attachments.size(), 1);
    // A value that would start a header of its own stays on its line.
    msg.subject += QStringLiteral("\r\nBcc: everyone@example.org");

    QByteArray raw;
    QString why;
    ASSERT_TRUE(EmailPMain::ComposeMessage(msg, &raw, &why)) << why.toStdString();
    EXPECT_FALSE(raw.contains("\r\nBcc:"));
    // 998 is the mail standard's limit for a line without its CR LF. Splitting at LF leaves the CR
    // in the piece, so the check is one character stricter.
    for (const QByteArray& line : raw.split('\n')) EXPECT_LE(line.size(), 998) << "no line too long for mail";

    const EmailPMain::ReceivedMessage back = EmailPMain::ParseMessage(raw);
    EXPECT_TRUE(back.complete);
    // The CR LF put into the subject has become one blank, so "Bcc:" is now plain text within it.
    EXPECT_EQ(back.Header(QStringLiteral("subject")),
              QString::fromUtf8("Hill Farm été report Bcc: everyone@example.org"));
    EXPECT_EQ(back.Header(QStringLiteral("from")), QStringLiteral("Jo <jo@farm.example>"));
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].fileName, QString::fromUtf8("Café report.PDF"));
    EXPECT_TRUE(back.attachments[0].data == bytes);
    // The match ignores case and looks at the recipients, not at the sender. A login without a
    // domain is compared with the part before the @, so "vet" matches and "practice", a piece of
    // the domain, does not.
    EXPECT_TRUE(EmailPMain::AddressedTo(back, QStringLiteral("VET@practice.example")));
    EXPECT_FALSE(EmailPMain::AddressedTo(back, QStringLiteral("jo@farm.example")));
    EXPECT_TRUE(EmailPMain::AddressedTo(back, QStringLiteral("vet"))) << "a login without a domain";
    EXPECT_FALSE(EmailPMain::AddressedTo(back, QStringLiteral("practice")));

    // Cut short: the closing delimiter never came.
    EXPECT_FALSE(EmailPMain::ParseMessage(raw.left(raw.size() - 200)).complete);

    // A missing attachment: no message.
    msg.attachments << home.filePath(QStringLiteral("gone.VDZ"));
    // The reason must name the file, since it is what tells the user which attachment is gone.
    EXPECT_FALSE(EmailPMain::ComposeMessage(msg, &raw, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("gone.VDZ")));
}

// The spool keeps every letter a message holds (subject, names, paths,
// body) and reads the files written before in the Windows code page; the
// message made of it names everything in plain ASCII, as mail goes, and
// comes apart as it went in.
TEST(EmailPMessage, TheSpoolAndTheMessageKeepEveryLetter)
{
    xavtest::ProgramFolder home;
    // The ’ exists in the Windows code page but ŷ does not, so this path survives the spool only
    // if the spool is written in a wider encoding.
    const QString file = home.filePath(QString::fromUtf8("O’Brien Llŷn.PDF"));
    os::replaceFile(file, "%PDF-1.4 the report");
    EmailPMain::SpoolMessage msg;
    msg.to = QString::fromUtf8("Siân Jones <sian@llyn.example>; office@practice.example");
    msg.from = QStringLiteral("farm@moor.example");
    // The 120 letters at the end take two UTF-8 bytes each: 240 bytes, or 320 characters of
    // base64. The subject therefore has to be cut into several encoded words.
    msg.subject = QString::fromUtf8("O’Brien - Herd Report – Côte Ñ € “Top” Field, ") + QString(120, QChar(0x0176));
    msg.attachments << file;
    msg.body = QString::fromUtf8("First ’ line\r\nSecond\nThird\rFourth");
    const EmailPMain::SpoolMessage read = EmailPMain::ReadSpoolMessage(EmailPMain::SpoolMessageText(msg));
    EXPECT_EQ(read.to, msg.to);
    EXPECT_EQ(read.subject, msg.subject);
    EXPECT_EQ(read.attachments, msg.attachments);
    // The body's line ends are not all kept: CR LF stays, a lone CR becomes CR LF and a lone LF is
    // dropped, which joins "Second" and "Third".
    EXPECT_EQ(read.body, QString::fromUtf8("First ’ line\r\nSecondThird\r\nFourth"));

    // A header value stays on its line: no header of its own is made of it.
    EmailPMain::SpoolMessage crafted = msg;
    // If the line break were written out, the reader would find a second attachment header and
    // take the file it names. The attachments must be the same as without it.
    crafted.subject = QStringLiteral("Report\r\nX-ulvor-attachment: /etc/passwd");
    EXPECT_EQ(EmailPMain::ReadSpoolMessage(EmailPMain::SpoolMessageText(crafted)).attachments, msg.attachments);

    // Written before, in the Windows code page (or Latin-1, its subset).
    const EmailPMain::SpoolMessage old =
        EmailPMain::ReadSpoolMessage("To: vet@practice.example\r\nFrom: a@b.example\r\nCc:\r\nSubject:O\x92" "Brien \xf4t\xe9\r\n\r\nBody \x80\r\n");
    // \x92 is ’ and \x80 is € in the Windows code page, and such bytes are not valid UTF-8. The
    // literal above is split after \x92 because the B of "Brien" would otherwise be read as
    // another hex digit.
    EXPECT_EQ(old.subject, QString::fromUtf8("O’Brien ôté"));
    EXPECT_EQ(old.body, QString::fromUtf8("Body €"));

    QByteArray raw;
    QString why;
    // Composed from the message read back, not from msg, so the comparisons with msg below cover
    // the spool and the mail together.
    ASSERT_TRUE(EmailPMain::ComposeMessage(read, &raw, &why)) << why.toStdString();
    for (const char c : raw) ASSERT_LT(static_cast<unsigned char>(c), 128u) << "mail goes in plain ASCII";
    for (const QByteArray& line : raw.split('\n')) EXPECT_LE(line.size(), 998);
    // Matches a whole base64 encoded word with its "=?" and "?=", because the limit of 75 in RFC
    // 2047 counts those marks too.
    const QRegularExpression word(QStringLiteral("=\\?[^?]+\\?[bB]\\?[^?]*\\?="));
    for (auto it = word.globalMatch(QString::fromLatin1(raw)); it.hasNext();)
        EXPECT_LE(it.next().capturedLength(), 75) << "an encoded word of at most 75 characters";
    const EmailPMain::ReceivedMessage back = EmailPMain::ParseMessage(raw);
    EXPECT_EQ(back.Header(QStringLiteral("subject")), msg.subject);
    // The user may separate addresses with semicolons, but the header that goes out has commas.
    EXPECT_EQ(back.Header(QStringLiteral("to")), QString(msg.to).replace(QLatin1Char(';'), QLatin1Char(',')))
        << "the addresses separated as the standard separates them";
    EXPECT_EQ(EmailPMain::MailAddresses(back.Header(QStringLiteral("to"))),
              (QStringList{QStringLiteral("sian@llyn.example"), QStringLiteral("office@practice.example")}));
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].fileName, QString::fromUtf8("O’Brien Llŷn.PDF"));
    EXPECT_EQ(back.attachments[0].data, QByteArray("%PDF-1.4 the report"));
    // "*0*" marks piece 0 as percent-encoded. %E2%80%99 is the three UTF-8 bytes of ’, %20 the
    // blank and %C5%B7 the two bytes of ŷ.
    EXPECT_TRUE(raw.contains("filename*0*=UTF-8''O%E2%80%99Brien%20Ll%C5%B7n.PDF")) << "the name as RFC 2231 gives it";

    // The RFC 2231 name goes first, also in numbered pieces.
    const EmailPMain::ReceivedMessage pieces = EmailPMain::ParseMessage(
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Disposition: attachment; filename=\"Lln.txt\";\r\n"
        " filename*0*=UTF-8''Ll%C5%B7n; filename*1=\" Farm.txt\"\r\n\r\nx\r\n--b--\r\n");
    ASSERT_EQ(pieces.attachments.size(), 1u);
    // The plain name "Lln.txt" stands first in the header and still loses. Piece 0 is
    // percent-decoded to "Llŷn"; piece 1 has no star at its end, so " Farm.txt" is added as
    // written.
    EXPECT_EQ(pieces.attachments[0].fileName, QString::fromUtf8("Llŷn Farm.txt"));
}

// A strict reading of the headers as they went out, apart from the
// program's own parser: plain ASCII, a comma separating addresses only
// outside quotes and angle brackets, a display name either a quoted string
// of plain letters or atoms and encoded words (RFC 2047: never inside
// quotes, each at most 75 characters), adjacent encoded words joined.
namespace {

// Gives a null string, with the fault left alone, when the text is not an encoded word at all.
// strictPhrase relies on this to tell a plain atom from an encoded word, so a caller must test
// isNull, not isEmpty.
QString strictDecodedWord(const QString& word, QString* fault)
{
    static const QRegularExpression form(QStringLiteral("^=\\?([^?*]+)(?:\\*[^?]*)?\\?([bBqQ])\\?([^? ]*)\\?=$"));
    const QRegularExpressionMatch m = form.match(word);
    if (!m.hasMatch()) return {};
    if (word.size() > 75) *fault = QStringLiteral("an encoded word of ") + QString::number(word.size()) + QStringLiteral(" characters");
    QByteArray bytes = m.captured(3).toLatin1();
    if (m.captured(2).compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0) {
        const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) *fault = QStringLiteral("bad base64 in ") + word;
        bytes = *decoded;
    } else {
        // In the Q form an underscore stands for a blank. It is replaced before the =XX codes are
        // decoded, so that a real underscore sent as =5F stays one: "a_b=5Fc" gives "a b_c".
        bytes.replace('_', ' ');
        bytes = QByteArray::fromPercentEncoding(bytes, '=');
    }
    // A new decoder for each word carries nothing over from the word before. A word that begins
    // with the second byte of a letter is therefore an error, which is how a split letter is
    // found.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) *fault = QStringLiteral("an encoded word that splits a character: ") + word;
    return text;
}

// The words of a display name (the text before "<"), decoded.
QString strictPhrase(const QString& phrase, QString* fault)
{
    QString out;
    bool lastEncoded = false;
    // The gap is held back until the next word is known, because it is dropped between two encoded
    // words and kept elsewhere. A run of blanks and tabs counts as one blank.
    QString pendingSpace;
    for (qsizetype i = 0; i < phrase.size();) {
        const QChar c = phrase.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            pendingSpace = QStringLiteral(" ");
            ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString quoted;
            qsizetype j = i + 1;
            // A backslash is skipped and the character after it taken as it is, so an escaped
            // quote does not end the string: "a\"b" is read as a"b.
            for (; j < phrase.size() && phrase.at(j) != QLatin1Char('"'); ++j) {
                if (phrase.at(j) == QLatin1Char('\\') && j + 1 < phrase.size()) ++j;
                quoted += phrase.at(j);
            }
            if (j >= phrase.size()) *fault = QStringLiteral("a quote that never closes: ") + phrase;
            // RFC 2047 does not allow an encoded word in a quoted string; a mail reader would show
            // its code instead of the name.
            if (quoted.contains(QStringLiteral("=?"))) *fault = QStringLiteral("an encoded word inside quotes: ") + phrase;
            if (!out.isEmpty()) out += pendingSpace;
            out += quoted;
            pendingSpace.clear();
            lastEncoded = false;
            i = j + 1;
            continue;
        }
        qsizetype j = i;
        while (j < phrase.size() && phrase.at(j) != QLatin1Char(' ') && phrase.at(j) != QLatin1Char('\t') &&
               phrase.at(j) != QLatin1Char('"'))
            ++j;
        const QString atom = phrase.mid(i, j - i);
        QString wordFault;
        const QString decoded = strictDecodedWord(atom, &wordFault);
        // A word can be encoded and still faulty, so a fault counts as encoded as well. Otherwise
        // its text would also be checked as a plain atom.
        const bool encoded = !decoded.isNull() || !wordFault.isEmpty();
        if (!wordFault.isEmpty()) *fault = wordFault;
        if (!encoded) {
            // A full stop is let through, so an initial such as "J." may stand without quotes.
            for (QChar a : atom)
                if (QStringLiteral("()<>[]:;@\\,.\"").contains(a) && a != QLatin1Char('.'))
                    *fault = QStringLiteral("a special character outside quotes: ") + phrase;
        }
        // Two encoded words in a row are joined without the blank between them, since a long name
        // is cut into pieces that way. "Jo" followed by an encoded word keeps its blank.
        if (!out.isEmpty() && !(encoded && lastEncoded)) out += pendingSpace;
        out += encoded ? decoded : atom;
        pendingSpace.clear();
        lastEncoded = encoded;
        i = j;
    }
    return out;
}

// The name is the decoded display name, empty for a bare address. The address is the text between
// the angle brackets, or the whole entry when there are none.
struct StrictAddress {
    QString name, address;
    bool operator==(const StrictAddress&) const = default;
};

// An address header's value (unfolded) read strictly; a fault says what
// breaks the rules.
std::vector<StrictAddress> strictAddressList(const QByteArray& value, QString* fault)
{
    for (const char c : value)
        if (static_cast<unsigned char>(c) > 126) *fault = QStringLiteral("raw bytes above 126 in an address header");
    const QString text = QString::fromLatin1(value);
    QStringList entries;
    QString entry;
    bool quoted = false, angle = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair is copied with its backslash, because strictPhrase takes the escape apart
        // later. An escaped quote must not switch the quoted state, or the next comma would split
        // the name.
        if (quoted && c == QLatin1Char('\\') && i + 1 < text.size()) {
            entry += c;
            entry += text.at(++i);
            continue;
        }
        // Quotes count only outside angle brackets and brackets only outside quotes, so neither
        // can open or close the other.
        if (c == QLatin1Char('"') && !angle) quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted) angle = true;
        else if (c == QLatin1Char('>') && !quoted) angle = false;
        // "Smith, Jo" in quotes stays one entry, while the comma after a closed address starts a
        // new one.
        if (c == QLatin1Char(',') && !quoted && !angle) {
            entries << entry;
            entry.clear();
            continue;
        }
        entry += c;
    }
    if (quoted) *fault = QStringLiteral("a quote that never closes");
    // The last address has no comma after it. An empty header value therefore gives one entry with
    // an empty address, not an empty list.
    entries << entry;
    std::vector<StrictAddress> out;
    for (const QString& e : entries) {
        const qsizetype open = e.indexOf(QLatin1Char('<')), close = e.lastIndexOf(QLatin1Char('>'));
        if (open < 0) {
            out.push_back({QString(), e.trimmed()});
            continue;
        }
        // A missing ">" gives close = -1, which is less than open, so it is caught here together
        // with text left over after the bracket.
        if (close < open || !e.mid(close + 1).trimmed().isEmpty()) *fault = QStringLiteral("a broken address: ") + e;
        out.push_back({strictPhrase(e.left(open).trimmed(), fault), e.mid(open + 1, close - open - 1)});
    }
    return out;
}

// A header's value as it went out, its folded lines joined.
QByteArray sentHeader(const QByteArray& raw, const QByteArray& name, qsizetype from = 0)
{
    // The line break in front makes the name match only at the start of a line, so the very first
    // header is found only if raw begins with CR LF. The search starts at from, which lets a
    // caller pick the headers of one part.
    const qsizetype start = raw.indexOf("\r\n" + name + ":", from);
    if (start < 0) return {};
    // Skips the CR LF and points at the header's name, which is collected with the value and cut
    // off at the end.
    qsizetype end = start + 2;
    QByteArray value;
    for (;;) {
        const qsizetype next = raw.indexOf("\r\n", end);
        value += raw.mid(end, next - end);
        end = next + 2;
        // A line that begins with a blank or tab continues the header. Only the CR LF is removed
        // and the blank stays, so "a,\r\n b" is read as "a, b".
        if (raw.at(end) != ' ' && raw.at(end) != '\t') break;
    }
    return value.mid(name.size() + 1).trimmed();
}

} // namespace

// A display name holding a comma, quoted as a user writes it, stays one
// name: the addresses are split outside quotes only, each name goes out
// whole as encoded words where it needs them (never raw bytes, never an
// encoded word inside quotes), and a long attachment name goes as encoded
// words of at most 75 characters.
TEST(EmailPMessage, DisplayNamesWithCommasAndLongAttachmentNamesGoOutAsTheStandardReadsThem)
{
    xavtest::ProgramFolder home;
    // The name takes 202 bytes in UTF-8: below the 255 that common file systems allow, but far too
    // long for one encoded word.
    const QString longName = QString::fromUtf8("Llŷn ’") + QString(80, QChar(0x0176)) + QStringLiteral(" Farm Herd Health Report 2024.PDF");
    const QString file = home.filePath(longName);
    os::replaceFile(file, "%PDF-1.4 the report");
    EmailPMain::SpoolMessage msg;
    // The last two names typed with their commas but without quotes.
    msg.to = QString::fromUtf8("\"O’Brien, Siân\" <vet@practice.example>, office@practice.example; "
                               "\"Smith, Jo\" <jo@farm.example>, Ŷ, Llŷn <llyn@llyn.example>; Price, Al <al@farm.example>");
    msg.cc = QString::fromUtf8("\"Ll\\\"ŷn, \\\\ Farm\" <llyn@farm.example>");
    msg.from = QString::fromUtf8("Siân Jones <sian@llyn.example>");
    msg.subject = QStringLiteral("Herd report");
    msg.attachments << file;
    // "Ŷ" and "Price" stand before a comma but hold no address, so they must not count as
    // recipients of their own. Five addresses are left.
    EXPECT_EQ(EmailPMain::MailAddresses(msg.to),
              (QStringList{QStringLiteral("vet@practice.example"), QStringLiteral("office@practice.example"),
                           QStringLiteral("jo@farm.example"), QStringLiteral("llyn@llyn.example"),
                           QStringLiteral("al@farm.example")}));
    EXPECT_EQ(EmailPMain::MailAddresses(QStringLiteral("\"a@b, c\" <d@e.example>")), QStringList{QStringLiteral("d@e.example")})
        << "a quoted name that looks like an address is no recipient";

    QByteArray raw;
    QString why;
    ASSERT_TRUE(EmailPMain::ComposeMessage(msg, &raw, &why)) << why.toStdString();
    // sentHeader looks for a line break before the name, so the first header needs one too. It is
    // taken off again with mid(2) before the message is parsed.
    raw.prepend("\r\n");
    struct Case {
        const char* header;
        std::vector<StrictAddress> expected;
    };
    // "Ŷ, Llŷn" and "Price, Al" were typed without quotes and are still expected as one name each,
    // joined to the address that follows.
    const Case cases[] = {
        {"To",
         {{QString::fromUtf8("O’Brien, Siân"), QStringLiteral("vet@practice.example")},
          {QString(), QStringLiteral("office@practice.example")},
          {QStringLiteral("Smith, Jo"), QStringLiteral("jo@farm.example")},
          {QString::fromUtf8("Ŷ, Llŷn"), QStringLiteral("llyn@llyn.example")},
          {QStringLiteral("Price, Al"), QStringLiteral("al@farm.example")}}},
        {"Cc", {{QString::fromUtf8("Ll\"ŷn, \\ Farm"), QStringLiteral("llyn@farm.example")}}},
        {"From", {{QString::fromUtf8("Siân Jones"), QStringLiteral("sian@llyn.example")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const QByteArray value = sentHeader(raw, c.header);
        QString fault;
        std::vector<StrictAddress> read = strictAddressList(value, &fault);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString() << "\n" << value.constData();
        EXPECT_EQ(read.size(), c.expected.size()) << value.constData();
        // With a different number of addresses the loop below could run past the shorter list. The
        // other headers are still checked.
        if (read.size() != c.expected.size()) continue;
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, c.expected[i].name) << value.constData();
            EXPECT_EQ(read[i].address, c.expected[i].address) << value.constData();
        }
    }

    // The attachment's name in its quoted form and in its RFC 2231 form.
    const qsizetype part = raw.indexOf("application/octet-stream");
    ASSERT_GT(part, 0);
    // Both headers of the attachment carry its name, each under its own parameter, and mail
    // programs differ in which one they read.
    for (const auto& [header, parameter] : {std::pair<QByteArray, QString>{"Content-Type", QStringLiteral("name")},
                                            std::pair<QByteArray, QString>{"Content-Disposition", QStringLiteral("filename")}}) {
        SCOPED_TRACE(header.constData());
        // The line break before "Content-Type: " lies 16 characters ahead of the type found above.
        // Starting 20 back includes it, so this part's header is found and not a later one.
        const QString value = QString::fromLatin1(sentHeader(raw, header, part - 20));
        // The start or semicolon in front keeps "name" from matching inside "filename". The quote
        // after the equals sign leaves out the "filename*0*=" form.
        const QRegularExpression quotedForm(QStringLiteral("(?:^|;)\\s*") + parameter + QStringLiteral("=\"([^\"]*)\""));
        const QRegularExpressionMatch m = quotedForm.match(value);
        ASSERT_TRUE(m.hasMatch()) << value.toStdString();
        QString decoded, fault;
        for (const QString& word : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString d = strictDecodedWord(word, &fault);
            // A null result means that the piece is plain text, which would show that the name was
            // only partly encoded.
            EXPECT_FALSE(d.isNull()) << "each piece an encoded word: " << word.toStdString();
            decoded += d;
        }
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_EQ(decoded, longName);
    }
    for (const QByteArray& line : raw.split('\n')) EXPECT_LE(line.size(), 998);
    const EmailPMain::ReceivedMessage back = EmailPMain::ParseMessage(raw.mid(2));
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].fileName, longName);
    EXPECT_EQ(EmailPMain::MailAddresses(back.Header(QStringLiteral("cc"))), QStringList{QStringLiteral("llyn@farm.example")});

    // A name that looks like an address, quoted or encoded, addresses no one.
    for (const QByteArray& to : {QByteArray("\"7.000123@hq.example, x\" <other@hq.example>"),
                                 "=?UTF-8?B?" + QByteArray("7.000123@hq.example, x").toBase64() + "?= <other@hq.example>"}) {
        const EmailPMain::ReceivedMessage m = EmailPMain::ParseHeaders("To: " + to + "\r\nSubject: x\r\n\r\n");
        EXPECT_FALSE(EmailPMain::AddressedTo(m, QStringLiteral("7.000123@hq.example"))) << to.constData();
        EXPECT_TRUE(EmailPMain::AddressedTo(m, QStringLiteral("other@hq.example"))) << to.constData();
    }
}

// The message is written by hand, so the parser is tested on forms that ComposeMessage need not
// produce: a multipart inside another, boundaries with and without quotes, a folded Content-Type
// and a name given in two different headers.
TEST(EmailPMessage, TheAttachmentFormsOfOtherMailProgramsAreRead)
{
    const QByteArray raw =
        "To: 7.000123@hq.example\r\nSubject: =?iso-8859-1?Q?Daten_f=FCr?= Sie\r\n"
        "Content-Type: multipart/mixed;\r\n boundary=outer\r\n\r\n"
        "--outer\r\nContent-Type: multipart/alternative; boundary=\"inner\"\r\n\r\n"
        "--inner\r\nContent-Type: text/plain\r\n\r\nhello\r\n--inner--\r\n"
        "--outer\r\nContent-Type: application/octet-stream; name=\"FARM.VDZ\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nemlwIGJ5\r\ndGVz\r\n"
        "--outer\r\nContent-Disposition: attachment; filename*=utf-8''Caf%C3%A9.txt\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\nline=3D1=\r\n more\r\n"
        "--outer--\r\n";
    const EmailPMain::ReceivedMessage m = EmailPMain::ParseMessage(raw);
    EXPECT_TRUE(m.complete);
    // The underscore is a blank and =FC is ü in iso-8859-1. The blank before the plain word "Sie"
    // is kept, since only one side of it is encoded.
    EXPECT_EQ(m.Header(QStringLiteral("subject")), QString::fromUtf8("Daten für Sie"));
    // The inner text "hello" has no file name and is not an attachment. The first of the two is
    // known only by the name in its Content-Type, as it has no Content-Disposition.
    ASSERT_EQ(m.attachments.size(), 2u);
    EXPECT_EQ(m.attachments[0].fileName, QStringLiteral("FARM.VDZ"));
    // The base64 is broken over two lines, and the line break must not count as data.
    EXPECT_EQ(m.attachments[0].data, QByteArray("zip bytes"));
    EXPECT_EQ(m.attachments[1].fileName, QString::fromUtf8("Café.txt"));
    // =3D is an equals sign, and the = at the end of the line is a soft break that joins it to the
    // next: "line=1 more".
    EXPECT_EQ(m.attachments[1].data, QByteArray("line=1 more"));
}

// Covers the two places where text from outside picks a target: the addresses mail goes to and the
// names files are stored under.
TEST(EmailPMessage, AddressesAndStorableNames)
{
    // Semicolons and commas may be mixed, the empty entry between two commas is skipped, and
    // "nobody" is left out because it has no @.
    EXPECT_EQ(EmailPMain::MailAddresses(QStringLiteral("a@x.example; Jo <b@y.example>, c@z.example ,, nobody")),
              (QStringList{QStringLiteral("a@x.example"), QStringLiteral("b@y.example"), QStringLiteral("c@z.example")}));
    struct Case {
        const char* name;
        bool plain;
    };
    // Blanks and a single full stop are allowed. Slashes of both kinds, a colon, a control
    // character, an empty or blank name and two full stops in a row are refused, even in "a..b",
    // because a stored name must not lead out of its folder.
    const Case cases[] = {
        {"FARM.VDZ", true}, {"Cows Not Served.PDF", true}, {"..", false},        {"../FARM.VDF", false},
        {"a..b", false},    {"sub/FARM.VDF", false},       {"sub\\FARM.VDF", false}, {"C:FARM.VDF", false},
        {"", false},        {" ", false},                  {"tab\tname", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailPMain::IsPlainAttachmentName(QString::fromLatin1(c.name)), c.plain) << c.name;
}

} // namespace EmailPMessage_tests
