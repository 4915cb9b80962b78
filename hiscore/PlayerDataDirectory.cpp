// The data directory: the XDG base directory rules, creation and the copy of the home table.
#include "hiscore/PlayerDataDirectory.h"

#include "hiscore/AtomicFile.h"

#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <span>
#include <system_error>

namespace hiscore {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(int error, const std::string &what, const fs::path &path)
{
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

void makeDirectories(const fs::path &directory)
{
    struct stat info {};
    if (::stat(directory.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            fail(ENOTDIR, "cannot use", directory);
        return;
    }
    if (errno != ENOENT)
        fail(errno, "cannot use", directory);
    if (directory.has_parent_path() && directory.parent_path() != directory)
        makeDirectories(directory.parent_path());
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        fail(errno, "cannot create", directory);
}

// Copies source into a new file at target the way the game writes its own (a temporary linked in
// without replacing), so that a kill leaves no half file and no temporary, and a file that
// appeared meanwhile stays.
void copyWithoutReplacing(const fs::path &source, const fs::path &target)
{
    const FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen())
        fail(errno, "cannot read", source);
    const auto copy = [&](int out) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail(errno, "cannot read", source);
            if (got == 0)
                return 0;
            if (const int e = writeAll(out, std::span<const char>(buffer, size_t(got))))
                return e;
        }
    };
    const WriteOutcome made = writeNewFile(QByteArray::fromStdString(target.string()), copy);
    if (made.error && !made.appeared())
        fail(made.error, made.step == WriteOutcome::Fill ? "cannot write" : "cannot create", target);
}

} // namespace

fs::path playerDataDirectory(const char *xdgDataHome, const std::string &home)
{
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "mirelo";
    if (fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "mirelo";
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
        fail(errno, "cannot use", target);
    const fs::path source = home / fileName;
    if (::stat(source.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return;
        fail(errno, "cannot use", source);
    }
    if (!S_ISREG(info.st_mode))
        return;
    copyWithoutReplacing(source, target);
}

} // namespace hiscore
