// PNG files of pictures, under names that never replace an earlier file.
#pragma once

#include <string>

#include "picture/picture.h"

// "gridday-STEM-STAMP.png" for the first picture of a stamp, then "gridday-STEM-STAMP-2.png", ...
std::string picture_file_name(const std::string& stem, const std::string& stamp, int n);

// The local time as YYYYMMDD-HHMMSS.
std::string time_stamp_now();

// Writes p as PNG into folder under the first free picture_file_name (created exclusively, so an
// existing file is never replaced, whoever made it). Returns the file's path, or "" with *error
// saying what went wrong.
std::string save_png_new(const Picture& p, const std::string& folder, const std::string& stem,
                         const std::string& stamp, std::string* error);
