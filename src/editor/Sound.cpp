/*
 * Plays a named sound file from the data folder while sounds are enabled. The mute calls nest: the
 * outermost begin saves the sound and spark settings and switches both off, and the matching end
 * restores them, so each begin needs its end.
 */
#include "editor/Sound.h"

#include "editor/DataFolder.h"
#include "editor/AppState.h"
#include "base/FileSystem.h"
#include "platform/Platform.h"
#include "views/Settings.h"

namespace korvel {

void playSound(const Settings& settings, Platform& platform, const std::string& name,
               int32_t flags) {
    if (!settings.enableSounds) return;
    // The file is looked up as name plus ".wav", ignoring case.
    platform.playSound(findNoCase(platform.fileSystem(), dataFolder(platform), name + ".wav"),
                       flags);
}

void playSound(const AppState& app, const Settings& settings, const std::string& name,
               int32_t flags) {
    // Without a platform, nothing plays.
    if (app.platform) playSound(settings, *app.platform, name, flags);
}

void muteBegin(SoundState& sound, Settings& settings) {
    // Only the outermost begin saves, so nested begins cannot save the muted values.
    if (sound.batchDepth == 0) {
        sound.savedSoundsSetting = settings.enableSounds;
        settings.enableSounds = 0;
        sound.savedSparksSetting = settings.showSparks;
        settings.showSparks = 0;
    }
    if (sound.batchDepth < 255) ++sound.batchDepth;
}

void muteEnd(SoundState& sound, Settings& settings) {
    // Only the outermost end restores the settings and marks the batch finished.
    if (sound.batchDepth == 1) {
        sound.batchFinished = 1;
        settings.enableSounds = uint8_t(sound.savedSoundsSetting);
        settings.showSparks = uint8_t(sound.savedSparksSetting);
    }
    if (sound.batchDepth > 0) --sound.batchDepth;
}

}  // namespace korvel
