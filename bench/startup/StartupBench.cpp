// Times exec to the first complete frame of a window under Xvfb with X DAMAGE events, and reads
// the process's peak RSS, for the game and an empty Qt window, runs interleaved.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 803, kHeight = 713;

struct Sample {
    double firstFrameMs = -1;
    long peakRssKb = -1;
};

pid_t startXvfb(std::string &display)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[32] = {};
    const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (got <= 0)
        return -1;
    display = ":" + std::string(buffer, strcspn(buffer, "\n"));
    return pid;
}

long peakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

class Session {
public:
    explicit Session(const std::string &display)
    {
        m_connection = xcb_connect(display.c_str(), nullptr);
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        xcb_damage_query_version_reply_t *version = xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr);
        free(version);
        m_damageEvent = xcb_get_extension_data(m_connection, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Session() { xcb_disconnect(m_connection); }

    Sample measure(const char *program, const char *argument, const std::string &display)
    {
        char workdir[] = "/tmp/mirelo-startup-XXXXXX";
        if (!mkdtemp(workdir))
            return {};
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(workdir) != 0)
                _exit(127);
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("QT_QPA_PLATFORM");
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(program, program, argument, static_cast<char *>(nullptr));
            _exit(127);
        }
        Sample sample;
        xcb_damage_damage_t damage = 0;
        std::vector<bool> covered(size_t(kWidth) * kHeight, false);
        long coveredCount = 0;
        const auto deadline = start + std::chrono::seconds(20);
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (Clock::now() < deadline && sample.firstFrameMs < 0) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                poll(&fd, 1, 50);
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            // The window may be created at its size or sized just after; watch it from either.
            xcb_window_t sized = XCB_NONE;
            if (type == XCB_CREATE_NOTIFY) {
                auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->width == kWidth && created->height == kHeight)
                    sized = created->window;
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event);
                if (configured->width == kWidth && configured->height == kHeight)
                    sized = configured->window;
            }
            if (sized != XCB_NONE && !damage) {
                damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, sized, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(m_connection);
            } else if (type == m_damageEvent && damage) {
                auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                const xcb_rectangle_t &r = notify->area;
                for (int y = r.y; y < std::min<int>(r.y + r.height, kHeight); ++y)
                    for (int x = r.x; x < std::min<int>(r.x + r.width, kWidth); ++x)
                        if (x >= 0 && y >= 0 && !covered[size_t(y) * kWidth + x]) {
                            covered[size_t(y) * kWidth + x] = true;
                            ++coveredCount;
                        }
                if (coveredCount == long(kWidth) * kHeight)
                    sample.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            free(event);
        }
        // Let start-up settle (audio thread, first timer ticks) before reading the peak.
        usleep(500 * 1000);
        sample.peakRssKb = peakRssKb(pid);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (damage) {
            xcb_damage_destroy(m_connection, damage);
            xcb_flush(m_connection);
        }
        std::string cleanup = std::string("rm -rf ") + workdir;
        if (std::system(cleanup.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", workdir);
        return sample;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    uint8_t m_damageEvent;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    std::string display;
    const pid_t xvfb = startXvfb(display);
    if (xvfb < 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    int status = 0;
    {
        Session session(display);
        struct Program {
            const char *name;
            const char *path;
            const char *argument;
            std::vector<double> frames, rss;
        } programs[] = {{"mirelo", MIRELO_PROGRAM, nullptr, {}, {}},
                        {"empty Qt window", EMPTY_WINDOW_PROGRAM, nullptr, {}, {}},
                        {"  + one label", EMPTY_WINDOW_PROGRAM, "text", {}, {}}};
        constexpr int kPrograms = 3;
        for (const Program &program : programs) // warm the caches once, unmeasured
            session.measure(program.path, program.argument, display);
        for (int run = 0; run < runs; ++run)
            for (int k = 0; k < kPrograms; ++k) {
                Program &program = programs[(run + k) % kPrograms]; // rotate which goes first
                const Sample sample = session.measure(program.path, program.argument, display);
                if (sample.firstFrameMs < 0) {
                    std::fprintf(stderr, "%s: no complete frame\n", program.name);
                    status = 1;
                    continue;
                }
                program.frames.push_back(sample.firstFrameMs);
                program.rss.push_back(double(sample.peakRssKb));
            }
        for (const Program &program : programs)
            std::printf("%-16s first frame %7.1f ms   peak RSS %7.1f MB   (median of %zu)\n", program.name,
                        median(program.frames), median(program.rss) / 1024.0, program.frames.size());
        std::printf("ratio            first frame %7.2f x    peak RSS %7.2f x\n",
                    median(programs[0].frames) / median(programs[1].frames),
                    median(programs[0].rss) / median(programs[1].rss));
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return status;
}
