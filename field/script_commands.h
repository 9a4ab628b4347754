// Script game commands (opcodes 42-255): the operand decoder, the dispatcher
// with its four flow classes, and the table of every defined command with its
// operand kinds and handler.
//
// Operand kinds, one letter each in a command's kinds string:
//   b  flag byte, 1 byte:  flag != 0: the byte 0-255; flag 0: script variable[byte]
//   w  flag byte, 2 bytes: flag != 0: signed 16-bit;  flag 0: script variable[that number]
//   d  flag byte, 4 bytes: flag != 0: signed 32-bit;  flag 0: script variable[that number]
//   r  1 byte, no flag: a raw byte (a variable index that receives a result, or a character)
//   s  length byte n, then n bytes of text (no terminator in the code)
// A variable index outside 0-47 reads 0.
//
// The dispatcher decodes a command's operands before its handler runs, so a
// handler only acts on ScriptArgs. A command whose operands run past the end
// of the code stops the context (its handler is not called).
#pragma once

#include <cstdint>

#include "field/script.h"

// Decoded operands of one command, in the order of its kinds string. For an
// 's' operand the value is the text length and the text is in `text`.
struct ScriptArgs {
    static constexpr int kMaxOperands = 12;
    int32_t v[kMaxOperands];
    int count;
    char text[256];  // zero-terminated
    int textLength;
};

// How a command ends: see ScriptCommand.
enum class ScriptFlow : uint8_t {
    Continue,      // act, pc advances, the slice goes on
    WaitContinue,  // while waiting pc stays and the slice ends; when done pc advances and the slice goes on
    WaitEnd,       // while waiting pc stays and the slice ends; when done pc advances and the slice ends
    ActEnd,        // act, pc advances, the slice ends
};

// A handler acts on decoded operands. For the wait classes it returns
// non-zero while the awaited condition still holds; other classes ignore it.
using ScriptCommandHandler = int (*)(const ScriptArgs& args);

// Every defined command: X(opcode, Name, kinds, flow). The handler is
// ScriptCmd<Name>. Grouped as the command groups are.
#define SCRIPT_COMMAND_LIST(X)                                   \
    /* story variables, instances, unit set-up and animation */  \
    X(64, SetScenarioVar, "bd", Continue)                        \
    X(65, GetScenarioVar, "br", Continue)                        \
    X(66, AnimeSetSequence, "bb", Continue)                      \
    X(67, AnimeMoveTo, "bdd", Continue)                          \
    X(68, AnimeMoveBy, "bdd", Continue)                          \
    X(69, UnitGfxLoad, "bbdr", Continue)                         \
    X(70, NpcEntry, "bbbsb", Continue)                           \
    X(71, NpcEntryB, "bbbsb", Continue)                          \
    X(72, UnitSetName, "bs", Continue)                           \
    X(73, SetUnitPos, "bdddb", Continue)                         \
    X(74, SetAnimeNo, "bb", Continue)                            \
    X(75, SetUnitAnimeFlags, "bb", Continue)                     \
    X(76, SetUnitAnimeFast, "bb", Continue)                      \
    X(77, SetAnimePri, "bb", Continue)                           \
    X(78, WaitAnime, "b", WaitEnd)                               \
    X(79, SetAnimeShadow, "bb", Continue)                        \
    X(85, SetTalkKeepFacing, "bb", Continue)                     \
    X(86, SetUnitAction, "bb", Continue)                         \
    X(87, SetUnitFacing, "bb", Continue)                         \
    X(88, SetUnitDir, "bb", Continue)                            \
    X(89, SetUnitDelHide, "bb", Continue)                        \
    X(90, SetUnitDelShow, "bb", Continue)                        \
    X(98, SetUnitCell, "bddd", Continue)                         \
    X(99, MoveUnitBy, "bddd", Continue)                          \
    X(100, UnitRelease, "b", Continue)                           \
    X(101, SetUnitGraphicVariant, "bb", Continue)                \
    X(102, UnitGfxFree, "bb", Continue)                          \
    X(167, SetUnitColor, "bddd", Continue)                       \
    X(168, AddUnitColor, "bddd", Continue)                       \
    X(169, SetUnitFlags, "bd", Continue)                         \
    X(170, ClearUnitFlags, "bd", Continue)                       \
    /* unit motion, zones, balloons, treasure */                 \
    X(80, TouchZoneSet, "bddddddbb", Continue)                   \
    X(81, TouchZoneOff, "b", Continue)                           \
    X(82, NpcTalkZoneSet, "bb", Continue)                        \
    X(83, NpcTalkZoneSetCustom, "bbbb", Continue)                \
    X(84, NpcTalkZoneOff, "b", Continue)                         \
    X(91, SetUnitMoveCell, "bdddbb", Continue)                   \
    X(92, SetUnitMovePixel, "bdddbb", Continue)                  \
    X(93, SetUnitMoveRoute, "bbbs", Continue)                    \
    X(94, SetUnitJumpCell, "bdddbb", Continue)                   \
    X(95, SetUnitJumpPixel, "bdddbb", Continue)                  \
    X(96, SetUnitRandom, "bbbddddb", Continue)                   \
    X(97, WaitUnitMove, "b", WaitContinue)                       \
    X(103, EvmarkLoad, "", Continue)                             \
    X(104, EvmarkFree, "", Continue)                             \
    X(105, SetFeel, "bbwwbb", Continue)                          \
    X(106, SetFeelB, "bbwwbb", Continue)                         \
    X(107, BalloonOverMember, "bbwwbb", Continue)                \
    X(108, BalloonOverMemberB, "bbwwbb", Continue)               \
    X(109, BalloonClose, "b", Continue)                          \
    X(182, UnitsReset, "", Continue)                             \
    X(189, TreasureSetItem, "bdwwww", Continue)                  \
    X(190, TreasureSetMoney, "bdwwwd", Continue)                 \
    /* talk window, messages, choices */                         \
    X(110, TalkWinOpen, "bbb", Continue)                         \
    X(111, TalkWinOpenParty, "bbbb", Continue)                   \
    X(112, TalkWinSpeaker, "b", Continue)                        \
    X(113, MesAppend, "s", Continue)                             \
    X(114, TalkWaitKey, "", WaitEnd)                             \
    X(115, TalkWaitKeyWide, "", WaitEnd)                         \
    X(116, TalkWinClose, "", ActEnd)                             \
    X(117, MesClearArea, "", Continue)                           \
    X(118, FaceReload, "bb", Continue)                           \
    X(165, WaitDecide, "", WaitContinue)                         \
    X(176, TalkPrintPending, "", WaitEnd)                        \
    X(177, ResetMenuFlowStep, "", Continue)                      \
    X(178, YesNoFlowStep, "", WaitEnd)                           \
    /* scene, map, battle and menu requests; progress */         \
    X(119, OptSetLogin2, "", Continue)                           \
    X(120, OptSetLogin3, "", Continue)                           \
    X(121, ChangeMap, "b", Continue)                             \
    X(142, ScriptedBattle, "b", Continue)                        \
    X(143, SetCurrentMapPos, "bdddb", Continue)                  \
    X(144, SetLeaderPos, "dddb", Continue)                       \
    X(145, FieldStartEvent, "b", Continue)                       \
    X(163, SceneNarrationOpening, "", Continue)                  \
    X(164, SceneReturnTitle, "", Continue)                       \
    X(171, SceneWorldMap, "", Continue)                          \
    X(173, MenuInn, "", Continue)                                \
    X(174, MenuSavePrompt, "", Continue)                         \
    X(179, MenuShop, "", Continue)                               \
    X(180, MenuItemShop, "", Continue)                           \
    X(181, RaiseSpecialStock, "b", Continue)                     \
    X(183, SetWorldMapLocation, "b", Continue)                   \
    X(184, FieldSkipPrompt, "b", Continue)                       \
    X(188, RecordProgress, "", Continue)                         \
    /* tint, camera, map sprites, visual effects */              \
    X(122, FieldTintSet, "d", Continue)                          \
    X(123, FieldTintSetRgb, "ddd", Continue)                     \
    X(124, FieldTintAdd, "d", Continue)                          \
    X(125, FieldTintAddRgb, "ddd", Continue)                     \
    X(126, MapCenterCamera, "dd", Continue)                      \
    X(127, MapScrollBy, "dd", Continue)                          \
    X(156, MapAnchorShow, "bddb", Continue)                      \
    X(157, MapAnchorFlags, "bb", Continue)                       \
    X(158, MapAnchorStop, "b", Continue)                         \
    X(159, RainStart, "", Continue)                              \
    X(160, RainStop, "", Continue)                               \
    X(161, WeatherSetMode, "b", Continue)                        \
    X(162, PreloadVisualImages, "", Continue)                    \
    X(166, RayBurstStartField, "bbdddwwwwww", Continue)          \
    X(172, SceneEffectSet, "b", Continue)                        \
    X(187, FreeVisualImages, "", Continue)                       \
    /* voices, music, sound channels */                          \
    X(128, LoadVoice, "d", Continue)                             \
    X(129, PlayVoice, "", Continue)                              \
    X(130, FreeVoice, "", Continue)                              \
    X(131, WaitVoice, "", WaitContinue)                          \
    X(132, BgmPlay, "bb", Continue)                              \
    X(133, BgmStop, "", Continue)                                \
    X(134, LoadWave, "bs", Continue)                             \
    X(135, PlayWave, "bb", Continue)                             \
    X(136, PlayWaveVol, "bbd", Continue)                         \
    X(137, SetVolume, "bd", Continue)                            \
    X(138, AddVolume, "bd", Continue)                            \
    X(139, StopWave, "b", Continue)                              \
    X(140, FreeWave, "b", Continue)                              \
    X(141, WaitWave, "b", WaitContinue)                          \
    X(185, StopVoice, "", Continue)                              \
    /* party, world map, narration, time marks */                \
    X(146, SetPartyRoster, "bbbb", Continue)                     \
    X(147, SetFormation, "dddddd", Continue)                     \
    X(148, JoinParty, "b", Continue)                             \
    X(149, LeaveParty, "b", Continue)                            \
    X(150, WorldMapOpenLocations, "", Continue)                  \
    X(151, WaitNarration, "", WaitContinue)                      \
    X(152, NarrationStart, "b", Continue)                        \
    X(153, StoreNarrationActive, "b", Continue)                  \
    X(154, SetTimeMark, "", Continue)                            \
    X(155, WaitTimeSpan, "d", WaitContinue)                      \
    X(175, RestoreParty, "bbb", Continue)                        \
    X(186, NarrationStartFinale, "", Continue)

#define SCRIPT_DECLARE_HANDLER(op, name, kinds, flow) int ScriptCmd##name(const ScriptArgs& args);
SCRIPT_COMMAND_LIST(SCRIPT_DECLARE_HANDLER)
#undef SCRIPT_DECLARE_HANDLER

// One row of the command table.
struct ScriptCommandInfo {
    uint8_t opcode;
    const char* name;
    const char* kinds;
    ScriptFlow flow;
    ScriptCommandHandler handler;
};

// The row of an opcode, nullptr for an undefined one (42-63, 191-255, < 42).
const ScriptCommandInfo* ScriptCommandFind(int opcode);

// Decodes the operands of the given kinds that follow the opcode byte at pc,
// reading script variables from vars (48 of them; nullptr reads 0). Returns
// the instruction's length (1 + operand bytes), or 0 when it runs past
// codeSize or the kinds are malformed (out is then partly filled).
uint32_t ScriptDecodeOperands(const uint8_t* code, uint32_t codeSize, int32_t pc, const int32_t* vars,
                              const char* kinds, ScriptArgs* out);

// Runs the command at the running context's pc. Undefined opcodes return 0
// without advancing pc, so the script stalls there and ends every slice.
// Returns 1 to continue the slice, 0 to end it.
int ScriptCommand(int opcode);

// Operands of the last command the dispatcher decoded (tests, diagnostics).
const ScriptArgs& ScriptLastArgs();

// ScriptTimeMark: the system time command 154 recorded (0 at start).
uint32_t ScriptGetTimeMark();

// Command state back to the start (no time mark, no last operands).
void ScriptCommandsReset();
