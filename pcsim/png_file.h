// Writes a screen image as an 8-bit RGB PNG file (as every result file:
// whole, or not at all).
#pragma once
#include <string>

#include "pcsim/screen_image.h"

namespace pcsim {

bool WritePng(const std::string& path, const ScreenImage& image, std::string& error);

}  // namespace pcsim
