// Sound synthesis: every sound is a sum of decaying sinusoids and filtered noise, normalised below
// full scale so that nothing clips, with a fixed noise seed so the output never changes.
#include "SoundSynth.h"

#include "assets/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace assetgen {

namespace {

constexpr double kRate = assets::kSoundRate;

struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(int frames)
        : left(size_t(frames))
        , right(size_t(frames))
    {
    }
    int frames() const { return int(left.size()); }
    void add(int i, double value, double pan)
    {
        // pan -1 left .. +1 right, constant power.
        const double angle = (pan + 1) * M_PI / 4;
        left[size_t(i)] += value * std::cos(angle);
        right[size_t(i)] += value * std::sin(angle);
    }
};

struct Mode {
    double frequency, amplitude, decay; // decay time constant in seconds
};

// A struck body: damped sinusoids starting at `start`, with a short attack to avoid a step.
void strike(Stereo &out, double start, const std::vector<Mode> &modes, double gain, double pan, double attack = 0.0008)
{
    const int first = int(std::lround(start * kRate));
    for (int i = std::max(0, first); i < out.frames(); ++i) {
        const double t = (i - first) / kRate;
        const double onset = std::min(1.0, t / attack);
        double value = 0;
        bool audible = false;
        for (const Mode &mode : modes) {
            const double envelope = std::exp(-t / mode.decay);
            if (envelope > 1e-5)
                audible = true;
            value += mode.amplitude * envelope * std::sin(2 * M_PI * mode.frequency * t);
        }
        if (!audible)
            break;
        out.add(i, gain * onset * value, pan);
    }
}

// Seeded noise through a one-pole low-pass, decaying: the contact part of a hit.
void noiseBurst(Stereo &out, double start, double decay, double cutoff, double gain, double pan, unsigned seed)
{
    std::mt19937 random(seed);
    const double alpha = 1 - std::exp(-2 * M_PI * cutoff / kRate);
    double state = 0;
    const int first = int(std::lround(start * kRate));
    const int length = int(decay * 12 * kRate);
    for (int i = first; i < std::min(out.frames(), first + length); ++i) {
        const double t = (i - first) / kRate;
        const double white = random() / double(std::mt19937::max()) * 2 - 1;
        state += alpha * (white - state);
        out.add(i, gain * std::exp(-t / decay) * state, pan);
    }
}

// Multiplies everything from `from` to `to` seconds by a falling half-cosine, and silences the rest.
void fadeOut(Stereo &out, double from, double to)
{
    for (int i = 0; i < out.frames(); ++i) {
        const double t = i / kRate;
        double gain = 1;
        if (t >= to)
            gain = 0;
        else if (t > from)
            gain = 0.5 + 0.5 * std::cos(M_PI * (t - from) / (to - from));
        out.left[size_t(i)] *= gain;
        out.right[size_t(i)] *= gain;
    }
}

std::vector<int16_t> finish(const Stereo &sound, double peak)
{
    double most = 1e-9;
    for (int i = 0; i < sound.frames(); ++i)
        most = std::max({most, std::abs(sound.left[size_t(i)]), std::abs(sound.right[size_t(i)])});
    const double scale = peak * 32767 / most;
    std::vector<int16_t> samples(size_t(sound.frames()) * 2);
    for (int i = 0; i < sound.frames(); ++i) {
        samples[size_t(2 * i)] = int16_t(std::lround(sound.left[size_t(i)] * scale));
        samples[size_t(2 * i + 1)] = int16_t(std::lround(sound.right[size_t(i)] * scale));
    }
    return samples;
}

// Phenolic balls ring high and briefly.
const std::vector<Mode> kBallClick = {
    {2310, 1.00, 0.0105}, {3790, 0.62, 0.0072}, {5140, 0.40, 0.0050}, {6980, 0.22, 0.0034}, {1180, 0.30, 0.0090}};

const std::vector<Mode> kDullKnock = {{168, 1.00, 0.030}, {292, 0.60, 0.022}, {505, 0.30, 0.012}, {870, 0.12, 0.006}};

const std::vector<Mode> kWoodKnock = {{212, 1.00, 0.060}, {356, 0.55, 0.040}, {612, 0.28, 0.020}, {1030, 0.10, 0.010}};

} // namespace

std::vector<int16_t> synthKocc()
{
    Stereo out(13647);
    strike(out, 0.004, kBallClick, 1.0, -0.15);
    noiseBurst(out, 0.004, 0.0012, 9000, 0.55, -0.15, 11);
    strike(out, 0.039, kBallClick, 0.72, 0.20);
    noiseBurst(out, 0.039, 0.0010, 9000, 0.40, 0.20, 12);
    fadeOut(out, 0.17, 0.20);
    return finish(out, 0.80);
}

std::vector<int16_t> synthMelle()
{
    Stereo out(27562);
    strike(out, 0.010, kDullKnock, 1.0, -0.10, 0.002);
    noiseBurst(out, 0.010, 0.004, 900, 0.9, -0.10, 21);
    strike(out, 0.072, kDullKnock, 0.80, 0.10, 0.002);
    noiseBurst(out, 0.072, 0.004, 900, 0.7, 0.10, 22);
    fadeOut(out, 0.24, 0.30);
    return finish(out, 0.80);
}

std::vector<int16_t> synthNoscore()
{
    Stereo out(27562);
    for (int i = 0; i < out.frames(); ++i) {
        const double t = i / kRate;
        double value = 0;
        if (t < 0.24) {
            // A buzzer: a band-limited square at 147 Hz with a 30 Hz rasp.
            const double envelope = std::min(1.0, t / 0.004) * std::clamp((0.24 - t) / 0.012, 0.0, 1.0);
            double square = 0;
            for (int k = 1; k <= 31; k += 2)
                square += std::sin(2 * M_PI * 147 * k * t) / k;
            value = envelope * square * (0.80 + 0.20 * std::sin(2 * M_PI * 30 * t));
        }
        if (t >= 0.225) {
            // Then a quieter low tone that fades.
            const double u = t - 0.225;
            const double envelope = std::min(1.0, u / 0.02) * std::exp(-u / 0.16) * 0.38;
            value += envelope * (std::sin(2 * M_PI * 73.5 * u) + 0.35 * std::sin(2 * M_PI * 147 * u));
        }
        out.add(i, value, 0);
    }
    fadeOut(out, 0.56, 0.62);
    return finish(out, 0.78);
}

std::vector<int16_t> synthEnding()
{
    Stereo out(45641);
    strike(out, 0.050, kWoodKnock, 1.0, -0.20, 0.002);
    noiseBurst(out, 0.050, 0.004, 1200, 0.8, -0.20, 31);
    strike(out, 0.390, kWoodKnock, 0.90, 0.20, 0.002);
    noiseBurst(out, 0.390, 0.004, 1200, 0.7, 0.20, 32);
    strike(out, 0.860, kWoodKnock, 0.16, -0.30, 0.002);
    strike(out, 0.940, kWoodKnock, 0.12, 0.30, 0.002);
    fadeOut(out, 1.00, 1.034);
    return finish(out, 0.80);
}

std::vector<int16_t> synthHiscore()
{
    Stereo out(132300);
    // A rising and turning figure in C major, struck every quarter second.
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 1568.0, 1318.5, 1568.0, 2093.0, 2637.0, 2093.0};
    int strikeNo = 0;
    for (double frequency : notes) {
        const double start = 0.02 + 0.25 * strikeNo;
        const double level = 1.0 - 0.07 * strikeNo;
        // Bell partials, the higher ones dying sooner.
        const std::vector<Mode> chime = {{frequency, 1.00, 0.45},
                                         {frequency * 2.0, 0.42, 0.30},
                                         {frequency * 2.76, 0.30, 0.18},
                                         {frequency * 5.40, 0.14, 0.08},
                                         {frequency * 8.93, 0.06, 0.04}};
        strike(out, start, chime, level, strikeNo % 2 == 0 ? -0.35 : 0.35, 0.0015);
        ++strikeNo;
    }
    fadeOut(out, 2.15, 2.50);
    return finish(out, 0.80);
}

} // namespace assetgen
