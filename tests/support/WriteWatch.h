// Sees every change made to one file of a directory: a write, a file put in its place by a rename,
// a creation, a removal, a change of its attributes. Reads alone pass unseen. Header only, plain
// POSIX, so that the fuzz targets use it as the tests do.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

class WriteWatch {
public:
    WriteWatch(const std::string &directory, std::string name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, directory.c_str(), kChanges) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriteWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteWatch(const WriteWatch &) = delete;
    WriteWatch &operator=(const WriteWatch &) = delete;

    bool isWatching() const { return m_fd >= 0; }

    // Whether the file changed since the watch began or was last asked; forgets what it saw.
    // The kernel queues each event as the change is made, so a change that returned is in the queue.
    bool changed()
    {
        bool seen = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return seen || (got < 0 && errno != EAGAIN); // an overflowed or broken watch proves nothing
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if ((event->mask & IN_Q_OVERFLOW) || (event->len && m_name == event->name))
                    seen = true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    // Not IN_CLOSE_WRITE: the game opens the file for reading and writing to read it.
    static constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    int m_fd;
    std::string m_name;
};
