// PNG files of pictures: what is written reads back the same, and no earlier file is ever replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "picture/png_file.h"

namespace {

// A scratch folder of the test's own, removed afterwards.
class PngFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/picture-test.XXXXXX";
    // A fatal failure in SetUp keeps the test body from running without a folder.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  static std::string contents(const std::string& path) {
    // Binary mode and a copy of the whole buffer keep every byte as it is in the file.
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

  std::string dir;
};

// 3 x 2 pixels, every one different, so a flipped or shifted row shows.
Picture small_picture() {
  Picture p;
  p.w = 3;
  p.h = 2;
  // The largest i is 5, giving (200, 105, 36), so no value wraps round in the cast to a byte.
  for (int i = 0; i < p.w * p.h; ++i) {
    p.rgb.push_back(static_cast<unsigned char>(40 * i));
    p.rgb.push_back(static_cast<unsigned char>(255 - 30 * i));
    p.rgb.push_back(static_cast<unsigned char>(7 * i + 1));
  }
  return p;
}

TEST(PictureFileName, NumbersOnlyFromTheSecondPicture) {
  // The number 1 adds nothing to the name; from 2 on it is appended after the time stamp. A dash
  // within the window's part, as in evolution-40, is kept.
  EXPECT_EQ(picture_file_name("overview", "20261216-051200", 1), "gridday-overview-20261216-051200.png");
  EXPECT_EQ(picture_file_name("overview", "20261216-051200", 2),
            "gridday-overview-20261216-051200-2.png");
  EXPECT_EQ(picture_file_name("evolution-40", "20261216-051200", 12),
            "gridday-evolution-40-20261216-051200-12.png");
}

TEST(PictureFileName, TimeStampIsDateDashTime) {
  const std::string s = time_stamp_now();
  // Eight digits, a dash and six digits make 15 characters, with the dash at index 8.
  ASSERT_EQ(s.size(), 15u) << s;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == 8)
      EXPECT_EQ(s[i], '-') << s;
    else
      EXPECT_TRUE(s[i] >= '0' && s[i] <= '9') << s;
  }
}

TEST_F(PngFile, ReadsBackPixelForPixel) {
  const Picture p = small_picture();
  std::string error;
  const std::string path = save_png_new(p, dir, "demand", "20261216-051200", &error);
  ASSERT_EQ(path, dir + "/gridday-demand-20261216-051200.png") << error;
  int w = 0, h = 0, n = 0;
  // The last argument asks for three channels whatever the file holds, which matches the layout of
  // rgb; n receives the file's own count.
  unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(back, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // Built from a range of 18 bytes and not from a C string, since the very first byte, pixel 0's
  // red, is zero and would end the text there.
  EXPECT_EQ(std::string(back, back + w * h * 3), std::string(p.rgb.begin(), p.rgb.end()));
  // stb allocated the pixels, so stb has to free them.
  stbi_image_free(back);
}

// The regression a user would notice most: a second picture within the same second, or a file of
// that name made by anyone else, must never be overwritten.
TEST_F(PngFile, NeverReplacesAnEarlierFile) {
  const std::string stamp = "20261216-051200";
  // Takes the unnumbered name first. The stream is a temporary, so the file is written and closed
  // before the first save.
  const std::string taken = dir + "/" + picture_file_name("overview", stamp, 1);
  { std::ofstream(taken) << "someone's file"; }
  std::string error;
  // Number 1 is taken, so this save must move on to 2, and the next one, with the same stamp, to
  // 3.
  const std::string first = save_png_new(small_picture(), dir, "overview", stamp, &error);
  EXPECT_EQ(first, dir + "/" + picture_file_name("overview", stamp, 2)) << error;
  const std::string second = save_png_new(small_picture(), dir, "overview", stamp, &error);
  EXPECT_EQ(second, dir + "/" + picture_file_name("overview", stamp, 3)) << error;
  EXPECT_EQ(contents(taken), "someone's file");
  EXPECT_EQ(contents(first), contents(second));
}

TEST_F(PngFile, OtherWindowsDoNotShareNumbers) {
  std::string error;
  // The stamp is the same in both saves, yet both names stay without a number, because the
  // window's name is part of the file name.
  EXPECT_EQ(save_png_new(small_picture(), dir, "demand", "20261216-051200", &error),
            dir + "/gridday-demand-20261216-051200.png");
  EXPECT_EQ(save_png_new(small_picture(), dir, "loading", "20261216-051200", &error),
            dir + "/gridday-loading-20261216-051200.png");
}

TEST_F(PngFile, UnwritableFolderIsReportedAndLeavesNothing) {
  std::string error;
  // This folder is never created, so opening a file in it has to fail. An empty path is the sign
  // of failure, and the message must hold both the full path and the system's reason.
  const std::string missing = dir + "/no-such-folder";
  EXPECT_EQ(save_png_new(small_picture(), missing, "overview", "20261216-051200", &error), "");
  EXPECT_NE(error.find(missing + "/gridday-overview-20261216-051200.png"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  if (geteuid() != 0) {  // root writes into a read-only folder anyway
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    // Otherwise text left from the first failure could be taken for this one's.
    error.clear();
    EXPECT_EQ(save_png_new(small_picture(), dir, "overview", "20261216-051200", &error), "");
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    // Gives write permission back, so that TearDown can delete whatever is in the folder.
    chmod(dir.c_str(), 0700);
  }
}

TEST_F(PngFile, EmptyOrMalformedPictureIsRefused) {
  struct Case {
    const char* what;
    Picture p;
  };
  // 17 bytes where 3 x 2 x 3 = 18 are needed. The negative-width case has 18 bytes, so there only
  // the sign of the width is wrong.
  Picture short_pixels = small_picture();
  short_pixels.rgb.pop_back();
  const Case cases[] = {
      {"no pixels", Picture{}},
      {"fewer bytes than w x h x 3", short_pixels},
      {"negative width", Picture{-3, 2, std::vector<unsigned char>(18)}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(save_png_new(c.p, dir, "overview", "20261216-051200", &error), "") << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // ls -A also lists names that begin with a dot, so a hidden leftover would fail this too.
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + dir + "')\"").c_str()), 0) << "a file was left behind";
}

}  // namespace
