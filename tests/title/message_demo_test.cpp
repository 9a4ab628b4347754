// The title placeholder's message-window demo: its pages convert to Big5
// without loss, and it runs a whole round headlessly (open, three pages,
// close, pause, open again) without leaking its pictures.
#include "title/message_demo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/big5.h"
#include "engine/settings.h"
#include "game/message.h"
#include "game/window.h"
#include "support/reset.h"

namespace {

class MessageDemoTest : public GameTest {};

TEST_F(MessageDemoTest, PagesConvertToBig5WithoutLoss) {
    ASSERT_EQ(MessageDemoPageCount(), 3);
    for (int i = 0; i < MessageDemoPageCount(); ++i)
        EXPECT_TRUE(Big5ConvertsLossless(MessageDemoPageText(i))) << MessageDemoPageText(i);
}

TEST_F(MessageDemoTest, RunsARoundAndStartsAgain) {
    MesWait = 1;  // a page a frame
    std::vector<uint16_t> frame(640 * 480, 0);
    MessageDemoFrame(frame.data(), 640, 480);
    EXPECT_EQ(MessageDemoStep(), 1);
    EXPECT_EQ(WinIsActive(0), 1);
    int frames = 1, lastPage = 0;
    while (MessageDemoStep() != 3 && frames < 1000) {
        MessageDemoFrame(frame.data(), 640, 480);
        ++frames;
        EXPECT_GE(MessageDemoPage(), lastPage);
        lastPage = MessageDemoPage();
    }
    // Four opening frames, three pages of about 60 frames, the close.
    EXPECT_EQ(lastPage, 3);
    EXPECT_GT(frames, 3 * 60);
    EXPECT_LT(frames, 3 * 60 + 20);
    EXPECT_EQ(WinIsActive(0), 0);
    while (MessageDemoStep() != 1 && frames < 2000) {
        MessageDemoFrame(frame.data(), 640, 480);
        ++frames;
    }
    EXPECT_EQ(MessageDemoPage(), 0);
    EXPECT_EQ(WinIsActive(0), 1);
}

}  // namespace
