// The messages of the score file's failures, each errno mapped in this one place.
#include "hiscore/FileErrors.h"

#include <QCoreApplication>
#include <cerrno>

namespace hiscore {

namespace {

// The message in the player's language; a core application is enough, no display.
QString text(const char *sourceText)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
    // translation and returns the English source text.
    return QCoreApplication::translate("FileErrors", sourceText);
}

} // namespace

bool isAccessError(int e)
{
    // Callers choose a fallback by this set: a load retries read-only, and a store overwrites the
    // file in place when its directory refuses a temporary.
    return e == EACCES || e == EPERM || e == EROFS || e == EISDIR || e == ETXTBSY;
}

EInOutError ioError(int e, FileAction action)
{
    switch (e) {
    case ENOENT:
        // When creating, the missing entry is the directory, so the name itself is at fault.
        if (action == FileAction::Create)
            return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "Invalid filename")), e);
        return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "File not found")), e);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "Invalid filename")), e);
    case EMFILE:
    case ENFILE:
        return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "Too many open files")), e);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        // The errno is replaced here, so callers see kDiskFullCode for all three causes and never
        // ENOSPC.
        return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "Disk full")), kDiskFullCode);
    default:
        if (isAccessError(e))
            return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "File access denied")), e);
        //: %1 is the system's error number.
        return EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "I/O error %1")).arg(e), e);
    }
}

void raiseIoError(int e, FileAction action)
{
    throw ioError(e, action);
}

void raiseReadBeyondEnd()
{
    // readWholeTable recognises a short file by this code and reports it as no table instead of
    // failing.
    throw EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "Read beyond end of file")), kReadBeyondEndCode);
}

void raiseLockBusy(int e)
{
    throw EInOutError(text(QT_TRANSLATE_NOOP("FileErrors", "The high-score file is in use by another program; try again")), e);
}

bool isLockBusy(const EInOutError &error)
{
    // Compares the number only, so the errno given to raiseLockBusy has to be EWOULDBLOCK to be
    // recognised.
    return error.ErrorCode == EWOULDBLOCK;
}

} // namespace hiscore
