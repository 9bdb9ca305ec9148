#include "ui/TypedDigits.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

#include "base/Mainm.h"
#include "base/ValueConv.h"
#include "ui/InputState.h"

namespace korvel {

namespace {

constexpr int kDigit0 = 48;
constexpr int kMinusMain = 189, kMinusPad = 109;
constexpr int kBackspace = 8;
constexpr int kKeyC = 67, kKeyV = 86;

// What a member does with each key of the family; an empty one leaves its key to others. A
// handler that returns false (a key it cannot take now) leaves its key too. `empty` is whether
// the value is blank (the optional number's -1, a blank row), as last looked at: a digit then
// replaces it, and the minus keys and Backspace are not looked at.
template <typename T>
struct DigitKeys {
    std::function<T(T, int32_t, bool empty)> digit = {};
    std::function<bool(T&)> minus = {};
    std::function<bool(T&)> backspace = {};
    std::function<T(int32_t)> fromClipboard = {};  // Ctrl+V, cut to the value's width
    std::function<bool(const T&)> copyable = {};   // Ctrl+C copies only then (none: always)
    std::function<bool(const T&)> isEmpty = {};    // none: never empty
};

// The frame's keys of the family, each consumed when it acts: the digits of the main keyboard,
// the two minus keys, Backspace, and while Ctrl is held C (copy to the one-number clipboard)
// and V (paste from it). The keys typed in a known order come first, in that order, each seeing
// whether the value is empty as the key before left it; then the others in that fixed order,
// with the emptiness looked at once (so of several digits typed into an empty value the highest
// wins). Whether a key other than Ctrl+C acted.
template <typename T>
bool typeKeys(const DigitTyping& t, T& v, const DigitKeys<T>& keys) {
    InputState& in = t.input;
    bool handled = false;
    const auto isEmpty = [&] { return keys.isEmpty && keys.isEmpty(v); };
    const auto type = [&](int key, bool empty) {
        uint8_t& pressed = in.keyPressed[size_t(key)];
        if (!pressed) return;
        bool acted = false;
        if (key >= kDigit0 && key <= kDigit0 + 9) {
            v = keys.digit(v, key - kDigit0, empty);
            acted = true;
        } else if (key == kMinusMain || key == kMinusPad) {
            acted = !empty && keys.minus && keys.minus(v);
        } else if (key == kBackspace) {
            acted = !empty && keys.backspace && keys.backspace(v);
        } else if (key == kKeyC && t.ctrlHeld) {
            if (!keys.copyable || keys.copyable(v)) {
                t.valueClipboard = int32_t(v);
                pressed = 0;
            }
        } else if (key == kKeyV && t.ctrlHeld) {
            v = keys.fromClipboard(t.valueClipboard);
            acted = true;
        }
        if (!acted) return;
        pressed = 0;
        handled = true;
    };
    const PressList presses = pressesInOrder(in);
    for (int i = 0; i < presses.ordered; ++i) type(presses.keys[size_t(i)], isEmpty());
    const bool empty = isEmpty();
    for (int d = 0; d <= 9; ++d) type(kDigit0 + d, empty);
    for (const int key : {kMinusMain, kMinusPad, kBackspace, kKeyC, kKeyV}) type(key, empty);
    return handled;
}

// A digit appended away from zero: from -5 the digit 3 gives -53.
int32_t appendDigit(int32_t v, int32_t d) {
    return wrap32(int64_t(v) * 10 + int64_t(d) * signOf(v));
}

int32_t appendTo(int32_t v, int32_t d, bool) {
    return appendDigit(v, d);
}

bool negate(int32_t& v) {
    v = wrap32(-int64_t(v));
    return true;
}

// Backspace drops the last digit.
template <typename T>
bool dropDigit(T& v) {
    v = T(v / 10);
    return true;
}

int32_t sameValue(int32_t c) {
    return c;
}

}  // namespace

bool typeDigitBlankable(const DigitTyping& t, int32_t& v, uint8_t& blank,
                        const std::function<void(bool nowBlank)>& blankChanged) {
    const auto nowBlank = [&](bool b) {
        blank = b ? 1 : 0;
        if (blankChanged) blankChanged(b);
    };
    return typeKeys<int32_t>(t, v,
                             {.digit =
                                  [&](int32_t x, int32_t d, bool empty) {
                                      if (!empty) return appendDigit(x, d);
                                      nowBlank(false);
                                      return d;
                                  },
                              .minus = negate,
                              .backspace =
                                  [&](int32_t& x) {
                                      if (std::llabs(int64_t(x)) >= 10) {
                                          x /= 10;
                                      } else {
                                          x = 0;
                                          nowBlank(true);
                                      }
                                      return true;
                                  },
                              .fromClipboard =
                                  [&](int32_t c) {
                                      if (blank != 0) nowBlank(false);
                                      return c;
                                  },
                              .copyable = [&](const int32_t&) { return blank == 0; },
                              .isEmpty = [&](const int32_t&) { return blank != 0; }});
}

namespace {

// The record kinds as the callers number them.
enum class RecordKind : int32_t { Sector = 0, Wall = 1, Sprite = 2 };

// Field widths of each record kind in file order.
constexpr std::array<int32_t, 23> kSectorWidths = {2, 2, 4, 4, 2, 2, 2, 2, 1, 1, 1, 1,
                                                   2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2};
constexpr std::array<int32_t, 17> kWallWidths = {4, 4, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2};
constexpr std::array<int32_t, 23> kSpriteWidths = {4, 4, 4, 2, 2, 1, 1, 1, 1, 1, 1, 1,
                                                   1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

constexpr int32_t sum(std::span<const int32_t> widths) {
    int32_t s = 0;
    for (int32_t w : widths) s += w;
    return s;
}
static_assert(sum(kSectorWidths) == sizeof(SectorRecord));
static_assert(sum(kWallWidths) == sizeof(WallRecord));
static_assert(sum(kSpriteWidths) == sizeof(SpriteRecord));

std::span<const int32_t> widthsOf(int32_t kind) {
    switch (RecordKind(kind)) {
        case RecordKind::Sector:
            return kSectorWidths;
        case RecordKind::Wall:
            return kWallWidths;
        case RecordKind::Sprite:
            return kSpriteWidths;
        default:
            return {};
    }
}

// The record's bytes, or null for a record number outside the kind's count.
uint8_t* recordBytes(MapStore& map, int32_t kind, int32_t number) {
    if (number < 0) return nullptr;
    switch (RecordKind(kind)) {
        case RecordKind::Sector:
            return number < map.sectorCount ? reinterpret_cast<uint8_t*>(&map.sectors[number])
                                            : nullptr;
        case RecordKind::Wall:
            return number < map.wallCount ? reinterpret_cast<uint8_t*>(&map.walls[number])
                                          : nullptr;
        case RecordKind::Sprite:
            return number < map.spriteCount ? reinterpret_cast<uint8_t*>(&map.sprites[number])
                                            : nullptr;
        default:
            return nullptr;
    }
}

template <typename T, typename Edit>
bool editBytes(uint8_t* at, Edit&& edit) {
    T v;
    std::memcpy(&v, at, sizeof v);
    const bool handled = edit(v);
    std::memcpy(at, &v, sizeof v);
    return handled;
}

}  // namespace

int32_t signOf(int32_t v) {
    return v < 0 ? -1 : 1;
}

bool typeDigitInt(const DigitTyping& t, int32_t& v) {
    return typeKeys<int32_t>(t, v,
                             {.digit = appendTo,
                              .minus = negate,
                              .backspace = dropDigit<int32_t>,
                              .fromClipboard = sameValue});
}

bool typeDigitShort(const DigitTyping& t, int16_t& v) {
    return typeKeys<int16_t>(
        t, v,
        {.digit = [](int16_t x, int32_t d, bool) { return wrapToInt16(appendDigit(x, d)); },
         .minus =
             [](int16_t& x) {
                 x = wrapToInt16(wrap32(-int64_t(x)));
                 return true;
             },
         .backspace = dropDigit<int16_t>,
         .fromClipboard = [](int32_t c) { return wrapToInt16(c); }});
}

namespace {

// The unsigned byte members; the setting has no minus.
bool typeByte(const DigitTyping& t, uint8_t& v, bool withMinus) {
    DigitKeys<uint8_t> keys{
        .digit = [](uint8_t x, int32_t d, bool) { return wrapToByte(x * 10 + d); },
        .minus = {},
        .backspace = dropDigit<uint8_t>,
        .fromClipboard = [](int32_t c) { return wrapToByte(c); }};
    if (withMinus)
        keys.minus = [](uint8_t& x) {
            x = wrapToByte(256 - x);
            return true;
        };
    return typeKeys(t, v, keys);
}

}  // namespace

bool typeDigitUByte(const DigitTyping& t, uint8_t& v) {
    return typeByte(t, v, true);
}

bool typeDigitByteSetting(const DigitTyping& t, uint8_t& v) {
    return typeByte(t, v, false);
}

bool typeDigitUInt(const DigitTyping& t, int32_t& v) {
    return typeKeys<int32_t>(
        t, v,
        {.digit = [](int32_t x, int32_t d, bool) { return wrap32(int64_t(x) * 10 + d); },
         .backspace = dropDigit<int32_t>,
         .fromClipboard = sameValue});
}

bool typeOptionalNumber(const DigitTyping& t, int32_t& v) {
    return typeKeys<int32_t>(
        t, v,
        {.digit = [](int32_t x, int32_t d,
                     bool empty) { return empty ? d : wrap32(int64_t(x) * 10 + d); },
         .backspace =
             [](int32_t& x) {
                 x = x > 9 ? x / 10 : -1;
                 return true;
             },
         .fromClipboard = sameValue,
         .isEmpty = [](const int32_t& x) { return x == -1; }});
}

RecordFieldSpan recordFieldSpan(int32_t kind, int32_t field) {
    const std::span<const int32_t> widths = widthsOf(kind);
    if (field < 0 || size_t(field) >= widths.size()) return {};
    int32_t offset = 0;
    for (int32_t i = 0; i < field; ++i) offset += widths[size_t(i)];
    return {offset, widths[size_t(field)]};
}

bool editRecordField(const DigitTyping& t, MapStore& map, int32_t kind, int32_t number,
                     int32_t field) {
    const RecordFieldSpan span = recordFieldSpan(kind, field);
    if (span.width == 0) return false;
    uint8_t* record = recordBytes(map, kind, number);
    if (record == nullptr) return false;
    uint8_t* at = record + span.offset;
    if (span.width == int32_t(sizeof(int32_t)))
        return editBytes<int32_t>(at, [&](int32_t& v) { return typeDigitInt(t, v); });
    if (span.width == int32_t(sizeof(int16_t)))
        return editBytes<int16_t>(at, [&](int16_t& v) { return typeDigitShort(t, v); });
    return editBytes<uint8_t>(at, [&](uint8_t& v) { return typeDigitUByte(t, v); });
}

}  // namespace korvel
