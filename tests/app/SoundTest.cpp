/*
 * Tests how sound cues are played and how mute brackets silence them. A file system wrapper counts
 * every lookup while still passing it on to the real one. muteBegin and muteEnd work as a depth
 * counter: each begin switches off enableSounds and showSparks, and only the outermost end
 * switches both back to 1 and sets batchFinished. MuteBracket does the same pairing through scope
 * exit.
 */
#include "editor/Sound.h"

#include <gtest/gtest.h>

#include "editor/DataFolder.h"
#include "platform/NativeFileSystem.h"
#include "support/EditorRig.h"
#include "views/Settings.h"

namespace korvel {
namespace {

using test::EditorRig;

// Counts every question asked of the file system.
class CountingFileSystem : public NativeFileSystem {
public:
    // Each query is counted before being handed on, so a test can prove that no lookup happened at
    // all.
    bool fileExists(const std::string& path) override {
        ++lookups;
        return NativeFileSystem::fileExists(path);
    }
    std::vector<FolderEntry> listEntries(const std::string& folder) override {
        ++lookups;
        return NativeFileSystem::listEntries(folder);
    }
    int lookups = 0;
};

TEST(Sound, CuesPlayFromTheDataFolderUnlessSwitchedOff) {
    EditorRig r;
    auto counting = std::make_unique<CountingFileSystem>();
    // The raw pointer is taken before the move, so the count can still be read once the platform
    // holds the file system.
    CountingFileSystem* fs = counting.get();
    r.platform->setFileSystem(std::move(counting));

    playSound(r.ed->app, r.ed->settings, "beep2");
    playSound(r.ed->app, r.ed->settings, "nosuchcue");
    EXPECT_EQ(r.platform->playedSounds(), std::vector<std::string>{"beep2.wav"});
    EXPECT_EQ(r.platform->playedMissing(), std::vector<std::string>{"nosuchcue.wav"})
        << "a missing cue reaches the platform, which stays silent";

    r.platform->clearPlayedSounds();
    r.ed->settings.enableSounds = 0;
    // The count is reset here, so only lookups made by the muted call below are counted.
    fs->lookups = 0;
    playSound(r.ed->app, r.ed->settings, "beep2");
    EXPECT_TRUE(r.platform->playedSounds().empty());
    EXPECT_TRUE(r.platform->playedMissing().empty());
    EXPECT_EQ(fs->lookups, 0) << "with sounds off no file is looked up";
}

TEST(Sound, MuteBracketsNest) {
    Settings s;
    SoundState sound;
    sound.batchFinished = 0;
    muteBegin(sound, s);
    muteBegin(sound, s);
    EXPECT_EQ(s.enableSounds, 0);
    EXPECT_EQ(s.showSparks, 0);
    s.enableSounds = 1;  // switched on inside the bracket: undone by the outer end
    muteEnd(sound, s);
    EXPECT_EQ(sound.batchDepth, 1);
    EXPECT_EQ(s.enableSounds, 1);
    EXPECT_EQ(sound.batchFinished, 0) << "the inner end changes nothing but the depth";
    // Both are set off just before the outer end, so that finding them at 1 afterwards shows the
    // end restored them rather than left them as they were.
    s.showSparks = 0;
    s.enableSounds = 0;
    muteEnd(sound, s);
    EXPECT_EQ(sound.batchDepth, 0);
    EXPECT_EQ(s.enableSounds, 1);
    EXPECT_EQ(s.showSparks, 1);
    EXPECT_EQ(sound.batchFinished, 1);

    s.enableSounds = 0;
    muteEnd(sound, s);  // unmatched: nothing
    EXPECT_EQ(s.enableSounds, 0);
    EXPECT_EQ(sound.batchDepth, 0);
}

TEST(Sound, MuteBracketObjectRestoresOnEveryWayOut) {
    Settings s;
    SoundState sound;
    {
        MuteBracket outer(sound, s);
        {
            // Leaving each block ends its bracket, so depth 2 here falls to 0 once both scopes
            // have closed.
            MuteBracket inner(sound, s);
            EXPECT_EQ(sound.batchDepth, 2);
        }
        EXPECT_EQ(s.enableSounds, 0);
    }
    EXPECT_EQ(s.enableSounds, 1);
    EXPECT_EQ(s.showSparks, 1);
    EXPECT_EQ(sound.batchDepth, 0);
}

}  // namespace
}  // namespace korvel
