#include "front/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "engine/output_file.h"

namespace front {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + ": " + path);
}

// The writer's failure comes back as our own error naming the file, not as a line of libpng's own.
struct PngError {
  int error = 0;
};
[[noreturn]] void on_png_error(png_structp png, png_const_charp) {
  static_cast<PngError*>(png_get_error_ptr(png))->error = errno ? errno : EIO;
  png_longjmp(png, 1);
}
void on_png_warning(png_structp, png_const_charp) {}

// 0, -1 when the writer cannot start, or the errno it failed with. Nothing here unwinds: libpng's error
// jump must not cross a frame with exceptions (the browser build refuses to compile that).
int write_rows(const Picture& picture, std::FILE* out) {
  PngError error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return -1;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return error.error;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(
        png, picture.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

}  // namespace

void write_png(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    fail("not a picture to write", path);
  engine::OutputFile file(path);
  const int failed = write_rows(picture, file.stream());
  if (failed < 0) fail("cannot start the PNG writer for", path);
  if (failed > 0) engine::OutputFile::fail(path, failed);
  file.commit();
}

Picture read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) fail("cannot read the picture", path);
  image.format = PNG_FORMAT_RGBA;
  Picture p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    fail("cannot read the picture", path);
  }
  return p;
}

}  // namespace front
