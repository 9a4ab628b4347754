// The party's sprite animations: loading and freeing the members' animation
// files (field, battle, technique, small figure, per-action effects and the
// condition marks), the silhouette copies that draw an instance's frame once
// more as its ground shadow, and the condition marks that float over members
// and enemies.
//
// Numbering (party slot n 0-3):
//   MSA slot n*6       field animation       "C_N%02d%01d.msa"
//   MSA slot n*6+1     battle animation      "C_B%02d%01d.msa"
//   MSA slot n*6+2     technique animation   "C_T%02d00j.msa"
//   MSA slot n*6+3+k   effect file k (0-2)   "mag...", "c_t...", "itm..."
//   MSA slot 156+n     small figure          "C_M%02d%01d.msa"
//   MSA slots 306-308  the condition marks   "bs.msa", "bs2.msa", "bs3.msa"
//   instance n         the member's field or battle animation
//   instance 4+n       its silhouette copy (entries 0-7; 4-7 are never used)
//   instance 108+k     silhouette copy of instance 12+k (k 0-95)
//   instance 1232+12n+m   condition mark m over party slot n
//   instance 1280+12e+m   condition mark m over enemy e (0-5)
// All files are entries of "grpdata.pac". A slot, entry, enemy or condition
// out of range makes a call do nothing (a getter returns 0).
#pragma once

#include <cstdint>

constexpr const char* kPartySpriteArchive = "grpdata.pac";

constexpr int kPartyMsaStride = 6;          // MSA slots per party slot
constexpr int kMemberEffectCount = 3;        // effect files k 0-2 per party slot
constexpr int kMemberMarkMsaBase = 156;      // C_M files, 156 + n
constexpr int kConditionMarkMsaBase = 306;   // bs.msa, bs2.msa, bs3.msa
constexpr int kConditionMarkFileCount = 3;
constexpr int kConditionMarkGraphicBase = 11148;
constexpr int kMemberNextGraphicCount = 5;   // [0] field, [1] battle+technique, [2..4] effects

constexpr int kMemberSilhouetteCount = 8;
constexpr int kMemberSilhouetteInstance = 4;     // instance of member entry n: 4 + n
constexpr int kExtraSilhouetteCount = 96;
constexpr int kExtraSourceInstance = 12;         // source of extra entry k: 12 + k
constexpr int kExtraSilhouetteInstance = 108;    // copy of extra entry k: 108 + k
constexpr int kSilhouetteDrawMode = 0x2000;      // drawn as a ground shadow
constexpr int kSilhouetteHiddenPos = -999;       // where a hidden member copy waits

constexpr int kConditionMarkCount = 10;          // marks 0-9 are shown and placed
constexpr int kConditionMarkInstance = 1232;     // + 12n + m
constexpr int kEnemyConditionMarkInstance = 1280;  // + 12e + m
constexpr int kMarkInstanceStride = 12;
constexpr int kConditionMarkEnemyCount = 6;
// A mark starts at x = y = 0xFF00, which the 16-bit instance position holds
// as -256: off screen until PlaceStatusIcons moves it.
constexpr int kConditionMarkStartPos = static_cast<int16_t>(0xFF00);
constexpr int kConditionMarkRaise = 16;          // per raising condition

// Graphic-table bases of party slot n's field file (each slot owns 544
// entries from there) and of its C_M file.
constexpr int32_t MemberFieldGraphicBase[4] = {0, 544, 1088, 1632};
constexpr int32_t MemberMarkGraphicBase[4] = {10247, 10375, 10503, 10631};
// 1 for the characters that have a technique animation file.
constexpr int32_t CtAnimeFlags[13] = {1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0};

// The mark of each condition 0-12: file (offset from MSA slot 306) and sequence.
struct ConditionMarkEntry {
    int16_t file;
    int16_t sequence;
};
constexpr ConditionMarkEntry ConditionMarkTable[13] = {
    {0, 0},  // 0 poison
    {1, 0},  // 1 severe poison
    {0, 1},  // 2 paralysis
    {0, 2},  // 3 sleep
    {0, 3},  // 4 confusion
    {0, 4},  // 5 spells sealed
    {0, 5},  // 6 techniques sealed
    {2, 0},  // 7 burn
    {0, 6},  // 8 frozen
    {0, 7},  // 9 curse
    {0, 0},  // 10 never shown
    {0, 0},  // 11 never shown
    {0, 0},  // 12 never shown
};

// ---- Loading and freeing ---------------------------------------------------

// Frees and stops MSA slots n*6 and 156+n, loads the field file of c at
// MemberFieldGraphicBase[n] (MemberNextGraphic[n][0] = base + its cells) and
// the C_M file of c at MemberMarkGraphicBase[n]. Returns the C_M file's cells.
int LoadPartySprites(int c, int n);
// Frees and stops 306-308 and loads the three mark files one after another
// from 11148.
void LoadConditionMarkMsa();
// LoadPartySprites for every occupied slot, then LoadConditionMarkMsa.
void LoadPartyMsa();
// Frees and stops n*6+1; loads the battle file of c at MemberNextGraphic[n][0]
// and, when the character in slot n has its CtAnimeFlags set, the technique
// file of c into n*6+2 right after it; [n][1] = [0] + the cells of both.
void LoadMemberBattleMsa(int c, int n);
// Effect file k (0-2) of slot n: frees MSA slot n*6+3+k without stopping its
// instances, loads the file at MemberNextGraphic[n][k+1] and sets [n][k+2] to
// base + its cells. Each returns the file's cells.
int LoadSpellMsa(int s, int v, int n, int k);            // "mag%03d%01d.msa"
int LoadTechMsa(int c, int t, int v, int n, int k);      // "c_t%02d%02d%01d.msa"
int LoadTechMsaOf(int ignored, int t, int v, int n, int k, int c);  // the same, of character c
int LoadItemMsa(int i, int n, int k);                    // "itm%03d.msa"
// Frees and stops MSA slot n*6+3+k.
void FreeEffectMsa(int n, int k);
// Frees and stops 306-308.
void FreeConditionMarkMsa();
// For every occupied slot: hides its silhouette, stops instance n, frees and
// stops n*6, n*6+1, n*6+2; then HideAllSilhouettes and FreeConditionMarkMsa.
// The C_M slots stay loaded.
void FreePartyGraphics();
// For every occupied slot frees and stops n*6+1 and n*6+2; then HideAllSilhouettes.
void FreePartyBattleGraphics();

// ---- Silhouettes -------------------------------------------------------------

// All member and extra shown flags become 0 (instances untouched).
void ClearSilhouetteFlags();
// Stops instances 4-11 and 108-203 and clears all shown flags.
void HideAllSilhouettes();
// Entry n = {1, character of slot n}; for an occupied slot (re)starts
// instance 4+n as a copy of instance n in the shadow draw mode, level 0,
// priority 0.
void CreateMemberSilhouette(int n);
// Entry k = {1, k}; the same with instance 108+k copying 12+k.
void CreateExtraSilhouette(int k);
// Stores the flag; off stops the copy; then shows or hides it.
void ShowMemberSilhouette(int n, int on);
void ShowExtraSilhouette(int k, int on);
// Every field frame: each occupied slot's copy takes instance n's frame and
// stands at its x, y with the slot's PartyRoster z (at -999, -999, 0 when
// hidden). The battle form uses z 0.
void SyncMemberSilhouettes();
void SyncMemberSilhouettesBattle();
// Each shown extra copy takes instance 12+k's frame and x, y, z (battle: z 0).
void SyncExtraSilhouettes();
void SyncExtraSilhouettesBattle();

// ---- Condition marks -------------------------------------------------------

// Starts (stops) mark m (0-9) over party slot n or enemy e.
void ShowConditionMark(int n, int m);
void HideConditionMark(int n, int m);
void ShowEnemyConditionMark(int e, int m);
void HideEnemyConditionMark(int e, int m);
// For every occupied slot, the marks of the conditions 0-9 its member has.
void ShowPartyConditionMarks();
// Adds to lift[m] how far mark m sits above its bearer's height: marks 0, 1
// and 9 16 px for a confused bearer, marks 0 and 1 another 16 px for a cursed
// one (the members' and the enemies' marks alike).
void ConditionMarkLift(bool confused, bool cursed, int32_t (&lift)[kConditionMarkCount]);
// Every frame: moves marks 0-9 of every occupied slot onto instance n's x, y
// and z; marks 0, 1 and 9 sit 16 px higher when the member is confused, and
// marks 0 and 1 another 16 px when it is cursed.
void PlaceStatusIcons();

// ---- Module record -----------------------------------------------------------

// MemberNextGraphic[n][i]; 0 out of range.
int32_t GetMemberNextGraphic(int n, int i);
// Entries of MemberSilhouetteTable and ExtraSilhouetteTable; 0 out of range.
int32_t GetMemberSilhouetteShown(int n);
int32_t GetMemberSilhouetteChar(int n);
int32_t GetExtraSilhouetteShown(int k);
int32_t GetExtraSilhouetteSource(int k);
// Everything back to zero.
void PartySpritesReset();
