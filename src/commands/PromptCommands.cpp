/*
 * Opens the value prompt on a field of sectors, walls or sprites, and steps a side-view wall
 * through its translucency. Each key gathers its references from the Editor through
 * promptOpeningOf and picks its target, the selection before what the pointer hovers. It builds an
 * Opening with the field's caption and starting text, and records the target index or
 * kWholeSelection in the prompt state for applyPromptValue to read. openPrompt then opens the
 * prompt's map edit, which first settles any edit an earlier prompt held, and fills the prompt.
 * Lotag and hitag prompts may also choose a help topic.
 */
#include "commands/PromptCommands.h"

#include <string>
#include <vector>

#include "base/ValueConv.h"
#include "commands/CommandTargets.h"
#include "commands/PromptEdit.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/Sound.h"
#include "map/GameCodes.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "resources/TileLists.h"
#include "ui/Languages.h"

namespace korvel {

namespace {

// Help topic numbers, set after a lotag or hitag prompt opens.
constexpr int32_t kTopicEffectorLotags = 0;
constexpr int32_t kTopicSectorLotags = 1;
constexpr int32_t kTopicSoundNames = 23;
// The two bits of a wall's cstat that stepWallTranslucency cycles through.
constexpr uint16_t kTranslucent = 128, kTranslucentReverse = 512;
// The first of three status messages, one for each translucency step 0, 1 and 2.
constexpr int32_t kMsgTranslucentFirst = 177;

using Field = PromptField;

// What a prompt starts with: its kind, the caption's message number, the starting text and the
// sign of a shade. Assigning a braced list resets negative to 0 and number to -1, so number is set
// only after the switch.
struct Opening {
    ValuePromptKind kind;
    int32_t caption;
    std::string value;
    uint8_t negative = 0;
    int32_t number = -1;  // the single object's number shown in the caption, -1 none
};

// The byte as a decimal number from 0 to 255.
std::string unsignedByte(uint8_t b) {
    return std::to_string(int32_t(b));
}

void openPrompt(const PromptContext& pc, const Languages& langs, const Opening& o) {
    // This comes first, while the prompt still holds the earlier prompt's kind, which settling
    // that prompt's edit may read.
    openPromptEdit(pc);
    ValuePromptState& p = pc.prompt;
    p.promptKind = int32_t(o.kind);
    p.promptNegative = o.negative;
    p.promptInput = o.value;
    // A single object's number becomes the caption's argument; a selection's caption takes none.
    p.promptText = o.number >= 0 ? getMessage(o.caption, langs, std::to_string(o.number))
                                 : getMessage(o.caption, langs);
    playSound(pc.app, pc.settings, "command");
}

// What opening a prompt on a map object reads and sets: the prompt with the map it edits, the
// captions, what the pointer hovers, the side view's subject, the area selection the key ends
// and the sound names the help shows.
struct PromptOpening {
    PromptContext pc;
    const Languages& langs;
    const HoverState& hover;
    const ViewState& view;
    DispatchState& dispatch;
    TileCatalog& tileCatalog;
};
PromptOpening promptOpeningOf(Editor& ed) {
    return {promptOf(ed), ed.langs, ed.hover, ed.view, ed.dispatch, ed.tileCatalog};
}

// The sector prompts: the selection's first sector, else the hovered one.
void promptSector(const PromptOpening& po, Field f) {
    const PromptContext& pc = po.pc;
    const MapStore& map = pc.doc.map();
    // A selection wins over the hovered sector. Its first sector supplies the starting values,
    // while the write later goes to every selected sector.
    const bool selection = map.selectedSectorCount > 0;
    const int32_t s = selection ? getFirstSelectedSector(map) : po.hover.hoveredSector;
    // With no sector at all, no prompt opens and no sound plays.
    if (!isSector(map, s)) return;
    const SectorRecord& sec = map.sectors[size_t(s)];
    // The ceilingView setting decides whether pal and shade act on the ceiling or on the floor.
    const bool ceiling = pc.settings.ceilingView != 0;
    Opening o{};
    switch (f) {
        case Field::Lotag:
            o = {ValuePromptKind::SectorLotag, selection ? 175 : 176,
                 unsignedInt16ToString(sec.lotag)};
            break;
        case Field::Hitag:
            o = {ValuePromptKind::SectorHitag, selection ? 173 : 174,
                 unsignedInt16ToString(sec.hitag)};
            break;
        case Field::Pal:
            o = ceiling ? Opening{ValuePromptKind::SectorCeilingPal, selection ? 169 : 171,
                                  unsignedByte(sec.ceilingpal)}
                        : Opening{ValuePromptKind::SectorFloorPal, selection ? 170 : 172,
                                  unsignedByte(sec.floorpal)};
            break;
        case Field::Shade:
            o = ceiling ? Opening{ValuePromptKind::SectorCeilingShade, selection ? 74 : 76, {}}
                        : Opening{ValuePromptKind::SectorFloorShade, selection ? 73 : 75, {}};
            // The stored shade is split into magnitude text and sign: a floor shade of -5 starts
            // as "5" with negative set.
            shadeForPrompt(ceiling ? sec.ceilingshade : sec.floorshade, o.value, o.negative);
            break;
        case Field::Visibility:
            o = {ValuePromptKind::SectorVisibility, selection ? 71 : 72,
                 unsignedByte(sec.visibility)};
            break;
    }
    if (!selection) o.number = s;
    // kWholeSelection makes applyPromptValue write every selected sector rather than one index.
    pc.prompt.targetSector = selection ? kWholeSelection : s;
    openPrompt(pc, po.langs, o);
    // Only the lotag prompt opens the sector lotag help, from its first step.
    if (f == Field::Lotag) {
        pc.app.helpPopupStep = 0;
        pc.app.helpTopic = kTopicSectorLotags;
    }
}

// The wall and sprite prompts: selected sprites, selected walls, the hovered sprite, the hovered
// wall, then the side view's wall.
void promptObject(const PromptOpening& po, Field f) {
    const PromptContext& pc = po.pc;
    // Every field except shade clears the area-selection latch, even when no prompt ends up
    // opening.
    if (f != Field::Shade) po.dispatch.areaSelectLatch = 0;
    const MapStore& map = pc.doc.map();
    const HoverState& h = po.hover;
    // Captions per field: selected sprites, selected walls, one sprite, one wall.
    struct Captions {
        ValuePromptKind sprite, wall;
        int32_t selSprite, selWall, oneSprite, oneWall;
    };
    static constexpr Captions kCaptions[] = {
        {ValuePromptKind::SpriteShade, ValuePromptKind::WallShade, 209, 210, 211, 212},
        {ValuePromptKind::SpritePal, ValuePromptKind::WallPal, 190, 191, 192, 193},
        {ValuePromptKind::SpriteLotag, ValuePromptKind::WallLotag, 198, 199, 200, 201},
        {ValuePromptKind::SpriteHitag, ValuePromptKind::WallHitag, 194, 195, 196, 197},
    };
    // The rows follow PromptField's order: Shade, Pal, Lotag, Hitag.
    const Captions& c = kCaptions[size_t(f)];

    int32_t sprite = -1, wall = -1;
    bool selection = false;
    // A selection counts only when its first selected object is a valid index; otherwise the next
    // source is tried. The side view's wall is the last source, used only when no sprite or wall
    // is hovered.
    if (map.selectedSpriteCount > 0 && isSprite(map, getFirstSelectedSprite(map))) {
        sprite = getFirstSelectedSprite(map);
        selection = true;
    } else if (map.selectedWallCount > 0 && isWall(map, getFirstSelectedWall(map))) {
        wall = getFirstSelectedWall(map);
        selection = true;
    } else if (isSprite(map, h.hoveredSprite)) {
        sprite = h.hoveredSprite;
    } else if (isWall(map, h.hoveredWall)) {
        wall = h.hoveredWall;
    } else if (onSideView(pc.app) && po.view.sideViewSubjectKind == SideViewSubjectKind::Wall &&
               isWall(map, po.view.sideViewSubject)) {
        wall = po.view.sideViewSubject;
    } else {
        // With nothing to aim at there is no prompt and no sound.
        return;
    }

    Opening o{};
    if (sprite >= 0) {
        o.kind = c.sprite;
        o.caption = selection ? c.selSprite : c.oneSprite;
        // A selection starts from its first selected object's value.
        recordFieldForPrompt(map.sprites[size_t(sprite)], f, o.value, o.negative);
        pc.prompt.targetSprite = selection ? kWholeSelection : sprite;
    } else {
        o.kind = c.wall;
        o.caption = selection ? c.selWall : c.oneWall;
        recordFieldForPrompt(map.walls[size_t(wall)], f, o.value, o.negative);
        pc.prompt.targetWall = selection ? kWholeSelection : wall;
    }
    if (!selection) o.number = sprite >= 0 ? sprite : wall;
    openPrompt(pc, po.langs, o);

    // Help follows only sprite lotag and hitag prompts; walls and the other fields show none.
    if (sprite < 0 || (f != Field::Lotag && f != Field::Hitag)) return;
    const int32_t picnum = map.sprites[size_t(sprite)].picnum;
    // A sector effector sprite's lotag opens the effector help; its hitag opens nothing.
    if (f == Field::Lotag && picnum == kTileSectorEffector) {
        pc.app.helpPopupStep = 0;
        pc.app.helpTopic = kTopicEffectorLotags;
    } else if (picnum == kSoundSpriteTile) {
        // std::max keeps a negative sprite count from becoming a huge size.
        std::vector<SpriteSoundTags> tags(size_t(std::max(0, map.spriteCount)));
        for (size_t k = 0; k < tags.size(); ++k)
            tags[k] = {map.sprites[k].picnum, map.sprites[k].lotag, map.sprites[k].hitag};
        countSoundUsage(po.tileCatalog, tags);
        pc.app.helpPopupStep = 0;
        pc.app.helpTopic = kTopicSoundNames;
    }
}

}  // namespace

// T in the side view on a wall: none -> 128 -> 128 + 512 -> none.
void stepWallTranslucency(Document& doc, const ViewState& view, const AppState& app,
                          const Settings& settings) {
    // A subject that names no wall leaves the map, the status line and the sound untouched.
    const int32_t w = view.sideViewSubject;
    if (!isWall(doc.map(), w)) return;
    // A snapshot edit, so each press is an undo step of its own.
    MapEdit edit(doc, EditUndo::Snapshot);
    uint16_t& cstat = edit.map().walls[size_t(w)].cstat;
    // Example: a cstat with 128 set and 512 clear takes the middle branch, gains 512 and reports
    // step 1. A wall with 512 alone takes the last branch: 128 is set, 512 is cleared, and it
    // reports step 0.
    const bool a = cstat & kTranslucent, b = cstat & kTranslucentReverse;
    int32_t step;
    if (a && b) {
        cstat = uint16_t(cstat & ~(kTranslucent | kTranslucentReverse));
        step = 2;
    } else if (a) {
        cstat = uint16_t(cstat | kTranslucent | kTranslucentReverse);
        step = 1;
    } else {
        cstat = uint16_t((cstat | kTranslucent) & ~kTranslucentReverse);
        step = 0;
    }
    edit.commit();
    // The message for the step, with the wall's number as its argument.
    doc.events().statusMessage(kMsgTranslucentFirst + step, {std::to_string(w)}, 0);
    playSound(app, settings, "command");
}

// The same prompt that promptSectorField opens for Lotag.
void promptPlanSectorLotag(Editor& ed) {
    promptSector(promptOpeningOf(ed), Field::Lotag);
}

void promptSectorField(Editor& ed, PromptField field) {
    promptSector(promptOpeningOf(ed), field);
}
void promptObjectField(Editor& ed, PromptField field) {
    promptObject(promptOpeningOf(ed), field);
}

}  // namespace korvel
