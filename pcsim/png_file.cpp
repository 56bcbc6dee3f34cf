#include "pcsim/png_file.h"

#include <png.h>

#include "pcsim/result_file.h"

namespace pcsim {
namespace {

// The rows go to libpng as they lie in memory: three bytes a pixel.
static_assert(sizeof(Rgb) == 3);

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void NoFlush(png_structp) {}

bool Encode(const ScreenImage& image, std::string& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports its errors by a long jump back here.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, Append, NoFlush);
        png_set_IHDR(png, info, ScreenImage::Width, ScreenImage::Height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < ScreenImage::Height; ++y) {
            auto* row = reinterpret_cast<png_bytep>(
                const_cast<Rgb*>(&image.pixels[size_t(y) * ScreenImage::Width]));
            png_write_row(png, row);
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return ok;
}

}  // namespace

bool WritePng(const std::string& path, const ScreenImage& image, std::string& error) {
    std::string bytes;
    if (!Encode(image, bytes)) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    return WriteResultFile(path, bytes, error);
}

}  // namespace pcsim
