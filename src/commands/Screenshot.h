// Screenshots: the screen saved as a numbered 8-bit picture beside the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvel {

struct AppState;
struct FrameBuffer;
struct ColorTables;
class FileSystem;

constexpr size_t kScreenshotFileSize = 481078;
constexpr int32_t kLastScreenshotNumber = 9999;

// The picture file of the screen: header, the display palette, the rows bottom first.
std::string screenshotBytes(FrameBuffer& fb, const ColorTables& colors);
// The file name of screenshot number n: "KRVD" and four digits, ".BMP".
std::string screenshotFileName(int32_t n);
// The first number from `from` on, wrapping after 9999, whose picture file is not in the folder;
// nothing when every name is taken.
std::optional<int32_t> freeScreenshotNumber(FileSystem& fs, const std::string& folder,
                                            int32_t from);
// Writes the picture under the counter's number, or the next one whose file does not exist yet,
// into the program folder; whether it was written. No picture is ever written over: with all
// 10000 names taken nothing is written. A failed write leaves the counter as it was.
bool saveScreenshot(AppState& app, FrameBuffer& fb, const ColorTables& colors);

}  // namespace korvel
