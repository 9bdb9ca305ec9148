// The message history opened from the top bar stands over the page it was opened on, and goes
// when that page does: Esc over the 3D view takes the view and the history box away together.
#include <gtest/gtest.h>

#include "app/FrameLoop.h"
#include "platform/VirtualKeys.h"
#include "support/TwoRoomsRig.h"

namespace korvel::test {
namespace {

// The history box's right border, column 792 over the rows of the view, in colour 20.
int32_t borderPixels(const TwoRoomsRig& r) {
    int32_t n = 0;
    for (int32_t y = 140; y <= 520; ++y) n += r.platform->framePixel(792, y) == 20;
    return n;
}

void press(TwoRoomsRig& r, std::initializer_list<int> keys) {
    for (int k : keys) r.key(k, true);
    for (int k : keys) r.key(k, false);
}

TEST(MessageHistoryEndToEnd, TheBoxGoesWithThePageItWasOpenedOn) {
    TwoRoomsRig r;
    r.pointAtMap(100, 100);
    r.frame();
    press(r, {vk::Alt, vk::F11});
    ASSERT_EQ(r.ed->app.currentPage, Page::View3D);
    r.click(790, 106);  // the history button of the top bar
    for (int i = 0; i < 40; ++i) r.frame();
    ASSERT_EQ(r.ed->app.messageLogAnim, 32);
    EXPECT_GT(borderPixels(r), 300) << "the box over the 3D view";

    press(r, {vk::Escape});
    EXPECT_EQ(r.ed->app.currentPage, Page::PlanView);
    EXPECT_EQ(r.ed->app.messageLogAnim, -1);
    EXPECT_LT(borderPixels(r), 100) << "no box after Esc";

    // Opened on the plan view, the box stays while the view does.
    r.click(790, 106);
    for (int i = 0; i < 40; ++i) r.frame();
    press(r, {'G'});
    EXPECT_GT(borderPixels(r), 300);
}

}  // namespace
}  // namespace korvel::test
