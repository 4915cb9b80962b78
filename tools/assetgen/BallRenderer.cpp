// Shades a sphere per sample: diffuse and ambient light, a clear coat with Fresnel reflection of a
// soft studio, and a sharp key highlight; the number disc is painted on the surface.
#include "BallRenderer.h"

#include "assets/PictureSize.h"
#include "game/Board.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 normalized(Vec3 a) { return a * (1.0 / std::sqrt(dot(a, a))); }

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double toLinear(double srgb)
{
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double toSrgb(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

Vec3 linearColour(const QColor &colour)
{
    return {toLinear(colour.redF()), toLinear(colour.greenF()), toLinear(colour.blueF())};
}

// Screen axes: x to the right, y down, z towards the viewer.
const Vec3 kKeyLight = normalized({-0.55, -0.70, 0.62});
const Vec3 kView{0, 0, 1};
const QColor kCream(0xF4, 0xEC, 0xD6);
const QColor kDiscCream(0xF7, 0xF1, 0xE0);
constexpr double kDiscRadius = 0.40;   // sine of the disc's angular radius
constexpr double kBandHalfWidth = 0.56; // sine of the band's half angle
constexpr int kInkSize = 512;
// The picture size the ball's position and radius are given in.
constexpr int kDesignSize = 160;

// The number as black ink on a square that spans the disc's diameter.
QImage numberInk(int number)
{
    QImage ink(kInkSize, kInkSize, QImage::Format_Grayscale8);
    ink.fill(0);
    QPainter painter(&ink);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(400);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, QString::number(number));
    const bool underlined = number == 6 || number == 9;
    QRectF box = path.boundingRect();
    // Digits stand 60 % of the disc tall; two digits are held to 76 % of its width.
    double scale = 0.60 * kInkSize / box.height();
    if (number >= 10)
        scale = std::min(scale * 0.86, 0.76 * kInkSize / box.width());
    const double lineGap = 0.05 * kInkSize;
    const double lineHeight = 0.065 * kInkSize;
    const double totalHeight = box.height() * scale + (underlined ? lineGap + lineHeight : 0);
    const double top = (kInkSize - totalHeight) / 2;
    QTransform transform;
    transform.translate(kInkSize / 2.0, top);
    transform.scale(scale, scale);
    transform.translate(-box.center().x(), -box.top());
    painter.fillPath(transform.map(path), Qt::white);
    if (underlined) {
        const double width = box.width() * scale * 0.78;
        painter.fillRect(QRectF(kInkSize / 2.0 - width / 2, top + box.height() * scale + lineGap, width, lineHeight),
                         Qt::white);
    }
    return ink;
}

double sampleInk(const QImage &ink, double s, double t)
{
    // s, t in -1..1 across the disc.
    const double fx = (s * 0.5 + 0.5) * kInkSize - 0.5;
    const double fy = (t * 0.5 + 0.5) * kInkSize - 0.5;
    const int x0 = int(std::floor(fx));
    const int y0 = int(std::floor(fy));
    const double ax = fx - x0;
    const double ay = fy - y0;
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kInkSize || y >= kInkSize)
            return 0.0;
        return ink.constScanLine(y)[x] / 255.0;
    };
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay)
        + (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

class BallShader
{
public:
    explicit BallShader(const BallDesign &design)
        : m_design(design)
        , m_ink(numberInk(design.number))
        , m_colour(linearColour(design.colour))
        , m_cream(linearColour(kCream))
        , m_discCream(linearColour(kDiscCream))
    {
        const double dz = std::sqrt(std::max(0.0, 1 - design.discX * design.discX - design.discY * design.discY));
        m_discAxis = normalized({design.discX, design.discY, dz});
        // The number's "down" follows the screen's down, bent onto the disc, then turned by roll.
        Vec3 down = Vec3{0, 1, 0} - m_discAxis * m_discAxis.y;
        down = normalized(down);
        Vec3 right = cross(down, m_discAxis);
        const double roll = design.roll * M_PI / 180;
        m_discRight = right * std::cos(roll) + down * std::sin(roll);
        m_discDown = down * std::cos(roll) - right * std::sin(roll);
    }

    // Linear RGB of the ball where the unit normal n faces.
    Vec3 shade(Vec3 n) const
    {
        const Vec3 albedo = surface(n);

        const double lambert = dot(n, kKeyLight);
        const double diffuse = std::pow(std::max(0.0, (lambert + 0.08) / 1.08), 1.15);
        // Sky from above, light bounced off the white cloth from below.
        const double sky = 0.10 + 0.07 * std::max(0.0, -n.y);
        const double bounce = 0.16 * std::max(0.0, n.y) * std::max(0.0, 0.4 - n.x * 0.3);
        Vec3 colour = albedo * (1.05 * diffuse + sky + bounce);

        // Clear coat: Fresnel mirror of a soft studio and the key light's highlight.
        const double facing = std::max(0.0, n.z);
        const double fresnel = 0.045 + 0.955 * std::pow(1 - facing, 5);
        const Vec3 reflected = n * (2 * facing) - kView;
        const double environment = studio(reflected);
        const double towardsKey = dot(reflected, kKeyLight);
        // The key is a round softbox: a crisp bright spot inside a wider glossy bloom.
        const double sharp = smoothstep(0.9790, 0.9890, towardsKey);
        const double glossy = 0.50 * std::pow(std::max(0.0, towardsKey), 90) + 0.12 * std::pow(std::max(0.0, towardsKey), 10);
        colour = colour * (1 - fresnel) + Vec3{1, 1, 1} * (fresnel * environment + glossy + 1.3 * sharp);
        // A faint dark line where the ball meets its own silhouette reads as a rounded edge.
        const double rim = smoothstep(0.0, 0.22, facing);
        return colour * (0.62 + 0.38 * rim);
    }

private:
    Vec3 surface(Vec3 n) const
    {
        const double alongDisc = dot(n, m_discAxis);
        const double s = dot(n, m_discRight);
        const double t = dot(n, m_discDown);
        Vec3 base = m_colour;
        if (m_design.striped) {
            // The band runs round the ball through both discs.
            const double across = std::abs(t);
            const double band = smoothstep(kBandHalfWidth + 0.004, kBandHalfWidth - 0.004, across);
            base = m_cream * (1 - band) + m_colour * band;
        }
        // Discs on both sides, as on a real ball; only the front one is usually seen.
        const double radial = std::sqrt(s * s + t * t);
        if (radial < kDiscRadius + 0.01) {
            const double inside = smoothstep(kDiscRadius + 0.004, kDiscRadius - 0.004, radial);
            double ink = 0;
            if (alongDisc > 0)
                ink = sampleInk(m_ink, s / kDiscRadius, t / kDiscRadius);
            const Vec3 black = {0.012, 0.011, 0.010};
            const Vec3 disc = m_discCream * (1 - ink) + black * ink;
            base = base * (1 - inside) + disc * inside;
        }
        return base;
    }

    static double studio(Vec3 r)
    {
        // Up is -y. A bright sky overhead fading through a soft horizon to the white table.
        const double up = -r.y;
        return 0.24 + 0.58 * smoothstep(-0.35, 0.85, up) + 0.12 * smoothstep(0.0, 1.0, -r.x) * smoothstep(-0.2, 0.5, up);
    }

    BallDesign m_design;
    QImage m_ink;
    Vec3 m_colour, m_cream, m_discCream;
    Vec3 m_discAxis, m_discRight, m_discDown;
};

// Darkening of the white ground by the ball's shadow at (x, y), 0..1.
double shadowAt(double x, double y, double cx, double cy, double radius)
{
    // The key light sits up and to the left, so the shadow falls down and to the right.
    const double sx = cx + 0.26 * radius;
    const double sy = cy + 0.30 * radius;
    const double dx = (x - sx) / (radius * 1.00);
    const double dy = (y - sy) / (radius * 0.92);
    const double d = std::sqrt(dx * dx + dy * dy);
    const double core = 0.50 * (1 - smoothstep(0.50, 1.10, d));
    const double penumbra = 0.18 * std::exp(-std::pow(std::max(0.0, d - 0.7) / 0.30, 2));
    const double tail = 0.020 * std::exp(-std::pow(std::max(0.0, d - 0.9) / 0.22, 2));
    // Contact shadow under the ball's lower right.
    const double ex = x - cx, ey = y - cy;
    const double fromEdge = std::sqrt(ex * ex + ey * ey) / radius - 1;
    const double side = std::clamp((ex + ey) / (radius * 1.2), 0.0, 1.0);
    const double contact = 0.35 * side * std::exp(-std::max(0.0, fromEdge) / 0.06);
    return std::min(0.85, core + penumbra + tail + contact);
}

constexpr int kSamples = 6; // per axis, per pixel

} // namespace

BallDesign ballDesign(int index)
{
    static const std::array<QColor, 8> colours = {
        QColor(0xF6, 0xC3, 0x00), // yellow
        QColor(0x14, 0x3C, 0xA0), // dark blue
        QColor(0xD2, 0x1E, 0x26), // red
        QColor(0x5A, 0x28, 0x8C), // purple
        QColor(0xF4, 0x6A, 0x12), // orange
        QColor(0x0B, 0x6E, 0x3C), // dark green
        QColor(0x7C, 0x1A, 0x28), // maroon
        QColor(0x14, 0x14, 0x16), // black
    };
    struct Pose {
        double x, y, roll;
    };
    static const Pose poses[] = {
        {-0.10, -0.20, -12}, {0.20, -0.10, 14}, {-0.24, 0.06, -24}, {0.06, 0.22, 8}, {0.26, 0.14, 28},
        {-0.14, -0.08, -8}, {0.12, -0.28, 20}, {0.02, -0.12, -5}, {-0.22, 0.16, 18}, {0.24, -0.04, -20},
        {-0.04, -0.24, 10}, {0.16, 0.22, -15}, {-0.26, -0.14, 24}, {0.08, 0.06, -30}, {0.28, -0.18, 6},
    };
    static_assert(std::size(poses) == game::kPictureCount, "one pose for each picture: the balls are the pictures");
    if (index < 0 || index >= game::kPictureCount)
        throw std::out_of_range("ball index");
    BallDesign design;
    design.number = index + 1;
    design.colour = colours[size_t(index < 8 ? index : index - 8)];
    design.striped = index >= 8;
    design.discX = poses[size_t(index)].x;
    design.discY = poses[size_t(index)].y;
    design.roll = poses[size_t(index)].roll;
    return design;
}

QImage renderBoardPicture(const BallDesign &design, int whiteBlocks, int scale)
{
    if (scale < 1)
        throw std::out_of_range("picture scale");
    // The geometry is drawn on a design of kDesignSize pixels, stretched to the picture's size.
    const int size = assets::kPictureSize * scale;
    const double unit = scale * (double(assets::kPictureSize) / kDesignSize);
    const double radius = 62.0 * unit;
    const double cx = (4 + 62.0) * unit;
    const double cy = (7 + 62.0) * unit;
    const BallShader shader(design);

    std::vector<QRgb> pixels(size * size);
    std::vector<double> ink(size * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Vec3 sum;
            bool touched = false;
            for (int j = 0; j < kSamples; ++j) {
                for (int i = 0; i < kSamples; ++i) {
                    const double x = px + (i + 0.5) / kSamples;
                    const double y = py + (j + 0.5) / kSamples;
                    const double u = (x - cx) / radius;
                    const double v = (y - cy) / radius;
                    const double r2 = u * u + v * v;
                    if (r2 < 1) {
                        sum = sum + shader.shade({u, v, std::sqrt(1 - r2)});
                        touched = true;
                    } else {
                        const double ground = 1 - shadowAt(x, y, cx, cy, radius);
                        sum = sum + Vec3{ground, ground, ground};
                    }
                }
            }
            sum = sum * (1.0 / (kSamples * kSamples));
            const int index = py * size + px;
            pixels[size_t(index)] = qRgb(int(std::lround(255 * toSrgb(sum.x))), int(std::lround(255 * toSrgb(sum.y))),
                                         int(std::lround(255 * toSrgb(sum.z))));
            ink[size_t(index)] = touched ? 1.0 : shadowAt(px + 0.5, py + 0.5, cx, cy, radius);
        }
    }

    // The mask: the blocks least touched by ball and shadow become pure white, all else is opaque.
    const int perRow = size / 4;
    std::vector<std::pair<double, int>> blocks;
    for (int by = 0; by < perRow; ++by) {
        for (int bx = 0; bx < perRow; ++bx) {
            double most = 0;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    most = std::max(most, ink[size_t((4 * by + dy) * size + 4 * bx + dx)]);
            blocks.emplace_back(most, by * perRow + bx);
        }
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](auto a, auto b) { return a.first < b.first; });
    std::vector<bool> white(blocks.size(), false);
    for (int k = 0; k < whiteBlocks; ++k) {
        if (blocks[size_t(k)].first >= 1.0)
            throw std::runtime_error("mask would cut into the ball");
        white[size_t(blocks[size_t(k)].second)] = true;
    }
    if (blocks[size_t(whiteBlocks - 1)].first > 2.0 / 255)
        qWarning("ball %d: shadow visible under the mask (%.4f)", design.number, blocks[size_t(whiteBlocks - 1)].first);

    QImage picture(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(py));
        for (int px = 0; px < size; ++px) {
            const QRgb pixel = pixels[size_t(py * size + px)];
            if (white[size_t((py / 4) * perRow + px / 4)])
                row[px] = 0xFFFFFFFFu;
            else
                row[px] = pixel == 0xFFFFFFFFu ? 0xFFFEFEFEu : pixel;
        }
    }
    return picture;
}

QImage renderIconBall(const BallDesign &design, int width, int height)
{
    const double radius = std::min(width, height) / 2.0 * (std::min(width, height) <= 32 ? 1.0 : 0.94);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const BallShader shader(design);
    const int samples = 8;
    QImage icon(width, height, QImage::Format_ARGB32);
    for (int py = 0; py < height; ++py) {
        auto *row = reinterpret_cast<QRgb *>(icon.scanLine(py));
        for (int px = 0; px < width; ++px) {
            Vec3 sum;
            int covered = 0;
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    const double u = (px + (i + 0.5) / samples - cx) / radius;
                    const double v = (py + (j + 0.5) / samples - cy) / radius;
                    const double r2 = u * u + v * v;
                    if (r2 < 1) {
                        sum = sum + shader.shade({u, v, std::sqrt(1 - r2)});
                        ++covered;
                    }
                }
            }
            if (covered == 0) {
                row[px] = 0;
                continue;
            }
            sum = sum * (1.0 / covered);
            row[px] = qRgba(int(std::lround(255 * toSrgb(sum.x))), int(std::lround(255 * toSrgb(sum.y))),
                            int(std::lround(255 * toSrgb(sum.z))), int(std::lround(255.0 * covered / (samples * samples))));
        }
    }
    return icon;
}

} // namespace assetgen
