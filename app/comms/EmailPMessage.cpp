// The messages of the mail run: see EmailPMessage.h.
#include "app/comms/EmailPMessage.h"

#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QLocale>

#include <algorithm>
#include <map>

namespace EmailPMain {

namespace {

// A header value on one line: a line break would start a header of its own.
QString emailPOneLine(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.trimmed();
}

bool emailPIsAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t'))) return false;
    return true;
}

// A header text, encoded when it holds more than plain ASCII: words of at
// most 75 characters, each on a folded line of its own, none splitting a
// character.
QByteArray emailPHeaderText(const QString& text)
{
    if (emailPIsAscii(text)) return text.toLatin1();
    QByteArray out;
    QString piece;
    auto flush = [&] {
        if (piece.isEmpty()) return;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + piece.toUtf8().toBase64() + "?=";
        piece.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if ((piece + c).toUtf8().size() > 45) flush();
        piece += c;
        i += n - 1;
    }
    flush();
    return out;
}

// The entries of an address header ("a@x; Jo <b@y>, \"Smith, Al\" <c@z>"):
// split at each comma or semicolon outside quotes and angle brackets, each
// entry as written, empty ones left out.  A piece without an address before
// an entry with one in angle brackets is part of that entry's display name,
// typed with its comma but without quotes ("Smith, Al <c@z>").
QStringList emailPAddressEntries(const QString& text)
{
    struct Piece {
        qsizetype start, end;
    };
    std::vector<Piece> pieces;
    qsizetype start = 0;
    bool quoted = false, angle = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QLatin1Char(',');
        if (quoted && c == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (i < text.size() && c == QLatin1Char('"') && !angle) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('<')) {
            angle = true;
        } else if (!quoted && c == QLatin1Char('>')) {
            angle = false;
        } else if (i == text.size() || (!quoted && !angle && (c == QLatin1Char(',') || c == QLatin1Char(';')))) {
            if (!text.mid(start, i - start).trimmed().isEmpty()) pieces.push_back({start, i});
            start = i + 1;
        }
    }
    QStringList out;
    qsizetype firstEnd = 0;   // where the first entry of `out` ends in the text
    for (std::size_t i = pieces.size(); i-- > 0;) {
        const Piece& p = pieces[i];
        const QString entry = text.mid(p.start, p.end - p.start).trimmed();
        const bool addressless = !entry.contains(QLatin1Char('@')) && !entry.contains(QLatin1Char('<'));
        if (addressless && !out.isEmpty() && out.front().contains(QLatin1Char('<'))) {
            out.front() = text.mid(p.start, firstEnd - p.start).trimmed();
            continue;
        }
        out.prepend(entry);
        firstEnd = p.end;
    }
    return out;
}

// A display name that the standard reads only in quotes (it holds a comma,
// a semicolon or another of its specials): quoted, with its quotes and
// backslashes escaped.
QString emailPQuotedName(const QString& name)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,\"");
    bool plain = true;
    for (QChar c : name)
        if (specials.contains(c)) plain = false;
    if (plain || (name.size() > 1 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))) return name;
    QString out = name;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// An address header (From, To, Cc) as a list the standard reads: the
// entries separated by commas (a semicolon, as users type them, is none
// there), each display name that holds more than plain ASCII going out whole
// as encoded words, outside quotes (the quotes and their escapes taken off
// first), a plain one typed with a comma but without quotes going out in
// quotes; the addresses as written.
QByteArray emailPAddressText(const QString& text)
{
    QByteArrayList out;
    for (const QString& piece : emailPAddressEntries(text)) {
        const qsizetype open = piece.lastIndexOf(QLatin1Char('<'));
        QString name = open < 0 ? QString() : piece.left(open).trimmed();
        if (name.isEmpty()) {
            out << piece.toUtf8();
            continue;
        }
        if (emailPIsAscii(piece)) {
            out << (emailPQuotedName(name) + QLatin1Char(' ') + piece.mid(open)).toUtf8();
            continue;
        }
        if (name.size() > 1 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
            const QString inner = name.mid(1, name.size() - 2);
            name.clear();
            for (qsizetype i = 0; i < inner.size(); ++i) {
                if (inner.at(i) == QLatin1Char('\\') && i + 1 < inner.size()) ++i;
                name += inner.at(i);
            }
        }
        out << emailPHeaderText(name) + " " + piece.mid(open).toUtf8();
    }
    return out.join(", ");
}

// An attachment's name as the parameters of its part: the quoted name
// (encoded words of at most 75 characters when it holds more than plain
// ASCII, as mail programs read it) and, with the disposition, its RFC 2231
// form in UTF-8, in pieces on folded lines.
QByteArray emailPFileNameParameter(const char* parameter, const QString& name, bool withRfc2231 = true)
{
    QByteArray out = QByteArray(parameter) + "=\"" + emailPHeaderText(name) + "\"";
    if (!withRfc2231) return out;
    if (emailPIsAscii(name)) return out;
    const QByteArray encoded = name.toUtf8().toPercentEncoding(QByteArray(), QByteArray("'*%()<>@,;:\\\"/[]?= "));
    int n = 0;
    for (qsizetype i = 0; i < encoded.size(); ++n) {
        qsizetype take = std::min<qsizetype>(60, encoded.size() - i);
        // A piece never ends inside a %XX.
        if (i + take < encoded.size()) {
            if (encoded[i + take - 1] == '%') take -= 1;
            else if (take > 1 && encoded[i + take - 2] == '%') take -= 2;
        }
        out += ";\r\n " + QByteArray(parameter) + "*" + QByteArray::number(n) + "*=" + (n == 0 ? "UTF-8''" : "") +
               encoded.mid(i, take);
        i += take;
    }
    return out;
}

// Base64 in lines of 76 characters.
QByteArray emailPBase64Lines(const QByteArray& data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        out += b.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

// Quoted-printable text (RFC 2045), lines of at most 76 characters.
QByteArray emailPQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    static const char hex[] = "0123456789ABCDEF";
    int column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
            column = 0;
            continue;
        }
        QByteArray piece;
        const bool lineEnd = i + 1 >= text.size() || text[i + 1] == '\r';
        if ((c >= 33 && c <= 126 && c != '=') || (c == ' ' && !lineEnd)) {
            piece = QByteArray(1, static_cast<char>(c));
        } else {
            piece = QByteArray("=") + hex[c >> 4] + hex[c & 15];
        }
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += static_cast<int>(piece.size());
    }
    return out;
}

QByteArray emailPDecodeQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '=') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) {
            i += (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n') ? 2 : 1;
            continue;
        }
        if (i + 2 < text.size()) {
            bool ok = false;
            const int v = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// "=?charset?B?...?=" words of a header decoded (UTF-8 and the Latin sets).
QString emailPDecodeWords(const QString& value)
{
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([bBqQ])\\?([^?]*)\\?="));
    QString out;
    qsizetype last = 0;
    auto it = word.globalMatch(value);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString between = value.mid(last, m.capturedStart() - last);
        if (!(last > 0 && between.trimmed().isEmpty())) out += between;
        QByteArray bytes = m.captured(3).toLatin1();
        if (m.captured(2).compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0) {
            bytes = QByteArray::fromBase64(bytes);
        } else {
            bytes.replace('_', ' ');
            bytes = emailPDecodeQuotedPrintable(bytes);
        }
        const QString charset = m.captured(1).toLower();
        out += charset == QLatin1String("utf-8") ? QString::fromUtf8(bytes) : vb::FromCp1252(bytes);
        last = m.capturedEnd();
    }
    out += value.mid(last);
    return out;
}

// The headers of a block (up to the first empty line) and where its body starts.
std::vector<std::pair<QString, QString>> emailPHeaders(const QByteArray& raw, qsizetype* bodyStart)
{
    std::vector<std::pair<QString, QString>> headers;
    qsizetype pos = 0;
    while (pos < raw.size()) {
        qsizetype end = raw.indexOf('\n', pos);
        if (end < 0) end = raw.size();
        QByteArray line = raw.mid(pos, end - pos);
        if (line.endsWith('\r')) line.chop(1);
        pos = end + 1;
        if (line.isEmpty()) break;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.empty()) {
            headers.back().second += QLatin1Char(' ') + QString::fromLatin1(line.trimmed());
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        headers.emplace_back(QString::fromLatin1(line.left(colon)).trimmed().toLower(),
                             QString::fromLatin1(line.mid(colon + 1)).trimmed());
    }
    if (bodyStart) *bodyStart = std::min(pos, raw.size());
    return headers;
}

QString emailPHeaderOf(const std::vector<std::pair<QString, QString>>& headers, const QString& name)
{
    for (const auto& h : headers)
        if (h.first == name) return h.second;
    return {};
}

// A parameter of a header value: `name="value"` or `name=value`, or the
// RFC 2231 form `name*=charset''value` (also in numbered pieces), which
// goes first when both are there.
QString emailPParameter(const QString& value, const QString& name)
{
    // The RFC 2231 form first, when the value has it: `name*=` or its
    // numbered pieces `name*0*=`, `name*1=` ... joined.
    {
        const QRegularExpression piece(QStringLiteral("(?:^|;)\\s*") + QRegularExpression::escape(name) +
                                           QStringLiteral("\\*(?:(\\d+)(\\*)?|)\\s*=\\s*(\"([^\"]*)\"|[^;\\s]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
        std::map<int, QByteArray> pieces;
        QString charset;
        for (auto it = piece.globalMatch(value); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const bool numbered = !m.captured(1).isEmpty();
            const bool encoded = !numbered || !m.captured(2).isEmpty();
            const int n = numbered ? m.captured(1).toInt() : 0;
            if (n > 1000 || pieces.count(n)) continue;
            QString text = m.captured(4).isNull() ? m.captured(3) : m.captured(4);
            if (encoded && n == 0) {
                const qsizetype first = text.indexOf(QLatin1Char('\'')), second = text.indexOf(QLatin1Char('\''), first + 1);
                if (first < 0 || second < 0) continue;
                charset = text.left(first);
                text = text.mid(second + 1);
            }
            pieces[n] = encoded ? QByteArray::fromPercentEncoding(text.toLatin1()) : text.toUtf8();
        }
        if (!pieces.empty() && pieces.begin()->first == 0) {
            QByteArray bytes;
            int expected = 0;
            for (const auto& [n, b] : pieces) {
                if (n != expected++) break;
                bytes += b;
            }
            return charset.compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0 ? QString::fromUtf8(bytes)
                                                                                       : vb::FromCp1252(bytes);
        }
    }
    const QRegularExpression plain(QStringLiteral("(?:^|;)\\s*") + QRegularExpression::escape(name) +
                                       QStringLiteral("\\s*=\\s*(\"([^\"]*)\"|[^;\\s]+)"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = plain.match(value);
    if (m.hasMatch()) return emailPDecodeWords(m.captured(2).isNull() ? m.captured(1) : m.captured(2));
    return {};
}

QByteArray emailPDecodeBody(const QByteArray& body, const QString& encoding)
{
    const QString e = encoding.trimmed().toLower();
    if (e == QLatin1String("base64")) return QByteArray::fromBase64(body);
    if (e == QLatin1String("quoted-printable")) return emailPDecodeQuotedPrintable(body);
    return body;
}

// Walks a part: attachments are kept, multiparts are gone through.
void emailPWalkPart(const QByteArray& raw, std::vector<MailAttachment>& out, bool& complete, int depth)
{
    if (depth > 20) return;
    qsizetype bodyStart = 0;
    const auto headers = emailPHeaders(raw, &bodyStart);
    const QByteArray body = raw.mid(bodyStart);
    const QString type = emailPHeaderOf(headers, QStringLiteral("content-type"));
    if (type.trimmed().startsWith(QStringLiteral("multipart/"), Qt::CaseInsensitive)) {
        const QByteArray boundary = "--" + emailPParameter(type, QStringLiteral("boundary")).toLatin1();
        if (boundary.size() <= 2) return;
        qsizetype pos = body.indexOf(boundary);
        bool closed = false;
        while (pos >= 0) {
            qsizetype start = pos + boundary.size();
            if (body.mid(start, 2) == "--") {
                closed = true;
                break;
            }
            const qsizetype lineEnd = body.indexOf('\n', start);
            if (lineEnd < 0) break;
            start = lineEnd + 1;
            qsizetype next = body.indexOf("\n" + boundary, start);
            if (next < 0) next = body.size();
            qsizetype partEnd = next;
            if (partEnd > start && body[partEnd - 1] == '\r') --partEnd;
            emailPWalkPart(body.mid(start, partEnd - start), out, complete, depth + 1);
            pos = next < body.size() ? next + 1 : -1;
        }
        if (!closed) complete = false;
        return;
    }
    const QString disposition = emailPHeaderOf(headers, QStringLiteral("content-disposition"));
    QString name = emailPParameter(disposition, QStringLiteral("filename"));
    if (name.isEmpty()) name = emailPParameter(type, QStringLiteral("name"));
    if (name.isEmpty()) return;   // the message text
    out.push_back({name, emailPDecodeBody(body, emailPHeaderOf(headers, QStringLiteral("content-transfer-encoding")))});
}

QByteArray emailPBoundary()
{
    return "=_Xavora_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "_" +
           QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
}

} // namespace

QStringList MailAddresses(const QString& value)
{
    QStringList out;
    for (QString piece : emailPAddressEntries(value)) {
        const qsizetype open = piece.lastIndexOf(QLatin1Char('<'));
        const qsizetype close = piece.indexOf(QLatin1Char('>'), open + 1);
        if (open >= 0 && close > open) piece = piece.mid(open + 1, close - open - 1);
        piece = piece.trimmed();
        if (!piece.isEmpty() && piece.contains(QLatin1Char('@'))) out << piece;
    }
    return out;
}

QString MailAddressEntriesFor(const QString& value, const QStringList& addresses)
{
    QStringList out;
    for (const QString& entry : emailPAddressEntries(value)) {
        const QStringList own = MailAddresses(entry);
        if (!own.isEmpty() && addresses.contains(own.first(), Qt::CaseInsensitive)) out << entry;
    }
    return out.join(QStringLiteral("; "));
}

bool ComposeMessage(const SpoolMessage& msg, QByteArray* out, QString* why)
{
    struct Part {
        QString name;
        QByteArray data;
    };
    std::vector<Part> parts;
    for (const QString& path : msg.attachments) {
        const QString native = os::nativePath(path);
        if (!os::fileExists(native)) {
            if (why) *why = QStringLiteral("the attachment is missing: ") + path;
            return false;
        }
        try {
            parts.push_back({os::fileName(path), os::readFile(native)});
        } catch (...) {
            if (why) *why = QStringLiteral("the attachment cannot be read: ") + path;
            return false;
        }
    }
    QByteArray m;
    m += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss t")).toLatin1() +
         "\r\n";
    m += "From: " + emailPAddressText(emailPOneLine(msg.from)) + "\r\n";
    m += "To: " + emailPAddressText(emailPOneLine(msg.to)) + "\r\n";
    if (!emailPOneLine(msg.cc).isEmpty()) m += "Cc: " + emailPAddressText(emailPOneLine(msg.cc)) + "\r\n";
    if (!emailPOneLine(msg.subject).isEmpty()) m += "Subject: " + emailPHeaderText(emailPOneLine(msg.subject)) + "\r\n";
    m += "Message-ID: <" + emailPBoundary().mid(2) + "@xavora>\r\n";
    m += "MIME-Version: 1.0\r\n";
    const QByteArray text = emailPQuotedPrintable(msg.body.toUtf8()) + "\r\n";
    if (parts.empty()) {
        m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
        m += text;
    } else {
        const QByteArray boundary = emailPBoundary();
        m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
        m += "This is a message with attachments in MIME format.\r\n";
        m += "--" + boundary + "\r\n";
        m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
        m += text;
        for (const Part& p : parts) {
            QString quoted = p.name;
            quoted.remove(QLatin1Char('"'));
            quoted = emailPOneLine(quoted);
            m += "--" + boundary + "\r\n";
            m += "Content-Type: application/octet-stream; " + emailPFileNameParameter("name", quoted, false) + "\r\n";
            m += "Content-Transfer-Encoding: base64\r\n";
            m += "Content-Disposition: attachment; " + emailPFileNameParameter("filename", quoted) + "\r\n\r\n";
            m += emailPBase64Lines(p.data);
        }
        m += "--" + boundary + "--\r\n";
    }
    *out = m;
    return true;
}

QString ReceivedMessage::Header(const QString& name) const
{
    return emailPDecodeWords(emailPHeaderOf(headers, name.toLower()));
}

ReceivedMessage ParseHeaders(const QByteArray& raw)
{
    ReceivedMessage msg;
    msg.headers = emailPHeaders(raw, nullptr);
    return msg;
}

ReceivedMessage ParseMessage(const QByteArray& raw)
{
    ReceivedMessage msg;
    msg.headers = emailPHeaders(raw, nullptr);
    emailPWalkPart(raw, msg.attachments, msg.complete, 0);
    return msg;
}

bool AddressedTo(const ReceivedMessage& msg, const QString& address)
{
    // Without a domain the name before the "@" is compared.
    // The addresses are read from the header as it came, before its encoded
    // words are decoded: a name decoded may hold a comma and look like an
    // address.
    const bool nameOnly = !address.contains(QLatin1Char('@'));
    for (const char* h : {"to", "cc"})
        for (const QString& a : MailAddresses(emailPHeaderOf(msg.headers, QString::fromLatin1(h))))
            if ((nameOnly ? a.section(QLatin1Char('@'), 0, 0) : a).compare(address, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool IsPlainAttachmentName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".")) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))) return false;
    if (name.contains(QLatin1Char(':'))) return false;   // a drive
    for (QChar c : name)
        if (c.unicode() < 32) return false;
    return true;
}

} // namespace EmailPMain
