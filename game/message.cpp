#include "game/message.h"

#include <cstring>

#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/frame_record.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/window.h"

// clang-format off
const MesColor MesColorTable[kMesColorCount] = {
    // text            gradient         shadow
    {{248, 248, 248}, {128, 128, 128}, {16, 16, 16}},
    {{168, 168, 168}, { 80,  80,  80}, {16, 16, 16}},
    {{248, 248, 248}, {248,   0,   0}, {16,  0,  0}},
    {{248, 248, 248}, {  0, 248,   0}, { 0, 16,  0}},
    {{248, 248, 248}, {  0,   0, 248}, { 0,  0, 16}},
    {{248, 248, 248}, {248, 248,   0}, {16, 16,  0}},
    {{248, 248, 248}, {  0, 248, 248}, { 0, 16, 16}},
    {{248, 248, 248}, {240,   0, 240}, {16,  0, 16}},
    {{248, 248, 248}, {248, 128,   0}, {16,  8,  0}},
    {{248, 248, 248}, {  0, 248, 128}, { 0, 16,  8}},
    {{248, 248, 248}, {128,   0, 248}, { 8,  0, 16}},
    {{248, 248, 248}, {128, 248,   0}, { 8, 16,  0}},
    {{248, 248, 248}, {  0, 128, 248}, { 0,  8, 16}},
    {{248, 248, 248}, {248,   0, 128}, {16,  0,  8}},
};
// clang-format on

namespace {

constexpr int kLastReadPos = kMesTextBytes - 1;  // a page is cut here
constexpr int kAppendKeep = kMesTextBytes - 1;   // bytes kept in all, terminator excluded
constexpr int kLabelFontSlot = 0, kTextFontSlot = 2;
constexpr int kLabelX = 12, kLabelY = 12;
constexpr int kTextX = 12, kTextY = 44, kLineHeight = 24;
constexpr int kMarkY = 40, kMarkFullY = 64;
// The text area MesClearArea empties: below the name label, inside the border.
constexpr int kClearTop = 38, kClearBottomMargin = 8, kClearSide = 8;
constexpr int kOpenStates = 4;  // window states 0-3 draw the outline

struct MessageWork {
    MessageState state;
    ColorBuffer faceBuffer;     // the portrait converted once, full size
    ColorBuffer faceScratch;    // the shrunken portrait while the window opens
    int32_t (*mapIdSource)();  // null: no field yet, map id 0
    void (*talkWinFree)();     // null: nothing to free
};

MessageWork Mes{};

int32_t CurrentMapId() { return Mes.mapIdSource ? Mes.mapIdSource() : 0; }
// The talk window frees its two pictures once the close has been drawn; the
// table then forgets them, so that no later MesPrint or MesClearArea writes
// into freed memory.
void CallTalkWinFree() {
    if (!Mes.talkWinFree) return;
    Mes.talkWinFree();
    for (int n = 0; n < 2; ++n) {
        const UiWindowSlot* s = WinGetSlot(n);
        if (s) WinSetImage(n, nullptr, s->x, s->y, s->width, s->height);
    }
}

// Every read of the text goes through here: nothing past the buffer.
uint8_t ByteAt(int pos) {
    return pos >= 0 && pos < kMesTextBytes ? static_cast<uint8_t>(Mes.state.text[pos]) : 0;
}

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

int LineLimit(int kind) { return kind == 1 ? kMesLimitKind1 : kMesLimitKind0; }

// The characters that may stand past the line's limit (no wrap before them).
bool MayExceedLimit(int pos) {
    static const char* const kAllowed[] = {"。", "，", "？", "！", "﹚", "」"};
    const uint8_t a = ByteAt(pos), b = ByteAt(pos + 1);
    if (a == 0x81 && b == 0x40) return true;  // the seventh: the byte pair 81 40
    for (const char* utf8 : kAllowed) {
        const char* big5 = Big5(utf8);
        if (a == static_cast<uint8_t>(big5[0]) && b == static_cast<uint8_t>(big5[1])) return true;
    }
    return false;
}

void SetFontColours(int slot, int colour) {
    const MesColor& c = MesColorTable[colour];
    FontSetColorRGB(slot, c.text[0], c.text[1], c.text[2]);
    FontSetGradColorRGB(slot, c.gradient[0], c.gradient[1], c.gradient[2]);
    FontSetShadowColorRGB(slot, c.shadow[0], c.shadow[1], c.shadow[2]);
}

// One character in the current colour at the current column and line of
// slot 1's picture.
void DrawCharacter(uint8_t lead, uint8_t trail) {
    MessageState& s = Mes.state;
    const UiWindowSlot* layer = WinGetSlot(1);
    if (!layer || !layer->picture) return;
    const char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
    SetFontColours(kTextFontSlot, s.color);
    FontDrawString(layer->picture, s.column * kMesCharWidth + kTextX, s.line * kLineHeight + kTextY, layer->width,
                   layer->height, kTextFontSlot, pair);
}

void DrawWaitMark(int limit) {
    MessageState& s = Mes.state;
    ++s.blink;
    int x = limit * kMesCharWidth + kTextX, y = kMarkFullY;
    if (s.line < 2) {
        x = s.column * kMesCharWidth + kTextX;
        y = s.line * kLineHeight + kMarkY;
    }
    MesMarkClear(x, y);
    const UiWindowSlot* layer = WinGetSlot(1);
    const ImageRecord* mark = UiWaitMarkImage();
    const int srcX = (s.blink & 8) ? kMesMarkWidth : 0;
    if (!layer || !layer->picture || !mark || !mark->pixels || !mark->colours) return;
    if (mark->width < srcX + kMesMarkWidth || mark->height < kMesMarkHeight) return;
    BltIndexed(BlitArgs{layer->picture, x, y, layer->width, layer->height, kMesMarkWidth, kMesMarkHeight,
                        mark->pixels, srcX, 0, mark->width, mark->colours, 0, nullptr});
}

int PartySize() {
    int n = 0;
    for (int i = 0; i < kPartySlotCount; ++i)
        if (GetPartyMember(i) != kEmptyPartySlot) ++n;
    return n;
}

// The tag opened by "<" at the read position. A tag beyond the fifteenth is
// read over (letter and digits) without effect; an unknown letter leaves only
// the "<" skipped, and the letter is laid out as any other byte.
void OpenTag() {
    MessageState& s = Mes.state;
    ++s.readPos;
    const uint8_t letter = ByteAt(s.readPos);
    const bool room = s.tagDepth < kMesMaxTagDepth;
    if (letter == 'C' || letter == 'c') {
        ++s.readPos;
        if (room) {
            s.savedColor[s.tagDepth] = static_cast<int16_t>(s.color);
            s.tagKind[s.tagDepth] = MES_TAG_COLOR;
        }
        // A tag without a digit keeps the colour; the byte after it is not
        // taken as a digit but laid out as usual.
        if (IsDigit(ByteAt(s.readPos))) {
            int value = ByteAt(s.readPos) - '0';
            ++s.readPos;
            if (IsDigit(ByteAt(s.readPos))) {
                value = value * 10 + (ByteAt(s.readPos) - '0');
                ++s.readPos;
            }
            // A number past the table keeps the colour in force.
            if (room && value < kMesColorCount) s.color = value;
        }
        if (room) ++s.tagDepth;
    } else if (letter == 'Y' || letter == 'y') {
        ++s.readPos;
        if (!room) return;
        s.savedColor[s.tagDepth] = static_cast<int16_t>(s.color);
        s.tagKind[s.tagDepth] = MES_TAG_NUMBER;
        const int perMember = CurrentMapId() == kMesNumberTagMap ? 10 : 20;
        const int number = PartySize() * perMember;
        // Two full-width digits, the tens even when 0; no wrap test between them.
        const uint8_t* zero = reinterpret_cast<const uint8_t*>(Big5("０"));
        for (int digit : {number / 10 % 10, number % 10}) {
            DrawCharacter(zero[0], static_cast<uint8_t>(zero[1] + digit));
            ++s.column;
        }
        s.wrapped = 0;
        ++s.tagDepth;
    }
}

void ClearText() {
    MessageState& s = Mes.state;
    std::memset(s.text, 0, sizeof s.text);
    s.column = s.line = s.readPos = s.blink = s.tagDepth = s.wrapped = 0;
}

ClipRect FaceClip(int dw, int dh) {
    return ClipRect{kMesFaceClipLeft, 0, dw < kMesFaceClipRight ? dw : kMesFaceClipRight, dh};
}

bool FaceDrawable() { return Mes.state.faceFlag && Mes.faceBuffer; }

// Opening states 1-3: the portrait shrunk to k = 1/4, 1/2, 3/4, its
// bottom-right corner moving from the anchor toward (627, 467). Each division
// is done before its multiplication by 3.
void DrawGrowingFace(int state, uint16_t* dst, int dw, int dh) {
    MessageState& s = Mes.state;
    const int pw = s.face.width, ph = s.face.height, ax = s.faceAnchorX, ay = s.faceAnchorY;
    if (AllocColorBuffer(&Mes.faceScratch, pw, ph, 0) == 0) return;
    int x = 0, y = 0;
    if (state == 1) {
        FaceDrawQuarter(Mes.faceScratch, pw);
        x = (kMesFaceRight - ax) / 4 + ax - pw / 4;
        y = (kMesFaceBottom - ay) / 4 + ay - ph / 4;
    } else if (state == 2) {
        FaceDrawHalf(Mes.faceScratch, pw);
        x = (kMesFaceRight - ax) / 2 + ax - pw / 2;
        y = (kMesFaceBottom - ay) / 2 + ay - ph / 2;
    } else {
        FaceDrawThreeQuarter(Mes.faceScratch, pw);
        x = (kMesFaceRight - ax) / 4 * 3 + ax - pw / 4 * 3;
        y = (kMesFaceBottom - ay) / 4 * 3 + ay - ph / 4 * 3;
    }
    const ClipRect clip = FaceClip(dw, dh);
    Blt16ClipFast(Blit16Args{dst, x, y, dw, dh, pw, ph, Mes.faceScratch, 0, 0, pw, 0, &clip});
}

Blit16Args FullFaceArgs(uint16_t* dst, int dw, int dh) {
    const int pw = Mes.state.face.width, ph = Mes.state.face.height;
    return Blit16Args{dst, kMesFaceRight - pw, kMesFaceBottom - ph, dw, dh, pw, ph, Mes.faceBuffer, 0, 0, pw, 0,
                      nullptr};
}

Blit16Args SlotArgs(const UiWindowSlot* slot, uint16_t* dst, int dw, int dh) {
    return Blit16Args{dst, slot->x, slot->y, dw, dh, slot->width, slot->height, slot->picture, 0, 0, slot->width,
                      0, nullptr};
}

// Copies the kept pixels of the full portrait: rows and columns are counted
// down from the size to 1 and kept when keep(count) holds. Kept pixels of
// colour 0 still take their place.
template <typename Keep>
void FaceShrink(uint16_t* scratch, int pitch, Keep keep) {
    const MessageState& s = Mes.state;
    if (!scratch || !Mes.faceBuffer || pitch <= 0) return;
    const int pw = s.face.width, ph = s.face.height;
    int outY = 0;
    for (int row = 0; row < ph; ++row) {
        if (!keep(ph - row)) continue;
        int outX = 0;
        for (int col = 0; col < pw; ++col) {
            if (!keep(pw - col)) continue;
            const uint16_t p = Mes.faceBuffer[row * pw + col];
            if (p != 0 && outX < pitch) scratch[outY * pitch + outX] = p;
            ++outX;
        }
        ++outY;
    }
}

// Where DrawMessageWindow can write, before it draws (the window's state
// moves on as it draws): in the open state slot 0, the text layer and the
// portrait; the whole buffer while the window opens or closes (the outlines
// and the growing portrait). Nothing while it is closed.
void RecordMessageWindow(RowSpans* written) {
    const UiWindowSlot* back = WinGetSlot(0);
    if (!written || !back || !back->active) return;
    if (back->state != WIN_STATE_OPEN) return written->AddAll();
    written->Add(back->x, back->y, back->width, back->height);
    if (const UiWindowSlot* text = WinGetSlot(1); text && text->picture)
        written->Add(text->x, text->y, text->width, text->height);
    if (FaceDrawable()) {
        const int pw = Mes.state.face.width, ph = Mes.state.face.height;
        written->Add(kMesFaceRight - pw, kMesFaceBottom - ph, pw, ph);
    }
}

int DrawMessageWindow(uint16_t* dst, int dw, int dh, bool faceWhileOpening) {
    RecordMessageWindow(FrameRecording(dst));
    const UiWindowSlot* back = WinGetSlot(0);
    if (!back || !back->active) return 0;
    const int state = back->state;
    if (!dst || dw <= 0 || dh <= 0) {
        // Nothing to draw into: the states still advance and a close still frees.
        WinDrawBattle(dst, dw, dh);
        if (state == WIN_STATE_CLOSING && !back->active) {
            CallTalkWinFree();
            FaceFree();
        }
    } else if (state < kOpenStates) {
        // The outline frames are the window table's own: drawing slots 0-1
        // with the battle drawer draws slot 0's outline and advances its
        // state (slot 1 is never active).
        WinDrawBattle(dst, dw, dh);
        if (faceWhileOpening && state >= 1 && FaceDrawable()) DrawGrowingFace(state, dst, dw, dh);
    } else if (state == WIN_STATE_OPEN) {
        if (back->picture) Blt16AddHalfDest(SlotArgs(back, dst, dw, dh));
        const UiWindowSlot* text = WinGetSlot(1);
        if (text && text->picture) Blt16(SlotArgs(text, dst, dw, dh));
        if (FaceDrawable()) {
            const ClipRect clip = FaceClip(dw, dh);
            Blit16Args a = FullFaceArgs(dst, dw, dh);
            a.clip = &clip;
            Blt16ClipFast(a);
        }
    } else {
        // The closing frame: slot 0 blended and closed by the table's drawer,
        // then the text layer and the portrait blended the same way.
        WinDrawBattle(dst, dw, dh);
        const UiWindowSlot* text = WinGetSlot(1);
        if (text && text->picture) Blt16Half(SlotArgs(text, dst, dw, dh));
        if (FaceDrawable()) Blt16Half(FullFaceArgs(dst, dw, dh));
        if (!back->active) {
            CallTalkWinFree();
            FaceFree();
        }
    }
    return back->active;
}

}  // namespace

void MessageReset() {
    FreeColorBuffer(&Mes.faceBuffer);
    FreeColorBuffer(&Mes.faceScratch);
    FreeImage(&Mes.state.face);
    Mes.state = {};
    Mes.mapIdSource = nullptr;
    Mes.talkWinFree = nullptr;
}

const MessageState* MesGetState() { return &Mes.state; }

void MesSetCurrentMapIdSource(int32_t (*source)()) { Mes.mapIdSource = source; }
void MesSetTalkWinFreeHook(void (*hook)()) { Mes.talkWinFree = hook; }

// ---- Text ------------------------------------------------------------------

void MesClear() {
    ClearText();
    Mes.state.color = 0;
    Mes.state.layoutKind = 0;
    Mes.state.faceFlag = 0;
}

void MesAppend(const char* text) {
    if (!text) return;
    MessageState& s = Mes.state;
    int len = static_cast<int>(strnlen(s.text, kMesTextBytes));
    if (len >= kMesAppendLimit) return;
    // Whole units only: a Big5 pair is copied both bytes or not at all.
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p;) {
        const int unit = (*p >= 0x80 && p[1] != 0) ? 2 : 1;
        if (len + unit > kAppendKeep) break;
        for (int i = 0; i < unit; ++i) s.text[len++] = static_cast<char>(*p++);
    }
    s.text[len] = 0;
}

void MesClearArea() {
    ClearText();
    const UiWindowSlot* layer = WinGetSlot(1);
    if (!layer || !layer->picture) return;
    const int w = layer->width, h = layer->height;
    for (int y = kClearTop; y <= h - 1 - kClearBottomMargin; ++y)
        for (int x = kClearSide; x <= w - 1 - kClearSide; ++x) layer->picture[y * w + x] = 0;
}

void MesLabelDraw(uint16_t* layer, int w, int h, const char* name, int colour) {
    if (colour >= 0 && colour < kMesColorCount) Mes.state.color = colour;
    SetFontColours(kLabelFontSlot, Mes.state.color);
    if (layer && name) FontDrawString(layer, kLabelX, kLabelY, w, h, kLabelFontSlot, name);
}

int MesPrint(int kind, int mark) {
    MessageState& s = Mes.state;
    s.layoutKind = kind;
    const int limit = LineLimit(kind);
    for (;;) {
        const uint8_t b = ByteAt(s.readPos);
        if (b == 0 || s.readPos >= kLastReadPos || s.line >= 2) {
            if (mark) DrawWaitMark(limit);
            return 1;
        }
        if (b >= 0x80) {
            const uint8_t trail = ByteAt(s.readPos + 1);
            if (trail == 0) {  // a lead byte cut off by the terminator: skipped
                ++s.readPos;
                continue;
            }
            s.readPos += 2;
            DrawCharacter(b, trail);
            ++s.column;
            // The wrap looks at the pair after the character just drawn.
            s.wrapped = s.column >= limit && !MayExceedLimit(s.readPos);
            if (s.wrapped) {
                s.column = 0;
                ++s.line;
            }
            if (MesWait == 0) return 0;
        } else if (b == 0x0A || (b == '\\' && ByteAt(s.readPos + 1) == 'n')) {
            s.readPos += b == 0x0A ? 1 : 2;
            // A line that filled up has already moved on: the break that ends
            // it in the text must not leave a second, empty line (which would
            // end the page and lose the text after it).
            if (!s.wrapped) {
                s.column = 0;
                ++s.line;
            }
            s.wrapped = 0;
        } else if (b == '<') {
            OpenTag();
        } else if (b == '>') {
            ++s.readPos;
            if (s.tagDepth > 0) {
                --s.tagDepth;
                if (s.tagKind[s.tagDepth] == MES_TAG_COLOR) s.color = s.savedColor[s.tagDepth];
            }
        } else {
            ++s.readPos;  // any other byte below 0x80
        }
    }
}

void MesMarkClear(int x, int y) {
    const UiWindowSlot* layer = WinGetSlot(1);
    if (!layer || !layer->picture) return;
    for (int j = y; j < y + kMesMarkHeight; ++j) {
        if (j < 0 || j >= layer->height) continue;
        for (int i = x; i < x + kMesMarkWidth; ++i)
            if (i >= 0 && i < layer->width) layer->picture[j * layer->width + i] = 0;
    }
}

// ---- Portrait --------------------------------------------------------------

void FaceShow(int character, int expression, int ax, int ay) {
    MessageState& s = Mes.state;
    LoadFaceImage(character, expression, &s.face);
    s.faceFlag = 1;
    s.faceAnchorX = ax;
    s.faceAnchorY = ay;
    FreeColorBuffer(&Mes.faceScratch);
    if (!s.face.pixels || !s.face.colours) {
        FreeColorBuffer(&Mes.faceBuffer);
        return;
    }
    if (AllocColorBuffer(&Mes.faceBuffer, s.face.width, s.face.height, 0) == 0) return;
    BltIndexed(BlitArgs{Mes.faceBuffer, 0, 0, s.face.width, s.face.height, s.face.width, s.face.height,
                        s.face.pixels, 0, 0, s.face.width, s.face.colours, 0, nullptr});
}

void FaceFree() {
    if (!Mes.state.faceFlag) return;
    FreeColorBuffer(&Mes.faceBuffer);
    FreeColorBuffer(&Mes.faceScratch);
    FreeImage(&Mes.state.face);
    Mes.state.faceFlag = 0;
}

void FaceReload(int character, int expression) {
    const int ax = Mes.state.faceAnchorX, ay = Mes.state.faceAnchorY;
    FaceFree();
    FaceShow(character, expression, ax, ay);
}

void FaceDrawQuarter(uint16_t* scratch, int pitch) {
    FaceShrink(scratch, pitch, [](int count) { return count % 4 == 0; });
}
void FaceDrawHalf(uint16_t* scratch, int pitch) {
    FaceShrink(scratch, pitch, [](int count) { return count % 2 == 0; });
}
void FaceDrawThreeQuarter(uint16_t* scratch, int pitch) {
    FaceShrink(scratch, pitch, [](int count) { return count % 4 != 0; });
}

const uint16_t* FaceBuffer() { return Mes.faceBuffer; }
int FaceWidth() { return Mes.faceBuffer ? Mes.state.face.width : 0; }
int FaceHeight() { return Mes.faceBuffer ? Mes.state.face.height : 0; }

// ---- Drawing ---------------------------------------------------------------

int MesWinDraw(uint16_t* dst, int dw, int dh) { return DrawMessageWindow(dst, dw, dh, true); }
int MesWinDraw2(uint16_t* dst, int dw, int dh) { return DrawMessageWindow(dst, dw, dh, false); }
