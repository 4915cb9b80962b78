// How long a sound waits between play() and SDL's callback handing its first frames to the device,
// and what play() itself costs the UI thread. SDL_AUDIODRIVER picks the driver (dummy when unset).
#include "assets/Pictures.h"
#include "assets/SdlSoundPlayer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <memory>
#include <thread>

namespace {

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

assets::SdlSoundPlayer *openPlayer(benchmark::State &state)
{
    static std::unique_ptr<assets::SdlSoundPlayer> player;
    if (!player) {
        player = std::make_unique<assets::SdlSoundPlayer>();
        player->waitUntilOpen(10000);
    }
    if (!player->waitUntilOpen(0)) {
        state.SkipWithError("no audio device opened");
        return nullptr;
    }
    return player.get();
}

void playToFirstFrame(benchmark::State &state)
{
    assets::SdlSoundPlayer *player = openPlayer(state);
    if (!player)
        return;
    const char *const names[] = {"kocc", "melle", "noscore"};
    int turn = 0;
    for (auto _ : state) {
        const int64_t start = nowNs();
        player->play(QString::fromLatin1(names[turn++ % 3]));
        const uint32_t request = player->lastRequest();
        while (player->deliveredRequest() != request)
            std::this_thread::yield();
        state.SetIterationTime(double(player->deliveredAtNs() - start) * 1e-9);
        // Let the next request land at a random point of the buffer cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + (turn * 3797) % 9000));
    }
}
BENCHMARK(playToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void playCallItself(benchmark::State &state)
{
    assets::SdlSoundPlayer *player = openPlayer(state);
    if (!player)
        return;
    const QString name = QStringLiteral("KOCC");
    for (auto _ : state)
        player->play(name);
}
BENCHMARK(playCallItself);

void createPlayer(benchmark::State &state)
{
    // What start-up pays: the opening happens on the player's own thread.
    for (auto _ : state) {
        auto player = std::make_unique<assets::SdlSoundPlayer>();
        benchmark::DoNotOptimize(player.get());
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(createPlayer)->Unit(benchmark::kMicrosecond)->Iterations(20);

void openDevice(benchmark::State &state)
{
    for (auto _ : state) {
        auto player = std::make_unique<assets::SdlSoundPlayer>();
        benchmark::DoNotOptimize(player->waitUntilOpen(10000));
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openDevice)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
