/*
 * Tests the script built-ins by looking up each keyword by its word, filling a ScriptOperands with
 * values and register numbers, and running it through runArithmeticBuiltin, or through
 * runMapBuiltin against a MapStore built with test::MapBuilder. The arithmetic table pins
 * wrap-around, division by zero and the fixed-point results of the trigonometric built-ins. The
 * field test sets and gets every field code through setScriptField and getScriptField, working out
 * each field's width and sign from the bytes it writes. The remaining tests check that bad indexes
 * and dashed fields leave registers and records as they were, and that selection and count
 * built-ins keep counts and flags in step.
 */
#include "script/ScriptBuiltins.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "map/MapStore.h"
#include "script/ScriptKeywords.h"
#include "support/MapBuilder.h"

namespace korvel {
namespace {

// Runs one arithmetic built-in "op rD a [b]" with rD holding `start`; returns rD (or the
// second destination for two-result built-ins when `second` is set).
int32_t arith(const char* word, int32_t start, int32_t a, int32_t b = 0, bool second = false) {
    const ScriptKeyword* k = findScriptKeyword(word);
    EXPECT_NE(k, nullptr) << word;
    ScriptRegisters r{};
    r[1] = start;
    ScriptOperands o;
    // Register 1 is the destination and register 2 the second destination, and slot 0 carries
    // `start` as rD's value.
    o.reg = {1, 2, 0, 0};
    o.value = {start, a, b, 0};
    // For a four-operand pattern the inputs move to slots 2 and 3, and slot 1 is left at 0.
    if (k->operands.size() == 4) o.value = {start, 0, a, b};
    EXPECT_TRUE(runArithmeticBuiltin(k->opcode, o, r)) << word;
    return r[second ? 2 : 1];
}

TEST(ScriptBuiltins, ArithmeticTable) {
    struct Case {
        const char* word;
        int32_t start, a, b;
        int32_t want;
    };
    // Results wrap rather than saturate: INT32_MAX + 1 gives INT32_MIN, and 65536 * 65536 = 2^32
    // wraps to 0. Division truncates toward zero, so -7 / 2 = -3 and -7 mod 2 = -1. A divisor of 0
    // gives 0, and INT32_MIN / -1 stays INT32_MIN. sin of 16384 gives 65536 and cos of it gives 0.
    const Case cases[] = {
        {"add", INT32_MAX, 1, 0, INT32_MIN},
        {"sub", INT32_MIN, 1, 0, INT32_MAX},
        {"mul", 65536, 65536, 0, 0},
        {"div", -7, 2, 0, -3},
        {"mod", -7, 2, 0, -1},
        {"div", 5, 0, 0, 0},
        {"mod", 5, 0, 0, 0},
        {"div", INT32_MIN, -1, 0, INT32_MIN},
        {"mod", INT32_MIN, -1, 0, 0},
        {"neg", INT32_MIN, 0, 0, INT32_MIN},
        {"inc", INT32_MAX, 0, 0, INT32_MIN},
        {"dec", INT32_MIN, 0, 0, INT32_MAX},
        {"not", 9, 0, 0, -1},
        {"min", 4, -3, 0, -3},
        {"max", 4, -3, 0, 4},
        {"sgn", 9, -8, 0, -1},
        {"xor", 6, 3, 0, 5},
        {"sqrt", 9, 8, 0, 3},
        {"sqrt", 9, 6, 0, 2},
        {"sqrt", 9, -5, 0, 0},
        {"sin", 0, 16384, 0, 65536},
        {"cos", 0, 16384, 0, 0},
        {"exp", 0, 65536 * 40, 0, 0},  // past 2.1e9: 0, not clamped
        {"log", 7, 0, 0, 0},
        {"log", 7, -65536, 0, 0},
        {"fpsqrt", 7, -65536, 0, 0},
        {"fpsqrt", 7, 4 * 65536, 0, 2 * 65536},
        {"pow", 0, -1, 0, 0},  // zero to a negative power
        {"pow", 2, 10, 0, 1024},
        {"fppow", -65536, 32768, 0, 0},  // negative base, fractional exponent
        {"tan", 0, 16384, 0, 0},
        {"asin", 0, 2 * 65536, 0, 0},
        {"acos", 0, -2 * 65536, 0, 0},
        {"atan2", 0, 0, 0, 32768},
        {"atan2", 0, 1, 0, 16384},
        {"atan2", 0, 1, -1, 8191},
        {"hypot", 0, 3, 4, 5},
        {"hypot", 0, INT32_MIN, INT32_MIN, 0},  // past 2.1e9
    };
    for (const Case& c : cases)
        EXPECT_EQ(arith(c.word, c.start, c.a, c.b), c.want)
            << c.word << " " << c.start << " " << c.a << " " << c.b;
    // For both inputs negative, only the sign of the result is fixed.
    EXPECT_LT(arith("atan2", 0, -1, -1), 0);
    // rectangular writes two results: 1024 to the first destination and -1 to the second.
    EXPECT_EQ(arith("rectangular", 0, 1024, 16384), 1024);
    EXPECT_EQ(arith("rectangular", 0, 1024, 16384, true), -1);
    EXPECT_EQ(arith("polar", 0, 3, 4), 5);
}

// One room from 0,0 to 1024,1024 and two sprites, linked. The store is held on the heap.
struct MapRig {
    std::unique_ptr<MapStore> map = std::make_unique<MapStore>();
    ScriptRegisters r{};
    MapRig() {
        test::MapBuilder b(*map);
        b.addRoom(0, 0, 1024, 1024);
        b.addSprite(10, 10, 0, 0);
        b.addSprite(20, 20, 0, 0);
        b.link();
    }
    // `regs` gives the register numbers for destinations. runMapBuiltin must report true even when
    // a bad index makes the built-in do nothing, so the tests check effects separately.
    void run(const char* word, std::array<int32_t, 4> values, std::array<int32_t, 4> regs = {}) {
        const ScriptKeyword* k = findScriptKeyword(word);
        ASSERT_NE(k, nullptr) << word;
        ScriptOperands o;
        o.value = values;
        o.reg = regs;
        EXPECT_TRUE(runMapBuiltin(k->opcode, o, r, *map)) << word;
    }
};

// Every field code of every record kind: what a get gives for a value set through it, and that
// the set changes no byte outside the field.
TEST(ScriptBuiltins, FieldsKeepTheirWidthAndSign) {
    const int32_t kSize[3] = {int32_t(sizeof(SpriteRecord)), int32_t(sizeof(SectorRecord)),
                              int32_t(sizeof(WallRecord))};
    for (int32_t kind = 0; kind < 3; ++kind) {
        // A failing get marks the code as a dash for that record kind.
        for (int32_t code = 0; code < kScriptFieldWholeRecord; ++code) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::string(scriptFieldName(code)));
            auto map = std::make_unique<MapStore>();
            int32_t dummy = 0;
            if (!getScriptField(*map, ScriptObjectKind(kind), 1, code, dummy)) {
                // A dash: the set changes nothing either.
                EXPECT_FALSE(setScriptField(*map, ScriptObjectKind(kind), 1, code, -1));
                continue;
            }
            // Record 1 is used so that records 0 and 2 on either side can be compared afterwards.
            const uint8_t* rec = kind == 0   ? reinterpret_cast<uint8_t*>(&map->sprites[1])
                                 : kind == 1 ? reinterpret_cast<uint8_t*>(&map->sectors[1])
                                             : reinterpret_cast<uint8_t*>(&map->walls[1]);
            // Setting -1 fills every byte of the field with 0xff, so counting 0xff bytes in the
            // fresh record gives the width.
            ASSERT_TRUE(setScriptField(*map, ScriptObjectKind(kind), 1, code, -1));
            int32_t bytes = 0;
            for (int32_t i = 0; i < kSize[kind]; ++i) bytes += rec[i] == 0xff;
            int32_t v = 0;
            ASSERT_TRUE(getScriptField(*map, ScriptObjectKind(kind), 1, code, v));
            // The width follows from the bytes written, the sign from what a get of -1 gives.
            ASSERT_TRUE(bytes == 1 || bytes == 2 || bytes == 4) << bytes;
            const bool isSigned = v == -1;
            // An unsigned field reads -1 back as all ones of its width: 255 for one byte, 65535
            // for two.
            if (!isSigned) EXPECT_EQ(v, bytes == 1 ? 255 : 65535);
            ASSERT_TRUE(setScriptField(*map, ScriptObjectKind(kind), 1, code, 0x12345678));
            ASSERT_TRUE(getScriptField(*map, ScriptObjectKind(kind), 1, code, v));
            // Only the low bytes of 0x12345678 survive. Two bytes keep 0x5678 = 22136, and one
            // byte keeps 0x78 = 120.
            const int32_t want = bytes == 4   ? 0x12345678
                                 : bytes == 2 ? (isSigned ? int16_t(0x5678) : 0x5678)
                                              : (isSigned ? int8_t(0x78) : 0x78);
            EXPECT_EQ(v, want);
            // The second set overwrote the 0xff bytes, so at most `bytes` bytes may be nonzero.
            int32_t changed = 0;
            for (int32_t i = 0; i < kSize[kind]; ++i) changed += rec[i] != 0;
            EXPECT_LE(changed, bytes);
            // Neighbouring records stay untouched.
            EXPECT_EQ(std::memcmp(rec - kSize[kind], rec + kSize[kind], size_t(kSize[kind])), 0);
        }
    }
    // Widths and signs the tables fix, spot-checked by name.
    struct Spot {
        int32_t kind;
        const char* field;
        int32_t set, get;
    };
    // Spots use record 0. A signed byte turns shade 200 into 200 - 256 = -56, xrepeat 300 keeps
    // its low byte, 44, and wallptr 40000 reads as 40000 - 65536 = -25536.
    const Spot spots[] = {
        {2, "cstat", 65537, 1},
        {0, "lotag", -1, 65535},
        {0, "extra", -1, -1},
        {0, "shade", 200, -56},
        {0, "xrepeat", 300, 44},
        {1, "floorz", INT32_MIN, INT32_MIN},
        {1, "wallptr", 40000, 40000 - 65536},
        {2, "xpanning", -1, 255},
        {0, "sectnum", 65535, -1},
    };
    for (const Spot& s : spots) {
        auto map = std::make_unique<MapStore>();
        int32_t v = 0;
        ASSERT_TRUE(
            setScriptField(*map, ScriptObjectKind(s.kind), 0, scriptFieldCode(s.field), s.set))
            << s.field;
        ASSERT_TRUE(getScriptField(*map, ScriptObjectKind(s.kind), 0, scriptFieldCode(s.field), v));
        EXPECT_EQ(v, s.get) << s.field;
    }
}

TEST(ScriptBuiltins, RecordBuiltinsCheckIndexesAndDashesLeaveTheRegister) {
    MapRig m;
    // A preset 77 shows whether a get wrote the register. floorz on a sprite and sectnum on a
    // sector are dashes.
    m.r[5] = 77;
    m.run("getsprite", {0, scriptFieldCode("floorz"), 0, 0}, {0, 0, 5, 0});
    EXPECT_EQ(m.r[5], 77);
    m.run("getsector", {0, scriptFieldCode("sectnum"), 0, 0}, {0, 0, 5, 0});
    EXPECT_EQ(m.r[5], 77);
    // An index at kMaxSprites, an index of -1 and field code 99 all leave register 5 alone.
    m.run("getsprite", {kMaxSprites, 3, 0, 0}, {0, 0, 5, 0});
    m.run("getwall", {-1, 3, 0, 0}, {0, 0, 5, 0});
    m.run("getsector", {0, 99, 0, 0}, {0, 0, 5, 0});
    EXPECT_EQ(m.r[5], 77);
    const MapStore before = *m.map;
    // Bad indexes, field 49 and a whole-record copy from sector kMaxSectors must change none of
    // the first 4 sectors or 8 walls.
    m.run("setsprite", {kMaxSprites, 3, 9, 0});
    m.run("setwall", {-5, 3, 9, 0});
    m.run("setsector", {0, 49, 9, 0});
    m.run("setsector", {0, kScriptFieldWholeRecord, kMaxSectors, 0});
    EXPECT_EQ(std::memcmp(&before.sectors[0], &m.map->sectors[0], sizeof(SectorRecord) * 4), 0);
    EXPECT_EQ(std::memcmp(&before.walls[0], &m.map->walls[0], sizeof(WallRecord) * 8), 0);

    // "=" copies the whole record, first wall and wall count too.
    m.map->sectors[1].wallptr = 9;
    m.map->sectors[1].wallnum = 3;
    m.map->sectors[1].lotag = 4;
    // Field kScriptFieldWholeRecord with value 1 copies sector 1 over sector 0.
    m.run("setsector", {0, kScriptFieldWholeRecord, 1, 0});
    EXPECT_EQ(std::memcmp(&m.map->sectors[0], &m.map->sectors[1], sizeof(SectorRecord)), 0);
    // A record written above the count is one an edit keeps.
    m.run("setsprite", {500, 3, 9, 0});
    EXPECT_GE(m.map->recordExtent.sprites, 501);
}

TEST(ScriptBuiltins, SelectionCountsFollowTheFlags) {
    MapRig m;
    // Selecting the same sprite twice counts it once.
    m.run("selectsprite", {1, 1, 0, 0});
    m.run("selectsprite", {1, 1, 0, 0});
    EXPECT_EQ(m.map->selectedSpriteCount, 1);
    m.run("selectsprite", {1, 256, 0, 0});  // low byte 0: deselects
    EXPECT_EQ(m.map->selectedSpriteCount, 0);
    EXPECT_EQ(m.map->spriteSelected[1], 0);
    // The low byte is stored as the flag, so 258 leaves 2.
    m.run("selectsprite", {1, 258, 0, 0});
    EXPECT_EQ(m.map->spriteSelected[1], 2);
    // The rig holds sprites 0 and 1, so index 2 is past the count.
    m.run("selectsprite", {2, 1, 0, 0});  // past the count
    m.run("selectwall", {-1, 1, 0, 0});
    EXPECT_EQ(m.map->selectedSpriteCount, 1);
    EXPECT_EQ(m.map->selectedWallCount, 0);
    // Register slot 0 names the register that receives the index.
    m.run("getfirstselectedsprite", {}, {3, 0, 0, 0});
    EXPECT_EQ(m.r[3], 1);

    // Counts clamp to the capacity; a lowered one drops the flags above it.
    m.run("setspritenumber", {-5, 0, 0, 0});
    EXPECT_EQ(m.map->spriteCount, 0);
    EXPECT_EQ(m.map->selectedSpriteCount, 0);
    EXPECT_EQ(m.map->spriteSelected[1], 0);
    m.run("setwallnumber", {kMaxWalls + 10, 0, 0, 0});
    EXPECT_EQ(m.map->wallCount, kMaxWalls);
    EXPECT_EQ(m.map->recordExtent.walls, kMaxWalls);
}

TEST(ScriptBuiltins, StatBitsAndQueriesTakeIndexesBelowTheCount) {
    MapRig m;
    // Only the low 16 bits are kept: 65536 + 5 sets cstat to 5.
    m.run("setwallcstator", {0, 65536 + 5, 0, 0});
    EXPECT_EQ(m.map->walls[0].cstat, 5);
    // 5 with bit 1 cleared gives 4, and 4 xor 6 gives 2.
    m.run("setwallcstatnotand", {0, 1, 0, 0});
    EXPECT_EQ(m.map->walls[0].cstat, 4);
    m.run("setwallcstatxor", {0, 6, 0, 0});
    EXPECT_EQ(m.map->walls[0].cstat, 2);
    // The room has walls 0 to 3, so wall 4 is past the count.
    m.run("setwallcstator", {4, 1, 0, 0});  // no such wall
    EXPECT_EQ(m.map->walls[4].cstat, 0);
    // Register 4 is preset to 55. A wall or sector index past the count, or sector -1, leaves it
    // unchanged.
    m.r[4] = 55;
    m.run("getprevwall", {4, 0, 0, 0}, {0, 4, 0, 0});
    m.run("gettruefloorz", {1, 1, 1, 0}, {0, 0, 0, 4});
    m.run("ispointinsector", {1, 1, -1, 0}, {0, 0, 0, 4});
    EXPECT_EQ(m.r[4], 55);
    // A point inside the room's sector 0 gives 2.
    m.run("ispointinsector", {512, 512, 0, 0}, {0, 0, 0, 4});
    EXPECT_EQ(m.r[4], 2);
}

}  // namespace
}  // namespace korvel
