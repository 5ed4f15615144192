#pragma once
// Transfer mail waiting for this installation on a POP3 server on this
// computer: once started, the mail settings point at the server, with the
// login of user 123 of the office numbered 7, as the collection of transfer
// mail expects; each message arrives from the office with the files given.
#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMessage.h"
#include "app/tests/LoopbackMailServers.h"

#include <QStringList>

namespace xavtest {

struct LoopbackTransferMail {
    LoopbackMailbox box;
    LoopbackPop3Server pop3{box};

    bool Start()
    {
        if (!pop3.Start()) return false;
        CEmailPUlv e;
        e.SetEmailPValue(CEmailPUlv::POP3HOST, pop3.Address());
        e.SetEmailPValue(CEmailPUlv::SMTPLOGIN, QStringLiteral("123@hq.example"));
        e.SetEmailPValue(CEmailPUlv::OBSSMTPPWD, QStringLiteral("pw"));
        e.WriteEmailP();
        xavora::g->MY_USER_NO = QStringLiteral("123");
        xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));
        return true;
    }

    // A message from the office carrying the files is put in the mailbox.
    bool Arrives(const QStringList& files)
    {
        EmailPMain::SpoolMessage m;
        m.to = QStringLiteral("7.000123@hq.example");
        m.from = QStringLiteral("office@hq.example");
        m.attachments = files;
        QByteArray raw;
        if (!EmailPMain::ComposeMessage(m, &raw, nullptr)) return false;
        box.Add({m.from, {m.to}, raw});
        return true;
    }
};

}  // namespace xavtest
