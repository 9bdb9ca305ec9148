/*
 * Paints and drives the drive-letter page, which shares the file browser's FileBrowserState.
 * Painting the panel takes a fresh inventory of the platform's drives and sets the cursor. The
 * arrow keys step the cursor over present drives. Enter moves the browser to the chosen drive's
 * folder, refills its lists and pops back to it.
 */
#include "pages/DrivePicker.h"

#include <string>

#include "base/FileSystem.h"
#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "pages/FileBrowser.h"
#include "pages/ListPanels.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// Draws twenty-six 14-by-14 boxes, 16 apart from x 193, each with an outline in colour 0. The
// cursor test comes first, so the cursor's drive always takes the cursor fill whatever its state;
// states other than 1 and 2 keep the default fill.
void drawDriveList(const Canvas& cv, const Fonts& fonts, const FileBrowserState& b) {
    const SurfaceView screen = screenView(cv.frame);
    for (int32_t l = 0; l < 26; ++l) {
        const int32_t x = 193 + 16 * l;
        for (int32_t i = 0; i < 14; ++i) {
            screen.at(x + i, 320) = screen.at(x + i, 333) = 0;
            screen.at(x, 320 + i) = screen.at(x + 13, 320 + i) = 0;
        }
        uint8_t fill = 78;
        if (l == b.driveCursor) fill = 93;
        else if (b.driveAvailable[size_t(l)] == 1) fill = 176;
        else if (b.driveAvailable[size_t(l)] == 2) fill = 173;
        for (int32_t y = 321; y <= 332; ++y)
            for (int32_t i = 1; i <= 12; ++i) screen.at(x + i, y) = fill;
        drawText(cv, fonts, std::string(1, char('A' + l)), x + 3, 321, 0);
    }
}

// Drives as the platform's drive table gives them, letter by letter.
DriveTable platformDrives(const AppState& app) {
    DriveTable t;
    if (app.platform == nullptr) return t;
    FileSystem& fs = app.platform->fileSystem();
    // The lambdas hold a reference to the platform's file system, so the table must not outlive
    // the platform. Letters become indices by subtracting 'A'. With no platform the table comes
    // back with neither function set.
    t.state = [&fs](int32_t letter) { return uint8_t(fs.driveState(letter - 'A')); };
    t.folder = [&fs](int32_t letter) { return fs.driveFolder(letter - 'A'); };
    return t;
}

}  // namespace

void drawDrivePickerPage(Editor& ed) {
    drawDriveList(canvasOf(ed), ed.fonts, ed.pages.fileBrowser);
}

// The drive list takes its inventory when its panel is painted.
void drivePickerPanel(Editor& ed, const PanelContext& pc) {
    drawDrivePickerPanel(pc);
    FileBrowserState& fb = ed.pages.fileBrowser;
    const DriveList list = takeDriveInventory(platformDrives(ed.app), fb.browserFolder);
    fb.driveAvailable = list.driveAvailable;
    fb.driveCursor = list.driveCursor;
    ed.cursor.cursorShape = CursorShape::Arrow;
}

void stepDriveCursor(FileBrowserState& b, int32_t direction) {
    // Scans outward from the cursor, skipping letters whose state is 0. For example, with the
    // cursor on C (2), D absent and E present, a step right checks 3 and stops at 4.
    for (int32_t i = b.driveCursor + direction; i >= 0 && i < 26; i += direction)
        if (b.driveAvailable[size_t(i)] != 0) {
            b.driveCursor = i;
            return;
        }
}

void drivePickerArrows(Editor& ed, Arrow a) {
    if (a == Arrow::Left || a == Arrow::Right)
        stepDriveCursor(ed.pages.fileBrowser, a == Arrow::Right ? 1 : -1);
}

void drivePickerConfirm(Editor& ed) {
    FileBrowserState& b = ed.pages.fileBrowser;
    if (b.driveCursor < 0 || b.driveCursor > 25) return;
    FileSystem& fs = ed.app.platform->fileSystem();
    const std::string folder = fs.driveFolder(b.driveCursor);
    if (folder.empty()) return;  // a letter without a folder
    b.browserFolder = folder;
    fillFileDialogLists(b, fs, ed.app.platform->programFolder());
    reportCutLists(b, ed.doc.events());
    popPage(ed.app);
    cueCommand(ed.app, ed.settings);
}

}  // namespace korvel
