// The real ALSA player: silent and threadless without a device, on ALSA's null device, and on a
// private PulseAudio server's null sink, whose stream must go away after the last sound.
#include "assets/AlsaSoundPlayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {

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

// Sets environment variables for one test and puts the old values back after it.
class EnvironmentGuard
{
public:
    void set(const char *name, const QByteArray &value)
    {
        m_saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        qputenv(name, value);
    }
    ~EnvironmentGuard()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (std::get<2>(*it))
                qputenv(std::get<0>(*it), std::get<1>(*it));
            else
                qunsetenv(std::get<0>(*it));
        }
    }

private:
    std::vector<std::tuple<const char *, QByteArray, bool>> m_saved;
};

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

bool reachesTheDevice(assets::AlsaSoundPlayer &player, const char *name)
{
    player.play(QString::fromLatin1(name));
    const uint32_t request = player.lastRequest();
    return eventually([&] { return player.deliveredRequest() == request; });
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(SystemSoundPlayerTest, WithoutAnyAudioDeviceItStaysSilentLeavesNoThreadAndSaysNothing)
{
    EnvironmentGuard environment;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ALSA's only device is a card that does not exist.
    const QString config = dir.filePath(QStringLiteral("asound.conf"));
    writeFile(config, "pcm.!default { type hw card 99 device 0 }\nctl.!default { type hw card 99 }\n");
    environment.set("ALSA_CONFIG_PATH", QFile::encodeName(config));

    const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
    {
        StderrCapture capture(errors);
        const int before = threadCount();
        std::unique_ptr<assets::SoundPlayer> created = assets::createSystemSoundPlayer();
        auto *player = dynamic_cast<assets::AlsaSoundPlayer *>(created.get());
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

TEST(SystemSoundPlayerTest, OnAlsasNullDeviceEachSoundIsTakenAndTheDeviceLetGoAfterTheLast)
{
    const int before = threadCount();
    assets::AlsaSoundPlayer player(QByteArrayLiteral("null"));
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

bool alsaIsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libasound.so");
}

TEST(SystemSoundPlayerTest, TheSoundsAndAlsaAreLoadedAtTheFirstSoundOrReadyingNotAtStart)
{
    EXPECT_FALSE(alsaIsMapped()) << "ALSA's library is loaded before any player";
    for (const bool readyFirst : {false, true}) {
        int loads = 0;
        assets::AlsaSoundPlayer player(QByteArrayLiteral("null"), [&] {
            ++loads;
            return assets::embeddedSounds();
        });
        EXPECT_EQ(loads, 0) << "loaded at start";
        if (readyFirst) {
            player.prepare();
        } else { // the first player of the process
            EXPECT_FALSE(alsaIsMapped()) << "ALSA's library is loaded by a player that has not sounded";
        }
        EXPECT_TRUE(reachesTheDevice(player, "kocc")) << readyFirst;
        EXPECT_TRUE(reachesTheDevice(player, "melle")) << readyFirst;
        EXPECT_EQ(loads, 1) << readyFirst;
    }
    EXPECT_TRUE(alsaIsMapped());
}

TEST(SystemSoundPlayerTest, APressReadiesTheDeviceAndPlaysNothingOfItself)
{
    const int before = threadCount();
    assets::AlsaSoundPlayer player(QByteArrayLiteral("null"));
    bool soundsOn = false;
    player.prepareOnInput([&] { return soundsOn; });
    ASSERT_TRUE(reachesTheDevice(player, "kocc"));
    ASSERT_TRUE(eventually([&] { return !player.active(); }));
    const uint32_t played = player.deliveredRequest();
    const int64_t playedAt = player.deliveredAtNs();

    QWidget widget;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &key);
    EXPECT_FALSE(player.active()) << "opened with the sounds switched off";
    soundsOn = true;
    QApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(player.active()) << "the press did not open the device";
    // Through its linger and closing, the readied device never plays the last sound again.
    EXPECT_TRUE(eventually([&] { return !player.active() && threadCount() == before; }));
    EXPECT_EQ(player.deliveredRequest(), played);
    EXPECT_EQ(player.deliveredAtNs(), playedAt) << "the last sound was played again";
    EXPECT_EQ(player.lastRequest(), played);
}

// A PulseAudio server of the test's own, with one null sink, in a temporary home.
class PulseNullSinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        m_pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        ASSERT_FALSE(pulseaudio.isEmpty()) << "pulseaudio is not installed (./scripts/deps.sh test)";
        ASSERT_FALSE(m_pactl.isEmpty()) << "pactl is not installed (./scripts/deps.sh test)";
        const QString home = m_dir.filePath(QStringLiteral("home"));
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString socket = runtime + QStringLiteral("/native");
        m_server = QStringLiteral("unix:") + socket;

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("PULSE_SERVER"), m_server);
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setStandardOutputFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        m_daemon.setStandardErrorFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        // As root too, and without --system: the daemon only warns.
        m_daemon.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                    QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                                    QStringLiteral("--disable-shm"), QStringLiteral("-L"),
                                    QStringLiteral("module-null-sink sink_name=quiet"), QStringLiteral("-L"),
                                    QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket),
                                    QStringLiteral("-L"), QStringLiteral("module-suspend-on-idle timeout=1")});
        ASSERT_TRUE(m_daemon.waitForStarted(10000));
        ASSERT_TRUE(eventually([&] { return pactl({QStringLiteral("info")}).has_value(); }))
            << "the server did not answer; see " << m_dir.filePath(QStringLiteral("pulseaudio.log")).toStdString();

        // ALSA's default device is the server, through the pulse plugin, as on a desktop.
        const QString config = m_dir.filePath(QStringLiteral("asound.conf"));
        writeFile(config, QStringLiteral("pcm.!default { type pulse server \"%1\" }\nctl.!default { type pulse server \"%1\" }\n")
                              .arg(m_server).toUtf8());
        m_environment.set("ALSA_CONFIG_PATH", QFile::encodeName(config));
        m_environment.set("PULSE_SERVER", m_server.toUtf8());
        m_environment.set("HOME", QFile::encodeName(home));
        m_environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }

    void TearDown() override
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(5000);
            }
        }
    }

    std::optional<QString> pactl(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_daemon.processEnvironment());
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

    QTemporaryDir m_dir;
    QString m_pactl;
    QString m_server;
    QProcess m_daemon;
    EnvironmentGuard m_environment;
};

TEST_F(PulseNullSinkTest, ASoundOpensAStreamThatIsGoneSoonAfterTheLastSoTheSinkSuspends)
{
    ASSERT_TRUE(eventually([&] { return sinkState() == QStringLiteral("SUSPENDED"); }));
    const int before = threadCount();
    assets::AlsaSoundPlayer player;
    EXPECT_EQ(sinkInputs(), 0) << "a stream before any sound";

    ASSERT_TRUE(reachesTheDevice(player, "hiscore")); // three seconds long
    EXPECT_EQ(sinkInputs(), 1);
    EXPECT_TRUE(eventually([&] { return sinkState() == QStringLiteral("RUNNING"); }));
    // A new sound cuts off the one playing, on the same single stream.
    ASSERT_TRUE(reachesTheDevice(player, "kocc"));
    EXPECT_EQ(sinkInputs(), 1);

    EXPECT_TRUE(eventually([&] { return sinkInputs() == 0; }, 10000)) << "the stream outlives the sound";
    EXPECT_TRUE(eventually([&] { return sinkState() == QStringLiteral("SUSPENDED"); }, 15000));
    EXPECT_FALSE(player.active());
    EXPECT_EQ(threadCount(), before) << "a thread is left while silent";
}

} // namespace
