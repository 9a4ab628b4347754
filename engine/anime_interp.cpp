// The animation interpreter: one frame of one instance. The timing rules here
// are the ones every caller's frame counts depend on, quirks included: the
// counter is raised before it is tested (so the first command after a start
// lasts one frame less), a fast instance carries its excess over, and the end
// mode acts differently at the plain end of a sequence and at a closing loop
// end. Two things are firmer than the old engine's: a loop end met with no
// loop open goes back to the start instead of reporting a stack error and
// running on, and holding at a closing loop end keeps the last group shown and
// reports finished, where re-entering the last pass could meet a loop end
// with no loop open and spin through thousands of commands every frame.
//
// Two more make every wait on an animation's end end, whatever the file
// holds, and change nothing that ends by itself. A one-shot or held play that
// goes round an endless loop can never reach the end of its sequence (the old
// engine's waits on it waited for ever): from its second time round on, each
// jump back reports finished, as the end of a pass does. (The first pass can
// differ from the rest, a frame count carried into it; from the second on the
// passes repeat, so one whose passes report finished by themselves keeps its
// timing: they report it in the very frame of the jump.) And a counted loop
// whose body neither shows nor stops is passed at once, as the old engine
// passed it within one frame, instead of command by command up to the step
// limit, frame after frame.
#include <cstdint>
#include <cstdio>

#include "engine/anime.h"
#include "engine/anime_internal.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/platform/platform.h"

namespace {

constexpr uint16_t kShadowSkipFlags = kCellFlagHalf | kCellFlagAdd | kCellFlagSubtract;
// Commands one instance may interpret in one frame without reaching a show or
// a stop. Sound files stay far below it; a file whose loops never reach one
// would otherwise spin for ever.
constexpr int kAnimeStepLimit = 65536;

void StackError() { DebugMessage(MainWindow, "STACK ERROR (SPRITE ANIME)"); }

// Hides and frees the instance (end mode 1).
void EndFree(AnimeInstance& a, int inst) {
    a.visible = 0;
    AnimeSyncLive(inst);
    AnimeStop(inst);
}

// The sprite's draw mode alone; the scaled size and one colour it holds stay.
void SetDrawModeOnly(int sprite, int mode) {
    const Sprite* s = GrpSprite(sprite);
    if (s) SetSpriteMode(sprite, mode, s->width, s->height, s->color);
}

void RegisterCell(const AnimeInstance& a, int inst, int j, int cell, int x, int y) {
    const int sprite = inst * kAnimeSpritesPerInstance + j;
    EntrySpriteNum2(sprite, x, y, a.z, cell, 1);
    SetSpriteLevel(sprite, a.levels[j]);
    SetSpritePriority(sprite, a.priority);
    SetSpriteRGB(sprite, a.r, a.g, a.b);
    if (a.drawMode == 2) {
        const GraphicEntry* e = GrpGraphic(cell);
        const int64_t w = e ? e->width : 0, h = e ? e->height : 0;
        SetSpriteMode(sprite, 2, static_cast<int>((w * a.scaleX) >> 8), static_cast<int>((h * a.scaleY) >> 8), 0);
    } else {
        SetDrawModeOnly(sprite, a.drawMode);
    }
}

// Removes the sprites of the last show and registers the cells of the group.
void Show(AnimeInstance& a, int inst, const MsaSlot& slot, const MsaCommand& cmd, bool one) {
    int inUse = a.spritesInUse;
    if (inUse < 0) inUse = 0;
    if (inUse > kAnimeSpritesPerInstance) inUse = kAnimeSpritesPerInstance;
    for (int k = 0; k < inUse; ++k) DeleteSprite(inst * kAnimeSpritesPerInstance + k);

    // A group the file does not have shows nothing; a group wider than the
    // instance's 16 sprites shows its first 16 cells.
    int cells = 0, first = 0;
    if (cmd.group < slot.groupCount && slot.groupCellCounts && slot.groupFirstCells) {
        cells = slot.groupCellCounts[cmd.group];
        first = slot.groupFirstCells[cmd.group];
    }
    if (cells > kAnimeSpritesPerInstance) cells = kAnimeSpritesPerInstance;
    const int base = slot.baseIndex + first;
    const int x = a.x + cmd.offsetX, y = a.y + cmd.offsetY;

    if (a.drawMode & 0x2000) {
        // A shadow is one silhouette: the first cell that is not a blended
        // effect (battle's single-instance update simply takes cell 0).
        int j = -1;
        if (one) {
            if (cells > 0) j = 0;
        } else {
            for (int k = 0; k < cells; ++k) {
                const GraphicEntry* e = GrpGraphic(base + k);
                if (!e || !(e->flags & kShadowSkipFlags)) {
                    j = k;
                    break;
                }
            }
        }
        if (j >= 0) RegisterCell(a, inst, j, base + j, x, y);
    } else {
        for (int j = 0; j < cells; ++j) RegisterCell(a, inst, j, base + j, x, y);
    }
    a.spritesInUse = static_cast<int16_t>(cells);
}

// Hold at the end of a sequence that closes with a loop end: the last group
// shown stays (shown again, so a moved instance follows) and the instance
// reports finished. The last show command of the sequence is that group:
// only loop ends follow it.
void HoldLastShow(AnimeInstance& a, int inst, const MsaSlot& slot, const MsaCommand* cmds, int len, bool one) {
    a.flags |= ANIME_FINISHED;
    for (int k = len - 1; k >= 0; --k) {
        if (cmds[k].opcode == ANIME_OP_SHOW) {
            Show(a, inst, slot, cmds[k], one);
            return;
        }
    }
}

// True when the loop body cmds[first, end) neither shows nor stops and
// holds no endless loop: its passes change nothing, so the rest of them are
// skipped. (Played one by one, 32767 passes of two such loops nested took
// more than 16,000 frames at the step limit, and three were never done.)
bool ShowsNothing(const MsaCommand* cmds, int first, int end) {
    for (int k = first; k < end; ++k) {
        const MsaCommand& c = cmds[k];
        if (c.opcode != ANIME_OP_LOOP_END && (c.opcode != ANIME_OP_LOOP_START || c.count == 0)) return false;
    }
    return true;
}

// Goes round an endless loop: open loop d, whose start is s. Its loop count
// is never used for passes; it marks the loop gone round once. True from the
// second time round on.
bool GoRound(AnimeInstance& a, int d, int s) {
    a.counter = 0;
    a.index = static_cast<int16_t>(s);
    if (a.loopCount[d] > 0) return true;
    a.loopCount[d] = 1;
    return false;
}

// A wait on a one-shot or held play ends within kAnimeLongestWait frames
// whatever the file holds. One that has played that long without reporting
// finished and without reaching its end has a damaged count (a show or a
// loop's passes made larger): it is taken as finished, said once for the
// file and sequence on standard error; a one-shot ends there as at its end,
// a held one goes on showing. A held one resting at its end without
// reporting finished (its last command's count 0 or 1, as some sound files
// have) is taken as finished as quietly. Either then reports finished every
// frame until it is started or changed again. Paused frames do not count.
void BoundWait(AnimeInstance& a, int inst, const MsaSlot& slot, int endMode, bool atEnd) {
    uint16_t& wait = AnimeWaitRecord(inst);
    if (atEnd) wait |= kAnimeWaitAtEnd;
    int frames = wait & kAnimeWaitFrames;
    if (frames >= kAnimeLongestWait) {
        a.flags |= ANIME_FINISHED;
        return;
    }
    if (a.flags & ANIME_FINISHED) {
        wait &= kAnimeWaitAtEnd;
        return;
    }
    if (a.flags & ANIME_PAUSED) return;
    wait = static_cast<uint16_t>((wait & kAnimeWaitAtEnd) | ++frames);
    if (frames < kAnimeLongestWait) return;
    if (!(wait & kAnimeWaitAtEnd)) {
        DebugDiagnose("%s in %s: sequence %d not finished after %d frames, taken as finished", slot.entry,
                      slot.archive, a.seq, kAnimeLongestWait);
        if (endMode == ANIME_END_FREE) {
            EndFree(a, inst);
            return;
        }
    }
    a.flags |= ANIME_FINISHED;
}

// Interprets commands from the instance's index until one ends the frame.
// Sets *wentRound when an endless loop's jump was taken a second time or later.
void Interpret(AnimeInstance& a, int inst, const MsaSlot& slot, const MsaCommand* cmds, int len, int endMode, bool one,
               bool* wentRound) {
    // Jumps that can repeat without end: back to the start from a loop end
    // with no open loop, and the jump of an endless loop. The same one taken
    // twice in a frame found no picture on its way, so the frame ends there
    // (the sprites stay as they are) instead of spinning to the step limit.
    bool restarted = false;
    int endlessJump = -1;
    for (int steps = 0;; ++steps) {
        if (steps >= kAnimeStepLimit) {
            DebugMessage(MainWindow, "animation %d: no picture within %d commands", inst, kAnimeStepLimit);
            return;
        }
        if (a.index >= len) {
            // Only a malformed sequence gets here (a loop start as its last
            // command): act as at the end of the sequence.
            if (endMode == ANIME_END_FREE) {
                EndFree(a, inst);
                return;
            }
            a.counter = 0;
            a.loopDepth = 0;
            if (endMode != ANIME_END_LOOP) {
                a.index = static_cast<int16_t>(len - 1);
                HoldLastShow(a, inst, slot, cmds, len, one);
                return;
            }
            a.index = 0;
        }
        const MsaCommand& c = cmds[a.index];
        switch (c.opcode) {
        case ANIME_OP_STOP:
        case ANIME_OP_STOP2:
            return;  // the sprites stay where they were
        case ANIME_OP_SHOW:
            Show(a, inst, slot, c, one);
            return;
        case ANIME_OP_LOOP_START:
            if (a.loopDepth < kAnimeLoopDepthMax) {
                a.loopStart[a.loopDepth] = static_cast<int16_t>(a.index + 1);
                a.loopCount[a.loopDepth] = static_cast<int16_t>(c.count);
                ++a.loopDepth;
            }
            ++a.index;
            break;
        case ANIME_OP_LOOP_END: {
            const int d = a.loopDepth - 1;
            const int s = d >= 0 ? a.loopStart[d] : 0;
            if (d < 0) {
                // No open loop: the loop end closes one that was never opened
                // (a loop start passed by the frame counter on the first
                // frame, or one left behind at the end of a pass), so it is
                // never passed and goes back to the start, as an endless
                // loop's would. Held at the end of the sequence, it holds.
                if (endMode != ANIME_END_FREE && endMode != ANIME_END_LOOP && a.index == len - 1) {
                    HoldLastShow(a, inst, slot, cmds, len, one);
                    return;
                }
                if (restarted) return;
                restarted = true;
                a.counter = 0;
                a.index = 0;
                break;
            }
            if (s < 1 || s > len) {
                // A loop left over from copied state: move on.
                StackError();
                --a.loopDepth;
                ++a.index;
                break;
            }
            if (cmds[s - 1].count == 0) {  // endless loop
                if (endlessJump == a.index) return;
                if (endlessJump < 0) endlessJump = a.index;
                if (GoRound(a, d, s)) *wentRound = true;
                break;
            }
            if (--a.loopCount[d] > 0) {
                a.flags &= ~ANIME_FINISHED;
                if (!ShowsNothing(cmds, s, a.index)) {
                    a.counter = 0;
                    a.index = static_cast<int16_t>(s);
                    break;
                }
                // Its other passes would do just what this one did: nothing.
            }
            ++a.index;
            --a.loopDepth;
            if (a.index >= len) {
                a.counter = 0;
                if (a.loopDepth != 0) StackError();
                if (endMode == ANIME_END_FREE) {
                    EndFree(a, inst);
                    return;
                }
                if (endMode != ANIME_END_LOOP) {
                    // Hold: stay on the closing loop end with no loop open;
                    // each frame meets it again and holds the last group.
                    a.loopDepth = 0;
                    a.index = static_cast<int16_t>(len - 1);
                    HoldLastShow(a, inst, slot, cmds, len, one);
                    return;
                }
                a.index = 0;
            }
            break;
        }
        default: {
            char text[160];
            std::snprintf(text, sizeof text, "這是無效的動畫指令。\nj:%d no:%d ano:%d\n", inst, a.msa, a.seq);
            PlatMessageBox(text, "警告", PLAT_MB_OK);
            // The instance is stopped so that the box is shown once, not every frame.
            EndFree(a, inst);
            return;
        }
        }
    }
}

void Step(int inst, bool one) {
    AnimeInstance* ap = AnimeMutable(inst);
    if (!ap || !ap->used || !ap->visible) return;
    AnimeInstance& a = *ap;
    const MsaSlot* slot = MsaGetSlot(a.msa);
    if (!slot || !slot->seqCommands || !slot->seqLengths || a.seq < 0 || a.seq >= slot->seqCount) return;
    const int len = slot->seqLengths[a.seq];
    const MsaCommand* cmds = slot->seqCommands[a.seq];
    if (len <= 0 || !cmds) {
        // An empty sequence has nothing to advance or show: its pass is over
        // as soon as it runs. A one-shot ends and any other reports finished,
        // so that a wait on its end ends; a flags word of 0 stays frozen.
        if ((a.flags & ANIME_END_MASK) == ANIME_END_FREE) {
            EndFree(a, inst);
        } else if (a.flags != 0) {
            a.flags |= ANIME_FINISHED;
        }
        return;
    }
    // An index outside the sequence (the slot was reloaded with another file
    // under a playing instance, or the state was copied from one) restarts it.
    if (a.index < 0 || a.index >= len) {
        a.index = 0;
        a.counter = 0;
        a.loopDepth = 0;
    }
    if (a.loopDepth < 0 || a.loopDepth > kAnimeLoopDepthMax) a.loopDepth = 0;
    const int endMode = a.flags & ANIME_END_MASK;

    a.flags &= ~ANIME_FINISHED;
    bool atEnd = false;
    if (a.flags != 0) {
        if (!(a.flags & ANIME_PAUSED)) a.counter += (a.flags & ANIME_FAST) ? 2 : 1;
        const int n = cmds[a.index].count;
        if ((n <= 1 && a.counter == 1 && a.index == len - 2) || (a.counter == n - 1 && a.index == len - 1))
            a.flags |= ANIME_FINISHED;
        if (a.counter >= n) {
            a.counter = static_cast<int16_t>(a.counter - n);
            ++a.index;
            if (a.index >= len) {
                if (endMode == ANIME_END_FREE) {
                    EndFree(a, inst);
                    a.index = static_cast<int16_t>(len - 1);
                    a.counter = 0;
                } else if (endMode == ANIME_END_LOOP) {
                    a.index = 0;
                } else {
                    // Hold (and, for a flags word without an end mode, the
                    // same: the last command stays).
                    a.index = static_cast<int16_t>(len - 1);
                    a.counter = 0;
                    atEnd = true;
                }
                a.loopDepth = 0;
            }
        }
    }
    if (!a.visible) return;

    bool wentRound = false;
    Interpret(a, inst, *slot, cmds, len, endMode, one, &wentRound);
    if (wentRound && a.used && endMode != ANIME_END_LOOP && a.flags != 0) a.flags |= ANIME_FINISHED;
    if (a.used && (endMode == ANIME_END_FREE || endMode == ANIME_END_HOLD)) BoundWait(a, inst, *slot, endMode, atEnd);
}

}  // namespace

// In instance order; one started or stopped by a step is seen as the loop
// reaches it, as a walk over every instance would.
void AnimeUpdate() {
    for (int i = AnimeNextLive(0); i < kAnimeInstanceCount; i = AnimeNextLive(i + 1)) Step(i, false);
}

void AnimeUpdateOne(int inst) { Step(inst, true); }
