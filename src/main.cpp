// The program's entry point: the splash, then the editor for the program's whole life.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "app/Startup.h"
#include "platform/CommandLine.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    // argv[0] is left out; std::min guards an argc of 0.
    if (korvel::asksForUsage(std::vector<std::string>(argv + std::min(argc, 1), argv + argc))) {
        std::fputs(korvel::usageText().c_str(), stdout);
        return 0;
    }
    std::string error;
    auto platform = korvel::SdlPlatform::create(argc, argv, error);
    if (!platform) {
        std::fprintf(stderr, "korvel: %s\n", error.c_str());
        return 1;
    }
    korvel::InitSplash(*platform);
    auto editor = std::make_unique<korvel::Editor>();
    // The editor is declared after the platform, so it is destroyed first and this plain pointer
    // never outlives the platform.
    editor->app.platform = platform.get();
    const bool started = korvel::runEditor(*editor);
    // Runs whether or not the editor started.
    korvel::restoreDesktop(*editor);
    return started ? 0 : 1;
}
