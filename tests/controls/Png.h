// Writes 24-bit pictures as PNG files (uncompressed deflate blocks), for the
// screenshots the tests leave for review.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// `pixels` holds width * height COLORREF values, row by row from the top.
bool WritePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels);
