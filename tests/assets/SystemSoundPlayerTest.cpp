// The real SDL2 backend: silent and harmless without a device, and playing through SDL's dummy driver.
#include "assets/SdlSoundPlayer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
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
    void unset(const char *name)
    {
        m_saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        qunsetenv(name);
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

TEST(SystemSoundPlayerTest, WithoutAnyAudioDeviceItStaysSilentAndSaysNothing)
{
    EnvironmentGuard environment;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every backend SDL would try finds nothing: no sound server, and an ALSA whose only
    // device is a card that does not exist.
    QFile alsaConfig(dir.filePath(QStringLiteral("asound.conf")));
    ASSERT_TRUE(alsaConfig.open(QIODevice::WriteOnly));
    alsaConfig.write("pcm.!default { type hw card 99 device 0 }\nctl.!default { type hw card 99 }\n");
    alsaConfig.close();
    environment.set("ALSA_CONFIG_PATH", QFile::encodeName(alsaConfig.fileName()));
    environment.set("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-pulse"))));
    environment.set("PIPEWIRE_REMOTE", QFile::encodeName(dir.filePath(QStringLiteral("no-pipewire"))));
    environment.unset("SDL_AUDIODRIVER");

    const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
    {
        StderrCapture capture(errors);
        std::unique_ptr<assets::SoundPlayer> player = assets::createSystemSoundPlayer();
        player->play(QStringLiteral("kocc")); // while the device is still being looked for
        auto *sdl = dynamic_cast<assets::SdlSoundPlayer *>(player.get());
        ASSERT_NE(sdl, nullptr);
        EXPECT_FALSE(sdl->waitUntilOpen(30000));
        for (const char *name : {"kocc", "MELLE", "hiscore", "nosuchsound", ""})
            player->play(QString::fromLatin1(name));
        EXPECT_EQ(sdl->deliveredRequest(), 0u);
    }
    QFile said(errors);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(said.readAll(), QByteArray());
}

TEST(SystemSoundPlayerTest, ThroughTheDummyDriverEachPlayReachesTheDevice)
{
    EnvironmentGuard environment;
    environment.set("SDL_AUDIODRIVER", "dummy");
    assets::SdlSoundPlayer player;
    ASSERT_TRUE(player.waitUntilOpen(30000));
    for (const char *name : {"kocc", "KOCC", "melle", "Hiscore"}) {
        SCOPED_TRACE(name);
        player.play(QString::fromLatin1(name));
        const uint32_t request = player.lastRequest();
        // A deadline against a hang, not a measure of speed.
        QDeadlineTimer deadline(30000);
        while (player.deliveredRequest() != request && !deadline.hasExpired())
            QThread::usleep(200);
        EXPECT_EQ(player.deliveredRequest(), request);
    }
    // An unknown name is not a request at all.
    const uint32_t before = player.lastRequest();
    player.play(QStringLiteral("nosuchsound"));
    EXPECT_EQ(player.lastRequest(), before);
}

} // namespace
