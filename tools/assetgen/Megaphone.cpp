// Draws the megaphone and encodes JPEGs with libjpeg's own encoder.
#include "Megaphone.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace assetgen {

QImage drawMegaphone(int scale)
{
    QImage image(60 * scale, 45 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same paths and pens at every size, so the larger picture is drawn, not enlarged.
    if (scale != 1)
        painter.scale(scale, scale);
    const QColor light(0x8C, 0xCB, 0xF2);
    const QColor lighter(0xC4, 0xE5, 0xFA);
    const QColor blue(0x1E, 0x5A, 0xC0);
    const QColor deep(0x17, 0x3F, 0x8C);

    // The handle hangs straight down from the middle of the horn.
    QPainterPath handle;
    handle.moveTo(25.5, 24.5);
    handle.lineTo(31.5, 24.5);
    handle.lineTo(32.5, 36.5);
    handle.quadTo(29, 38.5, 25.5, 36.5);
    handle.closeSubpath();
    painter.setPen(QPen(deep, 1.0));
    painter.setBrush(blue);
    painter.drawPath(handle);

    // The horn in its own frame: narrow end to the right, mouth to the left; then tilted so
    // that the mouth points up and to the left.
    painter.translate(28, 21);
    painter.rotate(28);
    QPainterPath horn;
    horn.moveTo(17, -3.2);
    horn.lineTo(-15, -12);
    horn.lineTo(-15, 12);
    horn.lineTo(17, 3.2);
    horn.closeSubpath();
    QLinearGradient shade(0, -12, 0, 12);
    shade.setColorAt(0.0, lighter);
    shade.setColorAt(0.45, light);
    shade.setColorAt(1.0, QColor(0x5E, 0xA8, 0xE0));
    painter.setPen(QPen(blue, 1.1));
    painter.setBrush(shade);
    painter.drawPath(horn);
    // A blue ring round the horn's waist.
    painter.setPen(QPen(blue, 2.0));
    painter.drawLine(QPointF(4, -6.6), QPointF(4, 6.6));
    // The mouthpiece.
    painter.setPen(QPen(deep, 0.8));
    painter.setBrush(blue);
    painter.drawRoundedRect(QRectF(16.5, -3.6, 5, 7.2), 1.5, 1.5);
    // The open mouth.
    painter.setPen(QPen(blue, 1.4));
    painter.setBrush(QColor(0x2B, 0x6F, 0xCF));
    painter.drawEllipse(QPointF(-15, 0), 3.6, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1A, 0x4A, 0xA0));
    painter.drawEllipse(QPointF(-14.2, 0.8), 2.0, 9.0);
    painter.end();
    return image;
}

QByteArray encodeJpeg(const QImage &source, int quality)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    // The generator may stop on an encoder error: libjpeg's default handler reports and exits.
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 2;
    cinfo.optimize_coding = TRUE;
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto *row = const_cast<JSAMPLE *>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

} // namespace assetgen
