// The sound, event, effect-load, ray-burst, tint, view and scene opcodes
// 171-199, 222, 223, 241-243 and 249-253. All go on with their next command
// in the same frame, except 178 and 179 while the channel they wait for plays.
//
// Sound paths are string-table indices in a8 (battle/battle_strings.h). The
// object's own channel (SoundCh) is one it took from 7-15 itself; while it is
// -1 the own-channel commands do nothing.
#include <cstdint>

#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/battle_opcodes.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_strings.h"
#include "engine/anime.h"
#include "engine/sound.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

constexpr int32_t kNoChannel = -1;
constexpr int32_t kZoomEvent = 1;
constexpr int32_t kWideEvent = 2;
constexpr int32_t kSilhouetteMode = 0x2000;
constexpr int32_t kWalkOffSkipped = 8;   // this character never walks off
constexpr int32_t kLastPlainWalker = 8;  // higher ids yield before their walk-off

// The text a8 names; null (with a diagnostic) when it names none.
const char* SoundPath(const BtlRunContext& c) {
    const char* path = BtlStringText(c.Arg(8));
    if (!path)
        BtlReportFault(BtlFault::BadArgument, "op %d (battle object %d): no sound file %d", c.cmd->Opcode, c.object,
                       c.Arg(8));
    return path;
}

// ---- Sounds ----------------------------------------------------------------------------------

BtlFlow Sound(BtlRunContext& c) {
    int32_t& own = c.rec->SoundCh;
    const int32_t ch = c.Arg(1);
    switch (c.cmd->Opcode) {
        case 171:
            if (const char* path = SoundPath(c)) BtlPlaySoundObject(path, c.Arg(1));
            break;
        case 172:
            if (const char* path = SoundPath(c)) BtlPlaySoundObjectOn(ch, path, c.Arg(2));
            break;
        case 173: {
            own = SndFindFreeChannel();
            const char* path = BtlStringText(c.Arg(8));
            if (own != kNoChannel && (!path || !SndLoadWave(own, path))) own = kNoChannel;
            break;
        }
        case 174: SndPlayWave(ch, c.Arg(2) != 0); break;
        case 175:
            if (own != kNoChannel) SndPlayWave(own, c.Arg(1) != 0);
            break;
        case 176: SndStopWave(ch); break;
        case 177:
            if (own != kNoChannel) SndStopWave(own);
            break;
        case 178:
            if (SndIsPlaying(ch)) return BtlFlow::Yield;
            break;
        case 179:
            if (own != kNoChannel && SndIsPlaying(own)) return BtlFlow::Yield;
            break;
        case 180: SndFreeWave(ch); break;
        case 181:
            if (own != kNoChannel) {
                SndFreeWave(own);
                own = kNoChannel;
            }
            break;
        case 182: SndSetVolume(ch, c.Arg(2)); break;
        case 183: SndAddVolume(ch, c.Arg(2)); break;
        case 184:
            if (own != kNoChannel) SndSetVolume(own, c.Arg(1));
            break;
        case 185:
            if (own != kNoChannel) SndAddVolume(own, c.Arg(1));
            break;
        case 186: SndSetPan(ch, c.Arg(2)); break;
        case 187: SndAddPan(ch, c.Arg(2)); break;
        case 188:
            if (own != kNoChannel) SndSetPan(own, c.Arg(1));
            break;
        default:  // 189
            if (own != kNoChannel) SndAddPan(own, c.Arg(1));
            break;
    }
    return BtlNext(c);
}

// ---- Events ----------------------------------------------------------------------------------

// 190, 191: a zoom on the running battler, only while no event runs. The
// focus list holds ten instances; an eleventh is not added, but the request
// is raised as usual.
void Focus(const BtlRunContext& c, int32_t instance) {
    BtlBattleGlobals& g = BtlGlobals();
    if (g.EventState != 0) return;
    if (g.EventFocusCount >= 0 && g.EventFocusCount < kBtlEventFocusCount) {
        g.EventFocus[g.EventFocusCount++] = instance;
    } else {
        BtlReportFault(BtlFault::BadArgument, "op %d (battle object %d): %d event focuses, none added",
                       c.cmd->Opcode, c.object, g.EventFocusCount);
    }
    g.EventRequest = kZoomEvent;
}

BtlFlow Event(BtlRunContext& c) {
    BtlBattleGlobals& g = BtlGlobals();
    switch (c.cmd->Opcode) {
        case 190:
            if (BtlOpPartySlot(c, c.index)) Focus(c, kBtlPartyInstanceBase + c.index);
            break;
        case 191:
            if (BtlOpEnemySlot(c, c.index)) Focus(c, kBtlEnemyInstanceBase + c.index);
            break;
        default:  // 192, whatever EventState holds
            if (BtlOpEffect(c, c.index)) {
                g.EventFocus[0] = kBtlEffectInstanceBase + c.index;
                g.EventRequest = kWideEvent;
            }
            break;
    }
    return BtlNext(c);
}

// ---- Effect animation files --------------------------------------------------------------------

BtlFlow EffectLoad(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    const int32_t i = c.index;
    if (op == 194 || op == 195) {
        if (!BtlOpEnemySlot(c, i)) return BtlNext(c);
        if (op == 194) {
            BtlLoadEnemyMagAnime(c.Arg(1), c.Arg(2), i, c.Arg(3));
        } else {
            BtlLoadEnemyTecAnime(c.Arg(1), i, c.Arg(2));
        }
        return BtlNext(c);
    }
    if (!BtlOpPartySlot(c, i)) return BtlNext(c);
    const int32_t member = GetPartyMember(i);
    switch (op) {
        case 193: LoadSpellMsa(c.Arg(1), c.Arg(2), i, c.Arg(3)); break;
        case 196: LoadTechMsa(member, c.Arg(1), c.Arg(2), i, c.Arg(3)); break;
        case 197: LoadTechMsaOf(member, c.Arg(1), c.Arg(2), i, c.Arg(3), c.Arg(4)); break;
        case 198: LoadItemMsa(c.Arg(1), i, c.Arg(2)); break;
        default: FreeEffectMsa(i, c.Arg(1)); break;  // 199
    }
    return BtlNext(c);
}

// ---- View, tint and scene ------------------------------------------------------------------------

// 249: the battle ends after the running actions; every present member that
// can still walk (not character 8, not knocked out) walks off.
void WalkOff() {
    BtlGlobals().ForcedEnd = 1;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t member = GetPartyMember(p);
        if (member == kWalkOffSkipped || GetCharStatus(member, COND_KNOCKED_OUT)) continue;
        BtlEscapeWalkScriptAt(p, member > kLastPlainWalker ? 1 : 0);
    }
}

// 252: after-image a3: effect a2's instance becomes a one-colour silhouette
// copy of effect a1's, drawn before the other sprites; the battle keeps it
// up to date every frame.
void AfterImage(const BtlRunContext& c) {
    if (!BtlOpEffect(c, c.Arg(1)) || !BtlOpEffect(c, c.Arg(2)) ||
        !BtlOpInRange(c, c.Arg(3), 0, kBtlAfterImages - 1, "after-image"))
        return;
    const int32_t source = kBtlEffectInstanceBase + c.Arg(1), copy = kBtlEffectInstanceBase + c.Arg(2);
    SPR_SetSpriteAnime2(copy, 0, 0, 0, 0, 0);
    AnimeCopy(copy, source);
    AnimeSetDrawMode(copy, kSilhouetteMode);
    AnimeSetSpriteLevel(copy, 0);
    AnimeSetPriority(copy, 0);
    BtlBattleGlobals& g = BtlGlobals();
    g.AfterImageOn[c.Arg(3)] = 1;
    g.AfterImageSource[c.Arg(3)] = source;
    g.AfterImageCopy[c.Arg(3)] = copy;
}

BtlFlow Scene(BtlRunContext& c) {
    BtlBattleGlobals& g = BtlGlobals();
    switch (c.cmd->Opcode) {
        case 222:
            // The colours are 16-bit pixels.
            RayBurstStart(c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), static_cast<uint16_t>(c.Arg(5)),
                          static_cast<uint16_t>(c.Arg(6)), c.Arg(7));
            break;
        case 223:
            if (BtlOpInRange(c, c.Arg(1), 0, kBtlTintRequests - 1, "tint request"))
                g.TintRequests[c.Arg(1)] = BtlSatAdd(g.TintRequests[c.Arg(1)], c.Arg(2));
            break;
        case 241: g.UiShown = c.Arg(1); break;
        case 242:
            g.CameraX = c.Arg(1);
            g.CameraY = c.Arg(2);
            break;
        case 243:
            g.CameraX = BtlWrapAdd(g.CameraX, c.Arg(1));
            g.CameraY = BtlWrapAdd(g.CameraY, c.Arg(2));
            break;
        case 249: WalkOff(); break;
        case 250: g.EventEffectFrame = 1; break;
        case 251:
            if (g.EventEffectFrame != 0) ++g.EventEffectFrame;
            break;
        case 252: AfterImage(c); break;
        default:  // 253
            if (BtlOpInRange(c, c.Arg(1), 0, kBtlAfterImages - 1, "after-image")) {
                // A pair never started holds no copy: its 0 would name party
                // slot 0's sprite.
                const int32_t copy = g.AfterImageCopy[c.Arg(1)];
                if (copy >= kBtlEffectInstanceBase && copy < kBtlEffectInstanceBase + kBtlEffectObjects)
                    AnimeStop(copy);
                g.AfterImageOn[c.Arg(1)] = 0;
            }
            break;
    }
    return BtlNext(c);
}

}  // namespace

BtlFlow BtlOpSoundViewScene(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    if (op <= 189) return Sound(c);
    if (op <= 192) return Event(c);
    if (op <= 199) return EffectLoad(c);
    return Scene(c);
}
