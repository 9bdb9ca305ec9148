// What the 3D view's page shows: the live, flown view or one of the two shaded plan pictures.
#pragma once

#include <cstdint>

namespace korvel {

enum class View3DMode : uint8_t {
    Live = 0,          // the flown 3D view
    PlanByHeight = 1,  // the plan shaded by height
    PlanByLight = 2,   // the plan shaded by light
};

}  // namespace korvel
