// The five embedded WAVs and the single voice that plays them by the sound rule.
#include "assets/Sounds.h"
#include "assets/WaveFile.h"
#include "assets/sound_engine/SoundVoice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// The expected length counts stereo frames, not samples: 13647 frames at 44100 Hz are about 0.31 s
// and hold 27294 samples.
struct WavCase {
    const char *name;
    qsizetype frames;
};

// GoogleTest finds this overload through the parameter's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const WavCase &wav, std::ostream *out)
{
    *out << wav.name;
}

class EmbeddedWavTest : public testing::TestWithParam<WavCase>
{
};

TEST_P(EmbeddedWavTest, IsStereo16BitPcmAt44100WithItsExactLengthAndAudible)
{
    const WavCase &wav = GetParam();
    // Resource paths are case-sensitive, so the names in the cases carry the upper-case spelling
    // of the files.
    QFile file(QStringLiteral(":/assets/sound_clips/%1.wav").arg(QLatin1String(wav.name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An assertion that stops the test, because the header checks below read at fixed offsets
    // without looking at the size again.
    ASSERT_GE(bytes.size(), 44);
    auto le16 = [&](int at) { return qFromLittleEndian<uint16_t>(bytes.constData() + at); };
    auto le32 = [&](int at) { return qFromLittleEndian<uint32_t>(bytes.constData() + at); };
    EXPECT_EQ(bytes.left(4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, hence 8 less than the file.
    EXPECT_EQ(le32(4), uint32_t(bytes.size() - 8));
    // Form type and first chunk tag in one comparison: the format chunk has to follow directly, or
    // the fixed offsets below would read something else.
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(20), 1);       // PCM
    EXPECT_EQ(le16(22), 2);       // channels
    EXPECT_EQ(le32(24), 44100u);  // rate
    // 44100 frames of 2 channels with 2 bytes each.
    EXPECT_EQ(le32(28), 176400u); // bytes per second
    EXPECT_EQ(le16(32), 4);       // block align
    EXPECT_EQ(le16(34), 16);      // bits

    // The parsed sound points into these bytes rather than copying them, so the array has to
    // outlive it.
    const std::optional<assets::WaveSound> sound = assets::parseWave(bytes);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->frames(), wav.frames);
    int peak = 0;
    int fullScale = 0;
    // Samples are indexed interleaved, left then right, so twice the frame count covers both
    // channels.
    for (qsizetype i = 0; i < 2 * sound->frames(); ++i) {
        const int16_t sample = sound->sample(i);
        peak = std::max(peak, std::abs(int(sample)));
        // A sample at either end of the 16-bit range is taken as a sign of clipping; not one is
        // accepted.
        fullScale += sample == 32767 || sample == -32768;
    }
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_EQ(fullScale, 0) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EmbeddedWavTest,
                         testing::Values(WavCase{"KOCC", 13647}, WavCase{"MELLE", 27562}, WavCase{"NOSCORE", 27562},
                                         WavCase{"ENDING", 45641}, WavCase{"HISCORE", 132300}),
                         [](const auto &info) { return std::string(info.param.name); });

// Loudest sample in a stretch of seconds.
int peakBetween(const assets::NamedSound &sound, double from, double to)
{
    int peak = 0;
    // Rounded to a whole frame before doubling, so a stretch begins on a left sample: 0.03 s is
    // frame 1323, sample 2646.
    const auto first = qsizetype(std::lround(from * 44100)) * 2;
    // An end past the sound is cut back to its last frame: 0.31 s would be frame 13671, but KOCC
    // stops at 13647. A stretch wholly past the end gives 0, just as silence does.
    const auto last = std::min(2 * sound.frames(), qsizetype(std::lround(to * 44100)) * 2);
    for (qsizetype i = first; i < last; ++i)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<int16_t>(sound.pcm.constData() + 2 * i))));
    return peak;
}

TEST(EmbeddedSoundsTest, SamplesAreReadInPlaceFromTheProgramsResources)
{
    const assets::SoundBank bank = assets::embeddedSounds();
    ASSERT_EQ(bank.size(), 5);
    for (int i = 0; i < bank.size(); ++i) {
        const assets::NamedSound &sound = bank.at(i);
        SCOPED_TRACE(sound.name.toStdString());
        const QResource resource(QStringLiteral(":/assets/sound_clips/%1.wav").arg(sound.name));
        // Compressed, the sound would need an unpacked copy for as long as the program runs.
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
        const auto *begin = reinterpret_cast<const char *>(resource.data());
        // Both sides are char pointers, and EXPECT_EQ compares their addresses, not the text: this
        // shows the samples lie inside the resource, right behind the 44-byte header.
        EXPECT_EQ(sound.pcm.constData(), begin + 44);
        EXPECT_EQ(sound.pcm.size(), resource.size() - 44);
    }
}

TEST(EmbeddedSoundsTest, EachSoundIsLoudAndQuietWhereItsCharacterSaysSo)
{
    const assets::SoundBank bank = assets::embeddedSounds();
    ASSERT_EQ(bank.size(), 5);
    // Lower-case names find the upper-case sounds because the lookup ignores case.
    const auto &kocc = bank.at(bank.find(u"kocc"));
    EXPECT_GT(peakBetween(kocc, 0.0, 0.03), 8000);
    EXPECT_GT(peakBetween(kocc, 0.035, 0.06), 4000); // the second click
    EXPECT_EQ(peakBetween(kocc, 0.2, 0.31), 0);
    const auto &melle = bank.at(bank.find(u"melle"));
    EXPECT_GT(peakBetween(melle, 0.0, 0.1), 8000);
    EXPECT_EQ(peakBetween(melle, 0.34, 0.63), 0);
    const auto &noscore = bank.at(bank.find(u"noscore"));
    EXPECT_GT(peakBetween(noscore, 0.02, 0.22), 2 * peakBetween(noscore, 0.30, 0.60));
    // Keeps the comparison above from passing on a tail that is merely silent.
    EXPECT_GT(peakBetween(noscore, 0.30, 0.40), 1000);
    const auto &ending = bank.at(bank.find(u"ending"));
    EXPECT_GT(peakBetween(ending, 0.05, 0.10), 8000);
    EXPECT_GT(peakBetween(ending, 0.39, 0.44), 8000);
    // The stretch stops 5 ms short of the second stroke, so its onset cannot count as the remains
    // of the first.
    EXPECT_LT(peakBetween(ending, 0.30, 0.385), peakBetween(ending, 0.39, 0.44) / 8); // the first died away
    const int faint = peakBetween(ending, 0.80, 1.0);
    EXPECT_GT(faint, 300);
    EXPECT_LT(faint, peakBetween(ending, 0.39, 0.44) / 3);
    const auto &hiscore = bank.at(bank.find(u"hiscore"));
    for (int strike = 0; strike < 8; ++strike)
        EXPECT_GT(peakBetween(hiscore, 0.25 * strike, 0.25 * strike + 0.06), 4000) << "strike " << strike;
    // The eight strikes start from 0 to 1.75 s; the last half second of the 3 s must be exactly
    // zero.
    EXPECT_EQ(peakBetween(hiscore, 2.5, 3.0), 0);
}

// A bank of two tiny sounds whose samples count up, so that a rendered buffer tells what played.
assets::SoundBank countingBank()
{
    // The right channel is the left one negated, so swapped channels would show as a wrong sign.
    auto counting = [](int16_t base, int frames) {
        QByteArray pcm;
        for (int i = 0; i < frames; ++i)
            for (int16_t sample : {int16_t(base + i), int16_t(-(base + i))}) {
                char raw[2];
                qToLittleEndian(sample, raw);
                pcm.append(raw, 2);
            }
        return pcm;
    };
    // KOCC gets index 0 with left samples 100 to 109, MELLE index 1 with 1000 to 1005. The ranges
    // do not overlap, so one value names both the sound and the frame.
    return assets::SoundBank({{QStringLiteral("KOCC"), counting(100, 10)}, {QStringLiteral("MELLE"), counting(1000, 6)}});
}

std::vector<int16_t> renderLeft(assets::SoundVoice &voice, int frames)
{
    // Filled with a value neither sound contains: silence has to be written as zeros, and frames
    // left untouched would show as 12345.
    std::vector<int16_t> buffer(size_t(frames) * 2, 12345);
    voice.render(buffer.data(), frames);
    std::vector<int16_t> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(buffer[size_t(2 * i)]);
    return left;
}

TEST(SoundBankTest, LookupIgnoresCaseAndMissesUnknownNames)
{
    const assets::SoundBank bank = countingBank();
    EXPECT_EQ(bank.find(u"kocc"), 0);
    EXPECT_EQ(bank.find(u"KoCc"), 0);
    EXPECT_EQ(bank.find(u"melle"), 1);
    // The whole name has to match; a file ending is not stripped.
    EXPECT_EQ(bank.find(u"kocc.wav"), -1);
    EXPECT_EQ(bank.find(u""), -1);
    EXPECT_EQ(bank.find(u"hiscore"), -1);
}

TEST(SoundVoiceTest, PlaysASoundToItsEndThenSilence)
{
    const assets::SoundBank bank = countingBank();
    assets::SoundVoice voice(bank);
    EXPECT_EQ(renderLeft(voice, 3), (std::vector<int16_t>{0, 0, 0}));
    voice.start(bank.find(u"melle"));
    EXPECT_EQ(renderLeft(voice, 4), (std::vector<int16_t>{1000, 1001, 1002, 1003}));
    // The sound ends inside this buffer: two frames remain of its six, and the rest must be filled
    // with zeros.
    EXPECT_EQ(renderLeft(voice, 4), (std::vector<int16_t>{1004, 1005, 0, 0}));
    EXPECT_EQ(voice.current(), -1);
    EXPECT_EQ(renderLeft(voice, 2), (std::vector<int16_t>{0, 0}));
}

TEST(SoundVoiceTest, ANewSoundCutsOffTheOnePlaying)
{
    const assets::SoundBank bank = countingBank();
    assets::SoundVoice voice(bank);
    voice.start(0);
    EXPECT_EQ(renderLeft(voice, 3), (std::vector<int16_t>{100, 101, 102}));
    voice.start(1);
    // No mixing and no queue: the rest of KOCC never comes.
    EXPECT_EQ(renderLeft(voice, 8), (std::vector<int16_t>{1000, 1001, 1002, 1003, 1004, 1005, 0, 0}));
}

TEST(SoundVoiceTest, RestartingTheSoundThatPlaysBeginsItAgain)
{
    const assets::SoundBank bank = countingBank();
    assets::SoundVoice voice(bank);
    voice.start(1);
    EXPECT_EQ(renderLeft(voice, 4), (std::vector<int16_t>{1000, 1001, 1002, 1003}));
    voice.start(1);
    // Checked before rendering: the start itself rewinds, not the next buffer.
    EXPECT_EQ(voice.position(), 0);
    EXPECT_EQ(renderLeft(voice, 3), (std::vector<int16_t>{1000, 1001, 1002}));
}

TEST(SoundVoiceTest, AnUnknownSoundLeavesThePlayingOneAlone)
{
    const assets::SoundBank bank = countingBank();
    assets::SoundVoice voice(bank);
    voice.start(0);
    EXPECT_EQ(renderLeft(voice, 2), (std::vector<int16_t>{100, 101}));
    // The failed lookup passes -1 and the next line an index past the two sounds; neither may stop
    // or rewind KOCC, which goes on at 102.
    voice.start(bank.find(u"nosuchsound"));
    voice.start(7);
    EXPECT_EQ(renderLeft(voice, 2), (std::vector<int16_t>{102, 103}));
}

TEST(WaveFileTest, RejectsOtherFormsAndDamagedFiles)
{
    // Four interleaved samples make two frames, 8 bytes of data behind the header.
    const QByteArray good = assets::encodeWave({1, -1, 2, -2});
    const std::optional<assets::WaveSound> parsed = assets::parseWave(good);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->frames(), 2);
    EXPECT_EQ(parsed->pcm.data(), good.constData() + 44) << "the samples are not copied";
    EXPECT_EQ((std::vector<int16_t>{parsed->sample(0), parsed->sample(1), parsed->sample(2), parsed->sample(3)}),
              (std::vector<int16_t>{1, -1, 2, -2}));
    struct Case {
        const char *name;
        int offset;
        char value;
    };
    // Each case changes one header byte of a good file. Numbers are little-endian, so offset 25 is
    // the second byte of the rate: 0xAC44 becomes 0x5644, about half. Offset 41 turns the data
    // size from 8 into 0x7F08, far more than the file holds.
    const Case cases[] = {
        {"not RIFF", 0, 'X'}, {"not WAVE", 8, 'X'}, {"float format", 20, 3}, {"mono", 22, 1},
        {"22050 Hz", 25, 0x56}, {"8 bits", 34, 8}, {"data longer than the file", 41, 0x7F},
    };
    for (const Case &c : cases) {
        // Writing to the copy detaches it, so the good bytes stay intact for the next case.
        QByteArray bad = good;
        bad[c.offset] = c.value;
        EXPECT_FALSE(assets::parseWave(bad).has_value()) << c.name;
    }
    for (qsizetype length = 0; length < 44; ++length)
        EXPECT_FALSE(assets::parseWave(good.left(length)).has_value()) << "cut at " << length;
}

} // namespace
