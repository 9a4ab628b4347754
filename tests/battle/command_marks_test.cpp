// The command marks over the members and the target outlines of the member
// under the cursor: the mark's instance, picture, sequence and place by
// command kind; the outlines of every kind of target (rows and columns with
// empty slots, monster 120 never, the final boss's cell offsets, the
// special target of each column, the party kinds that leave character 2 or
// everybody out).
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "battle/battle_diag.h"
#include "battle/command_menu_kit.h"

namespace {

using menukit::CommandMenuTest;

// Adds two readers for the checks: the active highlight slots as tuples, and the enemy slots set
// from a short list.
class CommandMarksTest : public CommandMenuTest {
protected:
    // The active outlines: number, instance, the picture slot stored with
    // it, cell offset.
    using Outline = std::tuple<int, int, int, int>;
    // Skips inactive slots and keeps slot order, so comparing with an expected vector checks which
    // slots are lit, what each holds, and that no extra slot is lit.
    static std::vector<Outline> Outlines() {
        std::vector<Outline> v;
        const HighlightSlots& h = *UiHighlights();
        for (int n = 0; n < kHighlightSlotCount; ++n)
            if (h.active[n]) v.emplace_back(n, h.instance[n], h.value[n], h.cellOffset[n]);
        return v;
    }
    // Enemy slots 0-5 hold these monsters (-1 empty, the rest empty), standing.
    static void EnemiesOf(const std::vector<int32_t>& monsters) {
        // Each slot past the list's end gets -1. For example, {0, 0} leaves slots 2 to 5 empty.
        for (int e = 0; e < kBtlEnemySlots; ++e)
            BtlRecord().EnemySlots[e].MonsterId = e < static_cast<int>(monsters.size()) ? monsters[e] : -1;
        BtlResetEnemySlots();
        // Runs after the monster ids are written, so sprites start only for the slots reported
        // present.
        PlaceBattlers();
    }
    // Expected outline of enemy slot e in highlight slot n: instance 12 + e and stored value 24 +
    // 7e. For enemy 3 that is instance 15, value 45.
    static Outline OnEnemy(int n, int e, int offset = 0) { return {n, 12 + e, 24 + 7 * e, offset}; }
    // Expected outline of party slot k: instance k and value 6k + 1, so slot 2 gives instance 2,
    // value 13. The cell offset is always 0.
    static Outline OnMember(int n, int k) { return {n, k, 6 * k + 1, 0}; }
};

TEST_F(CommandMarksTest, EachMemberWithACommandShowsItsKindsMarkAboveItsPlace) {
    // Slot 0 stands at place 0, slot 1 at place 4 and slot 2 at place 1. Only slots 0 (attack) and
    // 1 (guard) get commands.
    Party({0, 3, 2, -1}, {0, 4, 1, -1});
    BtlCmdSet(0, 1);
    BtlCmdSetGuard(1);
    BtlShowCommandMarks();
    struct Case {
        int k;
        bool shown;
        int seq, position;
    } cases[] = {{0, true, 0, 0}, {1, true, 4, 4}, {2, false, 0, 1}, {3, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const AnimeInstance& m = Inst(kBtlCommandMarkInstanceBase + c.k);
        // ASSERT stops this case here, so no mark fields are checked on an instance that is not
        // running.
        ASSERT_EQ(m.used != 0, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(m.msa, 79);
        EXPECT_EQ(m.seq, c.seq);
        // The mark stands 32 pixels left of and 48 above the member's formation place, not its
        // party slot index.
        EXPECT_EQ(m.x, BtlPositionTable.Party[c.position].X - 32);
        EXPECT_EQ(m.y, BtlPositionTable.Party[c.position].Y - 48);
    }
    // Every kind its sequence; a command cleared loses its mark.
    for (int32_t kind = BtlAct::Attack; kind <= BtlAct::Guard; ++kind) {
        // Writes the kind straight into the battler, with no command call. Redrawing then moves
        // slot 2's mark from sequence 0 (Attack) to 4 (Guard).
        BtlRecord().BattleObjects[2].ActKind = kind;
        BtlShowCommandMarks();
        EXPECT_EQ(Inst(kBtlCommandMarkInstanceBase + 2).seq, kind - 1);
    }
    // Clearing slot 0's kind stops only its own mark. Slot 1's guard mark keeps running.
    BtlRecord().BattleObjects[0].ActKind = BtlAct::None;
    BtlShowCommandMarks();
    EXPECT_FALSE(Running(kBtlCommandMarkInstanceBase));
    EXPECT_TRUE(Running(kBtlCommandMarkInstanceBase + 1));
    BtlHideCommandMarks();
    for (int k = 0; k < kBtlPartySlots; ++k) EXPECT_FALSE(Running(kBtlCommandMarkInstanceBase + k)) << k;
}

TEST_F(CommandMarksTest, TheTargetsOfTheMemberUnderTheCursorAreOutlined) {
    struct Case {
        const char* name;
        std::vector<int32_t> enemies;
        std::vector<int32_t> party;  // characters of slots 0-3; slot 0 is commanded
        // Enters slot 0's command after the party and enemies are placed, so the command sees the
        // case's battlers.
        std::function<void()> enter;
        // The expected outlines, in highlight slot order. An empty list means nothing is outlined.
        std::vector<Outline> outlines;
    } cases[] = {
        {"an attack", {0, 0}, {0, -1, 2, -1}, [] { BtlCmdSet(0, 1); }, {OnEnemy(1, 1)}},
        {"an attack on monster 120", {120, 0}, {0, -1, 2, -1}, [] { BtlCmdSet(0, 0); }, {}},
        {"an attack on an empty slot", {0}, {0, -1, 2, -1}, [] { BtlCmdSet(0, 4); }, {OnEnemy(1, 4)}},
        {"a row spell on the back row with slot 4 empty", {0, 0, 0, 0, -1, 0}, {0, -1, 2, -1},
         [] { BtlCmdSetSpell(0, 1, 8); }, {OnEnemy(4, 3), OnEnemy(6, 5)}},
        {"a row spell on the front row", {0, -1, 0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 1, 7); },
         {OnEnemy(1, 0), OnEnemy(3, 2)}},
        {"all enemies but monster 120", {0, 120, 0, -1, 0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 2, 6); },
         {OnEnemy(1, 0), OnEnemy(3, 2), OnEnemy(5, 4)}},
        {"a column", {0, 0, 0, 0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 17, 11); },
         {OnEnemy(1, 1), OnEnemy(2, 4)}},
        {"a column with its front empty", {0, -1, 0, 0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 17, 11); },
         {OnEnemy(2, 4)}},
        {"a healing spell on party slot 2", {0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 18, 2); },
         {OnMember(1, 2)}},
        {"an attack spell on enemy 2", {0, 0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 0, 2); }, {OnEnemy(1, 2)}},
        {"a spell on the whole party", {0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 19, 9); },
         {OnMember(1, 0), OnMember(3, 2)}},
        {"a spell on code 13", {0, 0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetSpell(0, 0, 13); }, {}},
        {"each column's front enemy with slot 1 empty", {0, -1, 0, 0, 0, 0}, {4, -1, 2, -1},
         [] { BtlCmdSetTechnique(0, 3, 13); }, {OnEnemy(1, 0), OnEnemy(2, 4), OnEnemy(3, 2)}},
        {"a column fronted by monster 120", {120, 0, -1, 0, -1, 0}, {4, -1, 2, -1},
         [] { BtlCmdSetTechnique(0, 3, 13); }, {OnEnemy(2, 1), OnEnemy(3, 5)}},
        {"a technique of kind 47 leaves character 2 out", {0}, {2, 5, 0, -1},
         [] { BtlCmdSetTechnique(0, 8, 9); }, {OnMember(2, 1), OnMember(3, 2)}},
        {"a technique of kind 48 outlines nobody", {0}, {8, -1, 2, -1}, [] { BtlCmdSetTechnique(0, 5, 9); }, {}},
        {"another technique on the party", {0}, {4, -1, 2, -1}, [] { BtlCmdSetTechnique(0, 8, 9); },
         {OnMember(1, 0), OnMember(3, 2)}},
        {"a technique of kind 43 on the member itself", {0}, {4, -1, 2, -1}, [] { BtlCmdSetTechnique(0, 8, 0); },
         {OnMember(1, 0)}},
        {"an item on a member", {0}, {0, -1, 2, -1}, [] { BtlCmdSetItem(0, 0, 2); }, {OnMember(1, 2)}},
        {"an item on an enemy", {0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetItem(0, 19, 1); }, {OnEnemy(1, 1)}},
        {"an item on all enemies", {0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetItem(0, 19, 6); },
         {OnEnemy(1, 0), OnEnemy(2, 1)}},
        {"an item on a row", {0, 0}, {0, -1, 2, -1}, [] { BtlCmdSetItem(0, 19, 7); }, {}},
        {"an item on the party", {0}, {0, -1, 2, -1}, [] { BtlCmdSetItem(0, 3, 9); },
         {OnMember(1, 0), OnMember(3, 2)}},
        {"a guard", {0}, {0, -1, 2, -1}, [] { BtlCmdSetGuard(0); }, {}},
        {"no command", {0}, {0, -1, 2, -1}, [] {}, {}},
        {"the final boss's parts and core", {121, 122, 123, 124, 125, 0}, {0, -1, 2, -1},
         [] { BtlCmdSetSpell(0, 2, 6); },
         {OnEnemy(1, 0, 1), OnEnemy(2, 1, 1), OnEnemy(3, 2, 1), OnEnemy(4, 3, 1), OnEnemy(5, 4, 2), OnEnemy(6, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts from scratch each time, so no command, outline or enemy list carries over from
        // the case before.
        Again();
        // Fixed positions {0, 3, 1, 4} for every case. Only the characters change, which lets
        // character kinds 4, 8, 2 and 5 select the technique cases.
        Party(c.party, {0, 3, 1, 4});
        EnemiesOf(c.enemies);
        // Clears all outlines first, so only those set by the next call are compared.
        CursorHideAll();
        c.enter();
        BtlShowTargetPointers(0);
        EXPECT_EQ(Outlines(), c.outlines);
    }
    // A party slot out of range outlines nothing and is reported.
    CursorHideAll();
    // Records the fault count first. Each out-of-range call (4 and -1) must add exactly one, for
    // two in all.
    const int32_t faults = BtlFaultCount();
    BtlShowTargetPointers(4);
    BtlShowTargetPointers(-1);
    EXPECT_TRUE(Outlines().empty());
    EXPECT_EQ(BtlFaultCount(), faults + 2);
}

// The member choice outlines the member under the cursor (0) and its
// command's targets (1 on).
TEST_F(CommandMarksTest, TheMemberChoiceOutlinesTheMemberAndItsTargets) {
    // Prepare's party places slot 2 at place 1. Its row spell code 7 is entered before the menu
    // opens.
    Enemies({0, 0, 0});
    BtlCmdSetSpell(2, 1, 7);
    OpenMenu();
    ASSERT_EQ(Menu({menukit::kVkF1}), 0);
    ASSERT_EQ(RunTo(11), 0);
    PointAt(BtlPositionTable.Party[1].X, BtlPositionTable.Party[1].Y - 32);
    // Pointing above place 1 outlines slot 2 itself in highlight slot 0, then enemies 0 to 2 from
    // slot 1 on.
    EXPECT_EQ(Outlines(), (std::vector<Outline>{OnMember(0, 2), OnEnemy(1, 0), OnEnemy(2, 1), OnEnemy(3, 2)}));
    PointAt(BtlPositionTable.Party[0].X, BtlPositionTable.Party[0].Y - 32);
    // Slot 0 has no command, so pointing above place 0 outlines only the member.
    EXPECT_EQ(Outlines(), (std::vector<Outline>{OnMember(0, 0)}));
}

}  // namespace
