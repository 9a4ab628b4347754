// The party's commands: the setters (a stray slot refused), the count of
// planned item uses, the commit that copies only the fields of each kind,
// and the re-entry of last round's commands with its edge cases (beaten
// enemies, widened targets written back, MP and SP, the three technique
// exclusions, the use condition on direct targets, the item stock, members
// who cannot act).
#include <gtest/gtest.h>

#include <functional>

#include "battle/battle_diag.h"
#include "battle/rules/party_ai_kit.h"

namespace {

using aikit::PartyAiTest;

// Party command tests reuse the AI fixture, so each case starts from a blank party of characters 0
// and 2 facing two enemies of 100 HP.
class PartyCommandsTest : public PartyAiTest {
protected:
    // Writes last round's command straight into committed slot k, setting only the kind's own
    // fields. Guard, None and any other kind set Kind alone, so a case shows what re-entry makes
    // of each kind with the rest of the slot left as the reset made it.
    static void Commit(int32_t k, int32_t kind, int32_t id = 0, int32_t target = 0) {
        BtlCommittedCommand& c = Committed(k);
        c.Kind = kind;
        switch (kind) {
            case BtlAct::Attack: c.AttackTarget = target; break;
            case BtlAct::Spell:
                c.Spell = id;
                c.SpellTarget = target;
                break;
            case BtlAct::Technique:
                c.Technique = id;
                c.TechniqueTarget = target;
                break;
            case BtlAct::Item:
                c.Item = id;
                c.ItemTarget = target;
                break;
            default: break;
        }
    }
};

// A committed target no real target uses; it leaves the written-back target unchecked.
constexpr int32_t kUnchecked = -100;

// Each case starts fresh, commits slot 0's command, and lets BtlResolve re-enter it. It then
// checks the battler's kind, the entered command and target, the id, the target written back where
// one is given, and that a refused command is committed as None.
TEST_F(PartyCommandsTest, LastRoundsCommandsComeBackOnlyWhereTheyCanStillBeCarriedOut) {
    struct Case {
        const char* name;
        std::function<void()> setup;  // party slot 0 (character 0 unless set) commits
        int32_t kind;                 // then slot 0 holds
        int32_t id, target;
        // Set where the target is widened or kept on the committed slot. Spell 33 at level 3
        // committed on 8 (the back row) reads back 6, while at level 2 it stays 8.
        int32_t committedTarget = kUnchecked;
    } cases[] = {
        {"an attack on a beaten enemy", [] { Enemies({100, 100}); Commit(0, BtlAct::Attack, 0, 4); },
         BtlAct::None, 0, 0},
        {"an attack on an enemy still there", [] { Commit(0, BtlAct::Attack, 0, 1); }, BtlAct::Attack, 0, 1},
        {"a row spell of kind 39 on the back row, now at level 3",
         [] { Enemies({100, -1, -1, 100}); Knows(0, 33, 3); Commit(0, BtlAct::Spell, 33, 8); },
         BtlAct::Spell, 33, 6, 6},
        {"the same spell still at level 2",
         [] { Enemies({100, -1, -1, 100}); Knows(0, 33, 2); Commit(0, BtlAct::Spell, 33, 8); },
         BtlAct::Spell, 33, 8, 8},
        {"its back row beaten", [] { Enemies({100}); Knows(0, 33, 2); Commit(0, BtlAct::Spell, 33, 8); },
         BtlAct::None, 0, 0},
        {"a healing spell on a party slot", [] { Enemies({100}); Knows(0, 18); Commit(0, BtlAct::Spell, 18, 1); },
         BtlAct::Spell, 18, 1},
        {"an enemy spell on a beaten enemy", [] { Enemies({100}); Knows(0, 0); Commit(0, BtlAct::Spell, 0, 1); },
         BtlAct::None, 0, 0},
        {"MP short", [] { Knows(0, 0); Gauges(0, 100, 100, 2, 99); Commit(0, BtlAct::Spell, 0, 1); },
         BtlAct::None, 0, 0},
        {"a column with one enemy left",
         [] { Enemies({-1, -1, -1, 100}); Knows(0, 17); Commit(0, BtlAct::Spell, 17, 10); },
         BtlAct::Spell, 17, 10},
        {"a column beaten", [] { Enemies({100, -1, -1, 100}); Knows(0, 17); Commit(0, BtlAct::Spell, 17, 11); },
         BtlAct::None, 0, 0},
        {"a spell on code 13", [] { Knows(0, 0); Commit(0, BtlAct::Spell, 0, 13); }, BtlAct::None, 0, 0},
        {"character 1's technique 7 while its charge is full",
         [] {
             Party({1, 2, -1, -1}, {0, 1, -1, -1});
             KnowsTech(1, 7);
             // A charge of 3 refuses character 1's technique 7; the next case keeps it at charge
             // 2.
             SetStatus(0, BtlStatus::Charge, 3);
             Commit(0, BtlAct::Technique, 7, 0);
         },
         BtlAct::None, 0, 0},
        {"the same technique with the charge at level 2",
         [] {
             Party({1, 2, -1, -1}, {0, 1, -1, -1});
             KnowsTech(1, 7);
             SetStatus(0, BtlStatus::Charge, 2);
             Commit(0, BtlAct::Technique, 7, 0);
         },
         BtlAct::Technique, 7, 0},
        {"a party-wide technique of kind 42 at level 3",
         [] { Party({1, 2, -1, -1}, {0, 1, -1, -1}); KnowsTech(1, 5, 3); Commit(0, BtlAct::Technique, 5, 1); },
         BtlAct::Technique, 5, 9, 9},
        {"character 6 while character 7 sleeps",
         [] {
             Party({6, 7, -1, -1}, {0, 1, -1, -1});
             // Character 6's technique 0 is refused while character 7 sleeps. With the roles
             // swapped, character 7's technique 0 is refused too, but its technique 1 is kept.
             SetCharStatus(7, COND_SLEEP);
             KnowsTech(6, 0);
             Commit(0, BtlAct::Technique, 0, 10);
         },
         BtlAct::None, 0, 0},
        {"character 7's technique 0 while character 6 sleeps",
         [] {
             Party({7, 6, -1, -1}, {0, 1, -1, -1});
             SetCharStatus(6, COND_SLEEP);
             KnowsTech(7, 0);
             Commit(0, BtlAct::Technique, 0, 7);
         },
         BtlAct::None, 0, 0},
        {"character 7's technique 1 while character 6 sleeps",
         [] {
             Party({7, 6, -1, -1}, {0, 1, -1, -1});
             SetCharStatus(6, COND_SLEEP);
             KnowsTech(7, 1);
             Commit(0, BtlAct::Technique, 1, 6);
         },
         BtlAct::Technique, 1, 6},
        {"a column technique its use condition blocks",
         [] {
             Party({4, 2, -1, -1}, {0, 1, -1, -1});
             KnowsTech(4, 4);
             // At 1 of 100 HP the use condition refuses this technique on a column (10) and on one
             // enemy (1), yet keeps it on all enemies (6), so the condition is checked on direct
             // targets only.
             Gauges(4, 1, 100, 99, 99);
             Commit(0, BtlAct::Technique, 4, 10);
         },
         BtlAct::None, 0, 0},
        {"the same technique on one enemy",
         [] {
             Party({4, 2, -1, -1}, {0, 1, -1, -1});
             KnowsTech(4, 4);
             Gauges(4, 1, 100, 99, 99);
             Commit(0, BtlAct::Technique, 4, 1);
         },
         BtlAct::None, 0, 0},
        {"the same technique on all enemies",
         [] {
             Party({4, 2, -1, -1}, {0, 1, -1, -1});
             KnowsTech(4, 4);
             Gauges(4, 1, 100, 99, 99);
             Commit(0, BtlAct::Technique, 4, 6);
         },
         BtlAct::Technique, 4, 6},
        {"a technique of kind 43 at level 2",
         [] { Party({4, 2, -1, -1}, {0, 1, -1, -1}); KnowsTech(4, 8, 2); Commit(0, BtlAct::Technique, 8, 0); },
         BtlAct::Technique, 8, 9, 9},
        {"the same at level 1 on itself",
         [] { Party({4, 2, -1, -1}, {0, 1, -1, -1}); KnowsTech(4, 8, 1); Commit(0, BtlAct::Technique, 8, 0); },
         BtlAct::Technique, 8, 0, 0},
        {"a technique on code 13",
         [] { Party({4, 2, -1, -1}, {0, 1, -1, -1}); KnowsTech(4, 3); Commit(0, BtlAct::Technique, 3, 13); },
         BtlAct::Technique, 3, 13},
        {"SP short",
         [] {
             Party({4, 2, -1, -1}, {0, 1, -1, -1});
             KnowsTech(4, 3);
             // With 6 SP, character 4 cannot pay the 7 its techniques cost, so the command on code
             // 13, kept in the case above, is dropped.
             Gauges(4, 100, 100, 99, 6);
             Commit(0, BtlAct::Technique, 3, 13);
         },
         BtlAct::None, 0, 0},
        {"an item on a member", [] { Enemies({100}); Commit(0, BtlAct::Item, 0, 1); }, BtlAct::Item, 0, 1},
        {"an item on a beaten enemy", [] { Enemies({100}); Commit(0, BtlAct::Item, 19, 1); }, BtlAct::None, 0, 0},
        {"an item on a row", [] { Commit(0, BtlAct::Item, 19, 7); }, BtlAct::None, 0, 0},
        {"an item on all enemies", [] { Commit(0, BtlAct::Item, 19, 6); }, BtlAct::Item, 19, 6},
        {"an item used up", [] { SetItemCount(0, 0); Commit(0, BtlAct::Item, 0, 1); }, BtlAct::None, 0, 0},
        {"a guard", [] { Commit(0, BtlAct::Guard); }, BtlAct::Guard, 0, 0},
        {"no command", [] { Commit(0, BtlAct::None); }, BtlAct::None, 0, 0},
        {"a guard while asleep", [] { SetCharStatus(0, COND_SLEEP); Commit(0, BtlAct::Guard); }, BtlAct::None, 0, 0},
        {"an attack while confused",
         [] { SetCharStatus(0, COND_CONFUSION); Commit(0, BtlAct::Attack, 0, 0); }, BtlAct::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        c.setup();
        // Re-enters every slot's committed command onto its battler, refusing those that can no
        // longer be carried out.
        BtlResolve();
        const BtlBattlerRecord& b = Battler(0);
        EXPECT_EQ(b.ActKind, c.kind);
        // Starts at -1 so a target the call never writes cannot pass by chance.
        int32_t target = -1;
        EXPECT_EQ(BtlGetEnteredCommand(0, &target), c.kind);
        // None and Guard carry no target, so only the other kinds are checked.
        if (c.kind != BtlAct::None && c.kind != BtlAct::Guard) {
            EXPECT_EQ(target, c.target);
        }
        // Picks the id field by kind. Any kind other than spell or technique reads ItemId, but
        // only Spell through Item are compared.
        const int32_t id = c.kind == BtlAct::Spell ? b.SpellId : c.kind == BtlAct::Technique ? b.TechId : b.ItemId;
        if (c.kind >= BtlAct::Spell && c.kind <= BtlAct::Item) {
            EXPECT_EQ(id, c.id);
        }
        const BtlCommittedCommand& k = Committed(0);
        if (c.committedTarget != kUnchecked) {
            // Only spell and technique cases give a committed target, so the spell field is read
            // for spells and the technique field otherwise.
            EXPECT_EQ(k.Kind == BtlAct::Spell ? k.SpellTarget : k.TechniqueTarget, c.committedTarget);
        }
        // A member who could not act is committed with no command next time.
        BtlCmdCommit();
        if (c.kind == BtlAct::None) {
            EXPECT_EQ(Committed(0).Kind, BtlAct::None);
        }
    }
}

// Slots 1 and 2 both commit item 0 with one unit in stock. Slot 1, re-entered first, takes the
// unit and slot 2 is refused. Slot 0 commits nothing and stays None.
TEST_F(PartyCommandsTest, EachItemCountsTheMembersReenteredBeforeIt) {
    Party({0, 2, 5, 3}, {0, 1, 2, 3});
    SetItemCount(0, 1);
    for (int32_t k : {1, 2}) Commit(k, BtlAct::Item, 0, 0);
    BtlResolve();
    EXPECT_EQ(Battler(0).ActKind, BtlAct::None);
    EXPECT_EQ(Battler(1).ActKind, BtlAct::Item);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::None);
    EXPECT_EQ(BtlCountItemCommands(0), 1);
    // Two units: both; another item does not count.
    SetItemCount(0, 2);
    // Cleared on the battler only; the next resolve brings it back from the committed slot.
    Cmd(1).ActKind = BtlAct::None;
    // Item 4 is written on the battler only, and the counts below still see it after the resolve.
    Cmd(3).ActKind = BtlAct::Item;
    Cmd(3).ItemId = 4;
    // With two units, slots 1 and 2 both keep item 0, giving a count of 2. Item 4 counts 1 and
    // item 5 none.
    BtlResolve();
    EXPECT_EQ(Battler(1).ActKind, BtlAct::Item);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Item);
    EXPECT_EQ(BtlCountItemCommands(0), 2);
    EXPECT_EQ(BtlCountItemCommands(4), 1);
    EXPECT_EQ(BtlCountItemCommands(5), 0);
}

// The commit must copy the kind and only that kind's fields into the committed slot, leaving every
// other field as it was.
TEST_F(PartyCommandsTest, TheCommitCopiesTheKindAndOnlyTheFieldsOfThatKind) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        // In the order Kind, AttackTarget, Spell, SpellTarget, Technique, TechniqueTarget, Item,
        // ItemTarget; 77 marks a field the commit must not touch.
        BtlCommittedCommand expected;  // from every field 77
    } cases[] = {
        {"attack", [] { BtlCmdSet(0, 3); }, {BtlAct::Attack, 3, 77, 77, 77, 77, 77, 77}},
        {"spell", [] { BtlCmdSetSpell(0, 12, 8); }, {BtlAct::Spell, 77, 12, 8, 77, 77, 77, 77}},
        {"technique", [] { BtlCmdSetTechnique(0, 2, 13); }, {BtlAct::Technique, 77, 77, 77, 2, 13, 77, 77}},
        {"item", [] { BtlCmdSetItem(0, 9, 9); }, {BtlAct::Item, 77, 77, 77, 77, 77, 9, 9}},
        {"guard", [] { BtlCmdSetGuard(0); }, {BtlAct::Guard, 77, 77, 77, 77, 77, 77, 77}},
        {"none", [] {}, {BtlAct::None, 77, 77, 77, 77, 77, 77, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Again();
        // Fills every committed field with 77 so any field the commit writes shows up.
        Committed(0) = {77, 77, 77, 77, 77, 77, 77, 77};
        // The battler holds other kinds' fields too: they stay behind.
        BtlCmdSetSpell(0, 40, 40);
        BtlCmdSetTechnique(0, 40, 40);
        BtlCmdSetItem(0, 40, 40);
        BtlCmdSet(0, 40);
        Cmd(0).ActKind = BtlAct::None;
        c.enter();
        // Copies slot 0's battler command, as set by the case, into its committed slot.
        BtlCmdCommit();
        const BtlCommittedCommand& k = Committed(0);
        const BtlCommittedCommand& e = c.expected;
        EXPECT_EQ(k.Kind, e.Kind);
        EXPECT_EQ(k.AttackTarget, e.AttackTarget);
        EXPECT_EQ(k.Spell, e.Spell);
        EXPECT_EQ(k.SpellTarget, e.SpellTarget);
        EXPECT_EQ(k.Technique, e.Technique);
        EXPECT_EQ(k.TechniqueTarget, e.TechniqueTarget);
        EXPECT_EQ(k.Item, e.Item);
        EXPECT_EQ(k.ItemTarget, e.ItemTarget);
    }
}

// The setters write the kind and its own fields on the battler and refuse any slot outside 0-3,
// each refusal counted as a fault.
TEST_F(PartyCommandsTest, TheSettersWriteTheirKindsFieldsAndRefuseAStraySlot) {
    BtlCmdSetSpell(2, 5, 7);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Spell);
    EXPECT_EQ(Battler(2).SpellId, 5);
    EXPECT_EQ(Battler(2).SpellTarget, 7);
    BtlCmdSetGuard(2);
    EXPECT_EQ(Battler(2).ActKind, BtlAct::Guard);
    // Setting a guard changes only the kind; the earlier spell id and target stay on the battler.
    EXPECT_EQ(Battler(2).SpellId, 5);  // the spell's fields stay
    const int32_t faults = BtlFaultCount();
    // Slots 4, -1 and 7 lie outside 0-3, so all three calls fault and write nothing.
    BtlCmdSet(4, 1);
    BtlCmdSetGuard(-1);
    BtlCmdSetItem(7, 0, 0);
    EXPECT_EQ(BtlFaultCount(), faults + 3);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
    // The refused call on slot 4 left the first enemy object's kind at None.
    EXPECT_EQ(BtlRecord().BattleObjects[kBtlEnemyObjectBase].ActKind, BtlAct::None);  // object 4 untouched
}

}  // namespace
