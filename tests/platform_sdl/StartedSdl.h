// The program's own platform as the tests start it: SDL on its dummy video and audio drivers
// (set in the test environment), the program named as the program names itself.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/SdlPlatform.h"

namespace korvel::test {

// The platform, or nothing with error saying why.
inline std::unique_ptr<SdlPlatform> startSdl(std::string& error) {
    char name[] = "korvel";
    char* argv[] = {name, nullptr};
    return SdlPlatform::create(1, argv, error);
}

}  // namespace korvel::test
