// One owner for an open file descriptor: it is closed once, however the scope that holds it ends.
#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace hiscore {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Closes it now: 0, or the errno of a close that failed (a late write error of some file
    // systems shows only here). Linux frees the descriptor even when close is interrupted.
    int close()
    {
        if (m_fd < 0)
            return 0;
        if (::close(std::exchange(m_fd, -1)) == 0 || errno == EINTR)
            return 0;
        return errno;
    }

private:
    int m_fd = -1;
};

} // namespace hiscore
