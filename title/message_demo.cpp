#include "title/message_demo.h"

#include "engine/big5.h"
#include "engine/buffer16.h"
#include "engine/input.h"
#include "game/message.h"
#include "game/ui_parts.h"
#include "game/window.h"

namespace {

// The talk window's place and size, as the field's opener lays it out.
constexpr int kWinX = 8, kWinY = 368, kWinW = 624, kWinH = 104;
constexpr int kSpeaker = 0;       // character id of the speaker (name and portrait)
constexpr int kExpression = 1;    // the smiling portrait
constexpr int kAnchorX = 180, kAnchorY = 260;  // where the portrait grows from
constexpr int kLabelColour = 5;
constexpr int kPageFrames = 60;   // a complete page turns by itself after ~2 s
constexpr int kPauseFrames = 30;  // closed between two rounds
constexpr int kDecideKey = 0;

const char* const kPages[] = {
    "歡迎來到這個小小的示範。\n這是<C2訊息視窗>，文字一個字一個字地出現。",
    "名字標籤、<C6等待記號>與會長大的<C3頭像>，\n都由引擎自己的工具畫出來。",
    "按下決定鍵翻頁；沒有按鍵的時候，\n每隔兩秒會自動翻到下一頁。",
};
constexpr int kPageCount = sizeof kPages / sizeof kPages[0];

enum DemoStep : int32_t {
    DEMO_CLOSED = 0,   // the next frame opens the window
    DEMO_TYPING = 1,   // the page is laid out and waits
    DEMO_CLOSING = 2,  // slot 0 closes; its pictures are freed once inactive
    DEMO_PAUSE = 3,
};

struct MessageDemoWork {
    int32_t step;
    int32_t page;
    int32_t timer;
    ColorBuffer back;   // slot 0: the window texture at the window's place
    ColorBuffer layer;  // slot 1: border, name label, text and mark
};

MessageDemoWork Demo{};

void FreePictures() {
    FreeColorBuffer(&Demo.back);
    FreeColorBuffer(&Demo.layer);
}

// The opener: the same steps as the field's talk window.
void OpenWindow() {
    if (AllocColorBuffer(&Demo.back, kWinW, kWinH, 0) == 0 || AllocColorBuffer(&Demo.layer, kWinW, kWinH, 0) == 0) {
        FreePictures();
        return;
    }
    WinBackDraw(Demo.back, kWinX, kWinY, kWinW, kWinH);
    WinOpen(0, Demo.back, kWinX, kWinY, kWinW, kWinH);
    WinBorderDraw(Demo.layer, kWinX, kWinY, kWinW, kWinH);
    WinRestart(1, Demo.layer, kWinX, kWinY, kWinW, kWinH);
    MesClear();
    MesLabelDraw(Demo.layer, kWinW, kWinH, GetCharName(kSpeaker), kLabelColour);
    FaceShow(kSpeaker, kExpression, kAnchorX, kAnchorY);
    Demo.page = 0;
    Demo.timer = 0;
    MesAppend(Big5(kPages[0]));
    Demo.step = DEMO_TYPING;
}

void Type() {
    if (!WinIsOpen(0)) return;
    const bool turn = KeyTrigger(kDecideKey) != 0;
    if (!MesPrint(0, 1)) return;
    if (!turn && ++Demo.timer < kPageFrames) return;
    Demo.timer = 0;
    if (++Demo.page < kPageCount) {
        MesClearArea();
        MesAppend(Big5(kPages[Demo.page]));
    } else {
        WinCloseNow(0);
        Demo.step = DEMO_CLOSING;
    }
}

}  // namespace

void MessageDemoFrame(uint16_t* frame, int w, int h) {
    KeyPoll();
    switch (Demo.step) {
        case DEMO_CLOSED:
            OpenWindow();
            break;
        case DEMO_TYPING:
            Type();
            break;
        case DEMO_PAUSE:
            if (++Demo.timer >= kPauseFrames) Demo.step = DEMO_CLOSED;
            break;
        default:
            break;
    }
    const int active = MesWinDraw(frame, w, h);
    if (Demo.step == DEMO_CLOSING && !active) {
        // The close has been drawn: the window's pictures are ours to free.
        WinRestart(1, nullptr, kWinX, kWinY, kWinW, kWinH);
        FreePictures();
        Demo.timer = 0;
        Demo.step = DEMO_PAUSE;
    }
}

void MessageDemoReset() {
    if (Demo.back || Demo.layer) {
        WinReset(0);
        WinReset(1);
    }
    FreePictures();
    Demo = {};
}

int MessageDemoPage() { return Demo.page; }
int MessageDemoStep() { return Demo.step; }
int MessageDemoPageCount() { return kPageCount; }
const char* MessageDemoPageText(int page) { return page >= 0 && page < kPageCount ? kPages[page] : ""; }
