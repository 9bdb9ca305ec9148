/*
 * Converts a demo recording to and from its byte layout: a fixed header, the language name,
 * 12-byte little-endian frame records, the key bytes, and an optional tagged trailer. Two slot
 * tables fix which header offsets hold which Settings members. storeDemoSettings and
 * applyDemoSettings walk those tables in opposite directions, so settings written into a header
 * read back as the same values. serializeDemoFile overwrites the header's counts from the data,
 * while parseDemoFile checks every count and the chain of per-frame key counts before returning
 * anything.
 */
#include "editor/DemoFile.h"

#include <cstring>

#include "views/Settings.h"

namespace korvel {

namespace {

// The trailer's tag; a file without it plays with the current values of those settings.
constexpr std::string_view kExtrasTag = "KVX1";
// Four tag bytes followed by the three setting bytes of DemoExtras.
constexpr size_t kExtrasSize = 7;

// Byte offsets 12 through 34, skipping 20, which holds the affine mode.
constexpr DemoByteSlot kByteSlots[] = {
    {12, &Settings::twoColorBlend},   {13, &Settings::sectorsFull},
    {14, &Settings::sectorHighlight}, {15, &Settings::showGrid},
    {16, &Settings::showSprites},     {17, &Settings::showVertices},
    {18, &Settings::showWalls},       {19, &Settings::ceilingView},
    {21, &Settings::autoGrid},        {22, &Settings::autoTextureMove},
    {23, &Settings::autoWallSquare},  {24, &Settings::realtimeUpdate},
    {25, &Settings::regionSelectMode}, {26, &Settings::smallImages},
    {27, &Settings::snapToGrid},      {28, &Settings::spritesFull},
    {29, &Settings::spriteNumbers},   {30, &Settings::spriteOffsets},
    {31, &Settings::spriteOrientation}, {32, &Settings::spriteTags},
    {33, &Settings::wallVectors},     {34, &Settings::zRangeMode},
};
// Word offsets step by 4 from 36 to 84. The last word ends at byte 87, just before the name length
// at 88.
constexpr DemoWordSlot kWordSlots[] = {
    {36, &Settings::zRangeLow},     {40, &Settings::zRangeHigh},
    {44, &Settings::zRangeOffset},  {48, &Settings::gridSpacing},
    {52, &Settings::affineGridXx},  {56, &Settings::affineGridXy},
    {60, &Settings::affineGridX1},  {64, &Settings::affineGridYx},
    {68, &Settings::affineGridYy},  {72, &Settings::affineGridY1},
    {76, &Settings::repeatDelay},   {80, &Settings::repeatStart},
    {84, &Settings::vertexSnapDistance},
};

// Little-endian. Each char goes through uint8_t first so that a negative char does not sign-extend
// into the higher bytes. The caller must have checked that at+4 lies within b.
int32_t int32At(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return int32_t(v);
}
int16_t int16At(std::string_view b, size_t at) {
    // Same byte order and the same rule about negative chars as int32At, for two bytes.
    return int16_t(uint16_t(uint8_t(b[at]) | (uint16_t(uint8_t(b[at + 1])) << 8)));
}
void put16(std::string& out, int16_t v) {
    out.push_back(char(uint16_t(v) & 0xFF));
    out.push_back(char(uint16_t(v) >> 8));
}
void put32(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
}

}  // namespace

std::span<const DemoByteSlot> demoByteSlots() {
    return kByteSlots;
}

std::span<const DemoWordSlot> demoWordSlots() {
    return kWordSlots;
}

int32_t readInt32(const DemoHeader& h, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(h[at + i]) << (8 * i);
    return int32_t(v);
}

void writeInt32(DemoHeader& h, size_t at, int32_t v) {
    for (size_t i = 0; i < 4; ++i) h[at + i] = uint8_t((uint32_t(v) >> (8 * i)) & 0xFF);
}

std::string serializeDemoFile(const DemoFileData& data) {
    DemoHeader h = data.header;
    // The counts come from the data rather than the given header, so they always match what
    // follows.
    writeInt32(h, kDemoFrameCountAt, int32_t(data.frames.size()));
    writeInt32(h, kDemoKeyCountAt, int32_t(data.keys.size()));
    writeInt32(h, kDemoNameLengthAt, int32_t(data.languageName.size()));
    h[kDemoPaddingAt] = 0;
    std::string out;
    // Header, name, 12 bytes per frame, the keys and the trailer, so the string grows at most
    // once.
    out.reserve(kDemoHeaderSize + data.languageName.size() + 12 * data.frames.size() +
                data.keys.size() + kExtrasSize);
    out.append(reinterpret_cast<const char*>(h.data()), h.size());
    out += data.languageName;
    for (const DemoFrame& f : data.frames) {
        put16(out, f.x);
        put16(out, f.y);
        put32(out, f.time);
        put16(out, f.prevKeyCount);
        put16(out, f.keyCount);
    }
    out.append(reinterpret_cast<const char*>(data.keys.data()), data.keys.size());
    // The trailer is written only when extras are present; readers of files without it get no
    // extras.
    if (data.extras) {
        out += kExtrasTag;
        out.push_back(char(data.extras->showSparks));
        out.push_back(char(data.extras->sparkMode));
        out.push_back(char(data.extras->layoutSwitchKeys));
    }
    return out;
}

std::optional<DemoFileData> parseDemoFile(std::string_view b) {
    if (b.size() < kDemoHeaderSize) return std::nullopt;
    // Widened to int64 so the offset sums below cannot overflow: even 0x7FFFFFFF frames times 12
    // fits.
    const int64_t frameCount = int32At(b, kDemoFrameCountAt);
    const int64_t keyCount = int32At(b, kDemoKeyCountAt);
    const int64_t nameLength = int32At(b, kDemoNameLengthAt);
    // At least one frame is required.
    if (frameCount < 1 || keyCount < 0 || nameLength < 0) return std::nullopt;
    const int64_t framesAt = int64_t(kDemoHeaderSize) + nameLength;
    const int64_t keysAt = framesAt + 12 * frameCount;
    const int64_t end = keysAt + keyCount;
    // This single check bounds every read below, since the name, the frames and the keys all end
    // at or before end.
    if (end > int64_t(b.size())) return std::nullopt;

    DemoFileData d;
    std::memcpy(d.header.data(), b.data(), kDemoHeaderSize);
    d.languageName.assign(b.substr(kDemoHeaderSize, size_t(nameLength)));
    d.frames.resize(size_t(frameCount));
    int64_t sum = 0;
    for (int64_t i = 0; i < frameCount; ++i) {
        const size_t at = size_t(framesAt + 12 * i);
        DemoFrame& f = d.frames[size_t(i)];
        f.x = int16At(b, at);
        f.y = int16At(b, at + 2);
        f.time = int32At(b, at + 4);
        f.prevKeyCount = int16At(b, at + 8);
        f.keyCount = int16At(b, at + 10);
        // Each frame's prevKeyCount must repeat the previous frame's keyCount, and frame 0's must
        // be 0. For example, keyCounts 3, 0, 2 need prevKeyCounts 0, 3, 0.
        const int16_t expectedPrev = i == 0 ? 0 : d.frames[size_t(i - 1)].keyCount;
        if (f.keyCount < 0 || f.prevKeyCount != expectedPrev) return std::nullopt;
        sum += f.keyCount;
    }
    // The frames' key counts must add up to the header's count, so the key bytes are split exactly
    // among the frames.
    if (sum != keyCount) return std::nullopt;
    const auto* keys = reinterpret_cast<const uint8_t*>(b.data() + keysAt);
    d.keys.assign(keys, keys + keyCount);
    const std::string_view rest = b.substr(size_t(end));
    // Bytes after the keys that are too short or lack the tag are ignored, and extras stay empty.
    if (rest.size() >= kExtrasSize && rest.substr(0, kExtrasTag.size()) == kExtrasTag)
        d.extras = DemoExtras{uint8_t(rest[4]), uint8_t(rest[5]), uint8_t(rest[6])};
    return d;
}

void storeDemoSettings(DemoHeader& h, uint32_t seed, const Settings& s) {
    writeInt32(h, kDemoSeedAt, int32_t(seed));
    for (const DemoByteSlot& slot : kByteSlots) h[slot.at] = s.*slot.field;
    // Only the low byte of the affine mode is kept, so mode values 0 through 255 read back
    // unchanged.
    h[kDemoAffineModeAt] = uint8_t(uint32_t(s.affineGridMode) & 0xFF);
    h[kDemoPaddingAt] = 0;
    for (const DemoWordSlot& slot : kWordSlots) writeInt32(h, slot.at, s.*slot.field);
}

uint32_t applyDemoSettings(const DemoHeader& h, Settings& s) {
    for (const DemoByteSlot& slot : kByteSlots) s.*slot.field = h[slot.at];
    s.affineGridMode = int32_t(h[kDemoAffineModeAt]);
    for (const DemoWordSlot& slot : kWordSlots) s.*slot.field = readInt32(h, slot.at);
    // The seed is handed back for the caller to install; it is not stored in the settings.
    return uint32_t(readInt32(h, kDemoSeedAt));
}

}  // namespace korvel
