// Decoding JPEG bytes in memory with libjpeg, safely for damaged data.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace assets {

// A Format_RGB32 image, or a null image on any error or warning from libjpeg: damaged,
// truncated or foreign data never ends the program and never yields a half-decoded picture.
QImage decodeJpeg(QByteArrayView data);

} // namespace assets
