#include "menu/element_input.h"

#include <initializer_list>

#include "battle/battle.h"
#include "engine/anime.h"
#include "engine/input.h"
#include "game/party.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_block.h"
#include "menu/menu_input.h"
#include "menu/menu_mark.h"
#include "menu/status_screen.h"
#include "menu/target_panels.h"

namespace {

constexpr int kElements = 6;
constexpr int32_t kArrowPrev = 0, kArrowNext = 1, kFirstButton = 2, kLastButton = 13;
// Hot spots: the arrows, then per element its minus and plus button.
constexpr MenuBox kArrowSpots[2] = {{390, 42, 28, 24}, {418, 42, 28, 24}};
constexpr int32_t kMinusX = 380, kPlusX = 412, kButtonY = 84, kButtonW = 31, kButtonH = 15;
constexpr MenuPoint kArrowAt[2] = {{392, 44}, {420, 44}};
// Sequences: arrows at rest / pointed at; buttons pressed / at rest.
constexpr int32_t kArrowRest[2] = {0, 1}, kArrowPointed[2] = {2, 3};
constexpr int32_t kMinusPressed = 0, kPlusPressed = 1, kMinusRest = 2, kPlusRest = 3;

CampMenuBlock& B() { return *CampMenuMutable(); }

int32_t ButtonInstance(int e, bool plus) { return MENU_INST_ELEMENT_BUTTON + 2 * e + (plus ? 1 : 0); }
int32_t ElementOf(int32_t cursor) { return (cursor - kFirstButton) / 2; }
bool IsPlus(int32_t cursor) { return (cursor - kFirstButton) % 2 == 1; }
int32_t ButtonCursor(int e, bool plus) { return kFirstButton + 2 * e + (plus ? 1 : 0); }

void DefineHotSpots() {
    const int32_t page = B().HitPage + 1;
    MenuHotSpotsClear(page);
    for (int i = 0; i < 2; ++i)
        MenuHotSpotDefine(page, i + 1, kArrowSpots[i].x, kArrowSpots[i].y, kArrowSpots[i].width,
                          kArrowSpots[i].height);
    for (int e = 0; e < kElements; ++e) {
        const int32_t y = kButtonY + kElementRowPitch * e;
        MenuHotSpotDefine(page, ButtonCursor(e, false) + 1, kMinusX, y, kButtonW, kButtonH);
        MenuHotSpotDefine(page, ButtonCursor(e, true) + 1, kPlusX, y, kButtonW, kButtonH);
    }
    MenuHotSpotsSelect(page);
}

int32_t Character() {
    const int32_t s = B().ActingMember;
    return s >= 0 && s < kPartySlots ? B().PanelIds[s] : kEmptyPartySlot;
}

// What a step of the member's element e may do now: a minus step while the
// element holds a point, a plus step while it is below 20 and points are
// free. The buttons of impossible steps are hidden and refuse.
struct Steps {
    bool minus[kElements], plus[kElements];
};
Steps PossibleSteps(int32_t c) {
    Steps s{};
    int32_t spent = 0;
    for (int e = 0; e < kElements; ++e) spent += BtlResistOf(c, e);
    const bool full = spent >= GetElementPoints(c);
    for (int e = 0; e < kElements; ++e) {
        const int32_t v = BtlResistOf(c, e);
        s.minus[e] = v > 0;
        s.plus[e] = !full && v < kElementLevelCap;
    }
    return s;
}

// The cursor keys: moved false when no cursor key went down (the pointer
// then sets the cursor), else the key's cursor (which may be the old one),
// the pointer warped onto it; *pressed set by the keys that press.
struct KeyMove {
    bool moved;
    int32_t cursor;
};
KeyMove CursorKeys(const MenuKeys& keys, int32_t cursor, bool* pressed) {
    const bool right = keys.right || KeyRepeat(KEY_PAD_PLUS) != 0;
    const bool left = keys.left || KeyRepeat(KEY_PAD_MINUS) != 0;
    int32_t to = cursor;
    if (keys.down) {
        if (cursor == kArrowPrev || cursor == kArrowNext) to = kFirstButton;
        else if (cursor >= kFirstButton && cursor < kLastButton - 1) to = cursor + 2;
    } else if (keys.up) {
        if (cursor == kFirstButton || cursor == kFirstButton + 1) to = cursor - kFirstButton;
        else if (cursor >= kFirstButton + 2 && cursor <= kLastButton) to = cursor - 2;
    } else if (right || left) {
        // On a button: to the plus (minus) button of its element, pressed;
        // elsewhere the key does nothing.
        if (cursor < kFirstButton) return {true, cursor};
        to = ButtonCursor(ElementOf(cursor), right);
        *pressed = true;
    } else {
        return {false, cursor};
    }
    MenuWarpTo(to + 1);
    return {true, to};
}

}  // namespace

void AddElementValue(int32_t c, int32_t e, int32_t n) {
    if (e < 0 || e >= kElements) return;
    SetElementLevel(c, e, GetElementLevel(c, e) + n);
}

void CloseElementScreen() {
    WinClose(CAMP_WIN_SUB_A);
    WinClose(STATUS_WIN_NAME_BAR);
    AnimeStop(MENU_INST_PREV_ARROW);
    AnimeStop(MENU_INST_NEXT_ARROW);
    for (int e = 0; e < kElements; ++e) {
        AnimeStop(ButtonInstance(e, false));
        AnimeStop(ButtonInstance(e, true));
    }
}

int32_t ElementScreenReadyStep() {
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    const int32_t order = b.MenuPriority + 1;
    const int32_t arrows[2] = {MENU_INST_PREV_ARROW, MENU_INST_NEXT_ARROW};
    for (int i = 0; i < 2; ++i) {
        SPR_SetSpriteAnime(arrows[i], kArrowAt[i].x, kArrowAt[i].y, MENU_SET_BUTTONS, kArrowRest[i]);
        AnimeSetPriority(arrows[i], order);
    }
    for (int e = 0; e < kElements; ++e) {
        const int32_t y = kButtonY + kElementRowPitch * e;
        for (bool plus : {false, true}) {
            const int32_t inst = ButtonInstance(e, plus);
            SPR_SetSpriteAnime(inst, plus ? kPlusX : kMinusX, y, MENU_SET_ELEMENTS, plus ? kPlusRest : kMinusRest);
            AnimeSetPriority(inst, order);
            AnimeShow(inst, 0);  // the input shows those it allows
        }
    }
    DefineHotSpots();
    b.DrawMode = 10;
    b.PrevListRow = -1;
    b.ListRow = 0;
    return 1;
}

int32_t ElementAssignInput() {
    CampMenuBlock& b = B();
    ClearMenuHighlightFlag();
    const MenuKeys keys = MenuReadKeys();
    int32_t h = keys.hotSpot;
    bool pressed = keys.clicked;
    int32_t& cursor = b.ListRow;

    // D and A press the next and previous member arrow.
    if (keys.nextMember || keys.prevMember) {
        const int32_t arrow = keys.nextMember ? kArrowNext : kArrowPrev;
        if (cursor >= 0) cursor = arrow;
        MenuWarpTo(arrow + 1);
        pressed = true;
        h = arrow + 1;
    }
    const KeyMove move = CursorKeys(keys, cursor, &pressed);
    if (move.moved) {
        cursor = move.cursor;
    } else if (h >= 1) {
        cursor = h - 1;
    }

    // The arrows at rest and the buttons by what is possible now.
    AnimeSetSeq(MENU_INST_PREV_ARROW, kArrowRest[0]);
    AnimeSetSeq(MENU_INST_NEXT_ARROW, kArrowRest[1]);
    const int32_t c = Character();
    const Steps steps = PossibleSteps(c);
    for (int e = 0; e < kElements; ++e) {
        AnimeSetSeq(ButtonInstance(e, false), kMinusRest);
        AnimeSetSeq(ButtonInstance(e, true), kPlusRest);
        AnimeShow(ButtonInstance(e, false), steps.minus[e] ? 1 : 0);
        AnimeShow(ButtonInstance(e, true), steps.plus[e] ? 1 : 0);
    }

    bool memberChanged = false, valueChanged = false;
    if (cursor == kArrowPrev || cursor == kArrowNext) {
        const bool next = cursor == kArrowNext;
        b.PrevListRow = -1;
        AnimeSetSeq(next ? MENU_INST_NEXT_ARROW : MENU_INST_PREV_ARROW, kArrowPointed[next ? 1 : 0]);
        if (pressed) {
            const int32_t to = NextMemberSlot(b.ActingMember, next ? 1 : -1);
            if (to != b.ActingMember) {
                MenuSoundMove();
                b.ActingMember = to;
                memberChanged = true;
            }
        }
    } else if (cursor >= kFirstButton && cursor <= kLastButton && pressed) {
        const int e = ElementOf(cursor);
        const bool plus = IsPlus(cursor);
        if (plus ? steps.plus[e] : steps.minus[e]) {
            AnimeSetSeq(ButtonInstance(e, plus), plus ? kPlusPressed : kMinusPressed);
            MenuSoundMove();
            AddElementValue(c, e, plus ? 1 : -1);
            valueChanged = true;
        }
    }

    if (memberChanged) {
        RedrawElementScreen(b.ActingMember);
        DefineHotSpots();
    } else if (valueChanged) {
        RedrawElementGauges(b.ActingMember);
    }
    // A cancel closes the screen even after a press of this frame (that press
    // has been applied); only a member switch keeps it open for the frame.
    if (keys.cancel && !memberChanged) {
        MenuSoundCancel();
        FreeElementParts();
        FreeStatusDigits();
        FreeMenuMark();
        CloseElementScreen();
        b.DrawMode = 4;
        return 1;
    }
    return 0;
}
