#include "editor/MessageBoxState.h"

#include "editor/Editor.h"
#include "editor/Sound.h"
#include "map/SaveCheck.h"

namespace korvel {

namespace {

MessageBoxKind questionKind(SaveQuestion question) {
    switch (question) {
        case SaveQuestion::BrokenReferences:
            return MessageBoxKind::SaveWithBrokenReferences;
        case SaveQuestion::FileChange:
            return MessageBoxKind::SaveDroppingUnreadParts;
        case SaveQuestion::PastGameLimits:
        case SaveQuestion::None:
            break;
    }
    return MessageBoxKind::SavePastGameLimits;
}

}  // namespace

void openMessageBox(Editor& ed, MessageBoxKind kind) {
    playSound(ed, "message1");
    ed.app.currentPage = Page::MessageBox;
    ed.pages.messageBox.messageBoxStep = 0;
    ed.pages.messageBox.messageBoxKind = kind;
}

bool askBeforeSaving(Editor& ed, const std::string& path, SaveOrigin origin) {
    const SaveQuestion question = saveQuestion(ed.doc.map(), ed.doc.file, path);
    if (question == SaveQuestion::None) return false;
    ed.pages.messageBox.pendingSave = PendingSave{origin, path, question, std::nullopt};
    openMessageBox(ed, questionKind(question));
    return true;
}

void requestQuitFromWindow(Editor& ed) {
    ed.input.closeRequested = true;
    if (ed.doc.map().mapModified == MapModifiedState::Unmodified) {
        ed.app.quitRequested = 1;
        return;
    }
    const bool asking = ed.app.currentPage == Page::MessageBox &&
                        ed.pages.messageBox.messageBoxKind == MessageBoxKind::SaveBeforeQuit;
    if (!asking) openMessageBox(ed, MessageBoxKind::SaveBeforeQuit);
}

}  // namespace korvel
