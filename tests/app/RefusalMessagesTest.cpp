// A refused rip or save, with arguments as long as a mapper's give them, as the status line
// shows it: the line keeps a message's beginning, so the beginning says that nothing was ripped
// or saved, and the cause follows; the message history keeps the whole text.
#include <gtest/gtest.h>

#include <string>

#include "base/MessageNumbers.h"
#include "editor/StatusMessage.h"
#include "support/ChromeRig.h"
#include "ui/Languages.h"
#include "ui/MessageFit.h"
#include "ui/Text.h"

namespace korvel::test {
namespace {

// The status line's room: 60 cells of the 7x11 font and the column between them.
constexpr int32_t kStatusLineRoom = 8 * 60 - 1;

TEST(RefusalMessages, TheLineBeginsBySayingNothingWasRippedOrSaved) {
    ChromeRig r;
    const std::string part = "kenbuild_nukeland.map.korvel-part";
    const std::string folder = "/home/mapper/games/duke3d/maps/episode 1/work in progress";
    struct Case {
        MessageRef message;
        const char* begins;
    } const cases[] = {
        {{kMsgRipSectorDamaged, {"4095"}}, "Not ripped: sector 4095 is damaged"},
        {{kMsgRipLinkDamaged, {"4095"}}, "Not ripped: sector 4095 is damaged"},
        {{kMsgRipPartsShort, {"4095"}}, "Not ripped: sector 4095 could not be cut cleanly"},
        {{kMsgRipShapeTouchesItself, {}}, "Not ripped: the shape touches itself"},
        {{kMsgSaveEntryInTheWay, {part, folder}}, "Not saved: kenbuild_nukeland.map.korvel-part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.number);
        showStatusMessage(r.ed->app, r.ed->langs, c.message);
        r.frame();
        const std::string whole = messageText(r.ed->langs, c.message);
        const std::string shown =
            fitMessage(whole, pathArguments(c.message.args), kStatusLineRoom, monoTextWidth);
        EXPECT_TRUE(statusLineShows(*r.ed, shown)) << shown;
        EXPECT_EQ(shown.substr(0, std::string(c.begins).size()), c.begins) << shown;
        EXPECT_EQ(r.ed->messages.messageHistory[0], whole) << "the history keeps it whole";
    }
}

}  // namespace
}  // namespace korvel::test
