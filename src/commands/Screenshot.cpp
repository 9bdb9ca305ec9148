/*
 * Saves the screen as an uncompressed 8-bit BMP file beside the program. saveScreenshot gets a
 * free number from the app's counter through freeScreenshotNumber and builds the file contents
 * with screenshotBytes. It writes them atomically, and only after that moves the counter past the
 * number used.
 */
#include "commands/Screenshot.h"

#include <cstring>
#include <optional>

#include "base/FileSystem.h"
#include "base/Mainm.h"
#include "editor/Editor.h"
#include "platform/Platform.h"

namespace korvel {

namespace {

// The BMP file and info headers take 54 bytes, and 256 palette entries of 4 bytes each take 1024.
constexpr uint32_t kHeaderSize = 54, kPaletteSize = 1024;
constexpr uint32_t kPixelBytes = uint32_t(kScreenWidth) * kScreenHeight;

// Little-endian, as BMP stores its fields.
void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string screenshotBytes(FrameBuffer& fb, const ColorTables& colors) {
    std::string out;
    out.reserve(kScreenshotFileSize);
    // The BMP file header: the signature, the file size, the two reserved fields as one zero word,
    // and the pixel offset past the header and palette, which is 1078.
    out += "BM";
    put32(out, uint32_t(kScreenshotFileSize));
    put32(out, 0);
    put32(out, kHeaderSize + kPaletteSize);
    // The info header: its own size of 40, the width and height, one plane, 8 bits per pixel, no
    // compression, the pixel byte count, no resolution, and all 256 palette colours both used and
    // important.
    put32(out, 40);
    put32(out, uint32_t(kScreenWidth));
    put32(out, uint32_t(kScreenHeight));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, kPixelBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 256);
    // Each palette entry is stored as blue, green, red and a zero byte.
    for (size_t i = 0; i < 256; ++i) {
        out.push_back(char(colors.paletteBlue[i]));
        out.push_back(char(colors.paletteGreen[i]));
        out.push_back(char(colors.paletteRed[i]));
        out.push_back(0);
    }
    const SurfaceView s = screenView(fb);
    // Each row is copied as kScreenWidth bytes, starting with row 0.
    for (int32_t y = 0; y < kScreenHeight; ++y)
        out.append(reinterpret_cast<const char*>(&s.at(0, y)), size_t(kScreenWidth));
    return out;
}

std::string screenshotFileName(int32_t n) {
    return "KRVD" + zeroPad(n, 4) + ".BMP";
}

std::optional<int32_t> freeScreenshotNumber(FileSystem& fs, const std::string& folder,
                                            int32_t from) {
    // A counter out of range starts the search at 0.
    if (from < 0 || from > kLastScreenshotNumber) from = 0;
    for (int32_t i = 0; i <= kLastScreenshotNumber; ++i) {
        // The search wraps around: from 9998 it tries 9998, 9999, 0, 1 and so on, each of the
        // 10000 names at most once.
        const int32_t n = (from + i) % (kLastScreenshotNumber + 1);
        if (!fs.fileExists(joinPath(folder, screenshotFileName(n)))) return n;
    }
    return std::nullopt;
}

bool saveScreenshot(AppState& app, FrameBuffer& fb, const ColorTables& colors) {
    if (app.platform == nullptr) return false;
    Platform& p = *app.platform;
    // Each start counts from 0 again: the pictures of earlier runs are stepped over.
    const std::optional<int32_t> n =
        freeScreenshotNumber(p.fileSystem(), p.programFolder(), app.screenshotCounter);
    if (!n) return false;
    const std::string path = joinPath(p.programFolder(), screenshotFileName(*n));
    if (!p.fileSystem().writeAtomic(path, screenshotBytes(fb, colors))) return false;
    // The next save starts at the following number, or at 0 after 9999.
    app.screenshotCounter = *n >= kLastScreenshotNumber ? 0 : *n + 1;
    return true;
}

}  // namespace korvel
