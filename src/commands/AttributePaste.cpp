/*
 * Works out from the document, page and settings whether a paste carries slope and squares wall
 * textures.
 */
#include "commands/AttributePaste.h"

#include "editor/AppState.h"
#include "editor/PageTable.h"
#include "map/Document.h"
#include "views/Settings.h"

namespace korvel {

AttributePasteRules pasteRulesOf(const Document& doc, const AppState& app,
                                 const Settings& settings) {
    // The slope goes with a paste only while pasteHeinum is 1 and the 3D scene is not the shown
    // view.
    return {doc.attributes.pasteHeinum == 1 && shownMapView(app) != MapView::Scene3d,
            settings.autoWallSquare != 0};
}

}  // namespace korvel
