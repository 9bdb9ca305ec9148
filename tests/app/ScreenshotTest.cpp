// F12: the presented frame written as a numbered 8-bit picture, and a failed write said so.
#include "commands/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "base/MessageNumbers.h"
#include "commands/Demo.h"
#include "commands/FileCommands.h"
#include "platform/NativeFileSystem.h"
#include "platform/VirtualKeys.h"
#include "support/EditorRig.h"

namespace korvel {
namespace {

// Assembles four bytes little-endian, lowest first; each char goes through uint8_t so a byte of
// 0x80 or more is not sign-extended. For example, the bytes 36 57 07 00 give 0x00075736, which is
// 481078.
uint32_t read32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}
// Assembles two bytes little-endian in the same way: the letters 'B' and 'M' at offset 0 read as
// 0x4D42.
uint16_t read16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// Every atomic write reports failure, while the other file operations stay those of the native
// file system.
class NoWritesFileSystem : public NativeFileSystem {
public:
    bool writeAtomic(const std::string&, const std::string&) override { return false; }
};

// Starts the editor, sets screenEffectFrame to 200 and runs one frame, so each test begins with a
// frame already presented.
struct ShotRig : test::EditorRig {
    ShotRig() {
        EXPECT_TRUE(startup(*ed));
        ed->particles.screenEffectFrame = 200;
        frame();
    }
};

TEST(Screenshot, F12WritesThePresentedFrameWithItsHeaderAndPalette) {
    ShotRig r;
    Editor& ed = *r.ed;
    // 800 × 600 pixels at one byte each; the copy is taken before F12 so it holds the frame
    // presented before the key was handled.
    std::vector<uint8_t> presented(480000);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            presented[size_t(y) * 800 + size_t(x)] = r.platform->framePixel(x, y);
    r.platform->clearPlayedSounds();
    // Key 123 is held for exactly one frame, as the F12 press.
    r.platform->setKeyDown(123, true);
    r.frame();
    r.platform->setKeyDown(123, false);
    EXPECT_EQ(ed.app.statusText, getMessage(83, ed.langs));  // the picture was saved
    EXPECT_EQ(r.platform->playedCues().back(), "beep2.wav");
    ASSERT_TRUE(r.dir.exists("KRVD0000.BMP"));
    const std::string b = r.dir.read("KRVD0000.BMP");
    // 14 bytes of file header, 40 of info header and 256 palette entries of 4 bytes give 1078, and
    // 1078 + 480000 pixel bytes = 481078.
    ASSERT_EQ(b.size(), 481078u);
    // Each row holds an offset, the expected value and its width in bytes, walking the standard
    // BMP headers. A height of 600, positive, means rows are stored bottom first; 8 bits per pixel
    // with no compression; 256 colours used and important.
    const struct {
        size_t at;
        uint32_t value;
        int bytes;
    } fields[] = {{0, 0x4D42, 2},  {2, 481078, 4}, {6, 0, 4},    {10, 1078, 4},
                  {14, 40, 4},     {18, 800, 4},   {22, 600, 4}, {26, 1, 2},
                  {28, 8, 2},      {30, 0, 4},     {34, 480000, 4}, {38, 0, 4},
                  {42, 0, 4},      {46, 256, 4},   {50, 256, 4}};
    for (const auto& f : fields)
        EXPECT_EQ(f.bytes == 2 ? read16(b, f.at) : read32(b, f.at), f.value) << "offset " << f.at;
    // Palette entry i starts at 54 + 4i and holds blue, green, red, then a zero byte.
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(uint8_t(b[54 + 4 * i]), ed.colorTables.paletteBlue[i]);
        EXPECT_EQ(uint8_t(b[55 + 4 * i]), ed.colorTables.paletteGreen[i]);
        EXPECT_EQ(uint8_t(b[56 + 4 * i]), ed.colorTables.paletteRed[i]);
        EXPECT_EQ(b[57 + 4 * i], 0);
    }
    // The frame presented before F12 was handled, bottom row first.
    EXPECT_TRUE(b.compare(1078, 480000, reinterpret_cast<const char*>(presented.data()), 480000) == 0);
}

TEST(Screenshot, NumbersCountUpAndStartAgainAfter9999) {
    ShotRig r;
    Editor& ed = *r.ed;
    EXPECT_TRUE(saveScreenshot(ed.app, ed.frameBuffer, ed.colorTables));
    EXPECT_TRUE(saveScreenshot(ed.app, ed.frameBuffer, ed.colorTables));
    EXPECT_TRUE(r.dir.exists("KRVD0000.BMP"));
    EXPECT_TRUE(r.dir.exists("KRVD0001.BMP"));
    // With the counter at 9999 the name is KRVD9999.BMP, and the counter then wraps to 0 instead
    // of reaching 10000.
    ed.app.screenshotCounter = 9999;
    EXPECT_TRUE(saveScreenshot(ed.app, ed.frameBuffer, ed.colorTables));
    EXPECT_TRUE(r.dir.exists("KRVD9999.BMP"));
    EXPECT_EQ(ed.app.screenshotCounter, 0);
}

TEST(Screenshot, AFolderThatTakesNoFileIsReportedAndTheCounterStays) {
    ShotRig r;
    Editor& ed = *r.ed;
    r.platform->setFileSystem(std::make_unique<NoWritesFileSystem>());
    r.platform->clearPlayedSounds();
    // A successful write would have produced KRVD0007.BMP, so its absence and the unchanged 7 both
    // show the failure.
    ed.app.screenshotCounter = 7;
    takeScreenshot(ed);
    EXPECT_EQ(ed.app.statusText, getMessage(kMsgScreenshotFailed, ed.langs));
    EXPECT_EQ(ed.app.screenshotCounter, 7);
    EXPECT_FALSE(r.dir.exists("KRVD0007.BMP"));
    for (const std::string& cue : r.platform->playedCues()) EXPECT_NE(cue, "beep2.wav");
}

// Each start and each demo start counts from 0000 again, and F12 then steps over the pictures an
// earlier run left: none of them is written over.
TEST(Screenshot, F12TakesTheNextNumberWithoutAFileAfterEveryStart) {
    ShotRig r;
    Editor& ed = *r.ed;
    // Names 0000 and 0002 are already taken, so F12 must land on 0001, then 0003.
    r.dir.write("KRVD0000.BMP", "an earlier run's first picture");
    r.dir.write("KRVD0002.BMP", "an earlier run's third picture");
    auto f12 = [&] {
        r.key(vk::F12, true);
        r.key(vk::F12, false);
    };
    f12();
    EXPECT_EQ(ed.app.statusText, getMessage(83, ed.langs));
    EXPECT_EQ(r.dir.read("KRVD0001.BMP").size(), kScreenshotFileSize);
    f12();
    EXPECT_EQ(r.dir.read("KRVD0003.BMP").size(), kScreenshotFileSize);
    // Starting demo recording restarts the count at 0000, yet the next picture is still 0004
    // because 0000 to 0003 all exist.
    startDemoRecording(ed);
    ASSERT_EQ(ed.demo.demoRecording, 1);
    f12();
    EXPECT_EQ(r.dir.read("KRVD0004.BMP").size(), kScreenshotFileSize);
    EXPECT_EQ(r.dir.read("KRVD0000.BMP"), "an earlier run's first picture");
    EXPECT_EQ(r.dir.read("KRVD0002.BMP"), "an earlier run's third picture");
    // Each press writes exactly one picture.
    EXPECT_FALSE(r.dir.exists("KRVD0005.BMP"));
}

// Every name from KRVD0000.BMP to KRVD9999.BMP taken.
class AllShotNamesTaken : public NativeFileSystem {
public:
    // Any path containing KRVD reports as existing, so every candidate screenshot name looks
    // taken.
    bool fileExists(const std::string& path) override {
        return path.find("KRVD") != std::string::npos || NativeFileSystem::fileExists(path);
    }
    // Records each attempted write, so the test can prove that none happened.
    bool writeAtomic(const std::string& path, const std::string& bytes) override {
        written.push_back(path);
        return NativeFileSystem::writeAtomic(path, bytes);
    }
    std::vector<std::string> written;
};

TEST(Screenshot, WithEveryNameTakenNothingIsWrittenOverAndTheMessageSaysWhy) {
    ShotRig r;
    Editor& ed = *r.ed;
    auto fs = std::make_unique<AllShotNamesTaken>();
    // The reference is taken before ownership moves to the platform.
    const AllShotNamesTaken& taken = *fs;
    r.platform->setFileSystem(std::move(fs));
    r.platform->clearPlayedSounds();
    // Setting the counter to 5 makes it possible to check that a failed search leaves the counter
    // untouched.
    ed.app.screenshotCounter = 5;
    r.key(vk::F12, true);
    r.key(vk::F12, false);
    EXPECT_EQ(ed.app.statusText, getMessage(kMsgScreenshotNamesTaken, ed.langs));
    EXPECT_TRUE(taken.written.empty());
    EXPECT_EQ(ed.app.screenshotCounter, 5);
    for (const std::string& cue : r.platform->playedCues()) EXPECT_NE(cue, "beep2.wav");
}

}  // namespace
}  // namespace korvel
