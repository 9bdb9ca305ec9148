// The map check: finds the structural errors of the map (what makes the game misread or mis-walk
// it: counts and ranges, loops that do not close or have fewer than three walls, twin links that
// disagree, references past a list, ...) and its warnings (geometry the engine draws and shipped
// maps hold, such as thin walls, walls that touch or cross, loops without area, masked walls
// without a picture and objects far outside the map, and suspicious values), and hands each
// finding to a sink, in a fixed order (whole map, start position, sectors, walls, sprites; each
// object's findings in the order of its checks). It only reads the map, finishes on any contents
// of the records and reports its progress through MapEvents.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Kind of a finding: bits 0-1 what it is about, bit value 4 a structural error (else a warning).
namespace CheckKind {
constexpr uint8_t Sector = 0;
constexpr uint8_t Wall = 1;
constexpr uint8_t Sprite = 2;
constexpr uint8_t WholeMap = 3;
constexpr uint8_t Structural = 4;
}  // namespace CheckKind

struct CheckFinding {
    int32_t object = 0;  // sector, wall or sprite index; 0 for the whole map
    uint8_t kind = 0;
    uint8_t code = 0;     // which check
    int32_t message = 0;  // the numbered message describing it
    std::string arg;      // its "&1", empty when it has none
    bool operator==(const CheckFinding&) const = default;
};

class CheckSink {
public:
    virtual ~CheckSink() = default;
    // False when the finding was not kept (the list is full).
    virtual bool add(const CheckFinding& finding) = 0;
    // After the last finding: how many of those it took it could not keep after all (a sink
    // that lists the errors first holds the warnings back until the end).
    virtual int64_t finish() { return 0; }
};

// Tile sizes indexed by tile number (kTileCount entries each).
struct TileSizes {
    std::span<const int16_t> widths;
    std::span<const int16_t> heights;
};

// How the check spends its time. The point and pair tests of every map are bounded: a map so
// damaged that they would run past `budget` (counted in walls looked at) gets a finding that
// says the check is incomplete. Indexed runs answer the point tests from slabs of walls and
// share the work of sectors that claim the same walls; plain runs (for tests) make every test
// as it stands.
struct CheckWork {
    int64_t budget = 5'000'000;
    bool indexed = true;
};

// option 1 adds the checks of texture sizes, one-way wall links, the start position and the
// sprites' sectors, tiles and lists. Findings the sink does not keep are counted and named in one
// status message.
void checkMap(const MapStore& map, const TileSizes& tiles, int32_t option, MapEvents& events,
              CheckSink& sink, CheckWork work = {});

}  // namespace korvel
