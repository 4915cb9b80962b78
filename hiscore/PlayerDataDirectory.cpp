// The data directory: the XDG base directory rules, creation and the copy of the home table.
#include "hiscore/PlayerDataDirectory.h"

#include "hiscore/AtomicFile.h"

#include <QCoreApplication>
#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <span>
#include <system_error>

namespace hiscore {

namespace fs = std::filesystem;

namespace {

// what: a QT_TRANSLATE_NOOP text of this context, %1 the path; read after the catalogues are in.
[[noreturn]] void fail(int error, const char *what, const fs::path &path)
{
    const QString message = QCoreApplication::translate("PlayerDataDirectory", what).arg(QString::fromStdString(path.string()));
    throw std::system_error(error, std::generic_category(), message.toStdString());
}

void makeDirectories(const fs::path &directory)
{
    struct stat info {};
    if (::stat(directory.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            //: After mirelo: on the terminal; %1 is a directory or a file, the system's reason follows after a colon.
            fail(ENOTDIR, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot use %1"), directory);
        return;
    }
    if (errno != ENOENT)
        fail(errno, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot use %1"), directory);
    if (directory.has_parent_path() && directory.parent_path() != directory)
        makeDirectories(directory.parent_path());
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        //: After mirelo: on the terminal; %1 is a directory or a file, the system's reason follows after a colon.
        fail(errno, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot create %1"), directory);
}

// Copies source into a new file at target the way the game writes its own (a temporary linked in
// without replacing), so that a kill leaves no half file and no temporary, and a file that
// appeared meanwhile stays.
void copyWithoutReplacing(const fs::path &source, const fs::path &target)
{
    const FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen())
        //: After mirelo: on the terminal; %1 is a file, the system's reason follows after a colon.
        fail(errno, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot read %1"), source);
    const auto copy = [&](int out) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail(errno, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot read %1"), source);
            if (got == 0)
                return 0;
            if (const int e = writeAll(out, std::span<const char>(buffer, size_t(got))))
                return e;
        }
    };
    const WriteOutcome made = writeNewFile(QByteArray::fromStdString(target.string()), copy);
    if (made.error && !made.appeared())
        fail(made.error,
             //: After mirelo: on the terminal; %1 is a file, the system's reason follows after a colon.
             made.step == WriteOutcome::Fill ? QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot write %1")
                                        : QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot create %1"),
             target);
}

} // namespace

fs::path playerDataDirectory(const char *xdgDataHome, const std::string &home)
{
    // The game's folder among the data directories of the player's programs.
    constexpr char kDataDirectoryName[] = "mirelo";
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / kDataDirectoryName;
    if (fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / kDataDirectoryName;
    return {};
}

void prepareDataDirectory(const fs::path &directory, const fs::path &home, const std::string &fileName)
{
    makeDirectories(directory);
    const fs::path target = directory / fileName;
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0)
        return;
    if (errno != ENOENT)
        fail(errno, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot use %1"), target);
    const fs::path source = home / fileName;
    if (::stat(source.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return;
        fail(errno, QT_TRANSLATE_NOOP("PlayerDataDirectory", "cannot use %1"), source);
    }
    if (!S_ISREG(info.st_mode))
        return;
    copyWithoutReplacing(source, target);
}

} // namespace hiscore
