// A started editor on two rooms side by side with loose tiles, the right room's floor raised, for
// tests that enter the live 3D view and point at what its picture shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "commands/MapFileCommands.h"
#include "app/Startup.h"
#include "map/MapFile.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/SyntheticGameFiles.h"
#include "view3d/Scene3d.h"

namespace korvel::test {

struct View3dRig : EditorRig {
    std::string fileBytes;
    // more: objects added to the rooms before they are linked and loaded.
    explicit View3dRig(const std::function<void(MapBuilder&)>& more = {}) {
        dir.write("tiles000.art", makeArtFile(0, {{32, 32}, {16, 16}}));
        EXPECT_TRUE(startup(*ed));
        auto rooms = std::make_unique<MapStore>();
        MapBuilder b(*rooms);
        b.addRoom(-1024, -1024, 0, 1024);
        b.addRoom(0, -1024, 1024, 1024);
        if (more) more(b);
        b.link();
        rooms->sectors[1].floorz = -4096;
        for (int32_t s = 0; s < 2; ++s)
            rooms->sectors[s].floorpicnum = rooms->sectors[s].ceilingpicnum = 1;
        for (int32_t w = 0; w < rooms->wallCount; ++w) rooms->walls[w].picnum = 0;
        fileBytes = serializeMap(*rooms);
        loadMap(*ed, dir.write("rooms.map", fileBytes), false);
        ed->view.viewOriginX = 0;
        ed->view.viewOriginY = 0;
        ed->view.viewZoom = 8;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runFrame(*ed);
    }
    // A frame with the keys down, then one with them up.
    void press(const std::vector<int>& keys) {
        for (int k : keys) platform->setKeyDown(k, true);
        runFrame(*ed);
        for (int k : keys) platform->setKeyDown(k, false);
        runFrame(*ed);
    }
    const Scene3d& scene() const { return *ed->pages.view3d.scene; }
    // Alt+F11 over the left room, a little off its middle: the live view looking along +x.
    void enterLiveView() {
        platform->setPointer(400 - 60, 300);
        frames(2);
        press({18, 122});
    }
    // The pointer on a cell of the picture for two frames.
    void pointAtCell(int32_t col, int32_t row) {
        platform->setPointer(2 * col, 599 - (134 + row));
        frames(2);
    }
};

}  // namespace korvel::test
