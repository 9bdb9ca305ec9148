#include "commands/MapFileCommands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/Cp1251.h"
#include "base/FileSystem.h"
#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "base/PathNames.h"
#include "commands/PromptEdit.h"
#include "editing/DragCommit.h"
#include "editor/Editor.h"
#include "editor/MessageBoxState.h"
#include "editor/StatusMessage.h"
#include "geometry/MapMerge.h"
#include "map/MapFile.h"
#include "map/SaveCheck.h"
#include "platform/Platform.h"

namespace korvel {

namespace {

constexpr int32_t kFireworkParticles = 256;
FileSystem* fileSystemOf(const AppState& app) {
    return app.platform != nullptr ? &app.platform->fileSystem() : nullptr;
}

std::string programFolderOf(const AppState& app) {
    return app.platform != nullptr ? app.platform->programFolder() : std::string();
}

std::string trashFolderOf(const AppState& app) {
    return joinPath(programFolderOf(app), "TrashBin");
}

struct AutoSaveTarget {
    int32_t number;
    FileAtPath file;  // as the check found it, for the save to read no more of it
};

// The first autosave number from `number` on, round the cycle, whose file a save would not ask
// about: an autosave asks nothing, so it never replaces a file another program wrote in place
// of the map's own. Nothing when every number's file is such a file.
std::optional<AutoSaveTarget> autoSaveTargetFrom(FileSystem& fs, const MapFileState& file,
                                                 const std::string& folder, int32_t number,
                                                 int32_t maxAutosaves) {
    // A number past the cycle (fewer autosaves set since) is tried before the cycle's own.
    const int32_t tries = std::max(maxAutosaves, 1) + (number >= maxAutosaves ? 1 : 0);
    for (int32_t i = 0; i < tries; ++i) {
        FileAtPath there(fs, joinPath(folder, autoSaveFileName(number)));
        if (!asksBeforeReplacing(there, file)) return AutoSaveTarget{number, std::move(there)};
        number = nextAutoSaveNumber(number, maxAutosaves);
    }
    return std::nullopt;
}

enum class OwnFileSave : uint8_t { Saved, Failed, Waiting };

// The save behind Ctrl+S and the menus: to the map's own file, reported in the status line and
// the caption. Waiting when it waits for a file name or for the save check's answer.
OwnFileSave saveToOwnFile(const PromptContext& pc, const Languages& langs, MessageBoxState& box,
                          SaveOrigin origin) {
    Document& doc = pc.doc;
    if (doc.file.mapPath.empty()) {
        promptSaveMapAs(pc.prompt, doc, langs);
        return OwnFileSave::Waiting;
    }
    if (askBeforeSaving(pc.app, box, pc.settings, doc, doc.file.mapPath, origin))
        return OwnFileSave::Waiting;
    if (!saveMap(doc, pc.app, doc.file.mapPath, false)) {
        reportSaveFailure(pc.app, doc, langs);
        return OwnFileSave::Failed;
    }
    reportMapSaved(pc.app, doc, langs);
    return OwnFileSave::Saved;
}

// The status text about damage the last load or merge found in the file named.
std::string loadNoticeText(const Document& doc, const Languages& langs, const std::string& path,
                           int64_t extraBytes) {
    return getMessage(doc.file.mapLoadNotice, langs, shownPathText(getPathFileName(path)),
                      std::to_string(extraBytes), "",
                      int32_t(std::min<int64_t>(extraBytes, INT32_MAX)));
}

}  // namespace

void loadMap(Editor& ed, const std::string& path, bool silent) {
    // A drag's rollback would bring its map back over the one loaded.
    if (dragUnderWay(ed.drag)) cancelDrag(ed.drag, ed.tool, ed.doc);
    FileSystem* fs = fileSystemOf(ed.app);
    if (fs == nullptr) {
        ed.doc.file.mapLoadFailed = 1;
        ed.doc.file.mapLoadNotice = 0;
        return;
    }
    // An open prompt's rollback would bring back the map the load replaces.
    cancelPromptEdit(promptOf(ed));
    const MapLoadResult r = ed.doc.load(*fs, path, silent);
    if (!r.loaded) {
        // A refused file says why on its own, before any caller reports.
        if (ed.doc.file.mapLoadNotice != 0)
            ed.app.statusText = getMessage(ed.doc.file.mapLoadNotice, ed.langs,
                                           shownPathText(getPathFileName(path)));
        return;
    }
    // The plan view opens on the start position.
    ed.view.viewOriginX = float(-int64_t(ed.doc.map().startX));
    ed.view.viewOriginY = float(ed.doc.map().startY);
    if (r.unknownVersion) ed.app.pendingMessageBox = MessageBoxKind::UnsupportedMapVersion;
    setMapCaption(ed.app, ed.langs, ed.doc);
    ed.pages.fileBrowser.browserFolder = getPathFolder(path);
    ed.app.currentPage = Page::PlanView;
    if (ed.doc.file.mapLoadNotice != 0)
        ed.app.statusText = loadNoticeText(ed.doc, ed.langs, path, r.extraBytes);
}

void setMapCaption(const AppState& app, const Languages& langs, const Document& doc) {
    if (app.platform)
        app.platform->setCaption(getMessage(kMsgWindowCaption, langs, doc.file.mapTitle));
}

void reportMapLoad(AppState& app, const Document& doc, const Languages& langs,
                   const std::string& path) {
    if (doc.file.mapLoadFailed != 0 && doc.file.mapLoadNotice != 0)
        return;  // the refusal's own message, which loadMap showed, says more than 314
    if (doc.file.mapLoadFailed != 0)
        showStatusMessage(app, langs, {kMsgMapNotLoaded, {shownPathText(path)}});
    else if (doc.file.mapLoadNotice != 0)
        app.statusText = loadNoticeText(doc, langs, path, doc.file.fileExtraBytes);
    else
        app.statusText = getMessage(kMsgMapLoaded, langs, std::to_string(doc.file.mapVersionByte));
}

void reportMapSaved(AppState& app, const Document& doc, const Languages& langs) {
    const std::string displaced = nativePath(doc.file.displacedFile);
    // Where that file is comes first: the status line is too narrow for the rest.
    if (!displaced.empty() && doc.file.displacedInTrash)
        showStatusMessage(app, langs,
                          {kMsgSavedOverAnotherProgramsFile,
                           {shownPathText(getPathFileName(displaced)), trashFolderOf(app)}});
    else if (!displaced.empty())
        showStatusMessage(
            app, langs,
            {kMsgSavedOverAnotherProgramsFileBeside, {shownPathText(getPathFileName(displaced))}});
    else if (doc.file.noTrashCopy)
        showStatusMessage(app, langs, {kMsgSavedWithoutTrashCopy, {trashFolderOf(app)}});
    else
        app.statusText = getMessage(kMsgMapSaved, langs);
    setMapCaption(app, langs, doc);
}

std::string fileFaultText(const FileStatus& status, const Languages& langs) {
    switch (status.fault) {
        case FileFault::NoFolder:
            return getMessage(kMsgReasonNoFolder, langs);
        case FileFault::NoPermission:
            return getMessage(kMsgReasonNoPermission, langs);
        case FileFault::DiskFull:
            return getMessage(kMsgReasonDiskFull, langs);
        case FileFault::FolderInTheWay:
            return getMessage(kMsgReasonFolderInTheWay, langs);
        case FileFault::NameTaken:
        case FileFault::Unsupported:
        case FileFault::None:
        case FileFault::Other:
            break;
    }
    const std::string system = systemErrorText(status);
    return system.empty() ? getMessage(kMsgReasonNotGiven, langs) : system;
}

void reportSaveFailure(AppState& app, const Document& doc, const Languages& langs) {
    const MapFileState& file = doc.file;
    if (!file.entryInTheWay.empty()) {
        const std::string entry = nativePath(file.entryInTheWay);
        std::string folder = getPathFolder(entry);
        if (folder.size() > 1) folder.pop_back();  // the separator after it, unless it is the root
        showStatusMessage(app, langs,
                          {kMsgSaveEntryInTheWay,
                           {shownPathText(getPathFileName(entry)), shownPathText(folder)}});
        return;
    }
    const std::string path = shownPathText(nativePath(file.failedSavePath));
    const std::string reason = fileFaultText(file.saveFailure, langs);
    if (file.keptNewFile.empty())
        showStatusMessage(app, langs, {kMsgSaveFailedBecause, {path, reason}});
    else
        showStatusMessage(app, langs, {kMsgSaveKeptNewFile, {file.keptNewFile, path, reason}});
}

bool saveMap(Document& doc, const AppState& app, const std::string& path, bool autosaveMode) {
    FileSystem* fs = fileSystemOf(app);
    if (fs == nullptr) {
        doc.file.failedSavePath = path;
        doc.file.saveFailure = FileStatus(false);
        return false;
    }
    FileAtPath target(*fs, path);
    return doc.save(target, autosaveMode, trashFolderOf(app));
}

void resetMap(const PromptContext& pc, DragState& drag, ToolState& tool, ViewState& view) {
    if (dragUnderWay(drag)) cancelDrag(drag, tool, pc.doc);
    cancelPromptEdit(pc);
    pc.doc.newMap();
    view.viewOriginX = view.viewOriginY = 0;
    view.viewZoom = 16;
}

void insertMapFile(const PromptContext& pc, const Languages& langs, const std::string& path) {
    FileSystem* fs = fileSystemOf(pc.app);
    if (fs == nullptr) {
        pc.doc.file.mapLoadFailed = 1;
        return;
    }
    settlePromptEdit(pc);  // the merge is an undo step of its own
    const MapLoadResult r = insertMapFile(pc.doc, *fs, path);
    if (!r.loaded) return;
    if (r.unknownVersion) pc.app.pendingMessageBox = MessageBoxKind::UnsupportedMapVersion;
    if (pc.doc.file.mapLoadNotice != 0)
        pc.app.statusText = loadNoticeText(pc.doc, langs, path, r.extraBytes);
}

void saveCurrentMap(const PromptContext& pc, const Languages& langs, MessageBoxState& box) {
    saveToOwnFile(pc, langs, box, SaveOrigin::SaveCommand);
}

void promptSaveMapAs(ValuePromptState& prompt, const Document& doc, const Languages& langs) {
    prompt.promptKind = int32_t(ValuePromptKind::MapFileName);
    prompt.promptNegative = 0;
    prompt.promptInput = doc.file.mapTitle;
    prompt.promptText = getMessage(kMsgSaveMapAs, langs);
}

void autoSave(const PromptContext& pc, const InputState& input, const Languages& langs) {
    MapFileState& file = pc.doc.file;
    if (file.nextAutoSaveNumber < 0) file.nextAutoSaveNumber = 0;
    const std::string folder = programFolderOf(pc.app);
    // An autosave that failed or wrote nothing waits for the next interval like a written one,
    // rather than trying again every frame; it keeps its number, so the files stay in sequence
    // without a gap.
    file.lastAutoSaveTime = input.frameTime;
    FileSystem* fs = fileSystemOf(pc.app);
    if (fs == nullptr) {
        // No files to save to: the save fails as any save does there, and says so.
        saveMap(pc.doc, pc.app, joinPath(folder, autoSaveFileName(file.nextAutoSaveNumber)), true);
        reportSaveFailure(pc.app, pc.doc, langs);
        return;
    }
    auto target =
        autoSaveTargetFrom(*fs, file, folder, file.nextAutoSaveNumber, pc.settings.maxAutosaves);
    if (!target) {
        showStatusMessage(
            pc.app, langs,
            {kMsgNotAutosavedFileChanged, {autoSaveFileName(file.nextAutoSaveNumber)}});
        return;
    }
    const std::string name = autoSaveFileName(target->number);
    if (!pc.doc.save(target->file, true, trashFolderOf(pc.app))) {
        reportSaveFailure(pc.app, pc.doc, langs);
        return;
    }
    file.nextAutoSaveNumber = nextAutoSaveNumber(target->number, pc.settings.maxAutosaves);
    // An open prompt keeps the status line for its own caption.
    if (pc.prompt.promptKind == 0) pc.app.statusText = getMessage(kMsgAutosavedAs, langs, name);
}

void loadLatestAutoSave(Editor& ed) {
    FileSystem* fs = fileSystemOf(ed.app);
    if (fs == nullptr) return;
    const auto path = findLatestAutoSave(*fs, programFolderOf(ed.app));
    if (!path) return;
    loadMap(ed, *path, false);
    reportMapLoad(ed.app, ed.doc, ed.langs, *path);
}

void saveMapFromKey(Editor& ed) {
    if (ed.doc.map().mapModified == MapModifiedState::Unmodified) return;
    MapEvents& events = ed.doc.events();
    if (ed.doc.file.mapPath.empty()) {
        promptSaveMapAs(ed.prompt, ed.doc, ed.langs);
        events.playCue("command");
        return;
    }
    const OwnFileSave saved =
        saveToOwnFile(promptOf(ed), ed.langs, ed.pages.messageBox, SaveOrigin::SaveKey);
    if (saved == OwnFileSave::Waiting) return;  // the question's own cue played
    if (saved == OwnFileSave::Failed) {
        events.playCue("beep2");
        return;
    }
    for (int32_t i = 0; i < kFireworkParticles; ++i)
        addParticle(ed.particles, ed.random, ed.settings.showSparks != 0,
                    safeFloor(randomSingle(ed.random) * 800.0), 4, ParticleKind::Spark);
    events.playCue("pyro");
}

}  // namespace korvel
