// The command menu's flow: the state table of BattleMenuStep (with the
// pointer warps on entering the marked states and the ends of the input),
// the main ring, the team-attack and escape rings, the choice of the member
// to command and the member's own ring, and the formation screen's close.
#include "battle/battle.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_turn.h"
#include "battle/command_menu.h"
#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

// Where the main ring comes back.
constexpr int32_t kRingX = 544, kRingY = 192;
constexpr int32_t kDimmed = 64;
constexpr int kFormationGridWindow = 3;
constexpr int32_t kReadyInstance = MENU_INST_READY_BUTTON;
// Logical keys: A, S, D the ready button; F1-F5 the ring positions.
constexpr int kKeyA = 9, kKeyS = 10, kKeyD = 11, kKeyF1 = 12;
// The hot spots of the formation positions on the battle-position page.
constexpr int32_t kFirstPositionSpot = 1;
// HoverIcon while the member ring's pointer is on the ready button.
constexpr int32_t kBtlReadyHover = 30;

// ---- Results of the inputs ----------------------------------------------------------------------

// The main ring's decisions.
enum : int32_t { MAIN_MEMBERS = 2, MAIN_TEAM = 3, MAIN_ESCAPE = 4, MAIN_FORMATION = 5, MAIN_AUTO = 6 };
// The member ring's and the member choice's.
enum : int32_t {
    CHOICE_BACK = 1,
    CHOICE_TARGET = 2,  // member choice: a member chosen; member ring: an enemy to choose
    RING_SPELLS = 3,
    RING_TECHNIQUES = 4,
    RING_ITEMS = 5,
    CHOICE_READY = 999,
};

// ---- The state table -------------------------------------------------------------------------------

// What a state runs each frame.
enum class Step : uint8_t {
    MainRing,
    RingOpen,
    RingClose,
    MemberChoice,
    MemberRingOpen,
    MemberRing,
    MemberRingClose,
    AttackTarget,
    ListReady,
    ListInput,
    ListClose,
    ListGone,
    EnemyTarget,
    RowTarget,
    MemberTarget,
    ColumnTarget,
    OtherMemberTarget,
    LayoutTeam,
    TeamOpen,
    TeamRing,
    TeamClose,
    MainAgain,
    LayoutEscape,
    EscapeOpen,
    EscapeRing,
    EscapeClose,
    FormationReady,
    FormationPick,
    FormationPlace,
    FormationClose,
    ConfirmOpen,
    ConfirmReady,
    ConfirmInput,
    ConfirmClose,
};

// Where the pointer goes on entering a state: 32 pixels above enemy slot /
// formation position BattleTargetCursor.
enum class Warp : uint8_t { None, Enemy, Position };
// How a result ends the input.
enum class End : uint8_t {
    No,
    Yes,
    Ready,  // the members' commands: marks hidden, committed, the enemies' choice, the turn order
};
constexpr int32_t kNextState = -2;
constexpr int32_t kKeepRingKind = -1;

struct Edge {
    int32_t result;
    int32_t next;
    Warp warp;
    End end;
    int32_t ringKind;  // BattleRingKind on ending, kKeepRingKind to leave it
    bool hideMarks;
};
constexpr int kEdges = 7;
struct StateRow {
    int32_t state;
    Step step;
    int32_t list;  // BTL_LIST_* of the list states
    Edge edges[kEdges];
};

constexpr Edge To(int32_t result, int32_t next, Warp warp = Warp::None) {
    return {result, next, warp, End::No, kKeepRingKind, false};
}
constexpr Edge Next() { return To(1, kNextState); }
constexpr Edge Ends(int32_t result, End end, int32_t ringKind = kKeepRingKind) {
    return {result, 0, Warp::None, end, ringKind, false};
}
// Back from the member choice to the main ring: the marks hidden.
constexpr Edge BackToMain() { return {CHOICE_BACK, 12, Warp::None, End::No, kKeepRingKind, true}; }
// A target chooser: back to its list's ready step, or entered.
constexpr Edge BackTo(int32_t ready) { return To(1, ready); }
constexpr Edge Entered() { return To(2, 11); }

constexpr int32_t S = BTL_LIST_SPELLS, T = BTL_LIST_TECHNIQUES, I = BTL_LIST_ITEMS;
constexpr Warp E = Warp::Enemy, P = Warp::Position;

// Every state that is not in the table runs the main ring.
constexpr StateRow kMainRing = {0, Step::MainRing, 0,
                                {To(MAIN_MEMBERS, 10), To(MAIN_TEAM, 50), To(MAIN_ESCAPE, 70),
                                 To(MAIN_FORMATION, 300), Ends(MAIN_AUTO, End::Yes)}};

constexpr StateRow kStates[] = {
    // 個別戰鬥: the member choice and the member's ring.
    {10, Step::RingClose, 0, {To(1, 11)}},
    {11, Step::MemberChoice, 0, {BackToMain(), To(CHOICE_TARGET, 13), Ends(CHOICE_READY, End::Ready)}},
    {12, Step::RingOpen, 0, {To(1, 0)}},
    {13, Step::MemberRingOpen, 0, {To(1, 14)}},
    {14, Step::MemberRing, 0,
     {To(CHOICE_BACK, 15), To(CHOICE_TARGET, 16), To(RING_SPELLS, 20), To(RING_TECHNIQUES, 200),
      To(RING_ITEMS, 100), Ends(CHOICE_READY, End::Ready, 1)}},
    {15, Step::MemberRingClose, 0, {To(1, 11)}},
    {16, Step::MemberRingClose, 0, {To(1, 17)}},
    {17, Step::AttackTarget, 0, {To(1, 13), Entered()}},
    // 咒術: the spell list and its targets.
    {20, Step::MemberRingClose, S, {To(1, 21)}},
    {21, Step::ListReady, S, {To(1, 22)}},
    {22, Step::ListInput, S, {To(1, 23), To(2, 24, E), To(3, 26), To(4, 27, E), To(5, 29, P), To(7, 31, E)}},
    {23, Step::ListClose, S, {To(1, 13)}},
    {24, Step::ListGone, S, {Next()}},
    {25, Step::EnemyTarget, S, {BackTo(21), Entered()}},
    {26, Step::ListGone, S, {To(1, 11)}},
    {27, Step::ListGone, S, {Next()}},
    {28, Step::RowTarget, S, {BackTo(21), Entered()}},
    {29, Step::ListGone, S, {Next()}},
    {30, Step::MemberTarget, S, {BackTo(21), Entered()}},
    {31, Step::ListGone, S, {Next()}},
    {32, Step::ColumnTarget, S, {BackTo(21), Entered()}},
    // 團隊攻擊: the team-attack ring.
    {50, Step::RingClose, 0, {To(1, 51)}},
    {51, Step::LayoutTeam, 0, {To(1, 52)}},
    {52, Step::TeamOpen, 0, {To(1, 53)}},
    {53, Step::TeamRing, 0, {To(1, 54), Ends(2, End::Yes, 2)}},
    {54, Step::TeamClose, 0, {To(1, 55)}},
    {55, Step::MainAgain, 0, {To(1, 56)}},
    {56, Step::RingOpen, 0, {To(1, 0)}},
    // 逃跑: the escape ring.
    {70, Step::RingClose, 0, {To(1, 71)}},
    {71, Step::LayoutEscape, 0, {To(1, 72)}},
    {72, Step::EscapeOpen, 0, {To(1, 73)}},
    {73, Step::EscapeRing, 0, {To(1, 74), Ends(2, End::Yes, 3)}},
    {74, Step::EscapeClose, 0, {To(1, 75)}},
    {75, Step::MainAgain, 0, {To(1, 76)}},
    {76, Step::RingOpen, 0, {To(1, 0)}},
    // 道具: the item list and its targets.
    {100, Step::MemberRingClose, I, {To(1, 101)}},
    {101, Step::ListReady, I, {To(1, 102)}},
    {102, Step::ListInput, I, {To(1, 103), To(2, 104, E), To(3, 106), To(4, 107, E), To(5, 109, P), To(7, 111, E)}},
    {103, Step::ListClose, I, {To(1, 13)}},
    {104, Step::ListGone, I, {Next()}},
    {105, Step::EnemyTarget, I, {BackTo(101), Entered()}},
    {106, Step::ListGone, I, {To(1, 11)}},
    {107, Step::ListGone, I, {Next()}},
    {108, Step::RowTarget, I, {BackTo(101), Entered()}},
    {109, Step::ListGone, I, {Next()}},
    {110, Step::MemberTarget, I, {BackTo(101), Entered()}},
    {111, Step::ListGone, I, {Next()}},
    {112, Step::ColumnTarget, I, {BackTo(101), Entered()}},
    // 特技: the technique list and its targets.
    {200, Step::MemberRingClose, T, {To(1, 201)}},
    {201, Step::ListReady, T, {To(1, 202)}},
    {202, Step::ListInput, T,
     {To(1, 203), To(2, 204, E), To(3, 206), To(4, 207, E), To(5, 209, P), To(7, 211, E), To(9, 213, P)}},
    {203, Step::ListClose, T, {To(1, 13)}},
    {204, Step::ListGone, T, {Next()}},
    {205, Step::EnemyTarget, T, {BackTo(201), Entered()}},
    {206, Step::ListGone, T, {To(1, 11)}},
    {207, Step::ListGone, T, {Next()}},
    {208, Step::RowTarget, T, {BackTo(201), Entered()}},
    {209, Step::ListGone, T, {Next()}},
    {210, Step::MemberTarget, T, {BackTo(201), Entered()}},
    {211, Step::ListGone, T, {Next()}},
    {212, Step::ColumnTarget, T, {BackTo(201), Entered()}},
    {213, Step::ListGone, T, {Next()}},
    {214, Step::OtherMemberTarget, T, {BackTo(201), Entered()}},
    // 陣形: the formation screen and its confirmation.
    {300, Step::RingClose, 0, {To(1, 301)}},
    {301, Step::FormationReady, 0, {To(1, 302)}},
    {302, Step::FormationPick, 0, {To(1, 303), To(2, 305), To(3, 306)}},
    {303, Step::FormationClose, 0, {To(1, 304)}},
    {304, Step::RingOpen, 0, {To(1, 0)}},
    {305, Step::FormationPlace, 0, {To(1, 302)}},
    {306, Step::ConfirmOpen, 0, {To(1, 307)}},
    {307, Step::ConfirmReady, 0, {To(1, 308)}},
    {308, Step::ConfirmInput, 0, {To(1, 309), To(2, 310)}},
    {309, Step::ConfirmClose, 0, {To(1, 303)}},
    {310, Step::ConfirmClose, 0, {Ends(1, End::Yes)}},
};

CampMenuBlock& B() { return *CampMenuMutable(); }

const StateRow& RowOf(int32_t state) {
    for (const StateRow& row : kStates)
        if (row.state == state) return row;
    return kMainRing;
}

// ---- Pieces of the inputs ---------------------------------------------------------------------

int RingCount(BtlRing ring) {
    switch (ring) {
        case BtlRing::Main: return B().MenuContext == 1 ? 4 : kRingIconCount;
        case BtlRing::Member: return kRingIconCount;
        case BtlRing::Team: return 4;
        case BtlRing::Escape: return 2;
    }
    return 0;
}

struct RingPoint {
    MenuKeys keys;
    bool decided;
    int32_t spot;  // the hot spot pointed at or named by a shortcut, -1 none
    bool onIcon;   // the spot is one of the ring's icons
};

// What every ring's input does first: the previous icon kept, the arrows
// move the pointer to the neighbouring icon, F1 onward name the icons (and
// A, S, D the ready button where it is offered), every icon is shown plain
// but the pointed one lit, and a newly pointed icon gets the move sound and
// its caption.
RingPoint PointInRing(BtlRing ring, bool readyKeys) {
    CampMenuBlock& b = B();
    const int count = RingCount(ring);
    RingPoint r{};
    r.keys = MenuReadKeys();
    r.decided = r.keys.decide;
    b.PrevHoverIcon = b.HoverIcon;
    int idx = -1;
    for (int i = 0; i < count; ++i)
        if (b.IconIds[i] == b.HoverIcon) idx = i;
    if (r.keys.right) {
        if (idx != -1 && idx != count - 1) WarpCursorToRegion(idx + 2);
    } else if (r.keys.left) {
        if (idx > 0) WarpCursorToRegion(idx);
    }
    r.spot = r.keys.hotSpot;
    for (int k = 0; k < count; ++k) {
        if (!KeyTrigger(kKeyF1 + k)) continue;
        r.spot = k + 1;
        r.decided = true;
        break;
    }
    if (readyKeys && (KeyTrigger(kKeyA) || KeyTrigger(kKeyS) || KeyTrigger(kKeyD))) {
        r.spot = kBtlReadySpot;
        r.decided = true;
    }
    r.onIcon = r.spot >= 1 && r.spot <= count;
    const BtlRingSequences seq = BtlRingSequencesOf(ring);
    for (int i = 0; i < count; ++i) {
        const int32_t base = r.onIcon && i == r.spot - 1 ? seq.lit : seq.plain;
        AnimeSetPosSeq(MENU_INST_RING_ICON + i, b.IconPos[i].x, b.IconPos[i].y, base + b.IconIds[i]);
    }
    if (r.onIcon) {
        b.HoverIcon = b.IconIds[r.spot - 1];
        if (b.HoverIcon != b.PrevHoverIcon) MenuSoundMove();
        RingShowCaption(r.spot - 1, seq.caption + b.HoverIcon);
    }
    return r;
}

void MainRingAgain() {
    const CampMenuBlock& b = B();
    ResetBattleCommandRing(kRingX, kRingY, b.MenuPriority, b.HitPage, b.ClampRect.left, b.ClampRect.top,
                           b.ClampRect.right, b.ClampRect.bottom);
    MenuHotSpotsSelect(b.HitPage);
}

// The automatic rules end the input with the enemies' choice and the side order.
void AutomaticCommands(void (*rule)()) {
    rule();
    BtlChooseEnemyActions();
    BtlMakeSideOrder();
}

bool Commandable(int32_t m) { return BtlMemberPresent(m) && CharCanCommand(GetPartyMember(m)); }

// ---- The main ring -----------------------------------------------------------------------------

int32_t MainDecision(int32_t icon) {
    CampMenuBlock& b = B();
    MenuSoundDecide();
    b.BattleRingKind = 0;
    switch (icon) {
        case BTL_MAIN_MEMBERS:
            BtlMenuLightCommandable();
            BtlResolve();
            BtlShowCommandMarks();
            if (BtlAllCommandsGiven()) ShowBattleReadyButton();
            SetBattlePositionHitPage();
            b.HighlightOnTop = 1;
            b.BattleActor = 0;
            BtlMenuPointAtPosition(0);
            BtlSetNoPreShout(0);
            return MAIN_MEMBERS;
        case BTL_MAIN_TEAM:
            BtlSetNoPreShout(1);
            return MAIN_TEAM;
        case BTL_MAIN_ESCAPE:
            BtlSetNoPreShout(1);
            return MAIN_ESCAPE;
        case BTL_MAIN_FORMATION:
            for (int i = 0; i < kFormationCells; ++i) b.FormationBackup[i] = GetOrderSlot(i);
            PartyPanelHide();
            LoadFormationParts();
            LoadMenuMark();
            OpenBattleFormationScreen();
            b.DrawMode = 4;
            BtlSetNoPreShout(1);
            return MAIN_FORMATION;
        case BTL_MAIN_AUTO:
            AutomaticCommands(BtlAutoAllAttack);
            BtlSetNoPreShout(1);
            return MAIN_AUTO;
        default: return 0;
    }
}

// The main ring has no cancel.
int32_t MainRingInput() {
    const RingPoint r = PointInRing(BtlRing::Main, false);
    return r.onIcon && r.decided ? MainDecision(B().HoverIcon) : 0;
}

// ---- The team-attack and escape rings ----------------------------------------------------------

constexpr void (*kTeamRules[4])() = {BtlAutoFormationAttack, BtlAutoAttackOrSpell, BtlAutoAttackOrTechnique,
                                     BtlAutoAny};
constexpr void (*kEscapeKinds[2])() = {BtlSetEscapeKind1, BtlSetEscapeKind2};

int32_t SubRingInput(BtlRing ring) {
    CampMenuBlock& b = B();
    const RingPoint r = PointInRing(ring, false);
    if (!r.onIcon && ring == BtlRing::Escape) {
        b.HoverIcon = -1;
        AnimeShow(MENU_INST_RING_CAPTION, 0);
    }
    const int32_t id = b.HoverIcon;
    if (r.onIcon && r.decided) {
        MenuSoundDecide();
        if (ring == BtlRing::Team && id >= 0 && id < 4) AutomaticCommands(kTeamRules[id]);
        if (ring == BtlRing::Escape && id >= 0 && id < 2) kEscapeKinds[id]();
        return 2;
    }
    if (r.keys.cancel) {
        MenuSoundCancel();
        return 1;
    }
    return 0;
}

// ---- The member choice -------------------------------------------------------------------------

int32_t MemberChoiceInput() {
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    bool decided = keys.decide;
    CursorHideAll();
    const bool ready = BtlAllCommandsGiven() != 0;
    const int32_t previous = b.BattleActor;
    int32_t p = b.BattleActor;
    if (BtlMenuGridMove(&p, false)) {
        b.BattleActor = p;
        BtlMenuPointAtPosition(p);
    }
    int32_t h = BtlMenuShortcutSpot(keys.hotSpot, false, &decided);
    if (KeyTrigger(kKeyA) || KeyTrigger(kKeyS) || KeyTrigger(kKeyD)) {
        h = kBtlReadySpot;
        decided = true;
    }
    int32_t result = 0, m = -1;
    if (h >= kFirstPositionSpot && h < kFirstPositionSpot + kBtlFormationPositions) {
        b.BattleActor = h - kFirstPositionSpot;
        m = GetOrderSlot(b.BattleActor);
        // Empty positions and members who cannot act are neither lit nor chosen.
        if (Commandable(m)) {
            if (decided) result = CHOICE_TARGET;
            if (b.BattleActor != previous) MenuSoundMove();
            BtlMenuHighlightMember(0, m);
            BtlShowTargetPointers(m);
        }
    } else if (h == kBtlReadySpot && ready && decided) {
        result = CHOICE_READY;
    }
    // The button is lit while pointed at (set once a frame, so that its
    // sequence is not restarted).
    if (ready) AnimeSetSeq(kReadyInstance, h == kBtlReadySpot ? kBtlReadyLitSeq : kBtlReadySeq);
    if (result == 0 && keys.cancel) {
        MenuSoundCancel();
        result = CHOICE_BACK;
    }
    switch (result) {
        case CHOICE_BACK:
            // The commands entered stay in the battlers.
            BtlMenuLightMembers(kDimmed);
            CursorHideAll();
            MainRingAgain();
            HideBattleReadyButton();
            b.HighlightOnTop = 0;
            b.DrawMode = 0;
            break;
        case CHOICE_TARGET:
            MenuSoundDecide();
            for (int32_t s = 0; s < kBtlPartySlots; ++s)
                if (s != m && BtlMemberPresent(s)) SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + s, kDimmed);
            b.BattleActor = m;
            LayoutBattleMemberRing(BtlGetSlotOfMember(m));
            MenuHotSpotsSelect(b.HitPage);
            // The first member's ring opens on its first icon, the fourth's on its fourth.
            WarpCursorToRegion(b.BattleActor + 1);
            break;
        case CHOICE_READY:
            MenuSoundDecide();
            HideBattleReadyButton();
            CursorHideAll();
            break;
        default: break;
    }
    return result;
}

// ---- The member's ring --------------------------------------------------------------------------

// Opens a list for the acting member.
int32_t OpenList(void (*open)(int32_t), int32_t result) {
    CampMenuBlock& b = B();
    HideBattleReadyButton();
    open(b.BattleActor);
    b.DrawMode = 1;
    b.BattleTargetCursor = 0;
    return result;
}

int32_t MemberDecision(int32_t icon) {
    CampMenuBlock& b = B();
    MenuSoundDecide();
    switch (icon) {
        case BTL_MEMBER_ATTACK: {
            const int32_t single = BtlSingleEnemy();
            if (single == -1) {
                BattleLightTargets(BTL_MODE_ONE_ENEMY);
                SetBattlePositionHitPage();
                HideBattleReadyButton();
                b.BattleTargetCursor = 0;
                BtlMenuPointAtEnemy(0);
                return CHOICE_TARGET;
            }
            b.BattleTargetCursor = single;
            BtlCmdSet(b.BattleActor, single);
            BattleFinishEntry();
            return CHOICE_BACK;
        }
        case BTL_MEMBER_SPELL: return OpenList(OpenBattleSpellList, RING_SPELLS);
        case BTL_MEMBER_TECHNIQUE: return OpenList(OpenBattleTechniqueList, RING_TECHNIQUES);
        case BTL_MEMBER_ITEM: return OpenList(OpenBattleItemList, RING_ITEMS);
        case BTL_MEMBER_GUARD:
            BtlCmdSetGuard(b.BattleActor);
            BattleFinishEntry();
            return CHOICE_BACK;
        default: return 0;
    }
}

int32_t MemberRingInput() {
    CampMenuBlock& b = B();
    const bool ready = BtlAllCommandsGiven() != 0;
    const RingPoint r = PointInRing(BtlRing::Member, true);
    const bool onReady = r.spot == kBtlReadySpot;
    if (ready) AnimeSetSeq(kReadyInstance, onReady ? kBtlReadyLitSeq : kBtlReadySeq);
    int32_t result = 0;
    if (r.onIcon) {
        if (r.decided) result = MemberDecision(b.HoverIcon);
    } else if (onReady) {
        b.HoverIcon = kBtlReadyHover;
        if (ready && b.HoverIcon != b.PrevHoverIcon) MenuSoundMove();
        if (ready && r.decided) result = CHOICE_READY;
    }
    if (result == 0 && r.keys.cancel) {
        MenuSoundCancel();
        result = CHOICE_BACK;
    }
    if (result == CHOICE_BACK) {
        BtlMenuLightCommandable();
        SetBattlePositionHitPage();
        b.DrawMode = 0;
    } else if (result == CHOICE_READY) {
        CursorHideAll();
        HideBattleReadyButton();
        MenuSoundDecide();
    }
    return result;
}

// ---- Running the table ---------------------------------------------------------------------------

int32_t ListInput(int32_t list) {
    switch (list) {
        case BTL_LIST_SPELLS: return BattleSpellListInput();
        case BTL_LIST_TECHNIQUES: return BattleTechniqueListInput();
        default: return BattleItemListInput();
    }
}

int32_t Run(Step step, int32_t list) {
    const bool items = list == BTL_LIST_ITEMS;
    switch (step) {
        case Step::MainRing: return MainRingInput();
        case Step::RingOpen: return BattleRingOpenStep();
        case Step::RingClose: return BattleRingCloseStep();
        case Step::MemberChoice: return MemberChoiceInput();
        case Step::MemberRingOpen: return BattleMemberRingOpenStep();
        case Step::MemberRing: return MemberRingInput();
        case Step::MemberRingClose: return BattleMemberRingCloseStep();
        case Step::AttackTarget: return BattleAttackTargetInput();
        case Step::ListReady: return items ? BattleItemListReadyStep() : BattleSkillListReadyStep();
        case Step::ListInput: return ListInput(list);
        case Step::ListClose: return items ? BattleItemListCloseStep() : BattleSkillListCloseStep();
        case Step::ListGone: return items ? BattleItemListGoneStep() : BattleListGoneStep();
        case Step::EnemyTarget: return BattleEnemyTargetInput(list);
        case Step::RowTarget: return BattleRowTargetInput(list);
        case Step::MemberTarget: return BattleMemberTargetInput(list);
        case Step::ColumnTarget: return BattleColumnTargetInput(list);
        case Step::OtherMemberTarget: return BattleOtherMemberTargetInput();
        case Step::LayoutTeam: LayoutBattleTeamRing(); return 1;
        case Step::TeamOpen: return BattleTeamRingOpenStep();
        case Step::TeamRing: return SubRingInput(BtlRing::Team);
        case Step::TeamClose: return BattleTeamRingCloseStep();
        case Step::MainAgain: MainRingAgain(); return 1;
        case Step::LayoutEscape: LayoutBattleEscapeRing(); return 1;
        case Step::EscapeOpen: return BattleEscapeRingOpenStep();
        case Step::EscapeRing: return SubRingInput(BtlRing::Escape);
        case Step::EscapeClose: return BattleEscapeRingCloseStep();
        case Step::FormationReady: return BattleFormationReadyStep();
        case Step::FormationPick: return FormationPickStep();
        case Step::FormationPlace: return FormationPlaceStep();
        case Step::FormationClose: return BattleFormationCloseStep();
        case Step::ConfirmOpen: OpenConfirmPopup(); return 1;
        case Step::ConfirmReady: return ConfirmReadyStep();
        case Step::ConfirmInput: return ConfirmInput();
        case Step::ConfirmClose: return CloseConfirmPopup();
    }
    return 0;
}

void EnterState(int32_t state, Warp warp) {
    CampMenuBlock& b = B();
    b.FlowStep = state;
    if (warp == Warp::Enemy) BtlMenuPointAtEnemy(b.BattleTargetCursor);
    if (warp == Warp::Position) BtlMenuPointAtPosition(b.BattleTargetCursor);
}

}  // namespace

int32_t BattleMenuStep() {
    CampMenuBlock& b = B();
    const StateRow& row = RowOf(b.FlowStep);
    const int32_t result = Run(row.step, row.list);
    if (result == 0) return 0;
    for (const Edge& e : row.edges) {
        if (e.result != result) continue;
        if (e.hideMarks) BtlHideCommandMarks();
        if (e.end == End::No) {
            EnterState(e.next == kNextState ? b.FlowStep + 1 : e.next, e.warp);
            return 0;
        }
        if (e.ringKind != kKeepRingKind) b.BattleRingKind = e.ringKind;
        if (e.end == End::Ready) {
            BtlHideCommandMarks();
            BtlCmdCommit();
            BtlEnemyAi();
            BtlMakeTurnOrder();
        }
        return -1;
    }
    return 0;
}

int32_t BattleFormationCloseStep() {
    CampMenuBlock& b = B();
    if (WinIsActive(kFormationGridWindow)) return 0;
    FreeFormationWindows();
    FreeFormationImage();
    FreeMenuMark();
    CursorHideAll();
    MainRingAgain();
    b.HighlightOnTop = 0;
    b.DrawMode = 0;
    return 1;
}
