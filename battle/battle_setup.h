// How a battle comes into being and is taken down: the scripted battles'
// start, the enemy graphics by graphics kind, the background, the battle UI
// graphics, the placing of the party and enemy sprites, the enemy HP gauges
// with the enemy-name window, and the teardowns of the exits. The field's
// entry points (BtlReset, the loaders, BtlStartEventBattle) are in
// battle/battle.h.
#pragma once

#include <cstdint>

#include "battle/battle_command.h"

// ---- Graphics --------------------------------------------------------------------------------

// The graphic cell after enemy slot e's own animation files (loaded by
// BtlLoadEnemyGraphics): where its effect animations (slots 28 + 7e on) are
// loaded. BtlEnemyGraphicBase(e) before the first load; 0 out of range.
int32_t BtlEnemyEffectBase(int32_t e);
// "egage.bmp" into GaugeImage.
void BtlLoadEnemyGauge();

// ---- Sprites ---------------------------------------------------------------------------------

// For each occupied party slot p: the silhouette copy 4 + p takes instance
// p's state and stands at p's formation position (MemberPosition) with z 0
// and p's sequence.
void BtlPlacePartySprites();
// Every occupied party slot p starts instance p at its standing position
// with its battle animation (slot 6p + 1): sequence 17 held (flags 2) when
// its member is knocked out, else sequence 0.
void BtlStartPartyStances();
// When enemy slot e is occupied: instance 12 + e at the slot's standing
// position (FormationIndex layout), slot 24 + 7e, the monster's StandSeq,
// black (brightness 0) in the intro's draw mode 2048.
void BtlPlaceEnemySprite(int32_t e);

// ---- Enemy gauges and the name window -------------------------------------------------------

constexpr int32_t kBtlGaugeWidth = 104;
constexpr int32_t kBtlGaugeHeight = 16;
constexpr int32_t kBtlNameWidth = 240;
constexpr int32_t kBtlNameHeight = 64;
// The place of each enemy slot's name in the name picture.
struct BtlNamePosition {
    int32_t X, Y;
};
inline constexpr BtlNamePosition BtlNamePositions[kBtlEnemySlots] = {{120, 40}, {120, 24}, {120, 8}, {8, 40}, {8, 24}, {8, 8}};

// The six gauge pictures (8-bit, 104 x 16, through GaugeImage's colours),
// zeroed; freed with GaugeImage by BtlFreeEnemyGauges.
void BtlAllocEnemyGauges();
void BtlFreeEnemyGauges();
// Gauge picture of enemy slot e (kBtlGaugeWidth x kBtlGaugeHeight), null when
// not allocated or out of range.
const uint8_t* BtlGaugePicture(int32_t e);
// One frame of enemy slot e's gauge: ShownHp moves toward Hp (up by an eighth
// of the gap, at least 1; down by a quarter, at least 1), GaugeImage's colour
// 10 + e follows the HP level (blinking below a quarter of MaxHp), and the
// picture is rebuilt: the slot's frame strip of GaugeImage and the slanted
// bar, its length (ShownHp x 96 / MaxHp, at least 1 while ShownHp is not 0)
// drawn within 0-96 and its level (15 - ShownHp x 15 / MaxHp) within 0-15.
void BtlUpdateEnemyGauge(int32_t e);
// The two 240 x 64 pictures of the name window (window frame, names),
// allocated zeroed / freed; null when absent.
void BtlAllocNamePictures();
void BtlFreeNamePictures();
uint16_t* BtlNameFrame();
uint16_t* BtlNameText();
// The window frame over the background under window 0 at (4, 340), the
// names drawn, window 0 opened with it, the gauges allocated: the intro's
// last frame before the enemies fade in.
void BtlOpenNameWindow();
// Draws the enemy names into the name picture with font slot 1 at size 12:
// only "魔龍布拉斯" at (8, 24) when a slot holds a monster 121-125; else each
// occupied slot's name at its place, with the suffix Ａ-Ｆ (Big5 A2CF-A2D4) at
// SuffixColumn x 12 when the monster stands in several slots.
void BtlDrawEnemyNames();

// ---- Teardowns -------------------------------------------------------------------------------

// To the field (step 4): the work buffer, window 0, the name pictures, the
// command menu's graphics, the background, the game-over and event pictures,
// the enemies' animation slots 24-65 and the members' battle animations. The
// battle UI graphics stay loaded for the dungeon map.
void BtlFreeForField();
// To a scripted battle's exit scene (step 5): as BtlFreeForField, with the
// battle UI graphics, every animation slot and instance, and the pointer.
void BtlFreeAll();
// To the game over (step 18): as BtlFreeForField but keeping the game-over
// picture, with the field's map and unit graphics, the battle UI graphics,
// every animation slot and instance, the pointer and its 18 shapes.
void BtlFreeForGameOver();
// The event scene scripted battle n ends in, -1 none (battles 18-21 and any
// number outside 1-21).
int32_t BtlScriptedExitScene(int32_t battle);

// The set-up's and the gauges' own state back to the start (tests).
void BtlSetupReset();
