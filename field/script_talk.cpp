// Script commands of a conversation: the talk window, the message text and
// its pages, the face portrait, the decide wait and the yes/no question.
// The waits (114, 115, 165, 176, 178) are asked once a frame by the
// dispatcher and return non-zero while the script must stay on them.
#include <cstdint>

#include "engine/input.h"
#include "field/script_commands.h"
#include "field/talk.h"
#include "game/message.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

constexpr int kKeyDecide = 0;        // logical key 0
constexpr int kTalkWinSlotBack = 0;  // the window slot that opens and closes

}  // namespace

int ScriptCmdTalkWinOpen(const ScriptArgs& a) {
    TalkWinOpen(a.v[0], a.v[1], a.v[2]);
    return 0;
}

int ScriptCmdTalkWinOpenParty(const ScriptArgs& a) {
    TalkWinOpenParty(a.v[0], a.v[1], a.v[2], a.v[3]);
    return 0;
}

int ScriptCmdTalkWinSpeaker(const ScriptArgs& a) {
    TalkWinSpeaker(a.v[0]);
    return 0;
}

int ScriptCmdMesAppend(const ScriptArgs& a) {
    MesAppend(a.text);
    return 0;
}

int ScriptCmdTalkWaitKey(const ScriptArgs&) { return TalkWaitKey(); }

int ScriptCmdTalkWaitKeyWide(const ScriptArgs&) { return TalkWaitKeyWide(); }

// The window closes even while it is still opening; the message window
// frees the pictures once the close has been drawn.
int ScriptCmdTalkWinClose(const ScriptArgs&) {
    WinCloseNow(kTalkWinSlotBack);
    return 0;
}

int ScriptCmdMesClearArea(const ScriptArgs&) {
    MesClearArea();
    return 0;
}

int ScriptCmdFaceReload(const ScriptArgs& a) {
    FaceReload(a.v[0], a.v[1]);
    return 0;
}

// Only a press in this frame passes: a held key or button does not.
int ScriptCmdWaitDecide(const ScriptArgs&) {
    const bool pressed = GetMouseButton(MOUSE_LEFT_CLICKED) != 0 || KeyTrigger(kKeyDecide) != 0;
    return pressed ? 0 : 1;
}

int ScriptCmdTalkPrintPending(const ScriptArgs&) { return TalkPrintPending(); }

int ScriptCmdResetMenuFlowStep(const ScriptArgs&) {
    ResetMenuFlowStep();
    return 0;
}

// The pop-up opens, takes the answer and closes over the frames; the answer
// stays with the menu flows (GetYesNoAnswer), where the field reads it after
// the script has ended. The script itself never receives it.
int ScriptCmdYesNoFlowStep(const ScriptArgs&) { return YesNoFlowStep() == 0 ? 1 : 0; }
