// What the model layer (map/ and geometry/) tells the rest of the program: status-line and
// start-up log messages, sound cues, the sparks of deletions (in map units) and progress. The
// editor implements it; tests record it. The model layer includes nothing of the UI.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"

namespace korvel {

// A numbered message with its arguments ("&1".."&4") and the count that picks a plural ending.
struct MessageRef {
    int32_t number = 0;
    std::vector<std::string> args;
    int32_t count = 0;
};

class MapEvents {
public:
    virtual ~MapEvents() = default;

    // Puts numbered message `number` into the status line.
    virtual void statusMessage(int32_t number, std::vector<std::string> args = {},
                               int32_t count = 0) = 0;
    // Writes numbered message `number` as a start-up log line in a display colour.
    virtual void bootLogMessage(int32_t number, uint8_t colour, std::vector<std::string> args = {},
                                int32_t count = 0) = 0;
    // Plays a sound cue by name ("command", "sectexpl", ...).
    virtual void playCue(const std::string& cue) = 0;
    // The sparks a deletion leaves, at map coordinates; where they show on the screen, if at
    // all, is the editor's business. A burst where a wall's start point (x, y) was removed:
    virtual void sparksAtPoint(int32_t x, int32_t y) = 0;
    // a burst where a removed sprite stood, at height z:
    virtual void sparksAtSprite(int32_t x, int32_t y, int32_t z) = 0;
    // sparks spread along a removed wall from (x1, y1) to (x2, y2).
    virtual void sparksAlongWall(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // The progress bar of long batch passes: begin with a total, then one step per item, and
    // end when the pass is over, so that later steps outside a pass draw nothing.
    virtual void progressBegin(int32_t total) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    // A long operation, from workBegin to workEnd: `name` says what it does and whether Esc
    // stops it. A work inside another is part of it: the outer one's name stays. Once the
    // outermost work has lasted a while, the editor shows the progress bar with the name, at the
    // next step of a pass or look. A look keeps the window alive and answers whether Esc has
    // been pressed since the work began; a work that Esc stops gives up then and ends saying it
    // stopped.
    virtual void workBegin(MessageRef name) { (void)name; }
    virtual bool workLook() { return false; }
    virtual void workEnd(bool stopped) { (void)stopped; }
    // How many works Esc has stopped so far. Every edit open around a stopped work gives up its
    // change too (MapEdit::commit), so that the whole command leaves the map as it was.
    virtual int32_t worksStopped() { return 0; }
    // Sector, wall or sprite numbers changed: what keeps copies by number (the view bookmarks'
    // hidden flags) is refreshed at the next frame.
    virtual void objectsRenumbered() = 0;
    // An undo put the snapshot in place: views that keep data derived from the map (the side
    // view's section, when it is shown) rebuild it.
    virtual void undoRestored() = 0;
    // The map became a new, empty one without a file: the path is forgotten, the title becomes
    // message 325 and the window caption message 1308 with that title.
    virtual void newMapStarted() = 0;
    // A command's change was undone because it would have left sector `sector` broken at wall
    // `wall`: `caption` is the message that names the command (0 when none does), `reason` the
    // map check's words for the fault. The editor puts the names into one status message; here
    // their numbers stand in for them.
    virtual void changeUndone(int32_t caption, int32_t sector, int32_t wall, MessageRef reason) {
        statusMessage(kMsgEditUndoneBroken, {std::to_string(caption), std::to_string(sector),
                                             std::to_string(wall), std::to_string(reason.number)});
    }
    // A transform could not keep these thin walls' turned-back corners on their walls' lines
    // after rounding: the geometry warnings of the walls meeting there are their source's, not
    // the transform's. The edit bracket around the transform notes them.
    virtual void thinWallsCarried(std::span<const IntPoint> tips) { (void)tips; }
};

// Passes everything on to another: a base for relays that hold some of it back or note it.
class MapEventsRelay : public MapEvents {
public:
    explicit MapEventsRelay(MapEvents& to) : to(to) {}
    void statusMessage(int32_t n, std::vector<std::string> args, int32_t count) override {
        to.statusMessage(n, std::move(args), count);
    }
    void bootLogMessage(int32_t n, uint8_t colour, std::vector<std::string> args,
                        int32_t count) override {
        to.bootLogMessage(n, colour, std::move(args), count);
    }
    void playCue(const std::string& cue) override { to.playCue(cue); }
    void sparksAtPoint(int32_t x, int32_t y) override { to.sparksAtPoint(x, y); }
    void sparksAtSprite(int32_t x, int32_t y, int32_t z) override { to.sparksAtSprite(x, y, z); }
    void sparksAlongWall(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        to.sparksAlongWall(x1, y1, x2, y2);
    }
    void progressBegin(int32_t total) override { to.progressBegin(total); }
    void progressStep() override { to.progressStep(); }
    void progressEnd() override { to.progressEnd(); }
    void workBegin(MessageRef name) override { to.workBegin(std::move(name)); }
    bool workLook() override { return to.workLook(); }
    void workEnd(bool stopped) override { to.workEnd(stopped); }
    int32_t worksStopped() override { return to.worksStopped(); }
    void objectsRenumbered() override { to.objectsRenumbered(); }
    void undoRestored() override { to.undoRestored(); }
    void newMapStarted() override { to.newMapStarted(); }
    void changeUndone(int32_t caption, int32_t sector, int32_t wall, MessageRef reason) override {
        to.changeUndone(caption, sector, wall, std::move(reason));
    }
    void thinWallsCarried(std::span<const IntPoint> tips) override { to.thinWallsCarried(tips); }

    MapEvents& to;
};

// Does nothing: for callers that have nobody to tell.
class SilentMapEvents : public MapEvents {
public:
    void statusMessage(int32_t, std::vector<std::string>, int32_t) override {}
    void bootLogMessage(int32_t, uint8_t, std::vector<std::string>, int32_t) override {}
    void playCue(const std::string&) override {}
    void sparksAtPoint(int32_t, int32_t) override {}
    void sparksAtSprite(int32_t, int32_t, int32_t) override {}
    void sparksAlongWall(int32_t, int32_t, int32_t, int32_t) override {}
    void progressBegin(int32_t) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void objectsRenumbered() override {}
    void undoRestored() override {}
    void newMapStarted() override {}
};

}  // namespace korvel
