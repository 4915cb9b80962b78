// The data directory: the XDG base directory rules, creation and the copy of the home table.
#include "hiscore/PlayerDataDirectory.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

// Closes the descriptor however the copy ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Copies source to a temporary file beside target, then links it in under target's name: link
// fails rather than replace a file that appeared meanwhile, and a crash leaves no half file.
void copyWithoutReplacing(const fs::path &source, const fs::path &target)
{
    Descriptor in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        fail(errno, "cannot read", source);
    // Mode 0666 under the umask, like the files the game stores itself.
    std::string temporary;
    Descriptor out{-1};
    for (int attempt = 0; out.fd < 0; ++attempt) {
        temporary = target.string() + ".copy" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        out.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out.fd < 0 && (errno != EEXIST || attempt == 99))
            fail(errno, "cannot create", fs::path(temporary));
    }
    auto abandon = [&](int error, const std::string &what, const fs::path &path) {
        ::unlink(temporary.c_str());
        fail(error, what, path);
    };
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            abandon(errno, "cannot read", source);
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.fd, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                abandon(errno, "cannot write", fs::path(temporary));
            }
            done += put;
        }
    }
    if (::fsync(out.fd) != 0)
        abandon(errno, "cannot write", fs::path(temporary));
    if (::link(temporary.c_str(), target.c_str()) == 0 || errno == EEXIST) {
        ::unlink(temporary.c_str());
        return;
    }
    // A file system without hard links still has a rename that refuses to replace.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EEXIST)
        abandon(errno, "cannot create", target);
    ::unlink(temporary.c_str());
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
