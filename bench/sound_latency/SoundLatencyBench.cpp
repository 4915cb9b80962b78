// How long a sound waits between play() and the moment the output has taken its first frames, and
// what play() itself costs the UI thread. The sound server (PulseAudio or PipeWire's pulse service,
// found through PULSE_SERVER or the runtime directory) is asked first unless MIRELO_SOUND_SERVER=0;
// then MIRELO_SOUND_DEVICE names the ALSA device ("default" when unset).
#include "assets/sound_engine/SystemSoundPlayer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<assets::SystemSoundPlayer> makePlayer()
{
    assets::SoundOutputChoice outputs;
    outputs.soundServer = qgetenv("MIRELO_SOUND_SERVER") != "0";
    if (const QByteArray device = qgetenv("MIRELO_SOUND_DEVICE"); !device.isEmpty())
        outputs.alsaDevice = device;
    return std::make_unique<assets::SystemSoundPlayer>(assets::SoundStreamIdentity{QStringLiteral("Mirelo"), QStringLiteral("org.example.mirelo")},
                                                       outputs);
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// The mean hides the one slow sound that matters: each run also reports its median and worst.
class Latencies
{
public:
    void add(double ms)
    {
        if (m_ms.empty())
            m_first = ms;
        m_ms.push_back(ms);
    }
    void report(benchmark::State &state)
    {
        if (m_ms.empty())
            return;
        std::sort(m_ms.begin(), m_ms.end());
        state.counters["median_ms"] = m_ms[m_ms.size() / 2];
        state.counters["max_ms"] = m_ms.back();
        state.counters["first_ms"] = m_first;
    }

private:
    std::vector<double> m_ms;
    double m_first = 0; // of firstSound, the very first sound of the process: the libraries' loading included
};

// Plays the sound and waits until its first frames are handed over; false after 5 s without.
bool playAndTime(assets::SystemSoundPlayer &player, const char *name, benchmark::State &state, Latencies &latencies)
{
    const int64_t start = nowNs();
    player.play(QString::fromLatin1(name));
    const uint32_t request = player.lastRequest();
    while (player.deliveredRequest() != request) {
        if (nowNs() - start > 5'000'000'000) {
            state.SkipWithError("the device took nothing");
            return false;
        }
        std::this_thread::yield();
    }
    const double seconds = double(player.deliveredAtNs() - start) * 1e-9;
    state.SetIterationTime(seconds);
    latencies.add(seconds * 1e3);
    return true;
}

void waitUntilClosed(assets::SystemSoundPlayer &player)
{
    while (player.active())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// A fresh player's first sound. Without a press the output is opened for the sound itself, as
// after start-up or once it was let go; with one, the press readies it and the sound comes with
// the release 80 ms later (a quick click). The first run of the process also gives what its first
// sound adds to the resident memory: the libraries and the server's connection.
void firstSoundOfAPlayer(benchmark::State &state, bool pressFirst)
{
    Latencies latencies;
    const long residentBefore = residentKb();
    long residentAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = makePlayer();
        if (pressFirst) {
            player->prepare();
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        }
        state.ResumeTiming();
        if (!playAndTime(*player, "kocc", state, latencies))
            return;
        state.PauseTiming();
        if (!residentAfter)
            residentAfter = residentKb();
        player.reset();
        state.ResumeTiming();
    }
    latencies.report(state);
    state.counters["first_rss_growth_kB"] = double(residentAfter - residentBefore);
}
void firstSound(benchmark::State &state) { firstSoundOfAPlayer(state, false); }
void firstSoundAfterPress(benchmark::State &state) { firstSoundOfAPlayer(state, true); }
BENCHMARK(firstSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(firstSoundAfterPress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The output opened by a first sound, untimed, so that what follows measures only the open output.
std::unique_ptr<assets::SystemSoundPlayer> openedPlayer()
{
    auto player = makePlayer();
    player->play(QStringLiteral("kocc"));
    const uint32_t request = player->lastRequest();
    const int64_t start = nowNs();
    while (player->deliveredRequest() != request && nowNs() - start < 5'000'000'000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return player;
}

// A sound that cuts off the one playing, landing at any point of the period cycle.
void soundOverSound(benchmark::State &state)
{
    auto player = openedPlayer();
    Latencies latencies;
    int turn = 0;
    const char *const names[] = {"melle", "noscore", "hiscore"};
    for (auto _ : state) {
        if (!playAndTime(*player, names[turn++ % 3], state, latencies))
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + (turn * 3797) % 10000));
    }
    latencies.report(state);
}
BENCHMARK(soundOverSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// A sound after the one before has ended, while the device is still held open.
void soundAfterSilence(benchmark::State &state)
{
    auto player = openedPlayer();
    Latencies latencies;
    for (auto _ : state) {
        if (!playAndTime(*player, "kocc", state, latencies))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // KOCC lasts 310 ms
    }
    latencies.report(state);
    waitUntilClosed(*player);
}
BENCHMARK(soundAfterSilence)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void playCallItself(benchmark::State &state)
{
    auto player = makePlayer();
    const QString name = QStringLiteral("KOCC");
    for (auto _ : state)
        player->play(name);
}
BENCHMARK(playCallItself);

void createPlayer(benchmark::State &state)
{
    // What start-up pays: nothing is opened until the first sound.
    for (auto _ : state) {
        auto player = makePlayer();
        benchmark::DoNotOptimize(player.get());
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(createPlayer)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
