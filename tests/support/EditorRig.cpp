/*
 * Builds the rig's editor on a headless platform rooted in the temporary folder, optionally
 * holding a copy of the generated data, and drives it through the platform's clock, keys and
 * pointer.
 */
#include "support/EditorRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "app/FrameLoop.h"
#include "app/Startup.h"

namespace korvel::test {

EditorRig::EditorRig(const std::string& commandLine, bool withData) {
    if (withData) {
        std::error_code ec;
        // Errors go to ec rather than throwing, so a failed copy marks the test failed while the
        // rig is still built.
        std::filesystem::copy(KORVEL_DATA_DIR, dir.file("KorvelD"),
                              std::filesystem::copy_options::recursive, ec);
        if (ec) ADD_FAILURE() << "cannot copy the data folder: " << ec.message();
        // A run of the editor from the build tree leaves its own files in the data folder; every
        // rig starts from the generated files alone, as on a first run.
        for (const char* written : {"korvel.cfg", "colortab.dat", "dukepal.pal", "TrashBin"})
            std::filesystem::remove_all(dataFile(written), ec);
    }
    platform = std::make_unique<HeadlessPlatform>(dir.path(), commandLine);
    ed = std::make_unique<Editor>();
    ed->app.platform = platform.get();
}

void EditorRig::removeDataFile(const std::string& name) const {
    std::error_code ec;
    std::filesystem::remove(dataFile(name), ec);
}

void recordLog(EditorCalls& calls, Trace& trace, bool alsoDraw) {
    auto real = calls.bootLog;
    // The trace is captured by reference and must outlive the wrapped call; the real call is kept
    // by value, so it still runs after the slot is replaced.
    calls.bootLog = [&trace, real, alsoDraw](Editor& ed, const std::string& text, uint8_t colour) {
        trace.push_back("log:" + text + "@" + std::to_string(colour));
        if (alsoDraw) real(ed, text, colour);
    };
}

void EditorRig::start(const std::string& commandLine) {
    // Assigning here destroys the old platform, so the editor's pointer must be set anew before
    // start-up uses it.
    platform = std::make_unique<HeadlessPlatform>(dir.path(), commandLine);
    ed->app.platform = platform.get();
    EXPECT_TRUE(startup(*ed));
    frame();
}

void EditorRig::frame() {
    platform->advanceClock(16);
    runFrame(*ed);
}

void EditorRig::key(int vk, bool down) {
    platform->setKeyDown(vk, down);
    frame();
}

void EditorRig::click(int32_t x, int32_t y) {
    platform->setPointer(x, 599 - y);
    key(1, true);
    key(1, false);
}

}  // namespace korvel::test
