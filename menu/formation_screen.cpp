/*
 * Drives the formation screen in a camp and a battle form that share every routine and differ only
 * by the Form record passed down. Open builds the grid and card windows; Ready waits for them,
 * places the sprites and sets the pick regions. Pick and Place then alternate: Pick confirms an
 * occupied cell, dims the other members and switches the hot spots to empty cells; Place shows a
 * ghost and a preview card over empty cells and writes the order slot. Between them FormPickCursor
 * holds the picked party slot, not a cell, until Place ends.
 */
#include "menu/formation_screen.h"

#include <initializer_list>

#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/menu_mark.h"
#include "menu/menu_numbers.h"
#include "menu/popups.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"

namespace {

constexpr char kArchive[] = "grpdata.pac";

// The two forms of the screen.
struct Form {
    MenuBackground background;
    int32_t setOffset;      // the member's sprite set: 6p + this
    int32_t idleSequence;
    int32_t highlightSequence;
    // When set, leaving checks FormationBackup and shows the party panels, cards read
    // GetPartyMember instead of PanelIds, and no formation marks are placed.
    bool battle;
};
constexpr Form kCamp = {MenuBackground::Backdrop, 0, 3, 11, false};
constexpr Form kBattle = {MenuBackground::Battle, 1, 0, 1, true};

struct Cell {
    MenuPoint sprite;  // where the member stands on the grid
    MenuPoint card;    // the card window's top-left
    int32_t order;     // added to MenuPriority + 1
};
// Within a row each sprite is 48 right and 24 up of the one before, and cell c + 3 sits 48 right
// and 24 down of cell c. Orders fall by 2 from left to right, and the second-row cell of a column
// is one above its first-row cell, e.g. cell 0 at 4 and cell 3 at 5.
constexpr Cell kCells[kFormationCells] = {
    {{336, 240}, {184, 48}, 4},  {{384, 216}, {332, 32}, 2},  {{432, 192}, {480, 16}, 0},
    {{384, 264}, {184, 304}, 5}, {{432, 240}, {332, 288}, 3}, {{480, 216}, {480, 272}, 1},
};
// Cell c lies in row c / 3 and column c % 3, which MoveCursor's edge checks rely on.
constexpr int kCellsPerRow = 3;
constexpr int32_t kCardWidth = 144, kCardHeight = 96;
// Window 3 holds the grid; cell c's card is window 8 + c.
constexpr int kGridWindow = 3, kFirstCardWindow = 8;
constexpr MenuBox kGridBox = {184, 120, 440, 176};
// Both grid pictures are clipped to kGridClip inside the 440x176 window; the back picture starts
// above and left of the window.
constexpr MenuRect kGridClip = {5, 5, 435, 171};
constexpr MenuPoint kGridBackAt = {-136, -336}, kGridBaseAt = {56, -16};
// The pointer goes this far above the cursor cell's sprite.
constexpr int32_t kPointerRise = 32;
// Pick regions (x - 24, y - 56) 48x68 on occupied cells, place regions
// (x - 32, y - 24) 64x48 on empty ones.
constexpr MenuBox kPickRegion = {-24, -56, 48, 68}, kPlaceRegion = {-32, -24, 64, 48};
// Place stops this instance at the start of every call and shows it again only while the cursor
// rests on an empty cell.
constexpr int kGhost = MENU_INST_CONDITION;  // 1437
constexpr int32_t kGhostDrawMode = 256;
// Brightness of the members not picked while placing, and of every member once placing ends.
constexpr int32_t kDimmed = 64, kLit = 128;
constexpr int32_t kEmptyCard = kEmptyPartySlot;

// Card layout (styles 0 normal, 1 preview).
constexpr int32_t kPlateY0 = 16, kPlateStyleStep = 32;
constexpr MenuPoint kPlateAt = {8, 18}, kLabelPieceAt = {8, 14}, kNameAt = {48, 8};
constexpr int32_t kDigit = 8;
// Digit rows of formpara.bmp: gauge digits from y = 24, stat digits from y = 0.
constexpr int32_t kGaugeRow = 3, kStatRow = 0;
constexpr int32_t kGaugeY[3] = {36, 44, 52};
constexpr int32_t kGaugeLabelX = 16, kGaugeLabelY = 64, kSeparatorX = 64;
// On a gauge line the label sits at x 8, the current value at 28, the separator at 52 and the
// maximum at 60.
constexpr int32_t kLabelX = 8, kCurrentX = 28, kSeparatorAt = 52, kMaxX = 60;
constexpr int32_t kStatLabelW = 24;
struct StatLine {
    MenuPoint label;  // in "formpara.bmp"
    MenuPoint at;     // the label's place; the value 20 pixels to its right
    // Called as value(0, character, &mark); only its return value is drawn.
    int32_t (*value)(int, int, int32_t*);
};
constexpr StatLine kStatLines[4] = {
    {{0, 40}, {8, 68}, StatCardAttack},
    {{24, 40}, {8, 78}, StatCardDefence},
    {{0, 56}, {76, 68}, StatCardAgility},
    {{24, 56}, {76, 78}, StatCardSkill},
};
constexpr int32_t kStatValueOffset = 20;
constexpr MenuRgb kNameColour = {31, 255, 0}, kNameGradient = {31, 128, 0}, kNameShadow = {1, 8, 0};
constexpr int kNameFont = 0;

// Loaded by LoadFormationParts, not by Open; DigitCells and Part read every card piece from it.
ImageRecord g_parts{};  // "formpara.bmp"

// Every step reads and writes the camp menu's shared block through this.
CampMenuBlock& B() { return *CampMenuMutable(); }

// The party slot standing on a formation cell, or -1 when GetOrderSlot gives anything outside 0 to
// kPartySlots - 1.
int32_t MemberIn(int32_t cell) {
    const int32_t m = GetOrderSlot(cell);
    return m >= 0 && m < kPartySlots ? m : -1;
}
// These two are the tests MoveCursor is given: Pick accepts a jump only onto a member, Place only
// onto an empty cell.
bool CellOccupied(int32_t cell) { return MemberIn(cell) >= 0; }
bool CellEmpty(int32_t cell) { return MemberIn(cell) < 0; }
// The character id shown on a cell's card; kEmptyCard when no member stands there, which draws
// only the frame.
int32_t CharacterIn(int32_t cell) {
    const int32_t m = MemberIn(cell);
    return m >= 0 ? GetPartyMember(m) : kEmptyCard;
}
// Example: party slot 2 in the battle form uses sprite set 6 * 2 + 1 = 13.
int32_t SpriteSet(const Form& f, int32_t slot) { return kPartyMsaStride * slot + f.setOffset; }
MenuBox CardBox(int32_t cell) { return {kCells[cell].card.x, kCells[cell].card.y, kCardWidth, kCardHeight}; }

// A negative row draws nothing. Digit d comes from (8d, 8 row), e.g. a 7 on the gauge row from
// (56, 24); each digit is 8x8 and lands 8 pixels after the previous one.
void DigitCells(int32_t value, int places, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh,
                int32_t row) {
    if (row < 0) return;
    NumberDigitPos cells[10];
    for (int d = 0; d < 10; ++d) cells[d] = {kDigit * d, kDigit * row};
    DrawFixedCells(&g_parts, cells, kDigit, kDigit, kDigit, value, places, buf, x, y, bw, bh);
}

// Copies a piece of formpara.bmp into a card-sized 144x96 buffer at the neutral level.
void Part(int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t dx, int32_t dy) {
    MenuDrawCell(&g_parts, sx, sy, w, h, buf, dx, dy, kCardWidth, kCardHeight, kMenuNeutralLevel);
}

// The card's content over its frame: nothing more for an empty cell.
void DrawCardContent(uint16_t* buf, int32_t character, int32_t style) {
    // A null buffer returns at once, so Open can pass MenuWindowBuild's result straight in.
    if (!buf || character == kEmptyCard) return;
    DrawMenuMark(0, kPlateY0 + kPlateStyleStep * style, 128, 16, buf, kCardWidth, kCardHeight, kPlateAt.x,
                 kPlateAt.y);
    DrawMenuMark(16, 0, 32, 16, buf, kCardWidth, kCardHeight, kLabelPieceAt.x, kLabelPieceAt.y);
    DrawNameLabel(character, buf, kNameAt.x, kNameAt.y, kCardWidth, kCardHeight, MenuColour(kNameColour),
                  MenuColour(kNameGradient), MenuColour(kNameShadow), kNameFont);
    const int32_t current[3] = {GetCharHp(character), GetCharMp(character), GetCharSp(character)};
    const int32_t maximum[3] = {GetCharMaxHp(character), GetCharMaxMp(character), GetCharMaxSp(character)};
    // One line each for HP, MP and SP at y 36, 44 and 52; label i comes from x 16 + 16i of row 64,
    // e.g. MP from (32, 64) drawn at (8, 44), followed by current, separator and maximum in three
    // digits.
    for (int i = 0; i < 3; ++i) {
        const int32_t y = kGaugeY[i];
        Part(kGaugeLabelX + 16 * i, kGaugeLabelY, 16, kDigit, buf, kLabelX, y);
        DrawCardNum3(current[i], buf, kCurrentX, y, kCardWidth, kCardHeight, kGaugeRow);
        Part(kSeparatorX, kGaugeLabelY, kDigit, kDigit, buf, kSeparatorAt, y);
        DrawCardNum3(maximum[i], buf, kMaxX, y, kCardWidth, kCardHeight, kGaugeRow);
    }
    // Four stats in two columns (x 8 and 76) on two lines (y 68 and 78), each value four digits
    // wide.
    for (const StatLine& s : kStatLines) {
        Part(s.label.x, s.label.y, kStatLabelW, kDigit, buf, s.at.x, s.at.y);
        int32_t mark = 0;
        DrawCardNum4(s.value(0, character, &mark), buf, s.at.x + kStatValueOffset, s.at.y, kCardWidth, kCardHeight,
                     kStatRow);
    }
}

// Out-of-range cells are ignored. MenuReframeImage gets the cell's box and the form's background
// before the content is drawn on top; without a picture only the reframe call happens.
void RedrawCard(const Form& f, int32_t cell, int32_t character, int32_t style) {
    if (cell < 0 || cell >= kFormationCells) return;
    MenuImage* image = MenuWindowImage(kFirstCardWindow + cell);
    MenuReframeImage(image, CardBox(cell), f.background);
    if (image) DrawCardContent(image->pixels, character, style);
}

// Every card in style 0 from the current order slots, which also removes any preview.
void RedrawAll(const Form& f) {
    for (int c = 0; c < kFormationCells; ++c) RedrawCard(f, c, CharacterIn(c), 0);
}

// The status digits are held only while the windows are built.
void Open(const Form& f) {
    LoadStatusDigits();
    // formbk2.bmp is added onto the background, then formbs2.bmp drawn with transparency. If the
    // build fails the pictures are skipped, but the window is still opened.
    if (uint16_t* grid = MenuWindowBuild(kGridWindow, kGridBox, f.background)) {
        MenuDrawArchivePicture("formbk2.bmp", grid, kGridBox.width, kGridBox.height, kGridBackAt.x, kGridBackAt.y,
                               kGridClip, MenuBlend::Add);
        MenuDrawArchivePicture("formbs2.bmp", grid, kGridBox.width, kGridBox.height, kGridBaseAt.x, kGridBaseAt.y,
                               kGridClip, MenuBlend::Transparent);
    }
    MenuWindowOpen(kGridWindow, kGridBox);
    for (int c = 0; c < kFormationCells; ++c) {
        const int window = kFirstCardWindow + c;
        DrawCardContent(MenuWindowBuild(window, CardBox(c), f.background), CharacterIn(c), 0);
        MenuWindowOpen(window, CardBox(c));
    }
    FreeStatusDigits();
}

// Cells without a member are skipped. Each member on a cell gets that cell's position, the form's
// sprite set and idle sequence, and a priority of MenuPriority + order + 1.
void PlaceSprites(const Form& f) {
    for (int c = 0; c < kFormationCells; ++c) {
        const int32_t m = MemberIn(c);
        if (m < 0) continue;
        const int inst = MenuMemberInstance(m);
        SPR_SetSpriteAnime(inst, kCells[c].sprite.x, kCells[c].sprite.y, SpriteSet(f, m), f.idleSequence);
        AnimeSetPriority(inst, B().MenuPriority + kCells[c].order + 1);
    }
}

// Rectangle k + 1 stands for cell 5 - k: the pick regions over the members,
// the place regions over the empty cells.
void SetRegions(bool place) {
    // Example: picking with members only on cells 0 and 4 defines rectangle 6 over cell 0 at (312,
    // 184) and rectangle 2 over cell 4 at (408, 184), each 48x68.
    const int32_t page = B().HitPage + 1;
    const MenuBox& r = place ? kPlaceRegion : kPickRegion;
    MenuHotSpotsClear(page);
    for (int k = 0; k < kFormationCells; ++k) {
        const int32_t c = kFormationCells - 1 - k;
        // Picking skips empty cells; placing skips occupied ones.
        if (CellOccupied(c) == place) continue;
        MenuHotSpotDefine(page, k + 1, kCells[c].sprite.x + r.x, kCells[c].sprite.y + r.y, r.width, r.height);
    }
    MenuHotSpotsSelect(page);
}

// Nothing is placed on screen until every window has finished opening.
int32_t Ready(const Form& f) {
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    PlaceSprites(f);
    SetRegions(false);
    b.DrawMode = 11;
    b.FormPickCursor = 0;
    b.FormPlaceCursor = -1;
    return 1;
}

// ---- The cursors ---------------------------------------------------------------------------

struct CursorResult {
    // confirmed and cancelled are never both true, because cancel is checked only when nothing was
    // confirmed.
    bool confirmed;
    bool cancelled;
};

// True when any of the keys was triggered this frame.
bool Triggered(std::initializer_list<int> keys) {
    for (int k : keys)
        if (KeyTrigger(k)) return true;
    return false;
}

void PointAt(int32_t cell) { WarpCursor(kCells[cell].sprite.x, kCells[cell].sprite.y - kPointerRise); }

// One action of the cursor keys, the jump keys or the pointer on *cursor.
CursorResult MoveCursor(int32_t* cursor, bool (*acceptable)(int32_t)) {
    constexpr int kJumpKeys[kFormationCells] = {17, 18, 19, 20, 21, 22};  // 1, 2, 3, Q, W, E
    int32_t c = *cursor;
    if (c < 0 || c >= kFormationCells) c = 0;  // a damaged cursor starts at the first cell
    CursorResult r{};
    int jump = -1;
    // The jump keys are read on every call but act only when no direction key fired; if several
    // are pressed, the lowest cell wins.
    for (int k = 0; k < kFormationCells && jump < 0; ++k)
        if (KeyTrigger(kJumpKeys[k])) jump = k;
    // At a row's edge the cursor stays, but the pointer still moves onto its cell. Example: from
    // cell 2, Right keeps 2; from cell 1, Down gives 4.
    if (Triggered({KEY_PAD1 + 5, KEY_PAD1 + 8, KEY_RIGHT})) {
        if (c % kCellsPerRow != kCellsPerRow - 1) ++c;
        PointAt(c);
    } else if (Triggered({KEY_PAD1 + 3, KEY_PAD1, KEY_LEFT})) {
        if (c % kCellsPerRow != 0) --c;
        PointAt(c);
    } else if (Triggered({KEY_PAD1 + 1, KEY_PAD1 + 2, KEY_DOWN_ARROW})) {
        if (c < kCellsPerRow) c += kCellsPerRow;
        PointAt(c);
    } else if (Triggered({KEY_PAD1 + 7, KEY_PAD1 + 6, KEY_UP})) {
        if (c >= kCellsPerRow) c -= kCellsPerRow;
        PointAt(c);
    } else if (jump >= 0) {
        // A jump confirms only when the acceptable test passes for the target cell; otherwise it
        // just moves there.
        c = jump;
        PointAt(c);
        r.confirmed = acceptable(c);
    } else {
        // Rectangle h stands for cell 6 - h. A click outside every rectangle keeps the cell and
        // still confirms, so callers check the cell themselves.
        const int h = GetClickedRegion(-1);
        if (h >= 1 && h <= kFormationCells) c = kFormationCells - h;
        r.confirmed = GetMouseButton(MOUSE_LEFT_CLICKED) != 0 || KeyTrigger(KEY_DECIDE) != 0;
    }
    if (!r.confirmed && (GetMouseButton(MOUSE_RIGHT_CLICKED) || KeyTrigger(KEY_CANCEL) || KeyTrigger(KEY_ESCAPE))) {
        r.cancelled = true;
        MenuSoundCancel();
    }
    *cursor = c;
    return r;
}

// True when all six order slots equal FormationBackup.
bool SameAsBackup() {
    for (int p = 0; p < kFormationCells; ++p)
        if (GetOrderSlot(p) != B().FormationBackup[p]) return false;
    return true;
}

// Highlights are cleared at the start of each call and drawn again only for a member under the
// cursor, so an empty cell leaves nothing lit.
int32_t Pick(const Form& f) {
    CampMenuBlock& b = B();
    MenuHighlightsOff();
    b.HighlightOnTop = 0;
    // prev is the last call's cursor cell, or -1 when FormPickCursor is out of range.
    const int32_t prev = b.FormPickCursor >= 0 && b.FormPickCursor < kFormationCells ? b.FormPickCursor : -1;
    int32_t cell = b.FormPickCursor;
    const CursorResult r = MoveCursor(&cell, CellOccupied);
    b.FormPickCursor = cell;
    const int32_t m = MemberIn(cell), before = prev >= 0 ? MemberIn(prev) : -1;
    // The member the cursor left returns to its idle sequence; the new one gets the highlight
    // sequence.
    if (m != before && before >= 0) AnimeSetSeq(MenuMemberInstance(before), f.idleSequence);
    bool picked = false;
    if (m >= 0) {
        AnimeSetSeq(MenuMemberInstance(m), f.highlightSequence);
        if (cell != prev) MenuSoundMove();
        MenuHighlight(0, MenuMemberInstance(m), SpriteSet(f, m));
        // A confirm counts only over a member; confirming over an empty cell does nothing.
        picked = r.confirmed;
        // The back row stands in front of the cards: its outline goes on top.
        if (cell >= kCellsPerRow) b.HighlightOnTop = 1;
    }
    // In battle, a changed formation returns 3 at once with nothing closed. Otherwise the battle
    // form shows the party panels, and both forms close the sub-windows and set DrawMode 4.
    if (r.cancelled) {
        if (f.battle) {
            if (!SameAsBackup()) return 3;
            PartyPanelShow();
        }
        CloseSubWindows();
        MenuHighlightsOff();
        b.HighlightOnTop = 0;
        b.DrawMode = 4;
        return 1;
    }
    if (!picked) return 0;
    MenuSoundDecide();
    // Every other party slot is dimmed, whether or not it stands on a cell.
    for (int s = 0; s < kPartySlots; ++s)
        if (s != m) SPR_SetSpriteAnimeBright(MenuMemberInstance(s), kDimmed);
    SetRegions(true);
    // The place cursor starts on the picked, occupied cell, so no preview or ghost appears until
    // it reaches an empty one.
    b.FormPlaceCursor = cell;
    b.FormPickCursor = m;
    return 2;
}

// The preview card's character: the battle form reads the party member, the camp form the main
// menu's PanelIds entry for the slot.
int32_t CardCharacter(const Form& f, int32_t slot) {
    return f.battle ? GetPartyMember(slot) : B().PanelIds[slot];
}

int32_t Place(const Form& f) {
    CampMenuBlock& b = B();
    const int32_t m = b.FormPickCursor;
    const int32_t prev = b.FormPlaceCursor;
    AnimeStop(kGhost);
    int32_t cell = prev;
    const CursorResult r = MoveCursor(&cell, CellEmpty);
    b.FormPlaceCursor = cell;
    // A picked slot outside the party (a damaged record) places nothing.
    bool end = r.cancelled || m < 0 || m >= kPartySlots;
    // Confirming over an occupied cell neither places nor ends; only an empty cell does.
    if (!end && CellEmpty(cell)) {
        if (r.confirmed) {
            MenuSoundDecide();
            // After the member is written into the cell, the sprites are placed again from the new
            // order; the camp form also refreshes its formation marks.
            SetOrderSlot(cell, m);
            PlaceSprites(f);
            if (!f.battle) PlaceFormationMarks();
            end = true;
        } else {
            // The preview card is drawn only when the cursor arrives on a cell, not on every
            // frame.
            if (cell != prev) {
                MenuSoundMove();
                RedrawCard(f, cell, CardCharacter(f, m), 1);
            }
            AnimeCopyLook(kGhost, MenuMemberInstance(m));
            AnimeSetPos(kGhost, kCells[cell].sprite.x, kCells[cell].sprite.y);
            AnimeSetPriority(kGhost, b.MenuPriority + kCells[cell].order + 1);
            AnimeSetDrawMode(kGhost, kGhostDrawMode);
        }
    }
    // The preview leaves the empty cell the cursor left; occupied cards stay.
    if (!end && cell != prev && prev >= 0 && prev < kFormationCells && CellEmpty(prev))
        RedrawCard(f, prev, kEmptyCard, 0);
    if (!end) return 0;
    // Whether placed or cancelled, every card is redrawn from the order, the ghost removed, every
    // member lit at 128 and the pick regions restored.
    RedrawAll(f);
    AnimeStop(kGhost);
    for (int s = 0; s < kPartySlots; ++s) SPR_SetSpriteAnimeBright(MenuMemberInstance(s), kLit);
    SetRegions(false);
    // FormPickCursor becomes a cell again: the one the place cursor ended on, so picking resumes
    // there.
    b.FormPickCursor = b.FormPlaceCursor;
    return 1;
}

}  // namespace

void LoadFormationParts() { PacLoadBmp(kArchive, "formpara.bmp", &g_parts); }
void FreeFormationImage() { FreeImage(&g_parts); }

void FreeFormationWindows() {
    MenuWindowFree(kGridWindow);
    for (int c = 0; c < kFormationCells; ++c) MenuWindowFree(kFirstCardWindow + c);
}

void DrawCardNum4(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t row) {
    DigitCells(value, 4, buf, x, y, bw, bh, row);
}
void DrawCardNum3(int32_t value, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh, int32_t row) {
    DigitCells(value, 3, buf, x, y, bw, bh, row);
}

void OpenFormationScreen() { Open(kCamp); }
int32_t FormationReadyStep() { return Ready(kCamp); }
int32_t CampFormationPickStep() { return Pick(kCamp); }
int32_t CampFormationPlaceStep() { return Place(kCamp); }
void RedrawFormationScreen() { RedrawAll(kCamp); }
void RedrawFormationCard(int32_t cell, int32_t character, int32_t style) { RedrawCard(kCamp, cell, character, style); }
void PlaceFormationSprites() { PlaceSprites(kCamp); }

// Besides the windows and formpara.bmp, this step also frees the menu mark that the cards' name
// plates were drawn from.
int32_t CloseFormationStep() {
    if (WinIsActive(kGridWindow)) return 0;
    FreeFormationWindows();
    FreeFormationImage();
    FreeMenuMark();
    ReopenCampMainPanels();
    B().DrawMode = 4;
    return 1;
}

void OpenBattleFormationScreen() { Open(kBattle); }
int32_t BattleFormationReadyStep() { return Ready(kBattle); }
int32_t FormationPickStep() { return Pick(kBattle); }
int32_t FormationPlaceStep() { return Place(kBattle); }
void RedrawBattleFormationScreen() { RedrawAll(kBattle); }
void RedrawBattleFormationCard(int32_t cell, int32_t character, int32_t style) {
    RedrawCard(kBattle, cell, character, style);
}
void PlaceBattleFormationSprites() { PlaceSprites(kBattle); }

// After freeing, g_parts is reset to an empty record so that a later LoadFormationParts starts
// from it.
void FormationScreenReset() {
    FreeImage(&g_parts);
    g_parts = ImageRecord{};
}
