// Talk window, talk zones, touch zones and treasure chests: what turns a
// meeting in the field into a script. The talk zones are indexed by NPC slot
// (field/units.h); the touch zones and chests are tested by the leader's touch
// check (FieldTouchCheck, field/player.h), which reads them through the views
// below and opens a chest with TreasureOpen.
//
// Units: talk zones and the talk check work in 8-pixel cells; touch zones are
// stored in 16-pixel cells with elevations in 8-pixel units; chest boxes are
// in 8-pixel units. Indexes out of range are refused (getters 0 or null,
// setters nothing).
#pragma once

#include <cstdint>

struct ScriptContext;

constexpr int kTalkZoneCount = 64;       // one per NPC slot
constexpr int kTouchZoneCount = 64;
constexpr int kTreasureChestCount = 32;
constexpr int kTreasureFlagCount = 1024;
constexpr int kTalkWinX = 8, kTalkWinY = 368;     // the talk window's place on the screen
constexpr int kTalkWinW = 624, kTalkWinH = 104;
constexpr int kTalkFaceNone = 254;       // faces 254 and 255 show no portrait
constexpr int kTreasureMsaSlot = 288;    // the chest graphic
constexpr int kTreasureAnimeBase = 1564; // chest n is animation instance 1564 + n
constexpr int kTreasureSoundChannel = 7;
constexpr int kTreasureFrameClosed = 0, kTreasureFrameOpen = 2;

// One talk zone (TalkZone).
struct TalkZoneRecord {
    int32_t slot;        // the record's own NPC slot
    int32_t block;       // the script block to start
    int32_t custom;      // 0 a normal zone, 1 a custom zone
    int32_t halfW, halfH;  // custom zone half sizes in 8-pixel cells
    int32_t active;
    int32_t keepFacing;  // 1 keeps the NPC's direction when it is talked to
};

// The NPC turned towards the leader by the last talk (TalkTurnState).
struct TalkTurnRecord {
    int32_t unit;    // unit index
    int32_t turned;  // 1 while an NPC is turned
};

// One touch zone (TouchZone): box in 16-pixel cells, x1 and y1 exclusive as
// stored (the kind-1 test treats them as inclusive); elevations in 8-pixel units.
struct TouchZoneRecord {
    int32_t x0, y0, z0;
    int32_t x1, y1, z1;
    int32_t block;
    int32_t kind;  // 0 free, 1-5 the zone test of the touch check
};

// One treasure chest (TreasureChest): box in 8-pixel units (x - 2, y, z,
// x + 1, y + 1, z).
struct TreasureChestRecord {
    int16_t x0, y0, z0, x1, y1, z1;
    int16_t active;
    int16_t item;    // -1 for a chest of money
    int16_t number;  // the chest's own number (its event object)
    int32_t money;
    int32_t flag;    // TreasureFlags index 0-1023
};

// ---- Talk zones and the talk check -----------------------------------------

// Writes the zone of the id's NPC slot (slot, block, custom flag, half sizes),
// active; the keep-facing flag stays. Registered ids only. The half sizes are
// a custom zone's; a normal zone reaches as far as the NPC's body half sizes,
// measured from its 16-pixel cell, so a leader pressed against it can talk.
void NpcTalkZoneSet(int32_t id, int32_t block, int32_t custom, int32_t halfW, int32_t halfH);
// Clears the zone's active flag. Registered ids only.
void NpcTalkZoneOff(int32_t id);
// The keep-facing flag of the talk zone of NPC slot s (0-63).
void TalkZoneSetKeepFacing(int s, int32_t flag);
int32_t TalkZoneGetKeepFacing(int s);

// Non-zero when this frame's talk input is present: with TalkSw on the left
// button held on the screen or a keypad direction (1-4, 6-9) pressed; with it
// off a left click on the screen or the decide key.
int32_t TalkKeyPressed();
// The talk check of a walking frame: the leader's direction (-1 none), pixel
// position and elevation. 1 when a zone was hit (the leader stops); starts
// the zone's block in the context (nothing for block 0) and turns a normal
// zone's NPC to the leader. A custom zone needs no key and compares the cell
// ahead of the leader, in 8-pixel cells, with its box around the NPC.
int32_t NpcTalkCheck(int32_t direction, int32_t x, int32_t y, int32_t z, ScriptContext* context);
// Every frame with an idle script, before the leader walks: a turned NPC gets
// its direction, movement mode and speed back.
void NpcTalkTurnRestore();

// ---- Touch zones and treasure chests ---------------------------------------

// Zone 0-63 with its box in 8-pixel cells: stores x0 / 2, y0 / 2, z0,
// x1 / 2 + 1, y1 / 2 + 1, z1, the block and the kind (0 stored as 1). Kind 4
// also blocks the rectangle in the map's collision layer.
void TouchZoneSet(int32_t zone, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1,
                  int32_t block, int32_t kind);
// A kind-4 zone gives its collision cells back; then the kind becomes 0.
void TouchZoneOff(int32_t zone);
// Clears all touch zones, talk zones and treasure chests (map change).
void FieldZonesClear();

// Chest 0-31 at (x, y, z) in 8-pixel units: the record, its event object on
// 16-pixel cell (x / 2, y / 2) with the chest graphic (opened when its flag
// byte is set) and its animation instance. item -1 makes a chest of money.
void TreasureSet(int32_t chest, int32_t x, int32_t y, int32_t z, int32_t item, int32_t money, int32_t flag);
// Opens chest 0-31 (the touch check found it): "WAV\090.wav" on channel 7,
// the treasure request, the opened frame, its TreasureFlags byte = 1.
void TreasureOpen(int32_t chest);
// The pending treasure request: the chest index, -1 when none. The field
// mode takes it (menu request 5) and clears it.
int32_t TreasureRequestGet();
void TreasureRequestClear();

// TreasureFlags: one byte per index 0-1023, 1 once opened. They outlive maps
// and are saved with the game.
void TreasureFlagsClear();
int32_t TreasureFlagGet(int32_t index);
void TreasureFlagSet(int32_t index, int32_t value);
// The 1024 bytes for the save file.
const uint8_t* TreasureFlagsData();
void TreasureFlagsLoad(const uint8_t* bytes, int count);

// ---- Talk window -------------------------------------------------------------

// Opens the talk window at (8, 368) for unit id 0-128 (128: no speaker, no
// label): the two pictures, window slots 0 (opening) and 1, the message
// buffer emptied, the name label, and a face portrait (faces 0-253) growing
// from the unit's screen position (id 128: from the window's centre). An id
// that does not resolve opens the window without label or face. Ids 129-255
// are refused.
void TalkWinOpen(int32_t id, int32_t face, int32_t expression);
// The same for party slot 0-3: the member's name in the given label colour,
// the face growing from the member's place.
void TalkWinOpenParty(int32_t slot, int32_t face, int32_t expression, int32_t colour);
// Redraws the border and, for a resolved id other than 128, the name label;
// window slot 1 takes the new picture without restarting.
void TalkWinSpeaker(int32_t id);
// Frees both pictures (installed as the message window's close hook).
void TalkWinFree();
// Whether the talk window is on screen (its window slot 0 active: from
// TalkWinOpen until its close has been drawn).
bool TalkWinShown();
// The two pictures (null when not allocated), 624 x 104.
const uint16_t* TalkWinBackPixels();
const uint16_t* TalkWinBorderPixels();

// Per-frame waits of the talk commands: 1 while the reader is still awaited
// (114 face layout, 115 wide layout), 0 when the page is out and a decide or
// cancel came (the voice channel is then stopped). TalkPrintPending: 1 while
// the wide-layout text still prints, no key wait.
int32_t TalkWaitKey();
int32_t TalkWaitKeyWide();
int32_t TalkPrintPending();

// Installs the field's hooks into the message window (TalkWinFree as its
// close hook, GetCurrentMapId as its map id source). The field calls it when
// it starts; TalkWinOpen and TalkStateReset install the close hook.
void TalkInstallHooks();

// Read-only views (null out of range).
const TalkZoneRecord* TalkZoneGet(int s);
const TouchZoneRecord* TouchZoneGet(int zone);
const TreasureChestRecord* TreasureChestGet(int chest);
const TalkTurnRecord* TalkTurnGet();

// Every record back to zero, the TreasureFlags cleared, no treasure request,
// the pictures freed and the message window's close hook installed.
void TalkStateReset();
