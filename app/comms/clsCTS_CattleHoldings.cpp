// The cattle-holdings query over the installed service client.
#include "app/comms/clsCTS_CattleHoldings.h"

#include "app/startup/modDLLCore.h"
#include "libs/shared/digests/MD5.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QStringList>

namespace {

// A value as one CSV cell: the file is split at every comma and read a line
// an animal, so a comma or a line break from the service would move the
// animal's other columns; they become blanks.
QString ctsCell(QString value)
{
    // Each character is swapped for one blank in the by-value copy, so the text keeps its length
    // and the animal held in the reply is untouched. "Limousin,X" becomes "Limousin X", and a CR
    // LF pair becomes two blanks.
    for (QChar& c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    }
    return value;
}

QString ctsDate(const vb::Date& d)
{
    // Serial 0 stands for no date here. Without this line it would be formatted as the VB zero
    // date, 30/12/1899.
    if (d.serial == 0.0) return {};
    return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy"));
}

// The column number an entry of the column list names, or -1 for a text
// written as it stands.
int ctsColumnOf(const QString& entry)
{
    const QString t = entry.trimmed();
    // Only a single digit from 0 to 8 counts, which keeps the result inside kCtsHeadings and the
    // cases of ctsValue. " 3 " gives 3, while "9", "12" and an empty entry give -1.
    if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('8')) return t[0].unicode() - '0';
    return -1;
}

QString ctsValue(const cts::HoldingAnimal& a, int column)
{
    switch (column) {
    case 0: return ctsCell(a.earTag);
    case 1: return ctsDate(a.dateOfBirth);
    case 2: return ctsCell(a.breed);
    case 3: return ctsCell(a.sex);
    case 4: return ctsCell(a.geneticDam);
    case 5: return ctsCell(a.surrogateDam);
    case 6: return ctsCell(a.sire);
    case 7: return ctsDate(a.dateOnHolding);
    case 8: return QString::number(a.lineNumber);
    default: return {};
    }
}

// Indexed by the same number as the cases of ctsValue, so a new or moved column must change here,
// there and in the digit range of ctsColumnOf together.
const char* const kCtsHeadings[] = {"Ear Tag", "Date of Birth", "Breed",           "Sex",        "Genetic Dam",
                                    "Surrogate Dam", "Sire",    "Date on Holding", "Line Number"};

} // namespace

QString clsCTS_CattleHoldings::strServiceName() const
{
    const auto client = cts::InstalledServiceClient();
    return client ? client->ServiceName() : QString();
}

long clsCTS_CattleHoldings::CowCountFromCTS() const
{
    // A reply that lists no animals gives 0, which is not the same as -1.
    return m_reply ? static_cast<long>(m_reply->animals.size()) : -1;
}

QString clsCTS_CattleHoldings::CTSResults_CSV(const QString& strColumns, bool blnHeader, const QString& strFileName)
{
    if (!m_reply) return {};
    // Empty entries are kept: "0,,2" gives three cells with a blank one in the middle, and an
    // empty list gives lines that hold only CR LF.
    const QStringList entries = strColumns.split(QLatin1Char(','));
    QString text;
    if (blnHeader) {
        QStringList cells;
        for (const QString& e : entries) {
            const int c = ctsColumnOf(e);
            cells << (c < 0 ? e : QString::fromLatin1(kCtsHeadings[c]));
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    for (const cts::HoldingAnimal& a : m_reply->animals) {
        QStringList cells;
        for (const QString& e : entries) {
            const int c = ctsColumnOf(e);
            cells << (c < 0 ? e : ctsValue(a, c));
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    if (!strFileName.isEmpty()) {
        QFile f(strFileName);
        const QByteArray bytes = vb::ToCp1252(text);
        // When the open fails the write is never tried. The count is compared with the encoded
        // bytes, not with the characters of the text.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            vb::Raise(75, QStringLiteral("clsCTS_CattleHoldings.CTSResults_CSV"), QStringLiteral("Path/File access error"));
    }
    return text;
}

bool clsCTS_CattleHoldings::QueryCattleOnHolding(const cts::RequestProgress& progress)
{
    // Dropped before anything can fail, so after a False result CowCountFromCTS gives -1 and not
    // the count of an earlier query.
    m_reply.reset();
    const auto client = cts::InstalledServiceClient();
    if (!client) return false;
    // Sends a line to the object's own handler and to the caller's. Each is tested first because
    // calling an empty std::function throws.
    auto status = [this, &progress](const QString& line) {
        if (StatusUpdated) StatusUpdated(line);
        if (progress.Status) progress.Status(line);
    };
    cts::CattleOnHoldingRequest request;
    request.username = m_username;
    request.password = m_password;
    request.location = m_location;
    request.subLocation = m_subLocation;
    // The software's own password goes as its digest, by the shared library's MD5.
    const auto md5 = std::dynamic_pointer_cast<MD5>(modDLLCore::CreateDLLObject(QStringLiteral("UlvShared"), QStringLiteral("MD5")));
    if (md5) request.softwarePasswordDigest = md5->CalculateMD5(cts::SoftwarePassword());

    cts::RequestProgress relay;
    relay.Status = status;
    relay.Stopped = progress.Stopped;
    status(QStringLiteral("Requesting Cattle on Holding ") + m_location);
    cts::CattleOnHoldingReply reply = client->CattleOnHolding(request, relay);
    request.password.fill(QLatin1Char(' '));
    for (const QString& w : reply.warnings) {
        if (CTSWarning) CTSWarning(w);
    }
    if (!reply.received) {
        // The client's own reason goes first; the service name is used only when it gave none.
        const QString why = reply.error.isEmpty() ? QStringLiteral("No reply from ") + client->ServiceName() : reply.error;
        status(why);
        // Warnings already passed on above are taken as the explanation, so the reason is raised
        // as a warning only when there were none.
        if (CTSWarning && reply.warnings.isEmpty()) CTSWarning(why);
        return false;
    }
    m_reply = std::move(reply);
    // The line numbers follow the reply's order where the service gave none.
    long line = 0;
    // The counter moves on for every animal, numbered or not, so a filled-in number is the
    // animal's position: 0, 7, 0 becomes 1, 7, 3.
    for (cts::HoldingAnimal& a : m_reply->animals) {
        ++line;
        if (a.lineNumber <= 0) a.lineNumber = line;
    }
    status(QString::number(m_reply->animals.size()) + QStringLiteral(" animals received"));
    // Comes last, so a handler can already call CowCountFromCTS and CTSResults_CSV and find the
    // line numbers filled in.
    if (CTSResultsReceived) CTSResultsReceived();
    return true;
}
