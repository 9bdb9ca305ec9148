/*
 * Opens the message box page on a given kind, and runs the save check that may hold a save back
 * for the user's answer. askBeforeSaving asks saveQuestion about the map, its file record and the
 * file now at the target path. When an answer is needed, it stores the whole save in
 * box.pendingSave, replacing any earlier one, and then opens the box of the matching kind. The
 * answer can later carry out the save from there.
 */
#include "editor/MessageBoxState.h"

#include "base/FileSystem.h"
#include "editor/AppState.h"
#include "editor/Sound.h"
#include "map/Document.h"
#include "map/SaveCheck.h"
#include "platform/Platform.h"

namespace korvel {

namespace {

MessageBoxKind questionKind(SaveQuestion question) {
    switch (question) {
        case SaveQuestion::ChangedByAnotherProgram:
            return MessageBoxKind::SaveOverChangedFile;
        case SaveQuestion::UnreadableFile:
            return MessageBoxKind::SaveOverUnreadableFile;
        case SaveQuestion::BrokenReferences:
            return MessageBoxKind::SaveWithBrokenReferences;
        case SaveQuestion::CutShortLoad:
            return MessageBoxKind::SaveAfterCutShortLoad;
        case SaveQuestion::FileChange:
            return MessageBoxKind::SaveDroppingUnreadParts;
        case SaveQuestion::PastGameLimits:
        case SaveQuestion::None:
            break;
    }
    // Both PastGameLimits and None fall through to this kind. askBeforeSaving returns before
    // calling this with None.
    return MessageBoxKind::SavePastGameLimits;
}

}  // namespace

void openMessageBox(AppState& app, MessageBoxState& box, const Settings& settings,
                    MessageBoxKind kind) {
    playSound(app, settings, "message1");
    app.currentPage = Page::MessageBox;
    // Step 0 restarts the count of frames since the box opened.
    box.messageBoxStep = 0;
    box.messageBoxKind = kind;
}

bool askBeforeSaving(AppState& app, MessageBoxState& box, const Settings& settings,
                     const Document& doc, const std::string& path, SaveOrigin origin) {
    // Without a platform there are no files, and nothing is saved to ask about.
    if (app.platform == nullptr) return false;
    FileAtPath there(app.platform->fileSystem(), path);
    const SaveQuestion question = saveQuestion(doc.map(), doc.file, there);
    if (question == SaveQuestion::None) return false;
    // Only the two questions about the file itself record its current contents. A yes then covers
    // exactly those bytes. Every other question leaves fileThere empty, and `then` always starts
    // empty here.
    const bool aboutTheFile = question == SaveQuestion::ChangedByAnotherProgram ||
                              question == SaveQuestion::UnreadableFile;
    box.pendingSave = PendingSave{origin, path, question, std::nullopt,
                                  aboutTheFile ? there.known() : std::nullopt};
    openMessageBox(app, box, settings, questionKind(question));
    return true;
}

}  // namespace korvel
