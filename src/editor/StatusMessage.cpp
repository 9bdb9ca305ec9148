/*
 * Sets the status line to a numbered message's text and notes its path arguments for later
 * fitting.
 */
#include "editor/StatusMessage.h"

#include "ui/Languages.h"
#include "ui/MessageFit.h"

namespace korvel {

void showStatusMessage(AppState& app, const Languages& langs, const MessageRef& message) {
    app.statusText = messageText(langs, message);
    app.statusPaths = pathArguments(message.args);
}

}  // namespace korvel
