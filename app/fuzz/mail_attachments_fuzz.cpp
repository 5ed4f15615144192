// Fuzz entry for a mail message as the POP3 server sends it: its headers
// read as the collection reads them to pick the recipient's messages, then
// taken apart and its attachments stored in the spool folder.  Nothing may
// be written outside the spool folder, whatever the names the message gives.
#include "app/comms/EmailPMessage.h"
#include "app/comms/EmailPTransfers.h"
#include "app/fuzz/ProgramHome.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzhome::ProgramHome home;
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const EmailPMain::ReceivedMessage headers = EmailPMain::ParseHeaders(raw);
    (void)EmailPMain::AddressedTo(headers, QStringLiteral("7.000123@hq.example"));
    const EmailPMain::ReceivedMessage msg = EmailPMain::ParseMessage(raw);
    (void)msg.Header(QStringLiteral("from"));
    QDir().mkpath(home.Path(QStringLiteral("SPOOL")));
    (void)EmailPMain::StoreAttachments(msg);
    for (const QString& file : home.Files()) {
        if (file == QLatin1String("emailp.log")) continue;
        if (!file.startsWith(QStringLiteral("SPOOL/")) || file.mid(6).contains(QLatin1Char('/')) ||
            !file.endsWith(QStringLiteral(".at")))
            fuzzhome::ProgramHome::Fail("an attachment was stored outside the spool folder:", file);
    }
    home.Clear(QStringLiteral("SPOOL"));
    return 0;
}
