// The real player: silent and threadless without a device, on ALSA's null device, and on the null
// sinks of private PulseAudio and PipeWire servers, where its stream carries the game's name and
// must go away after the last sound.
#include "assets/sound_engine/SystemSoundPlayer.h"
#include "support/FreshProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using testsupport::writeFile;

const assets::SoundStreamIdentity kIdentity{QStringLiteral("Mirelo"), QStringLiteral("org.example.mirelo")};
// ALSA's null device alone: it takes every frame at once and needs no server.
const assets::SoundOutputChoice kAlsaNull{false, QByteArrayLiteral("null")};
// The sound server alone: no ALSA behind it.
const assets::SoundOutputChoice kServerOnly{true, QByteArray()};
// Short enough that a test does not wait for the game's own, long enough that a sound finds the
// output still open after the one before.
const assets::SoundTiming kQuick{std::chrono::milliseconds(300), std::chrono::milliseconds(300)};

// Sends this process's stderr to a file while alive.
class StderrCapture
{
public:
    explicit StderrCapture(const QString &path)
    {
        std::fflush(stderr);
        m_saved = dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture()
    {
        std::fflush(stderr);
        dup2(m_saved, 2);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

// This process's environment with the variables given, for a fresh process that starts with
// them: a test never changes the environment of a process whose threads may read it.
QProcessEnvironment environmentWith(const std::vector<std::pair<QString, QString>> &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    return environment;
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Polls until the condition holds; the deadline guards against a hang and measures nothing.
bool eventually(const std::function<bool()> &condition, int timeoutMs = 15000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool reachesTheDevice(assets::SystemSoundPlayer &player, const char *name)
{
    player.play(QString::fromLatin1(name));
    const uint32_t request = player.lastRequest();
    return eventually([&] { return player.deliveredRequest() == request; });
}

TEST(SystemSoundPlayerTest, WithoutAnyAudioDeviceItStaysSilentLeavesNoThreadAndSaysNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ALSA's only device is a card that does not exist, and no sound server answers.
    const QString config = dir.filePath(QStringLiteral("asound.conf"));
    if (!testsupport::inFreshProcess())
        writeFile(config, "pcm.!default { type hw card 99 device 0 }\nctl.!default { type hw card 99 }\n");
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host,
                                     environmentWith({{QStringLiteral("ALSA_CONFIG_PATH"), config},
                                                      {QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-server"))}}));

    const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
    {
        StderrCapture capture(errors);
        const int before = threadCount();
        std::unique_ptr<assets::SoundPlayer> created = assets::createSystemSoundPlayer(kIdentity, {kQuick.linger});
        auto *player = dynamic_cast<assets::SystemSoundPlayer *>(created.get());
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(threadCount(), before) << "a thread before any sound";
        player->play(QStringLiteral("kocc"));
        EXPECT_TRUE(eventually([&] { return !player->active() && threadCount() == before; }));
        // The failed open is not tried again at every click.
        for (const char *name : {"kocc", "MELLE", "hiscore", "nosuchsound", ""}) {
            player->play(QString::fromLatin1(name));
            EXPECT_FALSE(player->active()) << name;
        }
        EXPECT_EQ(threadCount(), before);
        EXPECT_EQ(player->deliveredRequest(), 0u);
    }
    QFile said(errors);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(said.readAll(), QByteArray());
}

// True while a sound worker of this process is alive.
bool soundWorkerAlive()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "mirelo-sound")
            return true;
    }
    return false;
}

// True once a connection to the listening socket at path waits to be accepted: the kernel lists
// it beside the listener, under the same path, without the listener's flag.
bool aConnectionWaitsOn(const QByteArray &path)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 8 && fields[7] == path && fields[3] != "00010000")
            return true;
    }
    return false;
}

// The child: the game's Exit while its worker waits on a server that never answers. The player
// gives the worker up after its patience, and the process ends with the worker still waiting.
int exitWhileTheWorkerWaitsOnAHungServer()
{
    auto player = std::make_unique<assets::SystemSoundPlayer>(kIdentity, kServerOnly, kQuick);
    player->play(QStringLiteral("kocc"));
    const QByteArray server = qgetenv("PULSE_SERVER").mid(int(std::strlen("unix:")));
    if (!eventually([&] { return aConnectionWaitsOn(server); }))
        std::printf("the worker never reached the server\n");
    player.reset();
    if (soundWorkerAlive())
        std::printf("the worker still waits\n");
    std::fflush(stdout);
    return 0;
}
[[maybe_unused]] const bool exitEntryRegistered =
    testsupport::registerChildEntry("exitWhileTheWorkerWaitsOnAHungServer", exitWhileTheWorkerWaitsOnAHungServer);

// What the worker uses lives as long as it does: an exit while it waits on a hung server ends
// the process cleanly, and under the sanitizers (scripts/sanitize.sh) reports nothing.
TEST(SystemSoundPlayerTest, AnExitWhileTheWorkerWaitsOnAHungServerEndsCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A server that takes the connection and never answers: a socket nobody accepts on.
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("native")));
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(socketPath.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    const testsupport::FreshRun run = testsupport::runChildEntry(
        "exitWhileTheWorkerWaitsOnAHungServer",
        environmentWith({{QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + QFile::decodeName(socketPath)},
                         {QStringLiteral("HOME"), dir.path()},
                         {QStringLiteral("XDG_RUNTIME_DIR"), dir.path()}}));
    ::close(server);
    EXPECT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("never reached"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("the worker still waits"))) << "the worker was not waiting at the exit:\n"
                                                                               << run.output.toStdString();
    for (const char *report : {"Sanitizer", "runtime error"})
        EXPECT_FALSE(run.output.contains(QLatin1String(report))) << run.output.toStdString();
}

TEST(SystemSoundPlayerTest, OnAlsasNullDeviceEachSoundIsTakenAndTheDeviceLetGoAfterTheLast)
{
    const int before = threadCount();
    assets::SystemSoundPlayer player(kIdentity, kAlsaNull, kQuick);
    for (const char *name : {"kocc", "KOCC", "melle", "Hiscore"})
        EXPECT_TRUE(reachesTheDevice(player, name)) << name;
    // An unknown name is not a request at all.
    const uint32_t last = player.lastRequest();
    player.play(QStringLiteral("nosuchsound"));
    EXPECT_EQ(player.lastRequest(), last);

    EXPECT_TRUE(player.active());
    EXPECT_TRUE(eventually([&] { return !player.active() && threadCount() == before; }));
    // Closed, the device is opened again by the next sound.
    EXPECT_TRUE(reachesTheDevice(player, "melle"));
}

bool isMapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(SystemSoundPlayerTest, TheSoundsAndTheAudioLibrariesAreLoadedAtTheFirstSoundOrReadyingNotAtStart)
{
    // Any player before this one in the process has loaded them already. The sound server is
    // asked first and does not answer, so both libraries are needed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host,
                                     environmentWith({{QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-server"))}}));
    const char *const libraries[] = {"libasound.so", "libpulse.so"};
    for (const char *library : libraries)
        EXPECT_FALSE(isMapped(library)) << library << " is loaded before any player";
    for (const bool readyFirst : {false, true}) {
        int loads = 0;
        assets::SystemSoundPlayer player(kIdentity, {true, QByteArrayLiteral("null")}, kQuick, [&] {
            ++loads;
            return assets::embeddedSounds();
        });
        EXPECT_EQ(loads, 0) << "loaded at start";
        if (readyFirst) {
            player.prepare();
        } else { // the first player of the process
            for (const char *library : libraries)
                EXPECT_FALSE(isMapped(library)) << library << " is loaded by a player that has not sounded";
        }
        EXPECT_TRUE(reachesTheDevice(player, "kocc")) << readyFirst;
        EXPECT_TRUE(reachesTheDevice(player, "melle")) << readyFirst;
        EXPECT_EQ(loads, 1) << readyFirst;
    }
    for (const char *library : libraries)
        EXPECT_TRUE(isMapped(library)) << library;
}

TEST(SystemSoundPlayerTest, ReadyingOpensTheDeviceAndPlaysNothingOfItself)
{
    const int before = threadCount();
    assets::SystemSoundPlayer player(kIdentity, kAlsaNull, kQuick);
    ASSERT_TRUE(reachesTheDevice(player, "kocc"));
    ASSERT_TRUE(eventually([&] { return !player.active(); }));
    const uint32_t played = player.deliveredRequest();
    const int64_t playedAt = player.deliveredAtNs();

    // Whether the sounds are on is the window's to judge (PlayTest): the player readies when asked.
    player.prepare();
    EXPECT_TRUE(player.active()) << "readying did not open the device";
    // Through its linger and closing, the readied device never plays the last sound again.
    EXPECT_TRUE(eventually([&] { return !player.active() && threadCount() == before; }));
    EXPECT_EQ(player.deliveredRequest(), played);
    EXPECT_EQ(player.deliveredAtNs(), playedAt) << "the last sound was played again";
    EXPECT_EQ(player.lastRequest(), played);
}

enum class Server { PulseAudio, PipeWire };

void PrintTo(Server server, std::ostream *out)
{
    *out << (server == Server::PulseAudio ? "PulseAudio" : "PipeWire");
}

std::string serverName(const testing::TestParamInfo<Server> &info)
{
    return testing::PrintToString(info.param);
}

// A sound server of the test's own with one null sink, in a temporary home and runtime directory:
// PulseAudio, or PipeWire with WirePlumber and its pulse service on a private session bus. Each
// test runs in a fresh process that starts with the server's variables (childEnvironment) and
// starts the server itself.
class SoundServerTest : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        m_pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        ASSERT_FALSE(m_pactl.isEmpty()) << "pactl is not installed (./scripts/deps.sh test)";
        // A server that is not installed is unpacked into the build tree and found first on the PATH.
        const QStringList programs = GetParam() == Server::PulseAudio
            ? QStringList{QStringLiteral("pulseaudio")}
            : QStringList{QStringLiteral("dbus-daemon"), QStringLiteral("pipewire"), QStringLiteral("wireplumber"), QStringLiteral("pipewire-pulse")};
        for (const QString &program : programs) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                GTEST_SKIP() << program.toStdString() << " is neither installed nor unpacked here (see "
                             << MIRELO_SOUND_SERVERS_DIR "/" << (GetParam() == Server::PulseAudio ? "pulseaudio" : "pipewire")
                             << ".log)";
        }
        if (!testsupport::inFreshProcess()) {
            ASSERT_TRUE(m_dir.isValid());
            m_root = m_dir.path();
            return;
        }
        m_root = qEnvironmentVariable(kRootVariable);
        const QString home = inRoot(QStringLiteral("home"));
        m_runtime = inRoot(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(m_runtime));
        QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The process has the variables already; the daemons and pactl get them from here, with
        // no session bus but the server's own.
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (GetParam() == Server::PulseAudio)
            startPulseAudio();
        else
            startPipeWire();
    }

    // The parent's environment for the test's fresh process: the server's home, runtime directory
    // and address, and ALSA's configuration, none of the desktop's.
    QProcessEnvironment childEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString runtime = inRoot(QStringLiteral("runtime"));
        environment.insert(QString::fromLatin1(kRootVariable), m_root);
        environment.insert(QStringLiteral("HOME"), inRoot(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtime
                                                               + (GetParam() == Server::PulseAudio ? QStringLiteral("/native") : QStringLiteral("/pulse/native")));
        environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), inRoot(QStringLiteral("asound.conf")));
        // PipeWire's clients find its socket in that runtime directory.
        for (const char *name : {"PIPEWIRE_REMOTE", "PIPEWIRE_ALSA"})
            environment.remove(QString::fromLatin1(name));
        // A PipeWire unpacked beside the build is not installed: a client of it in the test's own
        // process, the ALSA plugin, finds its modules and client.conf where the unpacking put them.
        const QString unpacked = QStringLiteral(MIRELO_SOUND_SERVERS_DIR "/pipewire/");
        if (GetParam() == Server::PipeWire && QStandardPaths::findExecutable(QStringLiteral("pipewire")).startsWith(unpacked)) {
            QFile variables(unpacked + QStringLiteral("client.env"));
            if (variables.open(QIODevice::ReadOnly | QIODevice::Text)) {
                for (const QByteArray &line : variables.readAll().split('\n')) {
                    const qsizetype equals = line.indexOf('=');
                    if (equals > 0 && equals + 1 < line.size())
                        environment.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
                }
            }
        }
        return environment;
    }

    QString inRoot(const QString &name) const { return QDir(m_root).filePath(name); }

    void TearDown() override
    {
        for (auto it = m_daemons.rbegin(); it != m_daemons.rend(); ++it) {
            QProcess &daemon = **it;
            daemon.terminate();
            if (!daemon.waitForFinished(5000)) {
                daemon.kill();
                daemon.waitForFinished(5000);
            }
        }
    }

    void start(const QString &name, const QStringList &arguments)
    {
        const QString program = QStandardPaths::findExecutable(name);
        ASSERT_FALSE(program.isEmpty()) << name.toStdString() << " is not installed (./scripts/deps.sh test)";
        auto &daemon = *m_daemons.emplace_back(std::make_unique<QProcess>());
        daemon.setProcessEnvironment(m_environment);
        const QString log = inRoot(name + QStringLiteral(".log"));
        daemon.setStandardOutputFile(log);
        daemon.setStandardErrorFile(log);
        // A test that crashes takes its servers with it.
        daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon.start(program, arguments);
        ASSERT_TRUE(daemon.waitForStarted(10000)) << name.toStdString();
    }

    void awaitServer()
    {
        ASSERT_TRUE(eventually([&] { return pactl({QStringLiteral("info")}).has_value(); }))
            << "the server did not answer; see the logs in " << m_root.toStdString();
    }

    void startPulseAudio()
    {
        const QString socket = m_runtime + QStringLiteral("/native");
        m_server = QStringLiteral("unix:") + socket;
        m_environment.insert(QStringLiteral("PULSE_SERVER"), m_server);
        // As root too, and without --system: the daemon only warns.
        start(QStringLiteral("pulseaudio"),
              {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
               QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm"),
               QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=quiet"), QStringLiteral("-L"),
               QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket), QStringLiteral("-L"),
               QStringLiteral("module-suspend-on-idle timeout=1")});
        awaitServer();
    }

    void startPipeWire()
    {
        m_server = QStringLiteral("unix:") + m_runtime + QStringLiteral("/pulse/native");
        m_environment.insert(QStringLiteral("PULSE_SERVER"), m_server);
        const QString bus = QStringLiteral("unix:path=") + m_runtime + QStringLiteral("/bus");
        start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--nopidfile"), QStringLiteral("--address=") + bus});
        ASSERT_TRUE(eventually([&] { return QFile::exists(m_runtime + QStringLiteral("/bus")); }));
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        start(QStringLiteral("pipewire"), {});
        ASSERT_TRUE(eventually([&] { return QFile::exists(m_runtime + QStringLiteral("/pipewire-0")); }));
        start(QStringLiteral("wireplumber"), {});
        startPipeWirePulse();
    }

    // The pulse service with its null sink, which goes with it.
    void startPipeWirePulse()
    {
        start(QStringLiteral("pipewire-pulse"), {});
        awaitServer();
        ASSERT_TRUE(pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=quiet")}));
        ASSERT_TRUE(eventually([&] { return pactl({QStringLiteral("get-default-sink")}).value_or(QString()).trimmed() == QStringLiteral("quiet"); }));
    }

    // The process that speaks the protocol the player speaks: the last one started.
    QProcess &protocolServer() { return *m_daemons.back(); }

    // Killed, and started again as before, with its null sink.
    void killAndRestartProtocolServer()
    {
        protocolServer().kill();
        protocolServer().waitForFinished(5000);
        if (GetParam() == Server::PulseAudio)
            startPulseAudio();
        else
            startPipeWirePulse();
    }

    std::optional<QString> pactl(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(m_pactl, arguments);
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    int sinkInputs()
    {
        const std::optional<QString> list = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        return list ? int(list->split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) : -1;
    }

    QString sinkState()
    {
        const std::optional<QString> list = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        return list ? list->trimmed().split(QLatin1Char('\t')).value(4) : QString();
    }

    // The properties of the one stream on the server, as the desktop's mixer reads them.
    std::map<QString, QString> streamProperties()
    {
        std::map<QString, QString> properties;
        static const QRegularExpression line(QStringLiteral("^\\s+([\\w.-]+) = \"(.*)\"$"), QRegularExpression::MultilineOption);
        const QString list = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).value_or(QString());
        for (auto it = line.globalMatch(list); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            properties[match.captured(1)] = match.captured(2);
        }
        return properties;
    }

    // True once the one stream carries the game's name, icon and role, and this media name.
    bool namedAsTheGame(const QString &mediaName)
    {
        return eventually([&] {
            std::map<QString, QString> properties = streamProperties();
            return properties["application.name"] == kIdentity.applicationName
                && properties["application.icon_name"] == kIdentity.iconName && properties["media.role"] == QStringLiteral("game")
                && properties["media.name"] == mediaName;
        }, 5000);
    }

    void expectNamedAsTheGame(const QString &mediaName)
    {
        EXPECT_TRUE(namedAsTheGame(mediaName)) << "the stream is not the game's; its properties:\n"
                                               << pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).value_or(QString()).toStdString();
    }

    // The stream has gone, and the worker with it.
    void expectLetGo(const assets::SystemSoundPlayer &player, int threadsBefore)
    {
        EXPECT_TRUE(eventually([&] { return sinkInputs() == 0; }, 10000)) << "the stream outlives the sound";
        EXPECT_TRUE(eventually([&] { return !player.active() && threadCount() == threadsBefore; }));
    }

    static constexpr char kRootVariable[] = "MIRELO_SOUND_TEST_ROOT";
    QTemporaryDir m_dir; // the parent's, which the fresh process works in
    QString m_root;
    QString m_runtime;
    QString m_pactl;
    QString m_server;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_daemons;
};

TEST_P(SoundServerTest, ASoundOpensOneStreamNamedForTheMixerThatIsGoneSoonAfterTheLastSoTheSinkSuspends)
{
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host, childEnvironment());
    ASSERT_TRUE(eventually([&] { return sinkState() == QStringLiteral("SUSPENDED"); }));
    const int before = threadCount();
    assets::SystemSoundPlayer player(kIdentity, kServerOnly, kQuick);
    EXPECT_EQ(sinkInputs(), 0) << "a stream before any sound";

    ASSERT_TRUE(reachesTheDevice(player, "hiscore")); // three seconds long
    EXPECT_EQ(sinkInputs(), 1);
    expectNamedAsTheGame(QStringLiteral("HISCORE"));
    EXPECT_TRUE(eventually([&] { return sinkState() == QStringLiteral("RUNNING"); }));
    // A new sound cuts off the one playing, on the same single stream, which now says what plays.
    ASSERT_TRUE(reachesTheDevice(player, "kocc"));
    EXPECT_EQ(sinkInputs(), 1);
    expectNamedAsTheGame(QStringLiteral("KOCC"));

    expectLetGo(player, before);
    EXPECT_TRUE(eventually([&] { return sinkState() == QStringLiteral("SUSPENDED"); }, 15000));
}

TEST_P(SoundServerTest, AStreamThatBrokeWithItsServerIsReplacedForTheNextSound)
{
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host, childEnvironment());
    struct Case {
        const char *label;
        bool waitForTheLinger; // the sound has ended and the stream waits, corked, for the next
    };
    const Case cases[] = {{"in the linger", true}, {"mid-sound", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A linger and a pause longer than the test: a broken stream kept through the linger, or a
        // server given up on for one that was there a moment ago, would silence every later sound.
        assets::SystemSoundPlayer player(kIdentity, kServerOnly, {std::chrono::minutes(1), std::chrono::minutes(1)});
        ASSERT_TRUE(reachesTheDevice(player, "hiscore")); // three seconds long
        if (c.waitForTheLinger) {
            // The sink runs while the sound plays, and suspends once the corked stream leaves it idle.
            ASSERT_TRUE(eventually([&] { return sinkState() == QStringLiteral("RUNNING"); }));
            ASSERT_TRUE(eventually([&] { return sinkState() == QStringLiteral("SUSPENDED"); }));
            ASSERT_TRUE(player.active());
        }
        killAndRestartProtocolServer();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(reachesTheDevice(player, "melle")) << "the sound after the restart was lost";
        expectNamedAsTheGame(QStringLiteral("MELLE"));
    }
}

// Sounds again and again until one reaches the server as its one stream of the game's, or the time is up.
bool soundsAgain(assets::SystemSoundPlayer &player, const std::function<int()> &streams)
{
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        player.play(QStringLiteral("melle"));
        const uint32_t request = player.lastRequest();
        if (eventually([&] { return player.deliveredRequest() == request; }, 500) && eventually([&] { return streams() >= 1; }, 2000))
            return true;
    }
    return false;
}

enum class Outage { StoppedBeforeTheFirstSound, StoppedMidSound, KilledMidSoundThenRestarted };

TEST_P(SoundServerTest, AServerThatStopsOrDiesNeverHoldsThePlayerAndTheSoundsComeBackWithIt)
{
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host, childEnvironment());
    struct Case {
        const char *label;
        Outage outage;
    };
    const Case cases[] = {
        {"stopped before the first sound", Outage::StoppedBeforeTheFirstSound},
        {"stopped mid-sound", Outage::StoppedMidSound},
        {"killed mid-sound, then restarted", Outage::KilledMidSoundThenRestarted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // One player heals; the other goes while the server is out, as the game's does at Exit.
        assets::SystemSoundPlayer player(kIdentity, kServerOnly, kQuick);
        auto going = std::make_unique<assets::SystemSoundPlayer>(kIdentity, kServerOnly, kQuick);
        if (c.outage != Outage::StoppedBeforeTheFirstSound) {
            ASSERT_TRUE(reachesTheDevice(player, "hiscore")); // three seconds long
            ASSERT_TRUE(reachesTheDevice(*going, "hiscore"));
            ASSERT_TRUE(eventually([&] { return sinkInputs() == 2; }));
        }
        const qint64 server = protocolServer().processId();
        if (c.outage == Outage::KilledMidSoundThenRestarted) {
            protocolServer().kill();
            protocolServer().waitForFinished(5000);
        } else {
            ::kill(pid_t(server), SIGSTOP);
        }
        player.play(QStringLiteral("kocc"));
        going->play(QStringLiteral("kocc"));
        // Both workers now wait on the server, or have found it gone: before the first sound, a
        // worker opening its output; after it, one that has taken the new sound to write, or none
        // left, as the server's death ended it.
        const auto waits = [&](const assets::SystemSoundPlayer &p) {
            return c.outage == Outage::StoppedBeforeTheFirstSound ? p.active()
                                                                  : p.takenRequest() == p.lastRequest() || !p.active();
        };
        ASSERT_TRUE(eventually([&] { return waits(player) && waits(*going); }));
        QElapsedTimer destroying;
        destroying.start();
        going.reset();
        const qint64 destroyedMs = destroying.elapsed();
        std::printf("[   TIME   ] %s: a player went in %lld ms\n", c.label, static_cast<long long>(destroyedMs));
        // A player that goes waits a quarter of a second for its worker at most
        // (SystemSoundPlayer::kStopPatience); one that waited for the server would wait for the
        // server's own limits, seconds. The bound leaves a loaded machine room above the quarter.
        EXPECT_LT(destroyedMs, 1000) << "a player waits for the server as it goes";
        // Past the limits, the worker gives up on the server and lets its output go.
        EXPECT_TRUE(eventually([&] { return !player.active(); }, 10000)) << "the worker still waits for the server";

        if (c.outage == Outage::KilledMidSoundThenRestarted)
            killAndRestartProtocolServer();
        else
            ::kill(pid_t(server), SIGCONT);
        if (HasFatalFailure())
            return;
        // A later sound opens a new stream on the server that is back.
        EXPECT_TRUE(soundsAgain(player, [&] { return sinkInputs(); })) << "no sound after the server came back";
        expectNamedAsTheGame(QStringLiteral("MELLE"));
    }
}

INSTANTIATE_TEST_SUITE_P(OnEachServer, SoundServerTest, testing::Values(Server::PulseAudio, Server::PipeWire), serverName);

// PipeWire's ALSA plugin: the file MIRELO_PIPEWIRE_ALSA_PLUGIN names, else where Debian installs
// it, else the one the build unpacked from pipewire-alsa (which cannot be installed beside
// pulseaudio); empty when none is there.
QString pipeWireAlsaPlugin()
{
    QStringList candidates{qEnvironmentVariable("MIRELO_PIPEWIRE_ALSA_PLUGIN")};
    for (const QString &root : {QStringLiteral("/"), QStringLiteral(MIRELO_UNPACKED_PIPEWIRE_ALSA "/root/")}) {
        const QString lib = root + QStringLiteral("usr/lib");
        const QStringList dirs = QDir(lib).entryList({QStringLiteral("*-linux-*")}, QDir::Dirs);
        for (const QString &dir : dirs)
            candidates << QStringLiteral("%1/%2/alsa-lib/libasound_module_pcm_pipewire.so").arg(lib, dir);
    }
    for (const QString &plugin : std::as_const(candidates))
        if (!plugin.isEmpty() && QFile::exists(plugin))
            return plugin;
    return {};
}

class PipeWireAlsaTest : public SoundServerTest
{
protected:
    void SetUp() override
    {
        m_plugin = pipeWireAlsaPlugin();
        if (m_plugin.isEmpty())
            GTEST_SKIP() << "PipeWire's ALSA plugin (pipewire-alsa, libasound_module_pcm_pipewire.so) is not installed,"
                            " MIRELO_PIPEWIRE_ALSA_PLUGIN names none, and the build could not unpack it (see "
                         << MIRELO_UNPACKED_PIPEWIRE_ALSA "/unpack.log)";
        SoundServerTest::SetUp();
    }

    QString m_plugin;
};

TEST_P(PipeWireAlsaTest, ThroughPipeWiresAlsaPluginTheStreamIsNamedForTheMixer)
{
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host, childEnvironment());
    // ALSA's default is PipeWire, as pipewire-alsa makes it; no PulseAudio service is asked.
    writeFile(inRoot(QStringLiteral("asound.conf")),
              QStringLiteral("pcm_type.pipewire { lib \"%1\" }\npcm.!default { type pipewire }\n").arg(m_plugin).toUtf8());
    const int before = threadCount();
    // As the program's start does; the fresh process starts without the variable.
    assets::nameAlsaStreams(kIdentity);
    assets::SystemSoundPlayer player(kIdentity, {false, QByteArrayLiteral("default")}, kQuick);

    ASSERT_TRUE(reachesTheDevice(player, "hiscore"));
    EXPECT_EQ(sinkInputs(), 1);
    expectNamedAsTheGame(kIdentity.applicationName);
    ASSERT_TRUE(reachesTheDevice(player, "kocc"));
    EXPECT_EQ(sinkInputs(), 1);
    expectLetGo(player, before);
}

INSTANTIATE_TEST_SUITE_P(OnPipeWire, PipeWireAlsaTest, testing::Values(Server::PipeWire), serverName);

} // namespace
