#include "app/utilities/SpoolMessages.h"

#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace EmailPMain {

QString SpoolFolder() { return os::joinPath(os::appPath(), QStringLiteral("SPOOL")); }

QString SpoolMessageLock(const QString& strMessageFile) { return strMessageFile + QStringLiteral(".lck"); }

SpoolMessageFile NewSpoolMessage(const QByteArray& text)
{
    const QString folder = os::nativePath(SpoolFolder());
    if (!os::folderExists(folder)) QDir().mkpath(folder);
    for (int n = 0; n < 100000; ++n) {
        SpoolMessageFile out;
        out.path = os::joinPath(folder, n == 0 ? QStringLiteral("TRANSFER.OUT") : QStringLiteral("TRANSFER%1.OUT").arg(n));
        // The name is taken by its lock first: a session holding it is making
        // or sending a message of that name.
        if (!out.lock.tryAcquire(SpoolMessageLock(out.path))) continue;
        const QByteArray native = QFile::encodeName(out.path);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A message of that name waits from before: it is left as it is.
            const bool taken = errno == EEXIST;
            out.lock.release();
            if (taken) continue;
            break;
        }
        bool written = true;
        for (qsizetype done = 0; written && done < text.size();) {
            const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
            written = n > 0;
            if (written) done += n;
        }
        ::close(fd);
        if (!written) {
            ::unlink(native.constData());
            out.lock.release(true);
            break;
        }
        return out;
    }
    vb::Raise(75, QStringLiteral("NewSpoolMessage"), QStringLiteral("Path/File access error: ") + folder);
}

} // namespace EmailPMain
