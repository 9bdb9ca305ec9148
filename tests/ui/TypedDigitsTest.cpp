/*
 * Tests per-frame number typing. Each call gets a DigitTyping view of the frame's pressed keys,
 * the Ctrl state and the clipboard, and edits a number of a given width. It clears the keys it
 * acts on and reports whether it handled a key that may change the value. The cases cover
 * appending and removing digits, negation, wrapping at the member's width, Ctrl+C and Ctrl+V, and
 * keys whose press order is known. Further cases cover blank rows of the property columns with
 * their stat-bit blocks, and raw record fields written byte by byte at their own width.
 */
#include "ui/TypedDigits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "pages/PropertyTyping.h"
#include "ui/InputState.h"

namespace korvel {
namespace {

// digit(d) gives the main keyboard's digit code, so digit(0) is 48 and digit(9) is 57.
constexpr int kMinus = 189, kPadMinus = 109, kBackspace = 8, kC = 67, kV = 86;
constexpr int digit(int d) {
    return 48 + d;
}

// The keys of frames, one call per frame, with the clipboard.
struct Typing {
    InputState in;
    bool ctrl = false;
    int32_t clipboard = 0;

    // Clears every pressed key, presses the given ones and returns a view over in, ctrl and
    // clipboard. The tests rely on the view seeing keys pressed after it is made, and on clipboard
    // writes landing in this Typing.
    DigitTyping frame(std::initializer_list<int> keys) {
        in.keyPressed.fill(0);
        for (int k : keys) in.keyPressed[size_t(k)] = 1;
        return {in, ctrl, clipboard};
    }
    // True when the key is still pressed after a call, meaning the call did not consume it.
    bool left(int key) const { return in.keyPressed[size_t(key)] != 0; }
};

TEST(TypedDigits, NumbersFollowTheKeysOfEachFrame) {
    using Frames = std::vector<std::vector<int>>;
    // Each case starts from start, runs one call per frame of keys, and checks the value and the
    // clipboard afterward.
    struct Case {
        const char* what;
        char member;  // i int, s short, b byte, u unsigned, o optional
        int32_t start;
        Frames frames;
        int32_t clipboard;
        bool ctrl;
        int32_t want;
        int32_t wantClipboard;
    } const cases[] = {
        {"12 then Backspace", 'i', 12, {{kBackspace}}, 0, false, 1, 0},
        {"-12 then Backspace", 'i', -12, {{kBackspace}}, 0, false, -1, 0},
        {"7 then Backspace", 'i', 7, {{kBackspace}}, 0, false, 0, 0},
        {"0 then minus", 'i', 0, {{kMinus}}, 0, false, 0, 0},
        {"5, minus, 3", 'i', 0, {{digit(5)}, {kMinus}, {digit(3)}}, 0, false, -53, 0},
        {"two digits in one frame go in ascending order",
         'i',
         0,
         {{digit(3), digit(1)}},
         0,
         false,
         13,
         0},
        {"the pad's digits are no digits, its minus negates",
         'i',
         4,
         {{97, kPadMinus}},
         0,
         false,
         -4,
         0},
        {"a digit on the largest number wraps",
         'i',
         2147483647,
         {{digit(9)}},
         0,
         false,
         int32_t(uint32_t(2147483647u) * 10u + 9u),
         0},
        {"the smallest number negated stays", 'i', INT32_MIN, {{kMinus}}, 0, false, INT32_MIN, 0},
        {"a digit on the smallest number wraps",
         'i',
         INT32_MIN,
         {{digit(1)}},
         0,
         false,
         int32_t(uint32_t(INT32_MIN) * 10u - 1u),
         0},
        {"Ctrl+C, Ctrl+V", 'i', 42, {{kC}}, 7, true, 42, 42},
        {"Ctrl+V", 'i', 42, {{kV}}, 7, true, 7, 7},
        {"C and V without Ctrl", 'i', 42, {{kC, kV}}, 7, false, 42, 7},
        {"short: Ctrl+V of 70000", 's', 0, {{kV}}, 70000, true, 4464, 70000},
        {"short: a digit wraps at 16 bits", 's', 32767, {{digit(0)}}, 0, false, -10, 0},
        {"short: Ctrl+C sign-extends", 's', -5, {{kC}}, 0, true, -5, -5},
        {"byte: 25 then 6", 'b', 25, {{digit(6)}}, 0, false, 0, 0},
        {"byte: 5 then minus", 'b', 5, {{kMinus}}, 0, false, 251, 0},
        {"byte: 251 Ctrl+C", 'b', 251, {{kC}}, 0, true, 251, 251},
        {"byte: Ctrl+V keeps the low bits", 'b', 0, {{kV}}, -1, true, 255, -1},
        {"byte: Backspace", 'b', 251, {{kBackspace}}, 0, false, 25, 0},
        {"unsigned: minus is no key of it", 'u', 5, {{kMinus}}, 0, false, 5, 0},
        {"unsigned: digits", 'u', 12, {{digit(4)}}, 0, false, 124, 0},
        {"optional: empty, then 4", 'o', -1, {{digit(4)}}, 0, false, 4, 0},
        {"optional: the highest digit of the first frame wins",
         'o',
         -1,
         {{digit(2), digit(8)}},
         0,
         false,
         8,
         0},
        {"optional: 4 then Backspace", 'o', 4, {{kBackspace}}, 0, false, -1, 0},
        {"optional: 45 then Backspace", 'o', 45, {{kBackspace}}, 0, false, 4, 0},
        {"optional: Ctrl+C of empty", 'o', -1, {{kC}}, 3, true, -1, -1},
    };
    // Worked values: 5, minus, 3 gives 5, then -5, then -5*10-3 = -53. A short holding 32767
    // followed by 0 gives 327670, which wraps by 5*65536 to -10. A byte holding 25 followed by 6
    // gives 256, which wraps to 0. An optional number of -1 counts as empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Typing t;
        t.ctrl = c.ctrl;
        t.clipboard = c.clipboard;
        int32_t v = c.start;
        // The narrow copies start from the truncated start value; a byte case starting at 251
        // begins at 251.
        auto v16 = int16_t(c.start);
        auto v8 = uint8_t(c.start);
        for (const auto& keys : c.frames) {
            // The view is made with no keys and then this frame's keys are pressed, so the call
            // sees only them.
            DigitTyping d = t.frame({});
            for (int k : keys) t.in.keyPressed[size_t(k)] = 1;
            switch (c.member) {
                case 'i':
                    typeDigitInt(d, v);
                    break;
                case 's':
                    typeDigitShort(d, v16);
                    break;
                case 'b':
                    typeDigitUByte(d, v8);
                    break;
                case 'u':
                    typeDigitUInt(d, v);
                    break;
                default:
                    typeOptionalNumber(d, v);
                    break;
            }
        }
        // Each member is read back at its own width; the byte stays unsigned, so 5 negated reads
        // as 251 rather than -5.
        const int32_t got = c.member == 's' ? v16 : c.member == 'b' ? v8 : v;
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(t.clipboard, c.wantClipboard);
    }
}

// Checks that keys a call acts on are consumed and all other keys are left pressed.
TEST(TypedDigits, KeysActedOnAreConsumedAndTheOthersLeft) {
    Typing t;
    int32_t v = -1;
    // Empty: the digit is taken, Backspace is not looked at.
    typeOptionalNumber(t.frame({digit(4), kBackspace}), v);
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(t.left(digit(4)));
    EXPECT_TRUE(t.left(kBackspace));
    v = -1;
    typeOptionalNumber(t.frame({kBackspace}), v);
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(t.left(kBackspace)) << "Backspace in an empty number is left for others";

    int32_t u = 5;
    // An unsigned number ignores both minus keys, the pad digit 97 and the letter key 65. It
    // reports no key handled and leaves all four pressed.
    EXPECT_FALSE(typeDigitUInt(t.frame({kMinus, kPadMinus, 97, 65}), u));
    EXPECT_EQ(u, 5);
    for (int k : {kMinus, kPadMinus, 97, 65}) EXPECT_TRUE(t.left(k)) << k;
    int32_t i = 5;
    typeDigitInt(t.frame({kC, kV}), i);
    EXPECT_TRUE(t.left(kC) && t.left(kV)) << "C and V act only with Ctrl";
}

// Keys held together show in one frame with the order they went down in: a number follows that
// order, each key acting on what the one before left, before the presses of unknown order.
TEST(TypedDigits, KeysOfAKnownOrderActInThatOrder) {
    // The case 'r' types into a row through typeDigitBlankable, with its blank flag kept apart
    // from the value.
    struct Case {
        const char* what;
        char member;  // i int, o optional, r a row that may be blank (blank when start is -1)
        int32_t start;
        std::initializer_list<int> order;
        std::initializer_list<int> others;  // pressed too, order unknown
        int32_t want;
    } const cases[] = {
        {"1, Backspace, 2", 'i', 0, {digit(1), kBackspace, digit(2)}, {}, 2},
        {"3, minus, then 4 of unknown order", 'i', 0, {digit(3), kMinus}, {digit(4)}, -34},
        {"2, 8 into an empty number", 'o', -1, {digit(2), digit(8)}, {}, 28},
        {"Backspace empties it, then 5", 'o', 4, {kBackspace, digit(5)}, {}, 5},
        {"6, 1 into a blank row", 'r', -1, {digit(6), digit(1)}, {}, 61},
        {"Backspace blanks the row, then 3", 'r', 7, {kBackspace, digit(3)}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Typing t;
        DigitTyping d = t.frame(c.others);
        // Ordered keys are both pressed and appended to keyPressOrder; others are only pressed.
        // With 3, minus and then 4, this gives 3, then -3, then -34.
        for (int k : c.order) {
            t.in.keyPressed[size_t(k)] = 1;
            t.in.keyPressOrder[t.in.keyPressOrderCount++] = uint8_t(k);
        }
        int32_t v = c.start;
        // A start of -1 marks a blankable row as blank.
        uint8_t blank = c.start == -1 ? 1 : 0;
        if (c.member == 'i') typeDigitInt(d, v);
        if (c.member == 'o') typeOptionalNumber(d, v);
        if (c.member == 'r') {
            // A blank row holds 0, so digits 6 then 1 give 6 and then 61.
            if (blank) v = 0;
            typeDigitBlankable(d, v, blank, {});
            // Typing a digit un-blanks the row.
            EXPECT_EQ(blank, 0);
        }
        EXPECT_EQ(v, c.want);
    }
}

// Whether a member handled a key is what tells a caller typing into the map to mark it.
TEST(TypedDigits, MembersReportWhetherTheyHandledAKeyThatMayChangeTheValue) {
    // handled is about keys that may change the value. A 0 typed into 0 still counts, while
    // Ctrl+C, which only writes the clipboard, does not.
    struct Case {
        const char* what;
        std::function<bool(const DigitTyping&)> call;
        std::initializer_list<int> keys;
        bool ctrl;
        bool handled;
    };
    int32_t i = 0;
    int16_t s = 0;
    uint8_t b = 0;
    // All of the integer cases share i by reference, so a case starts from whatever the previous
    // one left; only the returned flag is checked.
    const auto typeInt = [&](const DigitTyping& d) { return typeDigitInt(d, i); };
    const Case cases[] = {
        {"Int: a digit 0 typed into 0", typeInt, {digit(0)}, false, true},
        {"Int: Backspace", typeInt, {kBackspace}, false, true},
        {"Int: minus", typeInt, {kMinus}, false, true},
        {"Int: Ctrl+C", typeInt, {kC}, true, false},
        {"Int: Ctrl+V", typeInt, {kV}, true, true},
        {"Short", [&](const DigitTyping& d) { return typeDigitShort(d, s); }, {digit(1)}, false,
         true},
        {"UByte", [&](const DigitTyping& d) { return typeDigitUByte(d, b); }, {kMinus}, false,
         true},
        {"UInt", [&](const DigitTyping& d) { return typeDigitUInt(d, i); }, {digit(2)}, false,
         true},
        {"a frame without keys", typeInt, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Typing t;
        t.ctrl = c.ctrl;
        EXPECT_EQ(c.call(t.frame(c.keys)), c.handled);
    }
}

TEST(TypedDigits, BlankRowsTakeADigitAndBackspaceBlanksThemAgain) {
    Typing t;
    PropertyColumns cols;
    // Every stat bit starts at 7, so the bits a call sets to 0 or 1 stand out from the untouched
    // ones.
    cols.propertyStatBits.fill(7);
    const auto sector = RecordEditorSubject::Sector;

    // A blank row: minus and Backspace are not looked at; a digit fills it.
    typeDigitIntoRecordEditor(t.frame({kMinus, kBackspace}), cols, sector, 11);
    EXPECT_EQ(cols.propertyState[11], 1);
    EXPECT_TRUE(t.left(kMinus) && t.left(kBackspace));
    typeDigitIntoRecordEditor(t.frame({digit(7)}), cols, sector, 11);
    EXPECT_EQ(cols.propertyValues[11], 7);
    EXPECT_EQ(cols.propertyState[11], 0);
    // Filling the floorstat row clears its check-box block, the second one.
    EXPECT_EQ(cols.propertyStatBits[16], 0);
    EXPECT_EQ(cols.propertyStatBits[31], 0);
    EXPECT_EQ(cols.propertyStatBits[0], 7);
    // 7 then Backspace: blank again, value 0, and the block shows its bits as set.
    typeDigitIntoRecordEditor(t.frame({kBackspace}), cols, sector, 11);
    EXPECT_EQ(cols.propertyValues[11], 0);
    EXPECT_EQ(cols.propertyState[11], 1);
    EXPECT_EQ(cols.propertyStatBits[16], 1);
    EXPECT_EQ(cols.propertyStatBits[31], 1);
    // Bit 15 belongs to block 0, which is not row 11's block, so it keeps its 7.
    EXPECT_EQ(cols.propertyStatBits[15], 7);

    // Ctrl+C on a blank row copies nothing and leaves the key; Ctrl+V fills and un-blanks it.
    t.ctrl = true;
    t.clipboard = 99;
    typeDigitIntoSearchTemplate(t.frame({kC}), cols, 4);
    EXPECT_EQ(t.clipboard, 99);
    EXPECT_TRUE(t.left(kC));
    // Pasting 99 sets the delta and clears keep, but propertyState[4] keeps its blank flag.
    typeDigitIntoSearchApplyValue(t.frame({kV}), cols, 4);
    EXPECT_EQ(cols.propertyDeltas[4], 99);
    EXPECT_EQ(cols.propertyKeep[4], 0);
    EXPECT_EQ(cols.propertyState[4], 1) << "the apply column has blank flags of its own";
    // Two digits, a minus: -12 takes Backspace to -1; rows outside 0..22 do nothing.
    t.ctrl = false;
    // 99 then 2 gives 992, the pad minus gives -992, and Backspace drops the last digit to give
    // -99.
    typeDigitIntoSearchApplyValue(t.frame({digit(2)}), cols, 4);
    typeDigitIntoSearchApplyValue(t.frame({kPadMinus}), cols, 4);
    EXPECT_EQ(cols.propertyDeltas[4], -992);
    typeDigitIntoSearchApplyValue(t.frame({kBackspace}), cols, 4);
    EXPECT_EQ(cols.propertyDeltas[4], -99);
    // Row 23 lies beyond the last row, 22, so the call reports nothing handled and leaves the
    // digit pressed.
    EXPECT_FALSE(typeDigitIntoRecordEditor(t.frame({digit(1)}), cols, sector, 23));
    EXPECT_TRUE(t.left(digit(1)));
}

// A row owning block b clears stat bits b*16 to b*16+15. Sprite row 5, SelectedWalls row 3 and any
// row of Nothing own no block.
TEST(TypedDigits, StatBitBlocksFollowTheSubjectsStatRows) {
    struct Case {
        RecordEditorSubject subject;
        int32_t row;
        int32_t block;  // -1 none
    } const cases[] = {
        {RecordEditorSubject::Sprite, 3, 0},           {RecordEditorSubject::SelectedSprites, 3, 0},
        {RecordEditorSubject::Sprite, 5, -1},          {RecordEditorSubject::Sector, 3, 0},
        {RecordEditorSubject::SelectedSectors, 11, 1}, {RecordEditorSubject::Wall, 5, 0},
        {RecordEditorSubject::SelectedWalls, 3, -1},   {RecordEditorSubject::Nothing, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.subject) * 100 + c.row);
        PropertyColumns cols;
        cols.propertyStatBits.fill(5);
        clearStatBitFlags(cols, c.subject, c.row);
        for (int32_t i = 0; i < kPropertyStatBits; ++i)
            EXPECT_EQ(cols.propertyStatBits[size_t(i)], i / 16 == c.block ? 0 : 5) << i;
    }
}

// Typing 7 into a field holding all ones: a byte gives 253, a short 0xFFEF, an int 0xFFFFFFEF.
TEST(TypedDigits, RecordFieldsAreEditedByTheirWidthAndNothingBesides) {
    auto map = std::make_unique<MapStore>();
    // A count of 2 makes record index 1 valid for each kind.
    map->sectorCount = 2, map->wallCount = 2, map->spriteCount = 2;
    // Sectors and sprites have 23 fields and walls 17, which gives 63 fields checked in all.
    const int32_t fieldCounts[] = {23, 17, 23};
    const size_t recordSizes[] = {sizeof(SectorRecord), sizeof(WallRecord), sizeof(SpriteRecord)};
    int32_t checked = 0;
    for (int32_t kind = 0; kind < 3; ++kind) {
        // Kind 0 is sectors, 1 walls and 2 sprites; record 1 of each is the one edited.
        uint8_t* record = kind == 0   ? reinterpret_cast<uint8_t*>(&map->sectors[1])
                          : kind == 1 ? reinterpret_cast<uint8_t*>(&map->walls[1])
                                      : reinterpret_cast<uint8_t*>(&map->sprites[1]);
        int32_t offset = 0;
        for (int32_t field = 0; field < fieldCounts[kind]; ++field, ++checked) {
            SCOPED_TRACE(kind * 100 + field);
            const RecordFieldSpan span = recordFieldSpan(kind, field);
            // Fields lie back to back: each offset is the sum of the widths before it, and the
            // final sum must equal the record size.
            ASSERT_EQ(span.offset, offset);
            ASSERT_TRUE(span.width == 1 || span.width == 2 || span.width == 4);
            offset += span.width;
            // All ones read as 255 for a byte, giving 255*10+7 = 2557, which wraps to 253. Wider
            // fields read all ones as -1, giving -1*10-7 = -17, which is 0xFFEF or 0xFFFFFFEF. The
            // low byte comes first, so only that byte changes.
            std::memset(record, 0xFF, recordSizes[kind]);
            Typing t;
            EXPECT_TRUE(editRecordField(t.frame({digit(7)}), *map, kind, 1, field));
            std::vector<uint8_t> want(recordSizes[kind], 0xFF);
            if (span.width == 1) want[size_t(span.offset)] = 253;
            if (span.width >= 2) want[size_t(span.offset)] = 0xEF;
            // The whole record is compared, so a write to any byte outside the field fails the
            // case.
            EXPECT_EQ(std::vector<uint8_t>(record, record + recordSizes[kind]), want);
        }
        EXPECT_EQ(size_t(offset), recordSizes[kind]);
    }
    EXPECT_EQ(checked, 63);
}

TEST(TypedDigits, RecordFieldsThatDoNotExistAreLeftAlone) {
    auto map = std::make_unique<MapStore>();
    map->sectorCount = 1, map->wallCount = 1, map->spriteCount = 1;
    // Sector 1 lies beyond sectorCount; its ceilingz must still be 5 after every case.
    map->sectors[1].ceilingz = 5;
    struct Case {
        int32_t kind, number, field;
    } const cases[] = {
        {0, 1, 2}, {0, -1, 2}, {1, 1, 0}, {2, 7, 0}, {3, 0, 0}, {-1, 0, 0}, {1, 0, 17}, {0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10000 + c.number * 100 + c.field);
        Typing t;
        EXPECT_FALSE(editRecordField(t.frame({digit(3)}), *map, c.kind, c.number, c.field));
        EXPECT_TRUE(t.left(digit(3)));
    }
    EXPECT_EQ(map->sectors[1].ceilingz, 5);
}

}  // namespace
}  // namespace korvel
