// PNG files of pictures: free names, exclusive creation, stb's PNG writer.
#include "picture/png_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <stb/stb_image_write.h>

namespace {

constexpr int kMaxSameName = 1000;  // pictures of one window within one second

// A short write is not reported to the encoder; it stays in the stream's error flag, which
// save_png_new reads afterwards.
void write_to_file(void* context, void* data, int size) {
  auto* f = static_cast<std::FILE*>(context);
  std::fwrite(data, 1, static_cast<size_t>(size), f);
}

}  // namespace

std::string picture_file_name(const std::string& stem, const std::string& stamp, int n) {
  std::string name = "gridday-" + stem + "-" + stamp;
  if (n > 1) name += "-" + std::to_string(n);
  return name + ".png";
}

std::string time_stamp_now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string save_png_new(const Picture& p, const std::string& folder, const std::string& stem,
                         const std::string& stamp, std::string* error) {
  // The encoder reads h rows of w * 3 bytes, so a buffer of another size is refused first.
  if (p.w <= 0 || p.h <= 0 || p.rgb.size() != static_cast<size_t>(p.w) * p.h * 3) {
    *error = "the window has no pixels to save";
    return "";
  }
  std::string path;
  int fd = -1;
  for (int n = 1; n <= kMaxSameName && fd < 0; ++n) {
    path = folder + "/" + picture_file_name(stem, stamp, n);
    // O_EXCL makes the existence check and the creation one step, so two programs can't take the
    // same name. Only EEXIST moves on to the next number.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
      *error = "cannot create " + path + ": " + std::strerror(errno);
      return "";
    }
  }
  if (fd < 0) {
    *error = "no free picture name in " + folder + " for " + picture_file_name(stem, stamp, 1);
    return "";
  }
  std::FILE* f = fdopen(fd, "wb");
  if (!f) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    // A failed fdopen leaves the descriptor open and ours to close. The message is built first
    // because close may change errno.
    close(fd);
    unlink(path.c_str());
    return "";
  }
  const int ok = stbi_write_png_to_func(write_to_file, f, p.w, p.h, 3, p.rgb.data(), p.w * 3);
  bool failed = ok == 0 || std::ferror(f);
  int err = errno;
  // fclose writes out what is still buffered, so a full disk may show only here. It stands first
  // in the condition so that the stream is closed even after an earlier failure.
  if (std::fclose(f) != 0 && !failed) {
    failed = true;
    err = errno;
  }
  if (failed) {
    *error = "cannot write " + path + ": " + (ok == 0 ? "PNG encoding failed" : std::strerror(err));
    // Removes the partial file, which this call itself created.
    unlink(path.c_str());
    return "";
  }
  return path;
}
