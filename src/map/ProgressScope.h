// The progress bar of a batch pass as a bracket: begun with the pass's total when the scope
// opens, ended however the pass is left, so that no later step outside a pass draws a bar; the
// name of a long operation's work; and the events for passes inside a pass.
#pragma once

#include <cstdint>
#include <utility>

#include "map/MapEvents.h"

namespace korvel {

class ProgressScope {
public:
    ProgressScope(MapEvents& events, int32_t total) : events_(events) {
        events_.progressBegin(total);
    }
    ~ProgressScope() { events_.progressEnd(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // One item of the pass is done.
    void step() { events_.progressStep(); }

private:
    MapEvents& events_;
};

// A long operation's work, named for the progress bar for the life of the object (see
// MapEvents::workBegin). An operation that Esc stops looks now and then (stopAsked) and, when a
// look says Esc was pressed, gives up: the work ends stopped, and every edit open around it
// puts the map back as it was. One that Esc does not stop only looks (look).
class NamedWork {
public:
    NamedWork(MapEvents& events, MessageRef name) : events_(events) {
        events_.workBegin(std::move(name));
    }
    ~NamedWork() { events_.workEnd(stopped_); }
    NamedWork(const NamedWork&) = delete;
    NamedWork& operator=(const NamedWork&) = delete;

    // True when Esc was pressed: the caller gives up.
    bool stopAsked() {
        stopped_ = stopped_ || events_.workLook();
        return stopped_;
    }
    // A look for an operation that Esc does not stop: the window stays alive and the bar shows
    // when due.
    void look() { events_.workLook(); }

private:
    MapEvents& events_;
    bool stopped_ = false;
};

// The events of the passes that run inside a pass with a bar of its own: everything goes
// through but their progress, which would start the bar again at each of them.
class InnerPassEvents : public MapEventsRelay {
public:
    explicit InnerPassEvents(MapEvents& to) : MapEventsRelay(to) {}
    void progressBegin(int32_t) override {}
    void progressStep() override {}
    void progressEnd() override {}
};

}  // namespace korvel
