// The program update downloaded: see EmailPTransfers.h.
#include "app/comms/EmailPTransfers.h"

#include "app/comms/EmailPConnection.h"
#include "app/comms/MakersSignature.h"
#include "app/ui/modAPITimers.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

namespace EmailPMain {

namespace {

// Plain HTTP is taken only from this computer itself (an update server on
// the loopback address); every other address is HTTPS.
bool emailPDownloadAddressAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

// One file fetched into a working file, put in place only once whole.
bool emailPFetchFile(EmailPConnection& connection, const QByteArray& url, bool plainHttp, const QString& target,
                     QString* why)
{
    const QString working = target + QStringLiteral(".part");
    QFile out(working);
    // Truncating drops whatever an earlier broken download left under the working name.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (why) *why = QStringLiteral("cannot write ") + working;
        return false;
    }
    // Prepare resets the handle and drops the writer, so it has to come before the options and
    // ReceiveInto below. No login is passed to it.
    connection.Prepare(QString::fromUtf8(url));
    CURL* h = connection.handle();
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, plainHttp ? "http,https" : "https");
    // A redirect may lead only to HTTPS, even when the first address was plain HTTP on this
    // computer, so the download cannot move to clear text on another host.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Makes a status of 400 or above a failure, so that the server's error page is not kept as the
    // update.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    bool writeFailed = false;
    // The writer holds references to this function's locals and must run only during the Perform
    // below; the next Prepare discards it.
    connection.ReceiveInto([&out, &writeFailed](const char* data, size_t n) {
        writeFailed = out.write(data, static_cast<qint64>(n)) != static_cast<qint64>(n);
        return !writeFailed;
    });
    const bool ok = connection.Perform(why) && !writeFailed && out.flush();
    out.close();
    if (!ok) {
        // libcurl knows only that the writer stopped the transfer, so its reason is replaced by
        // one that names the file.
        if (writeFailed && why) *why = QStringLiteral("cannot write ") + working;
        QFile::remove(working);
        return false;
    }
    // The bytes stay under the ".part" name; the caller renames them once the archive and its
    // signature have both arrived.
    return true;
}

} // namespace

QString UpdateAddress()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Updates"), QStringLiteral("UpdateAddress"));
}

void SetUpdateAddress(const QString& address)
{
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Updates"), QStringLiteral("UpdateAddress"), address);
}

bool DownloadUpdateArchive(const TransmitSession& session)
{
    auto progress = [&session](const QString& line) {
        if (session.Progress) session.Progress(line);
    };
    const QString address = UpdateAddress().trimmed();
    if (address.isEmpty()) {
        WriteEmailPLog(0, QStringLiteral("Download: no update address is set up"));
        progress(QStringLiteral("No update address is set up."));
        return false;
    }
    const QUrl url(address);
    if (!url.isValid() || !emailPDownloadAddressAllowed(url)) {
        WriteEmailPLog(0, QStringLiteral("Download: refused, the update address is not an HTTPS address: ") + address);
        progress(QStringLiteral("The update address is not an HTTPS address."));
        return false;
    }
    // Computed after the address has passed the test, so it is true only for a loopback host and
    // widens the allowed protocols for that case alone.
    const bool plainHttp = url.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0;
    // The automatic window's downloads say so to the server.
    QUrl archiveUrl = url;
    QUrl signatureUrl = url;
    // Only the path changes and a query stays behind it: "/a.zip?v=2" becomes "/a.zip.sig?v=2".
    signatureUrl.setPath(url.path() + QStringLiteral(".sig"));
    if (xavora::g_blnAutoUpdateShowing) {
        for (QUrl* u : {&archiveUrl, &signatureUrl}) {
            // An existing query is kept: "v=2" becomes "v=2&AUTO=1", and an empty one becomes
            // "AUTO=1".
            QString query = u->query();
            u->setQuery(query.isEmpty() ? QStringLiteral("AUTO=1") : query + QStringLiteral("&AUTO=1"));
        }
    }
    os::makeFolders(SpoolFolder(), true);
    const QString archive = os::joinPath(SpoolFolder(), QStringLiteral("Orvex.zip.at"));
    const QString signature = MakersSignature::SignatureFileOf(archive);

    // Both files go through one connection, so the second can use the server link the first
    // opened.
    EmailPConnection connection(session);
    connection.AddSecret(url.password());
    progress(QStringLiteral("Downloading the update"));
    WriteEmailPLog(2, QStringLiteral("Download: ") + archiveUrl.toString(QUrl::RemoveUserInfo));
    QString why;
    // The signature is asked for only once the archive is whole. A failed fetch removes its own
    // working file, so what remains to be removed below is the archive's, when the signature
    // failed.
    if (!emailPFetchFile(connection, archiveUrl.toEncoded(), plainHttp, archive, &why) ||
        !emailPFetchFile(connection, signatureUrl.toEncoded(), plainHttp, signature, &why)) {
        QFile::remove(archive + QStringLiteral(".part"));
        WriteEmailPLog(0, QStringLiteral("Download: failed: ") + why);
        progress(QStringLiteral("Download failed: ") + why);
        return false;
    }
    // Both whole: the older pair gives way.
    for (const QString& target : {archive, signature}) {
        // QFile::rename does not overwrite, so the old file has to go first; if there is none, the
        // failed removal does not matter.
        QFile::remove(target);
        if (!QFile::rename(target + QStringLiteral(".part"), target)) {
            QFile::remove(archive + QStringLiteral(".part"));
            QFile::remove(signature + QStringLiteral(".part"));
            WriteEmailPLog(0, QStringLiteral("Download: cannot put the update in the spool folder"));
            progress(QStringLiteral("Download failed: the update cannot be stored"));
            return false;
        }
    }
    WriteEmailPLog(3, QStringLiteral("Download: stored ") + os::toOriginal(archive) + QStringLiteral(" (") +
                          QString::number(os::fileSize(archive)) + QStringLiteral(" bytes) and its signature"));
    progress(QStringLiteral("Update downloaded."));
    return true;
}

} // namespace EmailPMain
