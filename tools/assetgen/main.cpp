// mirelo_assetgen: writes every picture and sound of the game into the given assets folder.
#include "BallRenderer.h"
#include "Megaphone.h"
#include "SoundSynth.h"

#include "assets/IconReduction.h"
#include "assets/IconSizes.h"
#include "assets/JpegDecoder.h"
#include "assets/PictureSize.h"
#include "assets/SoundList.h"
#include "assets/WaveFile.h"
#include "game/Board.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

// 17.5 % of the 4x4 blocks, at each scale: inside both the board's and the icons' share.
constexpr int kWhiteBlocks = (assets::kPictureSize / 4) * (assets::kPictureSize / 4) * 175 / 1000;
// The pictures for screens of twice the pixel density, drawn afresh at that size.
constexpr int kDoubleScale = 2;
constexpr int kFooterTargetBytes = 1528;
const char *const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void fail(const QString &message)
{
    std::fprintf(stderr, "mirelo_assetgen: %s\n", qPrintable(message));
    std::exit(1);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Flushed here: a full disk shows at the flush, which the file's destructor would pass over.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        fail(QStringLiteral("cannot write %1").arg(path));
}

void writePng(const QString &path, const QImage &image)
{
    // Qt's PNG writer stores RGB32 as 8-bit RGB with no alpha, and ARGB32 with alpha.
    if (!image.save(path, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(path));
}

QImage contactSheet(const QList<QImage> &pictures, const QList<QImage> &icons, const QImage &footer,
                    const QList<QImage> &programIcons)
{
    const int iconTop = 10 + 3 * 170;
    const int zoomTop = iconTop + 160;
    const int programTop = zoomTop + 490;
    QImage sheet(5 * 170 + 10, programTop + 280, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < pictures.size(); ++i)
        painter.drawImage(10 + (i % 5) * 170, 10 + (i / 5) * 170, pictures[i]);
    for (int i = 0; i < icons.size(); ++i)
        painter.drawImage(10 + (i % 5) * 50, iconTop + (i / 5) * 50, icons[i]);
    // The same icons on the grey of a window, where their white surround shows.
    painter.fillRect(QRect(280, iconTop, 260, 150), QColor(0xD4, 0xD0, 0xC8));
    for (int i = 0; i < icons.size(); ++i)
        painter.drawImage(290 + (i % 5) * 50, iconTop + (i / 5) * 50, icons[i]);
    painter.drawImage(560, iconTop, footer);
    painter.drawImage(QRect(630, iconTop, 180, 135), footer);
    // Close-ups at three times, unsmoothed, to judge the edges and the discs.
    painter.drawImage(QRect(10, zoomTop, 480, 480), pictures.value(8));
    painter.drawImage(QRect(500, zoomTop, 160, 160), pictures.value(11));
    painter.drawImage(QRect(500, zoomTop + 170, 160, 160), icons.value(11).scaled(160, 160));
    painter.drawImage(QRect(670, zoomTop, 160, 160), pictures.value(7));
    // The mask: black where pure white, so its edge can be seen.
    QImage mask = pictures.value(8).copy();
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, mask.pixel(x, y) == 0xFFFFFFFFu ? 0xFF000000u : mask.pixel(x, y));
    painter.drawImage(QRect(670, zoomTop + 170, 160, 160), mask);
    painter.fillRect(QRect(0, programTop, sheet.width(), 280), QColor(0x3C, 0x3F, 0x46));
    int x = 10;
    for (const QImage &icon : programIcons) {
        painter.drawImage(x, programTop + 10, icon);
        x += icon.width() + 10;
    }
    painter.end();
    return sheet;
}

constexpr bool everySoundSynthesised()
{
    for (std::string_view name : assets::kSoundNames)
        if (!assetgen::synthesisOf(name))
            return false;
    return true;
}
static_assert(everySoundSynthesised(), "every sound of assets/SoundList.h has its synthesis in assetgen::kSyntheses");

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: mirelo_assetgen ASSETS_DIR [--sheet CONTACT_SHEET.png]\n");
        return 2;
    }
    const QDir out(args[1]);
    QString sheetPath;
    if (args.size() >= 4 && args[2] == QLatin1String("--sheet"))
        sheetPath = args[3];

    // The digits are drawn in DejaVu Sans Bold, loaded by file so no other font can stand in.
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile)) < 0)
        fail(QStringLiteral("cannot load %1 (Debian package fonts-dejavu-core)").arg(QString::fromLatin1(kFontFile)));

    for (const char *folder : {"pictures", "icons", "pictures-2x", "icons-2x", "footer", "sound_clips", "program"})
        if (!out.mkpath(QString::fromLatin1(folder)))
            fail(QStringLiteral("cannot create %1").arg(out.filePath(QString::fromLatin1(folder))));

    QList<QImage> pictures, icons;
    for (int index = 0; index < game::kPictureCount; ++index) {
        const QImage picture = assetgen::renderBoardPicture(assetgen::ballDesign(index), kWhiteBlocks);
        const QImage icon = assets::reduceToQuarter(picture);
        const QString name = QStringLiteral("ball%1.png").arg(index + 1, 2, 10, QLatin1Char('0'));
        writePng(out.filePath(QStringLiteral("pictures/") + name), picture);
        writePng(out.filePath(QStringLiteral("icons/") + name), icon);
        pictures << picture;
        icons << icon;

        const QImage doublePicture = assetgen::renderBoardPicture(assetgen::ballDesign(index),
                                                                  kWhiteBlocks * kDoubleScale * kDoubleScale, kDoubleScale);
        writePng(out.filePath(QStringLiteral("pictures-2x/") + name), doublePicture);
        writePng(out.filePath(QStringLiteral("icons-2x/") + name), assets::reduceToQuarter(doublePicture));
    }

    const QImage megaphone = assetgen::drawMegaphone();
    QByteArray footer;
    int chosenQuality = 0;
    for (int quality = 20; quality <= 100; ++quality) {
        const QByteArray candidate = assetgen::encodeJpeg(megaphone, quality);
        if (footer.isEmpty() || std::abs(candidate.size() - kFooterTargetBytes) < std::abs(footer.size() - kFooterTargetBytes)) {
            footer = candidate;
            chosenQuality = quality;
        }
    }
    writeFile(out.filePath(QStringLiteral("footer/megaphone.jpg")), footer);
    std::printf("footer: quality %d, %lld bytes\n", chosenQuality, static_cast<long long>(footer.size()));
    // The large megaphone at the small one's quality, so both look alike.
    const QByteArray doubleFooter = assetgen::encodeJpeg(assetgen::drawMegaphone(kDoubleScale), chosenQuality);
    writeFile(out.filePath(QStringLiteral("footer/megaphone-2x.jpg")), doubleFooter);
    std::printf("footer at 2x: %lld bytes\n", static_cast<long long>(doubleFooter.size()));

    for (std::string_view name : assets::kSoundNames) {
        const QString file = QString::fromLatin1(name.data(), qsizetype(name.size())).toUpper();
        writeFile(out.filePath(QStringLiteral("sound_clips/%1.wav").arg(file)), assets::encodeWave(assetgen::synthesisOf(name)->synth()));
    }

    // The program icon is the 8-ball drawn afresh at each size, its disc turned a little less
    // than on the board so the 8 stays legible when small.
    assetgen::BallDesign eight = assetgen::ballDesign(7);
    eight.discX = 0.04;
    eight.discY = -0.06;
    eight.roll = -4;
    QList<QImage> programIcons;
    const QImage smallIcon = assetgen::renderIconBall(eight, assets::kWindowIconWidth, assets::kWindowIconHeight);
    writePng(out.filePath(QStringLiteral("program/mirelo-%1x%2.png").arg(assets::kWindowIconWidth).arg(assets::kWindowIconHeight)),
             smallIcon);
    programIcons << smallIcon;
    for (int size : assets::kThemeIconSizes) {
        const QImage icon = assetgen::renderIconBall(eight, size, size);
        writePng(out.filePath(QStringLiteral("program/mirelo-%1.png").arg(size)), icon);
        programIcons << icon;
    }

    if (!sheetPath.isEmpty())
        writePng(sheetPath, contactSheet(pictures, icons, assets::decodeJpeg(footer), programIcons));
    return 0;
}
