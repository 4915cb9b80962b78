// The footer's megaphone: drawn with QPainter, written as a baseline JFIF 1.02 JPEG by libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace assetgen {

// 60x45 RGB32 times `scale`, light blue and blue on white; the right 3 columns and bottom 4 rows
// (times the scale) stay white.
QImage drawMegaphone(int scale = 1);

// Baseline JFIF 1.02, three components sampled 1x1, at the given quality.
QByteArray encodeJpeg(const QImage &image, int quality);

} // namespace assetgen
