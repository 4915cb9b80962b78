// Times exec to the first complete frame of a window under Xvfb with X DAMAGE events, and reads the
// process's peak RSS two seconds later, for the game and two yardsticks, runs interleaved, with and
// without a session bus, at a given QT_SCALE_FACTOR for all of them, in one or more desktop languages.
#include "ui/WindowSize.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The window's size in device-independent pixels; on the screen it is this times the scale.
constexpr int kWidth = ui::kClientWidth, kHeight = ui::kClientHeight;
// What a user sees settle: the peak is read this long after the first frame.
constexpr auto kSettle = std::chrono::seconds(2);

// Xvfb, the bus and the program measured, stopped also when the run is interrupted.
volatile sig_atomic_t helpers[3] = {-1, -1, -1};

void stopHelpersAndExit(int signal)
{
    for (const sig_atomic_t pid : helpers)
        if (pid > 0)
            kill(pid, SIGTERM);
    _exit(128 + signal);
}

struct Sample {
    double firstFrameMs = -1;
    long peakRssKb = -1;
};

// Starts a program with its stdout on a pipe and returns the first line it prints there.
pid_t startWithLine(std::vector<std::string> argv, std::string &line, int fdArgument)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (fdArgument >= 0)
            argv[size_t(fdArgument)] += std::to_string(fds[1]);
        else
            dup2(fds[1], 1);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        std::vector<char *> args;
        for (std::string &arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string got;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        got += c;
    close(fds[0]);
    line = got;
    return got.empty() ? -1 : pid;
}

void stop(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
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
    // scale: the QT_SCALE_FACTOR every program runs at, or empty to leave Qt's own.
    Session(const std::string &display, const std::string &scale) : m_scale(scale)
    {
        const double factor = scale.empty() ? 1.0 : std::strtod(scale.c_str(), nullptr);
        m_width = int(std::lround(kWidth * factor));
        m_height = int(std::lround(kHeight * factor));
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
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
    Session(const Session &) = delete;
    // False when the X server could not be reached, as when a stale socket holds its display.
    bool connected() const { return !xcb_connection_has_error(m_connection); }
    Session &operator=(const Session &) = delete;

    // bus: the session bus's address, or empty to run the program with none; language: the
    // desktop's language as LANG and LANGUAGE give it, or empty to leave the bench's own.
    Sample measure(const std::string &program, const std::vector<std::string> &arguments, const std::string &display,
                   const std::string &bus, const std::string &language)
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
            unsetenv("QT_SCREEN_SCALE_FACTORS");
            unsetenv("QT_ENABLE_HIGHDPI_SCALING");
            if (m_scale.empty())
                unsetenv("QT_SCALE_FACTOR");
            else
                setenv("QT_SCALE_FACTOR", m_scale.c_str(), 1);
            if (bus.empty())
                unsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
            if (!language.empty()) {
                unsetenv("LC_ALL");
                unsetenv("LC_MESSAGES");
                const std::string locale = (language == "en" ? std::string("en_US") : language) + ".UTF-8";
                setenv("LANG", locale.c_str(), 1);
                setenv("LANGUAGE", language.c_str(), 1);
            }
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::vector<char *> argv{const_cast<char *>(program.c_str())};
            for (const std::string &argument : arguments)
                argv.push_back(const_cast<char *>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        helpers[2] = pid;
        Sample sample;
        xcb_damage_damage_t damage = 0;
        int width = 0, height = 0;
        std::vector<bool> covered;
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
                if (isWindowSize(created->width, created->height)) {
                    sized = created->window;
                    width = created->width;
                    height = created->height;
                }
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event);
                if (isWindowSize(configured->width, configured->height)) {
                    sized = configured->window;
                    width = configured->width;
                    height = configured->height;
                }
            }
            if (sized != XCB_NONE && !damage) {
                covered.assign(size_t(width) * size_t(height), false);
                damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, sized, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(m_connection);
            } else if (type == m_damageEvent && damage) {
                auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                const xcb_rectangle_t &r = notify->area;
                for (int y = std::max<int>(r.y, 0); y < std::min<int>(r.y + r.height, height); ++y)
                    for (int x = std::max<int>(r.x, 0); x < std::min<int>(r.x + r.width, width); ++x)
                        if (!covered[size_t(y) * size_t(width) + size_t(x)]) {
                            covered[size_t(y) * size_t(width) + size_t(x)] = true;
                            ++coveredCount;
                        }
                if (coveredCount == long(width) * height)
                    sample.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            free(event);
        }
        // The peak as the settled program has it: audio opened, first timer ticks, deferred work done.
        if (sample.firstFrameMs >= 0) {
            std::this_thread::sleep_until(Clock::now() + kSettle);
            sample.peakRssKb = peakRssKb(pid);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        helpers[2] = -1;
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
    // Qt rounds a fractional scale's window size either way: one pixel off is still the window.
    bool isWindowSize(int width, int height) const
    {
        return std::abs(width - m_width) <= 1 && std::abs(height - m_height) <= 1;
    }

    std::string m_scale;
    int m_width = kWidth, m_height = kHeight;
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    uint8_t m_damageEvent;
};

struct Spread {
    double median = -1, low = -1, high = -1;
};

// The median with the middle half of the runs around it (first and third quartile).
Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        const double position = q * double(values.size() - 1);
        const size_t below = size_t(position);
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (position - double(below));
    };
    return {at(0.5), at(0.25), at(0.75)};
}

struct Program {
    std::string name, path;
    std::vector<std::string> arguments;
    std::vector<double> frames, rss;
    std::map<int, double> frameOfRun;
};

// The median of each run's ratio to the yardstick in the same run: the two started side by side,
// so a slow spell of the machine weighs on both.
double medianRunRatio(const Program &program, const Program &yardstick)
{
    std::vector<double> ratios;
    for (const auto &[run, frame] : program.frameOfRun)
        if (const auto found = yardstick.frameOfRun.find(run); found != yardstick.frameOfRun.end())
            ratios.push_back(frame / found->second);
    return spread(ratios).median;
}

// Each program against both yardsticks: the empty window (programs[1]), the least a window costs,
// and the window with one label (programs[2]), the least a window that shows text costs.
void report(const std::string &title, const std::vector<Program> &programs)
{
    std::printf("\n%s\n", title.c_str());
    std::printf("%-26s %28s %14s %14s %28s %6s %7s %5s\n", "", "first frame, ms", "/empty by run", "/label by run",
                "peak RSS, MB", "/empty", "-label", "runs");
    const Program &empty = programs[1], &label = programs[2];
    const Spread emptyFrame = spread(empty.frames), emptyRss = spread(empty.rss);
    const Spread labelFrame = spread(label.frames), labelRss = spread(label.rss);
    for (const Program &program : programs) {
        const Spread frame = spread(program.frames), rss = spread(program.rss);
        std::printf("%-26s %7.1f (%6.1f-%6.1f) %5.2fx %6.2fx %5.2fx %6.2fx %7.1f (%6.1f-%6.1f) %5.2fx %+6.1f %5zu\n",
                    program.name.c_str(), frame.median, frame.low, frame.high, frame.median / emptyFrame.median,
                    medianRunRatio(program, empty), frame.median / labelFrame.median, medianRunRatio(program, label),
                    rss.median / 1024, rss.low / 1024, rss.high / 1024, rss.median / emptyRss.median,
                    (rss.median - labelRss.median) / 1024, program.frames.size());
    }
}

// The one label says what the game's heading under the board says in the language (its
// catalogue's "Hall of fame"), so that the yardstick draws the same script as the game.
std::string labelCaption(const std::string &language)
{
    static const std::map<std::string, std::string> captions = {
        {"de", "Bestenliste"}, {"ar", "\u0644\u0648\u062d\u0629 \u0627\u0644\u0634\u0631\u0641"},
        {"zh_CN", "\u82f1\u96c4\u699c"}};
    const auto found = captions.find(language);
    return found == captions.end() ? "Hall of fame" : found->second;
}

// The address of a session bus of the run's own, as dbus-run-session starts one.
pid_t startBus(std::string &address)
{
    return startWithLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, address, -1);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: startup_bench [--scale FACTOR] [--bus-only] [--languages LIST] [RUNS [PROGRAM...]]\n"
                 "  FACTOR      QT_SCALE_FACTOR for every program, yardsticks too; above 1 the screen is 1920x1600\n"
                 "  --bus-only  only the runs with a session bus\n"
                 "  LIST        desktop languages, as en,de,ar,zh_CN, each a LANG and LANGUAGE of its own, interleaved\n"
                 "              in every run (default: the bench's own environment)\n"
                 "  RUNS        interleaved runs of each program, with a session bus and without one (default 11)\n"
                 "  PROGRAM     another build of the game to measure beside this one, as /path/to/mirelo\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 11;
    std::string scale;
    bool busOnly = false;
    std::vector<std::string> languages;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--bus-only") == 0) {
            busOnly = true;
        } else if (std::strcmp(argv[first], "--languages") == 0 && first + 1 < argc) {
            std::string list = argv[++first];
            for (size_t at = 0; at <= list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                const std::string language = list.substr(at, comma - at);
                if (language.empty() || language.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") !=
                                            std::string::npos)
                    return usage();
                languages.push_back(language);
                at = comma + 1;
            }
        } else if (std::strcmp(argv[first], "--scale") == 0 && first + 1 < argc) {
            char *end = nullptr;
            const double factor = std::strtod(argv[++first], &end);
            if (end == argv[first] || *end != '\0' || !(factor >= 0.5 && factor <= 4))
                return usage();
            scale = argv[first];
        } else {
            return usage();
        }
    }
    if (argc > first) {
        char *end = nullptr;
        const long asked = std::strtol(argv[first], &end, 10);
        if (end == argv[first] || *end != '\0' || asked < 1 || asked > 1000)
            return usage();
        runs = int(asked);
    }
    std::vector<Program> programs = {{"mirelo", MIRELO_PROGRAM, {}, {}, {}, {}},
                                     {"empty Qt window", EMPTY_WINDOW_PROGRAM, {}, {}, {}, {}},
                                     {"empty window + one label", EMPTY_WINDOW_PROGRAM, {"text"}, {}, {}, {}}};
    for (int i = first + 1; i < argc; ++i) {
        if (access(argv[i], X_OK) != 0) {
            std::fprintf(stderr, "startup_bench: %s is no program\n", argv[i]);
            return usage();
        }
        programs.push_back({argv[i], argv[i], {}, {}, {}, {}});
    }

    std::string display;
    // A dense screen has room for the window at twice the size.
    const bool dense = !scale.empty() && std::strtod(scale.c_str(), nullptr) > 1;
    const pid_t xvfb = startWithLine({"Xvfb", "-displayfd", "", "-screen", "0", dense ? "1920x1600x24" : "1280x1024x24",
                                      "-nolisten", "tcp", "-noreset"},
                                     display, 2);
    if (xvfb < 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    display = ":" + display;
    helpers[0] = xvfb;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, stopHelpersAndExit);
    // A desktop has a session bus: one for the whole run, shared by every program as there.
    std::string bus;
    pid_t busDaemon = -1;
    if (const char *given = std::getenv("DBUS_SESSION_BUS_ADDRESS"); given && *given)
        bus = given;
    else
        busDaemon = startBus(bus);
    helpers[1] = busDaemon;
    if (bus.empty()) {
        std::fprintf(stderr, "no session bus: dbus-daemon did not start\n");
        stop(xvfb);
        return 1;
    }
    int status = 0;
    {
        Session session(display, scale);
        if (!session.connected()) {
            std::fprintf(stderr, "could not connect to Xvfb at %s\n", display.c_str());
            stop(xvfb);
            if (busDaemon > 0)
                stop(busDaemon);
            return 1;
        }
        const std::string buses[] = {bus, std::string()};
        const char *const busTitles[] = {"with a session bus", "without a session bus"};
        const int modes = busOnly ? 1 : 2;
        if (languages.empty())
            languages.push_back(std::string());
        // One table of results for each language and bus, the label in the language's script.
        std::vector<std::vector<Program>> results;
        for (const std::string &language : languages)
            for (int mode = 0; mode < modes; ++mode) {
                results.push_back(programs);
                results.back()[2].arguments.push_back(labelCaption(language));
            }
        for (size_t table = 0; table < results.size(); ++table)
            for (const Program &program : results[table]) // warm the caches once, unmeasured
                session.measure(program.path, program.arguments, display, buses[table % size_t(modes)],
                                languages[table / size_t(modes)]);
        for (int run = 0; run < runs; ++run)
            for (size_t table = 0; table < results.size(); ++table)
                for (size_t k = 0; k < programs.size(); ++k) {
                    Program &program = results[table][(size_t(run) + k) % programs.size()]; // rotate who goes first
                    const Sample sample = session.measure(program.path, program.arguments, display,
                                                          buses[table % size_t(modes)], languages[table / size_t(modes)]);
                    if (sample.firstFrameMs < 0) {
                        std::fprintf(stderr, "%s: no complete frame\n", program.name.c_str());
                        status = 1;
                        continue;
                    }
                    program.frames.push_back(sample.firstFrameMs);
                    program.frameOfRun[run] = sample.firstFrameMs;
                    program.rss.push_back(double(sample.peakRssKb));
                }
        std::printf("Medians, with the middle half of the runs in brackets; ratios against the empty window and the\n"
                    "window with one label, of the medians and (by run) the median of each run's ratio; peak RSS\n"
                    "against the empty window and in MB above the one label's. QT_SCALE_FACTOR=%s\n",
                    scale.empty() ? "(unset)" : scale.c_str());
        for (size_t table = 0; table < results.size(); ++table) {
            const std::string &language = languages[table / size_t(modes)];
            report((language.empty() ? std::string("The bench's own language") : "LANGUAGE=" + language) + ", " +
                       busTitles[table % size_t(modes)],
                   results[table]);
        }
    }
    stop(busDaemon);
    stop(xvfb);
    return status;
}
