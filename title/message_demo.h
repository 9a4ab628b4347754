// A short demonstration of the message window, shown by the title
// placeholder until the field (the window's usual opener) exists: a talk
// window over the title's background with the speaker's name and growing
// portrait types three Big5 pages, turns a page on the decide key or after
// two seconds, closes, and starts again.
#pragma once

#include <cstdint>

// Polls the keys, advances the demo by one frame and draws the window into
// the frame (w x h). Opens the window on its first call.
void MessageDemoFrame(uint16_t* frame, int w, int h);
// Back to the start: the window's pictures freed, the next frame reopens it.
void MessageDemoReset();
// The page being shown (0-2) and the demo's step, for tests.
int MessageDemoPage();
int MessageDemoStep();
// The pages in the source's UTF-8 (for the test that they convert to Big5).
int MessageDemoPageCount();
const char* MessageDemoPageText(int page);
