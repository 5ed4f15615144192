// The program's error for a failed system file call.
#include "app/backup/BackupPMain.h"

#include "platform/vb/Error.h"

#include <cerrno>
#include <cstring>

namespace BackupPMain {

namespace {

// The run-time error that stands for a system error code.
long dllCallErrorNumber(int code)
{
    switch (code) {
    case EINVAL:
    case ENOSYS: return 5;
    case ENOENT: return 53;
    case ENOTDIR: return 76;
    case EMFILE:
    case ENFILE: return 67;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return 70;
    case EBADF: return 52;
    case ENOMEM: return 7;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return 71;
    case EXDEV: return 74;
    case EIO:
    case ESPIPE: return 57;
    // Disk full, quota reached and file too large share 61, a number IsDiskFilled tests for, so an
    // error raised here for any of them counts there as a filled disk.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return 61;
    case EEXIST: return 58;
    // A code not listed, such as ELOOP, becomes 75, which passOn turns into 70 unless a listing
    // failed.
    default: return 75;
    }
}

} // namespace

void RaiseDllCallError(bool blnFailed, int intSystemError)
{
    if (!blnFailed) return;
    // A negative argument means the code is still in errno, so no other system call may come
    // between the failed one and this: -1 with errno at ENOENT raises 53.
    const int code = intSystemError < 0 ? errno : intSystemError;
    // A code of zero raises nothing even when blnFailed is true, and the caller carries on.
    if (code == 0) return;
    throw vb::Error(dllCallErrorNumber(code), QStringLiteral("<3>DLL Call Error: ") + QString::number(code),
                    QString::fromLocal8Bit(std::strerror(code)));
}

} // namespace BackupPMain
