#include "app/TypedValues.h"

#include <algorithm>

#include "editor/Editor.h"
#include "editor/PanelWidgets.h"
#include "map/MapEdit.h"
#include "pages/PropertyTyping.h"
#include "pages/ScriptTextEditor.h"
#include "ui/Text.h"
#include "ui/TypedDigits.h"
#include "ui/TypedText.h"

namespace korvel {

namespace {

// Names cut to fit their fields: the tile name filter and the export file name by length, the
// script name by its width in the proportional font.
constexpr size_t kTileNameLimit = 89;
constexpr size_t kExportNameLimit = 82;
constexpr int32_t kScriptNameWidth = 139;

// Typing into the map goes through an edit, which marks it.
DigitTyping digitKeys(Editor& ed) {
    return {ed.input, ed.dispatch.ctrlHeld != 0, ed.typing.valueClipboard};
}

// Whether any key a number routine acts on is pressed: only then is an edit of the map opened.
bool numberKeyPressed(const Editor& ed) {
    const auto& p = ed.input.keyPressed;
    for (int k = '0'; k <= '9'; ++k)
        if (p[size_t(k)]) return true;
    if (p[189] || p[109] || p[8]) return true;
    return ed.dispatch.ctrlHeld && (p['C'] || p['V']);
}

// Typing into the map: an edit without an undo snapshot that marks the map modified when a key
// changed it, and leaves it as it was otherwise.
template <typename Type>
void typeIntoMap(Editor& ed, Type type) {
    if (!numberKeyPressed(ed)) return;
    MapEdit edit(ed.doc, EditUndo::None);
    edit.keepUserGeometry();
    edit.finish(type(edit.map()));
}

// A typed object count stays within the capacity. The records it reveals or hides stay as they
// are, inside the extent the store keeps; the selection past the count is cleared and the
// wall owners follow.
void typeCount(Editor& ed, int32_t MapScalars::*count, int32_t capacity) {
    typeIntoMap(ed, [&](MapStore& map) {
        int32_t n = map.*count;
        if (!typeDigitUInt(digitKeys(ed), n)) return false;
        noteRecordExtent(map);
        map.*count = std::clamp(n, 0, capacity);
        noteRecordExtent(map);
        for (int32_t i = map.sectorCount; i < kMaxSectors; ++i) map.sectorSelected[i] = 0;
        for (int32_t i = map.wallCount; i < kMaxWalls; ++i)
            map.wallSelected[i] = map.vertexSelected[i] = 0;
        for (int32_t i = map.spriteCount; i < kMaxSprites; ++i) map.spriteSelected[i] = 0;
        recountSelection(map);
        updateWallSectnums(map);
        return true;
    });
}

template <typename Field>
void typeStartInt(Editor& ed, Field MapScalars::*field) {
    typeIntoMap(ed, [&](MapStore& map) { return typeDigitInt(digitKeys(ed), map.*field); });
}

template <typename Field>
void typeStartShort(Editor& ed, Field MapScalars::*field) {
    typeIntoMap(ed, [&](MapStore& map) { return typeDigitShort(digitKeys(ed), map.*field); });
}

void typeText(Editor& ed, std::string& text, size_t limit) {
    readTypedText(ed.input, text);
    if (text.size() > limit) text.resize(limit);
}

// A field of the object the property box shows, while that object exists.
void typePropertyBoxField(Editor& ed, int32_t field) {
    const DispatchState& d = ed.dispatch;
    const int32_t kind = int32_t(d.propertyBoxKind) - 1;
    const int32_t object = d.propertyBoxObject;
    const MapStore& m = ed.doc.map();
    const bool exists = (kind == 0 && isSector(m, object)) || (kind == 1 && isWall(m, object)) ||
                        (kind == 2 && isSprite(m, object));
    if (!exists) return;
    typeIntoMap(ed, [&](MapStore& map) {
        return editRecordField(digitKeys(ed), map, kind, object, field);
    });
}

// The selected segment of the profile, while one within the profile is selected.
void typeContourValue(Editor& ed, int32_t index) {
    ProfileEditorState& p = ed.pages.profileEditor;
    const int32_t s = p.contourSelected;
    if (s < 0 || s >= std::min(p.contourCount, kContourCapacity)) return;
    typeDigitInt(digitKeys(ed), p.contour[size_t(s)].*kContourFields[index]);
}

void typeInt(Editor& ed, int32_t& v) {
    typeDigitInt(digitKeys(ed), v);
}

void typeUInt(Editor& ed, int32_t& v) {
    typeDigitUInt(digitKeys(ed), v);
}

// The integer settings of the tool and dialog pages, by focus id.
int32_t* intField(Editor& ed, ValueField id) {
    Pages& p = ed.pages;
    ArrayToolState& a = p.arrayTool;
    WallLightingState& l = p.wallLighting;
    ReelSetupState& r = p.reelSetup;
    ArchSetupState& c = p.archSetup;
    SphereSetupState& s = p.sphereSetup;
    ViewState& v = ed.view;
    TerrainSetupState& t = p.terrainSetup;
    using F = ValueField;
    switch (id) {
        case F::ArrayCenterX:
            return &a.arrayCenterX;
        case F::ArrayCenterY:
            return &a.arrayCenterY;
        case F::ArrayCenterZ:
            return &a.arrayCenterZ;
        case F::ArrayRotationStep:
            return &a.arrayRotationStep;
        case F::ArrayParamA:
            return &a.arrayParamA;
        case F::ArrayParamB:
            return &a.arrayParamB;
        case F::ArrayAngleCenter:
            return &a.arrayAngleCenter;
        case F::ArrayAngleRange:
            return &a.arrayAngleRange;
        case F::ArrayParamC:
            return &a.arrayParamC;
        case F::ArrayParamD:
            return &a.arrayParamD;
        case F::LightX:
            return &l.lightX;
        case F::LightY:
            return &l.lightY;
        case F::LightAngle:
            return &l.lightAngle;
        case F::LightShadeMin:
            return &l.lightShadeMin;
        case F::LightShadeMax:
            return &l.lightShadeMax;
        case F::ReelA:
            return &r.reelA;
        case F::ReelB:
            return &r.reelB;
        case F::ReelD:
            return &r.reelD;
        case F::ReelC:
            return &r.reelC;
        case F::Arch1A:
            return &c.arch1A;
        case F::Arch2A:
            return &c.arch2A;
        case F::Arch1B:
            return &c.arch1B;
        case F::Arch2B:
            return &c.arch2B;
        case F::Arch1C:
            return &c.arch1C;
        case F::Arch2C:
            return &c.arch2C;
        case F::Sphere1A:
            return &s.sphere1A;
        case F::Sphere2A:
            return &s.sphere2A;
        case F::Sphere1B:
            return &s.sphere1B;
        case F::Sphere2B:
            return &s.sphere2B;
        case F::Sphere1C:
            return &s.sphere1C;
        case F::Sphere2C:
            return &s.sphere2C;
        case F::DomePreviewHeight:
            return &s.domePreviewHeight;
        case F::RepeatStartEdit:
            return &ed.settings.repeatStartEdit;
        case F::RepeatDelayEdit:
            return &ed.settings.repeatDelayEdit;
        case F::SearchIndexMin:
            return &p.search.searchIndexMin;
        case F::SearchIndexMax:
            return &p.search.searchIndexMax;
        case F::SearchFraction:
            return &p.search.searchFraction;
        case F::ExportLeft:
            return &v.exportLeft;
        case F::ExportBottom:
            return &v.exportBottom;
        case F::ExportRight:
            return &v.exportRight;
        case F::ExportTop:
            return &v.exportTop;
        case F::ExportScale:
            return &v.exportScale;
        case F::ExportGridSpacing:
            return &v.exportGridSpacing;
        case F::VertexSnapDistance:
            return &ed.settings.vertexSnapDistance;
        case F::TerrainTile:
            return &t.terrainTile;
        case F::TerrainParamA:
            return &t.terrainParamA;
        case F::TerrainParamB:
            return &t.terrainParamB;
        case F::TerrainHeightScale:
            return &t.terrainHeightScale;
        case F::FrameDelay:
            return &ed.settings.frameDelay;
        default:
            return nullptr;
    }
}

}  // namespace

void typeIntoFocusedField(Editor& ed) {
    const int32_t id = ed.app.focusedField;
    using F = ValueField;
    // Whether id lies in a run of ids, and its row within the run.
    const auto in = [id](F first, F last) { return id >= int32_t(first) && id <= int32_t(last); };
    const auto row = [id](F first) { return id - int32_t(first); };
    Pages& p = ed.pages;
    Settings& s = ed.settings;
    if (id == int32_t(F::TileWidthFilter)) {
        typeOptionalNumber(digitKeys(ed), p.tileFilter.tileWidthFilter);
        if (p.tileFilter.tileWidthFilter >= 1025) p.tileFilter.tileWidthFilter = 1024;
    } else if (id == int32_t(F::TileHeightFilter)) {
        typeOptionalNumber(digitKeys(ed), p.tileFilter.tileHeightFilter);
        if (p.tileFilter.tileHeightFilter >= 513) p.tileFilter.tileHeightFilter = 512;
    } else if (id == int32_t(F::TileNameFilter)) {
        typeText(ed, p.tileFilter.tileNameFilter, kTileNameLimit);
    } else if (id == int32_t(F::RefreshRate)) {
        typeDigitByteSetting(digitKeys(ed), s.refreshRate);
    } else if (id == int32_t(F::TextureGamma)) {
        typeUInt(ed, s.textureGamma);
    } else if (id == int32_t(F::SpriteZoomLimit)) {
        typeUInt(ed, s.spriteZoomLimit);
    } else if (id == int32_t(F::TagDrawLimit)) {
        typeUInt(ed, s.tagDrawLimit);
    } else if (in(F::RecordValueFirst, F::RecordValueLast)) {
        typeDigitIntoRecordEditor(digitKeys(ed), p.recordEditor,
                                  RecordEditorSubject(p.recordEditor.recordEditorSubject),
                                  row(F::RecordValueFirst));
    } else if (in(F::RecordDeltaFirst, F::RecordDeltaLast)) {
        typeInt(ed, p.recordEditor.propertyDeltas[size_t(row(F::RecordDeltaFirst))]);
    } else if (id == int32_t(F::SectorCount)) {
        typeCount(ed, &MapScalars::sectorCount, kMaxSectors);
    } else if (id == int32_t(F::WallCount)) {
        typeCount(ed, &MapScalars::wallCount, kMaxWalls);
    } else if (id == int32_t(F::SpriteCount)) {
        typeCount(ed, &MapScalars::spriteCount, kMaxSprites);
    } else if (id == int32_t(F::RecordNumberInput)) {
        typeUInt(ed, p.recordEditor.recordNumberInput);
    } else if (in(F::SearchTemplateFirst, F::SearchTemplateLast)) {
        typeDigitIntoSearchTemplate(digitKeys(ed), p.search, row(F::SearchTemplateFirst));
    } else if (in(F::SearchApplyFirst, F::SearchApplyLast)) {
        typeDigitIntoSearchApplyValue(digitKeys(ed), p.search, row(F::SearchApplyFirst));
    } else if (in(F::ArrayStepFirst, F::ArrayStepLast)) {
        typeInt(ed, p.arrayTool.arraySteps[size_t(row(F::ArrayStepFirst))]);
    } else if (id == int32_t(F::AutosaveDelay)) {
        typeUInt(ed, s.autosaveDelay);
    } else if (id == int32_t(F::MaxAutosaves)) {
        typeUInt(ed, s.maxAutosaves);
    } else if (id == int32_t(F::StartX)) {
        typeStartInt(ed, &MapScalars::startX);
    } else if (id == int32_t(F::StartY)) {
        typeStartInt(ed, &MapScalars::startY);
    } else if (id == int32_t(F::StartZ)) {
        typeStartInt(ed, &MapScalars::startZ);
    } else if (id == int32_t(F::StartAngle)) {
        typeStartShort(ed, &MapScalars::startAngle);
    } else if (id == int32_t(F::StartSector)) {
        typeStartShort(ed, &MapScalars::startSector);
    } else if (id == int32_t(F::ArrayCopyCount)) {
        typeUInt(ed, p.arrayTool.arrayCopyCount);
    } else if (id == int32_t(F::ExportFileName)) {
        typeText(ed, p.imageExport.exportFileName, kExportNameLimit);
    } else if (in(F::Contour0, F::Contour5)) {
        typeContourValue(ed, row(F::Contour0));
    } else if (id == int32_t(F::ScriptName)) {
        std::string& name = p.scriptEditor.scriptName;
        readTypedText(ed.input, name);
        if (!name.empty() && propTextWidth(ed.fonts, name) >= kScriptNameWidth) name.pop_back();
    } else if (in(F::PropertyBoxFirst, F::PropertyBoxLast)) {
        typePropertyBoxField(ed, row(F::PropertyBoxFirst));
    } else if (int32_t* v = intField(ed, F(id))) {
        typeInt(ed, *v);
    }
    if (ed.app.currentPage == Page::ScriptEditor && id == -1)
        editScriptText(scriptTextEditingOf(ed));
}

}  // namespace korvel
