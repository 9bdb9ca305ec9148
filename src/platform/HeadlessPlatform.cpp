/*
 * Implements the recording side of the headless platform. Output calls store what they were given
 * for later inspection, and processEvents hands queued activations and closes to the handlers. The
 * key table keeps a down bit and a toggle bit per virtual key. The file system starts as a
 * NativeFileSystem whose drive table holds only the root and the program folder.
 */
#include "platform/HeadlessPlatform.h"
#include "platform/NativeFileSystem.h"

#include <cstring>

namespace korvel {

namespace {
std::string withSeparator(std::string folder) {
    // Adds a separator only when the folder ends in neither kind, so "/tmp/x/" stays as given; an
    // empty folder stays empty.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += pathSeparator();
    return folder;
}

std::string baseName(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(std::string programFolder, std::string commandLine)
    : programFolder_(withSeparator(std::move(programFolder))),
      commandLine_(std::move(commandLine)),
      fileSystem_(std::make_unique<NativeFileSystem>()) {
    // Runs after programFolder_ got its separator; a file system set later by setFileSystem gets
    // no table from here.
    setDriveFolders(headlessDriveFolders(programFolder_));
}

DriveFolders HeadlessPlatform::headlessDriveFolders(const std::string& programFolder) {
    DriveFolders folders;
    folders[0].assign(1, '/');  // GCC 12 misreads a literal assigned here as overlapping
    folders[2] = programFolder;
    // Strips trailing separators but keeps one character: "/tmp/x/" gives "/tmp/x", and "/" stays
    // "/".
    while (folders[2].size() > 1 && (folders[2].back() == '/' || folders[2].back() == '\\'))
        folders[2].pop_back();
    return folders;
}

void HeadlessPlatform::setDriveFolders(const DriveFolders& folders) {
    // Only a NativeFileSystem takes the table; any other injected file system is left as it is.
    if (auto* native = dynamic_cast<NativeFileSystem*>(fileSystem_.get()))
        native->setDriveFolders(folders);
}

void HeadlessPlatform::present(const uint8_t* pixels, const Palette256& palette) {
    // Copies kFrameWidth * kFrameHeight bytes, so pixels must point to a whole frame.
    lastFrame_.assign(pixels, pixels + kFrameWidth * kFrameHeight);
    lastPalette_ = palette;
    ++presentCount_;
}

void HeadlessPlatform::processEvents() {
    ++eventPasses_;
    // The button position lasts one frame and is cleared before the handlers run, so a handler
    // already sees none.
    pointerAtButtons_.reset();
    while (!pendingActivations_.empty()) {
        const bool active = pendingActivations_.front();
        pendingActivations_.pop_front();
        if (onActivate_) onActivate_(active);
    }
    // The count is drained even without a handler, so closes are not kept for one set later.
    for (; pendingCloses_ > 0; --pendingCloses_)
        if (onClose_) onClose_();
}

int16_t HeadlessPlatform::keyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    return keys_[vk];
}

void HeadlessPlatform::setKeyDown(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    // The toggle bit flips only on a change from up to down: two setKeyDown(vk, true) calls
    // without a release flip it once.
    const bool wasDown = keyIsDown(keys_[vk]);
    int16_t toggle = keys_[vk] & kKeyToggleBit;
    if (down && !wasDown) toggle ^= kKeyToggleBit;
    keys_[vk] = int16_t((down ? kKeyDownBit : 0) | toggle);
}

void HeadlessPlatform::toggleKey(int vk) {
    if (vk < 0 || vk > 255) return;
    keys_[vk] = int16_t(keys_[vk] ^ kKeyToggleBit);
}

void HeadlessPlatform::warpPointer(int32_t x, int32_t y) {
    pointer_ = {x, y};
    warps_.push_back(pointer_);
}

void HeadlessPlatform::sleep(uint32_t ms) {
    totalSlept_ += ms;
    // totalSlept_ counts every sleep, even when the clock stays put.
    if (sleepAdvancesClock_) ticks_ += ms;
}

bool HeadlessPlatform::setDisplayMode(const DisplayMode& mode) {
    modeRequests_.push_back(mode);
    // The request is recorded even when refused, and a refusal leaves currentMode_ unchanged.
    if (refuseModes_) return false;
    currentMode_ = mode;
    return true;
}

void HeadlessPlatform::playSound(const std::string& path, int32_t) {
    const std::string name = baseName(path);
    playedCues_.push_back(name);
    // The existence check goes through fileSystem_, so an injected file system decides what counts
    // as missing.
    if (fileSystem_->fileExists(path))
        playedSounds_.push_back(name);
    else
        playedMissing_.push_back(name);
}

uint8_t HeadlessPlatform::framePixel(int x, int y) const {
    // No frame yet, or a coordinate outside the frame, gives 0 rather than a read past the buffer.
    if (lastFrame_.empty() || x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return 0;
    return lastFrame_[size_t(y) * kFrameWidth + size_t(x)];
}

}  // namespace korvel
