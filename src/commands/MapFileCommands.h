// The map-file operations as the rest of the program calls them, with the editor parts they
// report to: the status line, the window caption and the message box.
#pragma once

#include <string>

namespace korvel {

class Document;
struct AppState;
struct FileStatus;
struct DragState;
struct Editor;
struct InputState;
struct Languages;
struct MessageBoxState;
struct PromptContext;
struct ToolState;
struct ValuePromptState;
struct ViewState;

// Replaces the map by a file (silent: the recent list is left alone). mapLoadFailed tells
// whether it happened; a file that was damaged but loaded says so in the status line.
void loadMap(Editor& ed, const std::string& path, bool silent);
// Writes the map to a path (autosave mode keeps path, title and recent list); true when saved.
bool saveMap(Document& doc, const AppState& app, const std::string& path, bool autosaveMode);
// The status line and the caption after a save: saved, or saved without a copy of the old file
// in the trash.
void reportMapSaved(AppState& app, const Document& doc, const Languages& langs);
// The status line after a failed save: the path it was to write, why it failed, and the file
// that keeps the new version, when there is one; or, first, the name of the entry in the way of
// its new file and where it is.
void reportSaveFailure(AppState& app, const Document& doc, const Languages& langs);
// Why a file could not be written, in words for the status line: the reason the file system
// named, else the system's own words, else that none was given.
std::string fileFaultText(const FileStatus& status, const Languages& langs);
// Adds the whole content of another map file to the map.
void insertMapFile(const PromptContext& pc, const Languages& langs, const std::string& path);
// Makes an empty new map and puts the plan view at its centre at the first zoom.
void resetMap(const PromptContext& pc, DragState& drag, ToolState& tool, ViewState& view);
// Saves to the map's own file (asking first when the save check has a question), or asks for a
// name when it has none.
void saveCurrentMap(const PromptContext& pc, const Languages& langs, MessageBoxState& box);
void promptSaveMapAs(ValuePromptState& prompt, const Document& doc, const Languages& langs);
// Writes the next autosave file, passing over a file that a save would ask about (another
// program's in place of the map's own); the frame loop calls it when one is due.
void autoSave(const PromptContext& pc, const InputState& input, const Languages& langs);
void loadLatestAutoSave(Editor& ed);
// Ctrl+S: saves a modified map and celebrates a saved file.
void saveMapFromKey(Editor& ed);

// Sets the window caption: its message with the map's title (nothing without a window).
void setMapCaption(const AppState& app, const Languages& langs, const Document& doc);

// The status line after an open of path: could not load (naming the path), loaded with its
// version, or what damage the file showed.
void reportMapLoad(AppState& app, const Document& doc, const Languages& langs,
                   const std::string& path);

}  // namespace korvel
