// libjpeg from memory with an error manager that jumps back out instead of calling exit().
// The library is loaded for each decoding and unloaded after it: the window decodes one small
// picture at start, and the library's pages would otherwise stay mapped for the whole game.
#include "assets/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <dlfcn.h>
#include <jpeglib.h>
#include <vector>

namespace assets {

namespace {

// The library of the ABI the header describes: libjpeg.so.62, or .7 and .8 for the later ABIs.
#if JPEG_LIB_VERSION == 62
#define MIRELO_JPEG_FILE "libjpeg.so.62"
#elif JPEG_LIB_VERSION == 70
#define MIRELO_JPEG_FILE "libjpeg.so.7"
#elif JPEG_LIB_VERSION == 80
#define MIRELO_JPEG_FILE "libjpeg.so.8"
#else
#error "a libjpeg ABI whose library file is not known"
#endif

#define MIRELO_JPEG_FUNCTIONS(X)                                                                    \
    X(jpeg_std_error)                                                                               \
    X(jpeg_CreateDecompress)                                                                        \
    X(jpeg_mem_src)                                                                                 \
    X(jpeg_read_header)                                                                             \
    X(jpeg_start_decompress)                                                                        \
    X(jpeg_read_scanlines)                                                                          \
    X(jpeg_finish_decompress)                                                                       \
    X(jpeg_destroy_decompress)

// The functions the decoding calls, resolved in a library loaded for as long as this lives.
class Library {
public:
    Library() : m_handle(::dlopen(MIRELO_JPEG_FILE, RTLD_NOW | RTLD_LOCAL))
    {
        bool complete = m_handle != nullptr;
#define MIRELO_JPEG_RESOLVE(name)                                                                   \
    if (complete) {                                                                                 \
        name = reinterpret_cast<decltype(&::name)>(::dlsym(m_handle, #name));                       \
        complete = name != nullptr;                                                                 \
    }
        MIRELO_JPEG_FUNCTIONS(MIRELO_JPEG_RESOLVE)
#undef MIRELO_JPEG_RESOLVE
        m_complete = complete;
    }
    ~Library()
    {
        if (m_handle)
            ::dlclose(m_handle);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
    bool complete() const { return m_complete; }

#define MIRELO_JPEG_POINTER(name) decltype(&::name) name = nullptr;
    MIRELO_JPEG_FUNCTIONS(MIRELO_JPEG_POINTER)
#undef MIRELO_JPEG_POINTER

private:
    void *m_handle;
    bool m_complete = false;
};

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
bool readHeader(const Library &jpeg, jpeg_decompress_struct *cinfo, ErrorManager *errors, const unsigned char *bytes,
                unsigned long size)
{
    if (setjmp(errors->escape))
        return false;
    jpeg.jpeg_CreateDecompress(cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    jpeg.jpeg_mem_src(cinfo, bytes, size);
    return jpeg.jpeg_read_header(cinfo, TRUE) == JPEG_HEADER_OK;
}

bool startDecompress(const Library &jpeg, jpeg_decompress_struct *cinfo, ErrorManager *errors)
{
    if (setjmp(errors->escape))
        return false;
    cinfo->out_color_space = JCS_RGB;
    return jpeg.jpeg_start_decompress(cinfo);
}

bool readScanline(const Library &jpeg, jpeg_decompress_struct *cinfo, ErrorManager *errors, JSAMPROW row)
{
    if (setjmp(errors->escape))
        return false;
    return jpeg.jpeg_read_scanlines(cinfo, &row, 1) == 1;
}

bool finishDecompress(const Library &jpeg, jpeg_decompress_struct *cinfo, ErrorManager *errors)
{
    if (setjmp(errors->escape))
        return false;
    return jpeg.jpeg_finish_decompress(cinfo);
}

// libjpeg's state, given back however the decoding ends, before the library is unloaded.
struct Decompressor {
    const Library &jpeg;
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    explicit Decompressor(const Library &library) : jpeg(library)
    {
        cinfo.err = jpeg.jpeg_std_error(&errors.base);
        errors.base.error_exit = leave;
        errors.base.emit_message = onMessage;
        errors.base.output_message = silent;
    }
    ~Decompressor() { jpeg.jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    if (data.isEmpty())
        return {};
    const Library jpeg;
    if (!jpeg.complete())
        return {};
    Decompressor decompressor(jpeg);
    jpeg_decompress_struct *cinfo = &decompressor.cinfo;
    ErrorManager *errors = &decompressor.errors;
    if (!readHeader(jpeg, cinfo, errors, reinterpret_cast<const unsigned char *>(data.data()),
                    static_cast<unsigned long>(data.size()))
        || cinfo->image_width > kMaxSide || cinfo->image_height > kMaxSide || !startDecompress(jpeg, cinfo, errors)
        || cinfo->output_components != 3)
        return {};
    QImage image(int(cinfo->output_width), int(cinfo->output_height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    std::vector<JSAMPLE> row(size_t(cinfo->output_width) * 3);
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = int(cinfo->output_scanline);
        if (!readScanline(jpeg, cinfo, errors, row.data()))
            return {};
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (JDIMENSION x = 0; x < cinfo->output_width; ++x)
            out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    if (!finishDecompress(jpeg, cinfo, errors))
        return {};
    return image;
}

} // namespace assets
