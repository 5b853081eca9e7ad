#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace bitloom::test {

// An image decoded by netpbm's wbmptopbm: true = white.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<bool> white;
    bool whiteAt(int x, int y) const { return white[static_cast<std::size_t>(y * width + x)]; }
};

// Runs wbmptopbm on the file; nothing when it fails or its output is not a PBM image.
std::optional<DecodedImage> decodeWithNetpbm(const QString &wbmpPath);

} // namespace bitloom::test
