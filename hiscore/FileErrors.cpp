// The messages of the score file's failures, each errno mapped in this one place.
#include "hiscore/FileErrors.h"

#include <cerrno>

namespace hiscore {

bool isAccessError(int e)
{
    return e == EACCES || e == EPERM || e == EROFS || e == EISDIR || e == ETXTBSY;
}

EInOutError ioError(int e, FileAction action)
{
    switch (e) {
    case ENOENT:
        if (action == FileAction::Create)
            return EInOutError(QStringLiteral("Invalid filename"), e);
        return EInOutError(QStringLiteral("File not found"), e);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return EInOutError(QStringLiteral("Invalid filename"), e);
    case EMFILE:
    case ENFILE:
        return EInOutError(QStringLiteral("Too many open files"), e);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return EInOutError(QStringLiteral("Disk full"), kDiskFullCode);
    default:
        if (isAccessError(e))
            return EInOutError(QStringLiteral("File access denied"), e);
        return EInOutError(QStringLiteral("I/O error %1").arg(e), e);
    }
}

void raiseIoError(int e, FileAction action)
{
    throw ioError(e, action);
}

void raiseReadBeyondEnd()
{
    throw EInOutError(QStringLiteral("Read beyond end of file"), kReadBeyondEndCode);
}

void raiseLockBusy(int e)
{
    throw EInOutError(QStringLiteral("The high-score file is in use by another program; try again"), e);
}

} // namespace hiscore
