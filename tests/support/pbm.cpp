/*
 * Decodes a WBMP by running wbmptopbm and parsing the raw PBM ("P4") it prints into one bool per
 * pixel. The header is read strictly in order, with one offset carried from the magic through
 * width and height to the raster.
 */
#include "support/pbm.h"

#include <QProcess>

namespace bitloom::test {

namespace {

// Reads one whitespace-separated header number of a PBM file, skipping comments.
std::optional<int> headerNumber(const QByteArray &data, int &at)
{
    while (at < data.size()) {
        if (data[at] == '#') {
            while (at < data.size() && data[at] != '\n')
                ++at;
        } else if (std::isspace(static_cast<unsigned char>(data[at]))) {
            ++at;
        } else {
            break;
        }
    }
    int value = 0;
    int digits = 0;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at]))) {
        value = value * 10 + (data[at] - '0');
        ++at;
        ++digits;
    }
    // No digit here means the data ended or another character stood in the way; that is not the
    // number 0.
    if (digits == 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<DecodedImage> decodeWithNetpbm(const QString &wbmpPath)
{
    QProcess process;
    process.start(QStringLiteral(WBMPTOPBM), {wbmpPath});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QByteArray data = process.readAllStandardOutput();
    if (data.size() < 2 || data[0] != 'P' || data[1] != '4')
        return std::nullopt;
    int at = 2;
    const std::optional<int> width = headerNumber(data, at);
    const std::optional<int> height = headerNumber(data, at);
    if (!width || !height)
        return std::nullopt;
    // Exactly one byte, since a raster byte may itself have the value of whitespace or '#'.
    ++at; // the single whitespace before the raster
    // Rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2.
    const int rowBytes = (*width + 7) / 8;
    if (data.size() - at != rowBytes * *height)
        return std::nullopt;
    DecodedImage image;
    image.width = *width;
    image.height = *height;
    for (int y = 0; y < *height; ++y)
        for (int x = 0; x < *width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 of its row, shifted right
            // by 7 - 2 = 5.
            const auto byte = static_cast<unsigned char>(data[at + y * rowBytes + x / 8]);
            image.white.push_back(((byte >> (7 - x % 8)) & 1) == 0); // PBM: 1 is black
        }
    return image;
}

} // namespace bitloom::test
