// Talk window, talk zones, touch zones and treasure chests.
#include "field/talk.h"

#include "engine/anime.h"
#include "engine/buffer16.h"
#include "engine/debug.h"
#include "engine/fileutil.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/npc_motion.h"
#include "field/player.h"
#include "field/script.h"
#include "field/units.h"
#include "game/message.h"
#include "game/party.h"
#include "game/ui_parts.h"
#include "game/window.h"

namespace {

constexpr int kPartySlots = 4;
constexpr int32_t kPartyEmpty = 28;
constexpr int kKeyDecide = 0;
constexpr int kKeyCancel = 1;
constexpr int kKeyKeypad1 = 23;  // keypad 1-9 are logical keys 23-31
constexpr int kKeyKeypad5 = 27;
constexpr int kKeyKeypad9 = 31;
constexpr int kMouseRightHeld = 0, kMouseLeftHeld = 1, kMouseLeftClicked = 3;
constexpr int32_t kBlockRectValue = 255;  // collision value of a kind-4 zone
constexpr int kTalkWinSlotBack = 0, kTalkWinSlotText = 1;
constexpr int kLayoutFace = 0, kLayoutWide = 1;

struct TalkState {
    TalkZoneRecord zones[kTalkZoneCount];
    TalkTurnRecord TalkTurnState;
    TouchZoneRecord TouchZone[kTouchZoneCount];
    // The 8-pixel rectangle a kind-4 zone blocked, given back exactly by
    // TouchZoneOff (the stored 16-pixel box has lost the halving's remainder).
    int32_t blockRect[kTouchZoneCount][4];
    TreasureChestRecord TreasureChest[kTreasureChestCount];
    uint8_t TreasureFlags[kTreasureFlagCount];
    int32_t treasureRequest;  // chest index, -1 none
    ColorBuffer TalkWinBack;
    ColorBuffer TalkWinBorder;
};

// No treasure request is pending at the start: a request of 0 would open
// chest 0's treasure window on the field's first walking frame.
TalkState TalkStartState() {
    TalkState s{};
    s.treasureRequest = -1;
    return s;
}

TalkState gTalk = TalkStartState();

bool SlotOk(int s) { return s >= 0 && s < kTalkZoneCount; }
bool TouchOk(int z) { return z >= 0 && z < kTouchZoneCount; }
bool ChestOk(int c) { return c >= 0 && c < kTreasureChestCount; }
bool FlagOk(int32_t i) { return i >= 0 && i < kTreasureFlagCount; }

// The NPC slot of a registered id, -1 otherwise.
int RegisteredSlot(int32_t id) {
    const UnitIdRecord* r = UnitIdGet(id);
    if (!r || !r->registered || !SlotOk(r->slot)) return -1;
    return r->slot;
}

bool CursorInBox(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    int16_t cx = 0, cy = 0;
    GetCursorPosition(&cx, &cy);
    return cx >= left && cx <= right && cy >= top && cy <= bottom;
}

// Whether a zone's NPC is hit by the cell ahead (ax, ay) this frame.
bool ZoneHit(const TalkZoneRecord& zone, int u, int32_t ax, int32_t ay, int32_t elevation) {
    const int32_t ux = UnitGetCellX(u), uy = UnitGetCellY(u);
    if (zone.custom) {
        // Custom zones compare the cell ahead in 8-pixel cells, as the normal
        // zones do, with their box around the NPC; no key is needed.
        return ax >= ux - 4 - zone.halfW && ax < ux + zone.halfW + 4 && ay >= uy - 4 - zone.halfH &&
               ay < uy + zone.halfH + 4;
    }
    if (!TalkKeyPressed()) return false;
    if (!TalkSw && !KeyTrigger(kKeyDecide)) {
        // The talk came from a click: it must be on the NPC. With the
        // record's half sizes (0 for a normal zone) the box is the NPC's
        // figure: 32 pixels wide, from 64 above its feet to 16 below.
        const int32_t camX = MapGetCamX(), camY = MapGetCamY();
        if (!CursorInBox((ux - zone.halfW) * 8 - 16 - camX, (ux + zone.halfW) * 8 + 16 - camX,
                         (uy - zone.halfH) * 8 - elevation - 64 - camY, (uy + zone.halfH) * 8 - elevation + 16 - camY))
            return false;
    }
    // The reach matches where the leader's body test (MapNpcBoxHit) lets it
    // stand: the NPC's own body half sizes (the record holds half sizes for
    // custom zones only), around the NPC's 16-pixel cell as that test sees
    // it. Around the 8-pixel unit, an NPC on an odd unit could not be reached
    // from the west or north. So the leader pressed against the NPC reaches
    // it, and one 16-pixel cell further back does not.
    const int32_t cx = ux / 2 * 2, cy = uy / 2 * 2;
    const int32_t hw = UnitGetHalfW(u) / 2 + 2, hh = UnitGetHalfH(u) / 2 + 2;
    return ax >= cx - hw && ax < cx + hw && ay >= cy - hh && ay < cy + hh;
}

void NewPictures() {
    AllocColorBuffer(&gTalk.TalkWinBack, kTalkWinW, kTalkWinH, 0);
    AllocColorBuffer(&gTalk.TalkWinBorder, kTalkWinW, kTalkWinH, 0);
}

// Steps 2-5 of opening: both pictures anew, the background window opening,
// the text layer restarted with the border, the message buffer emptied.
bool OpenFrame() {
    MesSetTalkWinFreeHook(TalkWinFree);
    NewPictures();
    if (!gTalk.TalkWinBack || !gTalk.TalkWinBorder) {
        TalkWinFree();
        return false;
    }
    WinBackDraw(gTalk.TalkWinBack, kTalkWinX, kTalkWinY, kTalkWinW, kTalkWinH);
    WinOpen(kTalkWinSlotBack, gTalk.TalkWinBack, kTalkWinX, kTalkWinY, kTalkWinW, kTalkWinH);
    WinBorderDraw(gTalk.TalkWinBorder, 0, 0, kTalkWinW, kTalkWinH);
    WinRestart(kTalkWinSlotText, gTalk.TalkWinBorder, kTalkWinX, kTalkWinY, kTalkWinW, kTalkWinH);
    MesClear();
    return true;
}

bool ShowsFace(int32_t face) { return face >= 0 && face < kTalkFaceNone; }

void DrawIdLabel(int32_t id) {
    const UnitIdRecord* r = UnitIdGet(id);
    MesLabelDraw(gTalk.TalkWinBorder, kTalkWinW, kTalkWinH, UnitGetName(id), r ? r->colour : 0);
}

int32_t WaitKey(int layout) {
    if (MesPrint(layout, 1) != 1) return 1;
    if (InputMode != 3) return 1;
    const bool go = IsMouseEventOnScreen(kMouseLeftClicked) || IsMouseEventOnScreen(kMouseRightHeld) ||
                    KeyTrigger(kKeyDecide) || KeyHold(kKeyCancel);
    if (!go) return 1;
    SndStopVoice();
    return 0;
}

}  // namespace

// ---- Talk zones -----------------------------------------------------------------

void NpcTalkZoneSet(int32_t id, int32_t block, int32_t custom, int32_t halfW, int32_t halfH) {
    int s = RegisteredSlot(id);
    if (s < 0) {
        DebugMessage(0, "NpcTalkZoneSet: id %d not registered", id);
        return;
    }
    TalkZoneRecord& z = gTalk.zones[s];
    z.slot = s;
    z.block = block;
    z.custom = custom;
    z.halfW = halfW;
    z.halfH = halfH;
    z.active = 1;
}

void NpcTalkZoneOff(int32_t id) {
    int s = RegisteredSlot(id);
    if (s >= 0) gTalk.zones[s].active = 0;
}

void TalkZoneSetKeepFacing(int s, int32_t flag) {
    if (SlotOk(s)) gTalk.zones[s].keepFacing = flag;
}

int32_t TalkZoneGetKeepFacing(int s) { return SlotOk(s) ? gTalk.zones[s].keepFacing : 0; }

int32_t TalkKeyPressed() {
    if (TalkSw) {
        if (IsMouseEventOnScreen(kMouseLeftHeld)) return 1;
        for (int k = kKeyKeypad1; k <= kKeyKeypad9; ++k) {
            if (k != kKeyKeypad5 && KeyTrigger(k)) return 1;
        }
        return 0;
    }
    return (IsMouseEventOnScreen(kMouseLeftClicked) || KeyTrigger(kKeyDecide)) ? 1 : 0;
}

int32_t NpcTalkCheck(int32_t direction, int32_t x, int32_t y, int32_t z, ScriptContext* context) {
    int32_t ax = x / 8, ay = y / 8;
    DirStep(direction, &ax, &ay, 1);  // the cell ahead; outside 0-7 stays on the cell
    int hit = -1;
    for (int s = 0; s < kTalkZoneCount && hit < 0; ++s) {
        const TalkZoneRecord& zone = gTalk.zones[s];
        if (!zone.active) continue;
        const int u = s + kNpcFirstUnit;
        if (!UnitIsActive(u)) continue;
        if (ZoneHit(zone, u, ax, ay, z)) hit = s;
    }
    if (hit < 0) return 0;
    const TalkZoneRecord& zone = gTalk.zones[hit];
    if (zone.block == 0) return 1;
    const int u = hit + kNpcFirstUnit;
    if (!zone.custom && !gTalk.TalkTurnState.turned) {
        gTalk.TalkTurnState.unit = u;
        gTalk.TalkTurnState.turned = 1;
        NpcMovePause(u);
        if (!zone.keepFacing) {
            UnitSetDir(u, DirectionFromDelta(UnitGetCellX(u), UnitGetCellY(u), GetPartyMemberX(0) / 8,
                                             GetPartyMemberY(0) / 8));
        }
    }
    if (context) ScriptStartBlock(context, zone.block);
    return 1;
}

void NpcTalkTurnRestore() {
    if (!gTalk.TalkTurnState.turned) return;
    gTalk.TalkTurnState.turned = 0;
    NpcMoveResume(gTalk.TalkTurnState.unit);
}

// ---- Touch zones and chests ---------------------------------------------------------

void TouchZoneSet(int32_t zone, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1,
                  int32_t block, int32_t kind) {
    if (!TouchOk(zone)) {
        DebugMessage(0, "TouchZoneSet: zone %d", zone);
        return;
    }
    TouchZoneRecord& t = gTalk.TouchZone[zone];
    t = TouchZoneRecord{x0 / 2, y0 / 2, z0, x1 / 2 + 1, y1 / 2 + 1, z1, block, kind == 0 ? 1 : kind};
    if (t.kind == 4) {
        MapSetBlockRect(x0, y0, x1, y1, kBlockRectValue);
        int32_t* r = gTalk.blockRect[zone];
        r[0] = x0;
        r[1] = y0;
        r[2] = x1;
        r[3] = y1;
    }
}

void TouchZoneOff(int32_t zone) {
    if (!TouchOk(zone)) {
        DebugMessage(0, "TouchZoneOff: zone %d", zone);
        return;
    }
    TouchZoneRecord& t = gTalk.TouchZone[zone];
    if (t.kind == 4) {
        const int32_t* r = gTalk.blockRect[zone];
        MapSetBlockRect(r[0], r[1], r[2], r[3], 0);
    }
    t.kind = 0;
}

void FieldZonesClear() {
    for (TalkZoneRecord& z : gTalk.zones) z = TalkZoneRecord{};
    for (TouchZoneRecord& t : gTalk.TouchZone) t = TouchZoneRecord{};
    for (TreasureChestRecord& c : gTalk.TreasureChest) c = TreasureChestRecord{};
    for (auto& r : gTalk.blockRect) r[0] = r[1] = r[2] = r[3] = 0;
}

void TreasureSet(int32_t chest, int32_t x, int32_t y, int32_t z, int32_t item, int32_t money, int32_t flag) {
    if (!ChestOk(chest) || !FlagOk(flag)) {
        DebugMessage(0, "TreasureSet: chest %d flag %d", chest, flag);
        return;
    }
    TreasureChestRecord& c = gTalk.TreasureChest[chest];
    c.x0 = static_cast<int16_t>(x - 2);
    c.y0 = static_cast<int16_t>(y);
    c.z0 = static_cast<int16_t>(z);
    c.x1 = static_cast<int16_t>(x + 1);
    c.y1 = static_cast<int16_t>(y + 1);
    c.z1 = static_cast<int16_t>(z);
    c.active = 1;
    c.item = static_cast<int16_t>(item);
    c.number = static_cast<int16_t>(chest);
    c.money = money;
    c.flag = flag;
    const int seq = gTalk.TreasureFlags[flag] ? kTreasureFrameOpen : kTreasureFrameClosed;
    MapEventObjSet(chest, kTreasureMsaSlot, x / 2, y / 2, seq);
    SPR_SetSpriteAnime2(kTreasureAnimeBase + chest, x, y, z, kTreasureMsaSlot, seq);
}

void TreasureOpen(int32_t chest) {
    if (!ChestOk(chest)) return;
    SndLoadWave(kTreasureSoundChannel, "WAV\\090.wav");
    SndPlayWave(kTreasureSoundChannel, 0);
    gTalk.treasureRequest = chest;
    MapEventObjFrame(chest, 1, 2);
    const int32_t flag = gTalk.TreasureChest[chest].flag;
    if (FlagOk(flag)) gTalk.TreasureFlags[flag] = 1;
}

int32_t TreasureRequestGet() { return gTalk.treasureRequest; }
void TreasureRequestClear() { gTalk.treasureRequest = -1; }

void TreasureFlagsClear() {
    for (uint8_t& f : gTalk.TreasureFlags) f = 0;
}

int32_t TreasureFlagGet(int32_t index) { return FlagOk(index) ? gTalk.TreasureFlags[index] : 0; }

void TreasureFlagSet(int32_t index, int32_t value) {
    if (FlagOk(index)) gTalk.TreasureFlags[index] = static_cast<uint8_t>(value);
}

const uint8_t* TreasureFlagsData() { return gTalk.TreasureFlags; }

void TreasureFlagsLoad(const uint8_t* bytes, int count) {
    TreasureFlagsClear();
    if (!bytes) return;
    for (int i = 0; i < count && i < kTreasureFlagCount; ++i) gTalk.TreasureFlags[i] = bytes[i];
}

// ---- Talk window -------------------------------------------------------------------

void TalkWinOpen(int32_t id, int32_t face, int32_t expression) {
    if (id < 0 || id > kUnitNoSpeaker) {
        DebugMessage(0, "TalkWinOpen: id %d", id);
        return;
    }
    const int32_t u = id < kUnitNoSpeaker ? UnitIdToIndex(id) : -1;
    if (!OpenFrame()) return;
    if (id != kUnitNoSpeaker && u < 0) return;  // the window opens without label or face
    if (id != kUnitNoSpeaker) DrawIdLabel(id);
    if (!ShowsFace(face)) return;
    if (id == kUnitNoSpeaker) {
        // No speaker on the map: the portrait grows from the window's centre.
        FaceShow(face, expression, kTalkWinX + kTalkWinW / 2, kTalkWinY + kTalkWinH / 2);
    } else {
        FaceShow(face, expression, UnitGetCellX(u) * 8 - MapGetCamX() + 4, UnitGetCellY(u) * 8 - MapGetCamY());
    }
}

void TalkWinOpenParty(int32_t slot, int32_t face, int32_t expression, int32_t colour) {
    if (slot < 0 || slot >= kPartySlots) {
        DebugMessage(0, "TalkWinOpenParty: slot %d", slot);
        return;
    }
    if (!OpenFrame()) return;
    const int32_t c = GetPartyMember(slot);
    if (c != kPartyEmpty) MesLabelDraw(gTalk.TalkWinBorder, kTalkWinW, kTalkWinH, GetCharName(c), colour);
    if (!ShowsFace(face)) return;
    FaceShow(face, expression, GetPartyMemberX(slot) - MapGetCamX() + 4,
             GetPartyMemberY(slot) - GetPartyMemberZ(slot) - MapGetCamY());
}

void TalkWinSpeaker(int32_t id) {
    if (id < 0 || id > kUnitNoSpeaker) {
        DebugMessage(0, "TalkWinSpeaker: id %d", id);
        return;
    }
    AllocColorBuffer(&gTalk.TalkWinBorder, kTalkWinW, kTalkWinH, 0);
    if (!gTalk.TalkWinBorder) return;
    WinBorderDraw(gTalk.TalkWinBorder, 0, 0, kTalkWinW, kTalkWinH);
    WinSetImage(kTalkWinSlotText, gTalk.TalkWinBorder, kTalkWinX, kTalkWinY, kTalkWinW, kTalkWinH);
    if (id != kUnitNoSpeaker && UnitIdToIndex(id) >= 0) DrawIdLabel(id);
}

void TalkWinFree() {
    FreeColorBuffer(&gTalk.TalkWinBack);
    FreeColorBuffer(&gTalk.TalkWinBorder);
}

bool TalkWinShown() { return WinIsActive(kTalkWinSlotBack) != 0; }

const uint16_t* TalkWinBackPixels() { return gTalk.TalkWinBack; }
const uint16_t* TalkWinBorderPixels() { return gTalk.TalkWinBorder; }

int32_t TalkWaitKey() { return WaitKey(kLayoutFace); }
int32_t TalkWaitKeyWide() { return WaitKey(kLayoutWide); }
int32_t TalkPrintPending() { return MesPrint(kLayoutWide, 0) == 1 ? 0 : 1; }

void TalkInstallHooks() {
    MesSetTalkWinFreeHook(TalkWinFree);
    MesSetCurrentMapIdSource(GetCurrentMapId);
}

// ---- Views and reset -----------------------------------------------------------------

const TalkZoneRecord* TalkZoneGet(int s) { return SlotOk(s) ? &gTalk.zones[s] : nullptr; }
const TouchZoneRecord* TouchZoneGet(int zone) { return TouchOk(zone) ? &gTalk.TouchZone[zone] : nullptr; }
const TreasureChestRecord* TreasureChestGet(int chest) { return ChestOk(chest) ? &gTalk.TreasureChest[chest] : nullptr; }
const TalkTurnRecord* TalkTurnGet() { return &gTalk.TalkTurnState; }

void TalkStateReset() {
    TalkWinFree();
    gTalk = TalkStartState();
    // The message window frees the talk window's pictures when it closes.
    MesSetTalkWinFreeHook(TalkWinFree);
}
