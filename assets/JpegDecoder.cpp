// libjpeg from memory with an error manager that jumps back out instead of calling exit().
#include "assets/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace assets {

namespace {

// Far beyond any picture of the game; a damaged header must not make us allocate gigabytes.
constexpr JDIMENSION kMaxSide = 4096;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void leave(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->escape, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    // A warning (level -1) means corrupt or truncated data: treat it as an error.
    if (level < 0)
        leave(cinfo);
}

void silent(j_common_ptr) {}

// Each step runs libjpeg under a setjmp of its own and says whether libjpeg got through it. An
// error jumps back into the step's frame, which holds no object with a destructor and no local
// changed after the setjmp, so the jump is defined; the caller's objects are never jumped over.
bool readHeader(jpeg_decompress_struct *cinfo, ErrorManager *errors, const unsigned char *bytes, unsigned long size)
{
    if (setjmp(errors->escape))
        return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, bytes, size);
    return jpeg_read_header(cinfo, TRUE) == JPEG_HEADER_OK;
}

bool startDecompress(jpeg_decompress_struct *cinfo, ErrorManager *errors)
{
    if (setjmp(errors->escape))
        return false;
    cinfo->out_color_space = JCS_RGB;
    return jpeg_start_decompress(cinfo);
}

bool readScanline(jpeg_decompress_struct *cinfo, ErrorManager *errors, JSAMPROW row)
{
    if (setjmp(errors->escape))
        return false;
    return jpeg_read_scanlines(cinfo, &row, 1) == 1;
}

bool finishDecompress(jpeg_decompress_struct *cinfo, ErrorManager *errors)
{
    if (setjmp(errors->escape))
        return false;
    return jpeg_finish_decompress(cinfo);
}

// libjpeg's state, given back however the decoding ends.
struct Decompressor {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    Decompressor()
    {
        cinfo.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = leave;
        errors.base.emit_message = onMessage;
        errors.base.output_message = silent;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    if (data.isEmpty())
        return {};
    Decompressor decompressor;
    jpeg_decompress_struct *cinfo = &decompressor.cinfo;
    ErrorManager *errors = &decompressor.errors;
    if (!readHeader(cinfo, errors, reinterpret_cast<const unsigned char *>(data.data()), static_cast<unsigned long>(data.size()))
        || cinfo->image_width > kMaxSide || cinfo->image_height > kMaxSide || !startDecompress(cinfo, errors)
        || cinfo->output_components != 3)
        return {};
    QImage image(int(cinfo->output_width), int(cinfo->output_height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    std::vector<JSAMPLE> row(size_t(cinfo->output_width) * 3);
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = int(cinfo->output_scanline);
        if (!readScanline(cinfo, errors, row.data()))
            return {};
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (JDIMENSION x = 0; x < cinfo->output_width; ++x)
            out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    if (!finishDecompress(cinfo, errors))
        return {};
    return image;
}

} // namespace assets
