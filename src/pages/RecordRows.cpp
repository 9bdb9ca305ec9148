/*
 * Holds the caption and type word of every sector, wall and sprite row and paints them as a column
 * of labelled value boxes. drawRecordRows takes the rows for a kind from recordRows and places
 * each type word to the left of the value column using typeWordOffset.
 */
#include "pages/RecordRows.h"

#include <array>
#include <cstring>

#include "ui/ColorSettings.h"
#include "ui/Text.h"

namespace korvel {

namespace {

constexpr std::array<RecordRow, 23> kSectorRows{{
    {"WALLPTR", "int"},         {"WALLNUM", "int"},         {"CEILINGZ", "long"},
    {"CEILINGSTAT", "int"},     {"CEILINGPICNUM", "int"},   {"CEILINGHEINUM", "int"},
    {"CEILINGSHADE", "schar"},  {"CEILINGPAL", "char"},     {"CEILINGXPANNING", "char"},
    {"CEILINGYPANNING", "char"}, {"FLOORZ", "long"},        {"FLOORSTAT", "int"},
    {"FLOORPICNUM", "int"},     {"FLOORHEINUM", "int"},     {"FLOORSHADE", "schar"},
    {"FLOORPAL", "char"},       {"FLOORXPANNING", "char"},  {"FLOORYPANNING", "char"},
    {"VISIBILITY", "char"},     {"FILLER", "char"},         {"LOTAG", "int"},
    {"HITAG", "int"},           {"EXTRA", "int"},
}};

constexpr std::array<RecordRow, 17> kWallRows{{
    {"X", "long"},        {"Y", "long"},       {"POINT2", "int"},     {"NEXTWALL", "int"},
    {"NEXTSECTOR", "int"}, {"CSTAT", "int"},   {"PICNUM", "int"},     {"OVERPICNUM", "int"},
    {"SHADE", "schar"},   {"PAL", "char"},     {"XREPEAT", "char"},   {"YREPEAT", "char"},
    {"XPANNING", "char"}, {"YPANNING", "char"}, {"LOTAG", "int"},     {"HITAG", "int"},
    {"EXTRA", "int"},
}};

constexpr std::array<RecordRow, 23> kSpriteRows{{
    {"X", "long"},        {"Y", "long"},        {"Z", "long"},       {"CSTAT", "int"},
    {"PICNUM", "int"},    {"SHADE", "schar"},   {"PAL", "char"},     {"CLIPDIST", "char"},
    {"FILLER", "char"},   {"XREPEAT", "char"},  {"YREPEAT", "char"},  {"XOFFSET", "schar"},
    {"YOFFSET", "schar"}, {"SECTNUM", "int"},   {"STATNUM", "int"},  {"ANG", "int"},
    {"OWNER", "int"},     {"XVEL", "int"},      {"YVEL", "int"},     {"ZVEL", "int"},
    {"LOTAG", "int"},     {"HITAG", "int"},     {"EXTRA", "int"},
}};

}  // namespace

std::span<const RecordRow> recordRows(RecordKind kind) {
    // Every RecordKind has a case, so the empty span after the switch is reached only by a value
    // outside the enum.
    switch (kind) {
        case RecordKind::Sector:
            return kSectorRows;
        case RecordKind::Wall:
            return kWallRows;
        case RecordKind::Sprite:
            return kSpriteRows;
    }
    return {};
}

// The type word starts this many pixels left of column b. For b = 200, schar starts at 173, long
// and char at 178, and int at 184.
int32_t typeWordOffset(const char* type) {
    if (std::strcmp(type, "int") == 0) return 16;
    if (std::strcmp(type, "schar") == 0) return 27;
    return 22;  // long and char
}

void drawRecordRows(const PanelContext& pc, RecordKind kind, int32_t top, int32_t captionColour,
                    int32_t b, int32_t b2) {
    const std::span<const RecordRow> rows = recordRows(kind);
    for (int32_t r = 0; r < int32_t(rows.size()); ++r) {
        // Row r lies 16 pixels below row r - 1, and each value box spans y - 2 to y + 12 and runs
        // 94 pixels right of its column.
        const int32_t y = top - 16 * r;
        pc.outlined(rows[size_t(r)].caption, 8, y, captionColour);
        pc.propText(rows[size_t(r)].type, b - typeWordOffset(rows[size_t(r)].type), y,
                    pc.labelColour());
        pc.valueBox(b, y - 2, b + 94, y + 12);
        if (b2 >= 0) pc.valueBox(b2, y - 2, b2 + 94, y + 12);
    }
}

}  // namespace korvel
