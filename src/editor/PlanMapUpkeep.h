// What the plan painter reads of the map besides its records, brought up to date before it paints:
// the sprite stack counts and the light-source list. The painter only reads the map, so the
// writes happen here, in the frame's place just before it.
#pragma once

namespace korvel {

class Document;
struct MapStore;
struct Settings;
struct PlanProjection;

// The sprite stack counts, when they are shown and the map has changed since they were counted.
void preparePlanMap(MapStore& map, const Settings& settings, const PlanProjection& view);
// The same for the document's map, in an edit of the marks when anything is out of date; the
// plan page's painter also drops from the light-source list the entries that name no sprite.
void preparePlanMap(Document& doc, const Settings& settings, const PlanProjection& view);

}  // namespace korvel
