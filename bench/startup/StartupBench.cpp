// Times exec to the first complete frame of a window under Xvfb with X DAMAGE events, and reads the
// process's peak RSS two seconds later, for the game and two yardsticks, runs interleaved, with and
// without a session bus, at a given QT_SCALE_FACTOR for all of them; and the game in other
// languages beside its English start.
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
#include <utility>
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

    // This process's environment for the measured program: its display, scale and bus, and no
    // platform or scale of the caller's.
    std::vector<std::string> childEnvironment(const std::string &display, const std::string &bus,
                                              const std::string &language) const
    {
        static const std::vector<std::string> dropped{"DISPLAY", "QT_QPA_PLATFORM", "QT_SCREEN_SCALE_FACTORS",
                                                      "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR",
                                                      "DBUS_SESSION_BUS_ADDRESS", language.empty() ? "" : "LANGUAGE"};
        std::vector<std::string> variables;
        for (char **entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (std::find(dropped.begin(), dropped.end(), name) == dropped.end())
                variables.push_back(variable);
        }
        variables.push_back("DISPLAY=" + display);
        if (!m_scale.empty())
            variables.push_back("QT_SCALE_FACTOR=" + m_scale);
        if (!bus.empty())
            variables.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
        if (!language.empty())
            variables.push_back("LANGUAGE=" + language);
        return variables;
    }

    // bus: the session bus's address, or empty to run the program with none; language: LANGUAGE
    // for the program, or empty to leave the environment's.
    Sample measure(const std::string &program, const char *argument, const std::string &display,
                   const std::string &bus, const std::string &language = {})
    {
        char workdir[] = "/tmp/mirelo-startup-XXXXXX";
        if (!mkdtemp(workdir))
            return {};
        // The child's environment is made here: between fork and exec only calls that allocate
        // nothing are safe in a process with threads.
        const std::vector<std::string> variables = childEnvironment(display, bus, language);
        std::vector<char *> envp;
        for (const std::string &variable : variables)
            envp.push_back(const_cast<char *>(variable.c_str()));
        envp.push_back(nullptr);
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(workdir) != 0)
                _exit(127);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            char *const argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(argument), nullptr};
            execve(program.c_str(), argv, envp.data());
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
    const char *argument;
    std::vector<double> frames, rss;
    std::map<int, double> frameOfRun;
    std::string language; // LANGUAGE for the game; empty leaves the environment's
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

void report(const char *title, const std::vector<Program> &programs)
{
    std::printf("\n%s\n", title);
    std::printf("%-26s %28s %7s %28s %6s\n", "", "first frame, ms", "by run", "peak RSS, MB", "runs");
    const Spread emptyFrame = spread(programs[1].frames), emptyRss = spread(programs[1].rss);
    for (const Program &program : programs) {
        const Spread frame = spread(program.frames), rss = spread(program.rss);
        std::printf("%-26s %7.1f (%6.1f-%6.1f) %5.2fx %6.2fx %7.1f (%6.1f-%6.1f) %5.2fx %6zu\n", program.name.c_str(),
                    frame.median, frame.low, frame.high, frame.median / emptyFrame.median,
                    medianRunRatio(program, programs[1]), rss.median / 1024, rss.low / 1024, rss.high / 1024,
                    rss.median / emptyRss.median, program.frames.size());
    }
    // The game in each other language against its English start, the first program.
    bool heading = false;
    for (const Program &program : programs) {
        if (program.language.empty() || &program == &programs[0])
            continue;
        if (!std::exchange(heading, true))
            std::printf("%-26s %28s %7s %28s\n", "against the English start", "first frame", "by run", "peak RSS");
        std::printf("%-26s %27.2fx %6.2fx %27.2fx\n", program.name.c_str(),
                    spread(program.frames).median / spread(programs[0].frames).median, medianRunRatio(program, programs[0]),
                    spread(program.rss).median / spread(programs[0].rss).median);
    }
}

// The address of a session bus of the run's own, as dbus-run-session starts one.
pid_t startBus(std::string &address)
{
    return startWithLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, address, -1);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: startup_bench [--scale FACTOR] [--bus-only] [--languages LANG,...] [RUNS [PROGRAM...]]\n"
                 "  FACTOR      QT_SCALE_FACTOR for every program, yardsticks too; above 1 the screen is 1920x1600\n"
                 "  --bus-only  only the runs with a session bus\n"
                 "  LANG        the game again in each language (LANGUAGE=LANG), beside it in English\n"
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
            for (size_t start = 0; start <= list.size();) {
                const size_t comma = std::min(list.find(',', start), list.size());
                const std::string language = list.substr(start, comma - start);
                if (language.empty() || language.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos)
                    return usage();
                languages.push_back(language);
                start = comma + 1;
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
    std::vector<Program> programs = {{"mirelo", MIRELO_PROGRAM, nullptr, {}, {}, {}, {}},
                                     {"empty Qt window", EMPTY_WINDOW_PROGRAM, nullptr, {}, {}, {}, {}},
                                     {"empty window + one label", EMPTY_WINDOW_PROGRAM, "text", {}, {}, {}, {}}};
    if (!languages.empty()) {
        programs[0].language = "en";
        programs[0].name = "mirelo in en";
    }
    for (const std::string &language : languages)
        programs.push_back({"mirelo in " + language, MIRELO_PROGRAM, nullptr, {}, {}, {}, language});
    for (int i = first + 1; i < argc; ++i) {
        if (access(argv[i], X_OK) != 0) {
            std::fprintf(stderr, "startup_bench: %s is no program\n", argv[i]);
            return usage();
        }
        programs.push_back({argv[i], argv[i], nullptr, {}, {}, {}, {}});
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
        std::vector<Program> results[2] = {programs, programs};
        const int modes = busOnly ? 1 : 2;
        for (int mode = 0; mode < modes; ++mode)
            for (const Program &program : programs) // warm the caches once, unmeasured
                session.measure(program.path, program.argument, display, buses[mode], program.language);
        for (int run = 0; run < runs; ++run)
            for (int mode = 0; mode < modes; ++mode)
                for (size_t k = 0; k < programs.size(); ++k) {
                    Program &program = results[mode][(size_t(run) + k) % programs.size()]; // rotate who goes first
                    const Sample sample = session.measure(program.path, program.argument, display, buses[mode], program.language);
                    if (sample.firstFrameMs < 0) {
                        std::fprintf(stderr, "%s: no complete frame\n", program.name.c_str());
                        status = 1;
                        continue;
                    }
                    program.frames.push_back(sample.firstFrameMs);
                    program.frameOfRun[run] = sample.firstFrameMs;
                    program.rss.push_back(double(sample.peakRssKb));
                }
        std::printf("Medians, with the middle half of the runs in brackets; ratios against the empty window, of the\n"
                    "medians and (by run) the median of each run's ratio. QT_SCALE_FACTOR=%s\n",
                    scale.empty() ? "(unset)" : scale.c_str());
        report("With a session bus", results[0]);
        if (!busOnly)
            report("Without a session bus", results[1]);
    }
    stop(busDaemon);
    stop(xvfb);
    return status;
}
