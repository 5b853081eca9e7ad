#pragma once

#include "document/document.h"
#include "document/file_system.h"

#include <string>
#include <vector>

namespace bitloom {

// Packs the image region of Boxi into WbmpData: rows top to bottom, each ceil(ImageWidth / 8)
// bytes, leftmost pixel in bit 7, white = 1, a short last byte padded with 0 bits.
void EncodeWbmpData(Document &document);

// The path a save writes for the name the user gave: the name itself when its last component
// contains ".wbmp", otherwise the name with ".wbmp" added.
std::string TargetPath(const std::string &fileName);

// The whole file: the type 0 header and the encoded data.
std::vector<unsigned char> WbmpFileBytes(const Document &document);

// Writes the encoded image to `path` through a temporary file renamed over it, so a failure
// leaves any earlier file as it was. Throws IoError.
void WriteWbmpFile(const Document &document, const std::string &path, FileSystem &fileSystem = FileSystem::posix());

} // namespace bitloom
