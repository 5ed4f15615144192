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

#include <gtest/gtest.h>

namespace EmailPMessage_tests {

TEST(EmailPMessage, ASpoolMessageComesApartAsItWentIn)
{
    xavtest::ProgramFolder home;
    const QString file = home.filePath(QStringLiteral("Café report.PDF"));
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i % 256);
    os::replaceFile(file, bytes);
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
    for (const QByteArray& line : raw.split('\n')) EXPECT_LE(line.size(), 998) << "no line too long for mail";

    const EmailPMain::ReceivedMessage back = EmailPMain::ParseMessage(raw);
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.Header(QStringLiteral("subject")),
              QString::fromUtf8("Hill Farm été report Bcc: everyone@example.org"));
    EXPECT_EQ(back.Header(QStringLiteral("from")), QStringLiteral("Jo <jo@farm.example>"));
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].fileName, QString::fromUtf8("Café report.PDF"));
    EXPECT_TRUE(back.attachments[0].data == bytes);
    EXPECT_TRUE(EmailPMain::AddressedTo(back, QStringLiteral("VET@practice.example")));
    EXPECT_FALSE(EmailPMain::AddressedTo(back, QStringLiteral("jo@farm.example")));
    EXPECT_TRUE(EmailPMain::AddressedTo(back, QStringLiteral("vet"))) << "a login without a domain";
    EXPECT_FALSE(EmailPMain::AddressedTo(back, QStringLiteral("practice")));

    // Cut short: the closing delimiter never came.
    EXPECT_FALSE(EmailPMain::ParseMessage(raw.left(raw.size() - 200)).complete);

    // A missing attachment: no message.
    msg.attachments << home.filePath(QStringLiteral("gone.VDZ"));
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
    const QString file = home.filePath(QString::fromUtf8("O’Brien Llŷn.PDF"));
    os::replaceFile(file, "%PDF-1.4 the report");
    EmailPMain::SpoolMessage msg;
    msg.to = QString::fromUtf8("Siân Jones <sian@llyn.example>; office@practice.example");
    msg.from = QStringLiteral("farm@moor.example");
    msg.subject = QString::fromUtf8("O’Brien - Herd Report – Côte Ñ € “Top” Field, ") + QString(120, QChar(0x0176));
    msg.attachments << file;
    msg.body = QString::fromUtf8("First ’ line\r\nSecond\nThird\rFourth");
    const EmailPMain::SpoolMessage read = EmailPMain::ReadSpoolMessage(EmailPMain::SpoolMessageText(msg));
    EXPECT_EQ(read.to, msg.to);
    EXPECT_EQ(read.subject, msg.subject);
    EXPECT_EQ(read.attachments, msg.attachments);
    EXPECT_EQ(read.body, QString::fromUtf8("First ’ line\r\nSecondThird\r\nFourth"));

    // A header value stays on its line: no header of its own is made of it.
    EmailPMain::SpoolMessage crafted = msg;
    crafted.subject = QStringLiteral("Report\r\nX-ulvor-attachment: /etc/passwd");
    EXPECT_EQ(EmailPMain::ReadSpoolMessage(EmailPMain::SpoolMessageText(crafted)).attachments, msg.attachments);

    // Written before, in the Windows code page (or Latin-1, its subset).
    const EmailPMain::SpoolMessage old =
        EmailPMain::ReadSpoolMessage("To: vet@practice.example\r\nFrom: a@b.example\r\nCc:\r\nSubject:O\x92" "Brien \xf4t\xe9\r\n\r\nBody \x80\r\n");
    EXPECT_EQ(old.subject, QString::fromUtf8("O’Brien ôté"));
    EXPECT_EQ(old.body, QString::fromUtf8("Body €"));

    QByteArray raw;
    QString why;
    ASSERT_TRUE(EmailPMain::ComposeMessage(read, &raw, &why)) << why.toStdString();
    for (const char c : raw) ASSERT_LT(static_cast<unsigned char>(c), 128u) << "mail goes in plain ASCII";
    for (const QByteArray& line : raw.split('\n')) EXPECT_LE(line.size(), 998);
    const QRegularExpression word(QStringLiteral("=\\?[^?]+\\?[bB]\\?[^?]*\\?="));
    for (auto it = word.globalMatch(QString::fromLatin1(raw)); it.hasNext();)
        EXPECT_LE(it.next().capturedLength(), 75) << "an encoded word of at most 75 characters";
    const EmailPMain::ReceivedMessage back = EmailPMain::ParseMessage(raw);
    EXPECT_EQ(back.Header(QStringLiteral("subject")), msg.subject);
    EXPECT_EQ(back.Header(QStringLiteral("to")), msg.to);
    EXPECT_EQ(EmailPMain::MailAddresses(back.Header(QStringLiteral("to"))),
              (QStringList{QStringLiteral("sian@llyn.example"), QStringLiteral("office@practice.example")}));
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].fileName, QString::fromUtf8("O’Brien Llŷn.PDF"));
    EXPECT_EQ(back.attachments[0].data, QByteArray("%PDF-1.4 the report"));
    EXPECT_TRUE(raw.contains("filename*0*=UTF-8''O%E2%80%99Brien%20Ll%C5%B7n.PDF")) << "the name as RFC 2231 gives it";

    // The RFC 2231 name goes first, also in numbered pieces.
    const EmailPMain::ReceivedMessage pieces = EmailPMain::ParseMessage(
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Disposition: attachment; filename=\"Lln.txt\";\r\n"
        " filename*0*=UTF-8''Ll%C5%B7n; filename*1=\" Farm.txt\"\r\n\r\nx\r\n--b--\r\n");
    ASSERT_EQ(pieces.attachments.size(), 1u);
    EXPECT_EQ(pieces.attachments[0].fileName, QString::fromUtf8("Llŷn Farm.txt"));
}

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
    EXPECT_EQ(m.Header(QStringLiteral("subject")), QString::fromUtf8("Daten für Sie"));
    ASSERT_EQ(m.attachments.size(), 2u);
    EXPECT_EQ(m.attachments[0].fileName, QStringLiteral("FARM.VDZ"));
    EXPECT_EQ(m.attachments[0].data, QByteArray("zip bytes"));
    EXPECT_EQ(m.attachments[1].fileName, QString::fromUtf8("Café.txt"));
    EXPECT_EQ(m.attachments[1].data, QByteArray("line=1 more"));
}

TEST(EmailPMessage, AddressesAndStorableNames)
{
    EXPECT_EQ(EmailPMain::MailAddresses(QStringLiteral("a@x.example; Jo <b@y.example>, c@z.example ,, nobody")),
              (QStringList{QStringLiteral("a@x.example"), QStringLiteral("b@y.example"), QStringLiteral("c@z.example")}));
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"FARM.VDZ", true}, {"Cows Not Served.PDF", true}, {"..", false},        {"../FARM.VDF", false},
        {"a..b", false},    {"sub/FARM.VDF", false},       {"sub\\FARM.VDF", false}, {"C:FARM.VDF", false},
        {"", false},        {" ", false},                  {"tab\tname", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailPMain::IsPlainAttachmentName(QString::fromLatin1(c.name)), c.plain) << c.name;
}

} // namespace EmailPMessage_tests
