#include "tools/script_asm.h"

#include "engine/bytes.h"
#include "tools/file_out.h"

namespace {

// Operand kinds of commands 64-190, one row per opcode.
constexpr const char* kKinds[] = {
    "bd",          // 64 story variable = value
    "br",          // 65 script variable = story variable
    "bb",          // 66 instance sequence
    "bdd",         // 67 instance position
    "bdd",         // 68 instance move by
    "bbdr",        // 69 unit graphic load
    "bbbsb",       // 70 NpcEntry
    "bbbsb",       // 71 NpcEntryB
    "bs",          // 72 UnitSetName
    "bdddb",       // 73 SetUnitPos
    "bb",          // 74 SetAnimeNo
    "bb",          // 75 SetUnitAnimeFlags
    "bb",          // 76 SetUnitAnimeFast
    "bb",          // 77 SetAnimePri
    "b",           // 78 WaitAnime
    "bb",          // 79 SetAnimeShadow
    "bddddddbb",   // 80 TouchZoneSet
    "b",           // 81 TouchZoneOff
    "bb",          // 82 NpcTalkZoneSet
    "bbbb",        // 83 NpcTalkZoneSet (custom)
    "b",           // 84 NpcTalkZoneOff
    "bb",          // 85 SetTalkKeepFacing
    "bb",          // 86 SetUnitAction
    "bb",          // 87 SetUnitFacing
    "bb",          // 88 SetUnitDir
    "bb",          // 89 SetUnitDel hide
    "bb",          // 90 SetUnitDel show
    "bdddbb",      // 91 SetUnitMove cells
    "bdddbb",      // 92 SetUnitMove pixels
    "bbbs",        // 93 SetUnitMove route
    "bdddbb",      // 94 SetUnitJump cells
    "bdddbb",      // 95 SetUnitJump pixels
    "bbbddddb",    // 96 SetUnitRandom
    "b",           // 97 WaitUnitMove
    "bddd",        // 98 SetUnitCell
    "bddd",        // 99 MoveUnitBy
    "b",           // 100 UnitRelease
    "bb",          // 101 SetUnitGraphicVariant
    "bb",          // 102 UnitGfxFree
    "",            // 103 EvmarkLoad
    "",            // 104 EvmarkFree
    "bbwwbb",      // 105 SetFeel
    "bbwwbb",      // 106 SetFeelB
    "bbwwbb",      // 107 balloon over member
    "bbwwbb",      // 108 balloon over member, variant 1
    "b",           // 109 BalloonClose
    "bbb",         // 110 TalkWinOpen
    "bbbb",        // 111 TalkWinOpenParty
    "b",           // 112 TalkWinSpeaker
    "s",           // 113 MesAppend
    "",            // 114 TalkWaitKey
    "",            // 115 TalkWaitKeyWide
    "",            // 116 close the talk window
    "",            // 117 MesClearArea
    "bb",          // 118 FaceReload
    "",            // 119 OptSetLogin2
    "",            // 120 OptSetLogin3
    "b",           // 121 map change
    "d",           // 122 FieldTintSet
    "ddd",         // 123 FieldTintSetRgb
    "d",           // 124 FieldTintAdd
    "ddd",         // 125 FieldTintAddRgb
    "dd",          // 126 camera on a cell
    "dd",          // 127 MapScrollBy
    "d",           // 128 SndLoadVoice
    "",            // 129 SndPlayVoice
    "",            // 130 SndFreeVoice
    "",            // 131 wait for the voice
    "bb",          // 132 BgmPlay
    "",            // 133 BgmStop
    "bs",          // 134 SndLoadWave
    "bb",          // 135 SndPlayWave
    "bbd",         // 136 SndPlayWaveVol
    "bd",          // 137 SndSetVolume
    "bd",          // 138 SndAddVolume
    "b",           // 139 SndStopWave
    "b",           // 140 SndFreeWave
    "b",           // 141 wait for a channel
    "b",           // 142 scripted battle
    "bdddb",       // 143 SetCurrentMapPos
    "dddb",        // 144 leader position
    "b",           // 145 FieldStartEvent
    "bbbb",        // 146 SetPartyRoster
    "dddddd",      // 147 SetFormation
    "b",           // 148 JoinParty
    "b",           // 149 LeaveParty
    "",            // 150 WorldMapOpenLocations
    "",            // 151 wait for the narration
    "b",           // 152 NarrationStart
    "b",           // 153 story variable = narration active
    "",            // 154 time mark
    "d",           // 155 wait for a time span
    "bddb",        // 156 map anchor sprite
    "bb",          // 157 anchor flags
    "b",           // 158 anchor stop
    "",            // 159 RainStart
    "",            // 160 RainStop
    "b",           // 161 WeatherSetMode
    "",            // 162 PreloadVisualImages
    "",            // 163 scene request 4
    "",            // 164 scene request 5
    "",            // 165 wait for a decide press
    "bbdddwwwwww", // 166 ray burst
    "bddd",        // 167 SetUnitColor
    "bddd",        // 168 AddUnitColor
    "bd",          // 169 SetUnitFlags
    "bd",          // 170 ClearUnitFlags
    "",            // 171 scene request 6
    "b",           // 172 SceneEffectSet
    "",            // 173 menu request 1
    "",            // 174 menu request 2
    "bbb",         // 175 RestoreParty
    "",            // 176 TalkPrintPending
    "",            // 177 ResetMenuFlowStep
    "",            // 178 YesNoFlowStep
    "",            // 179 menu request 3
    "",            // 180 menu request 4
    "b",           // 181 RaiseSpecialStock
    "",            // 182 UnitsReset
    "b",           // 183 SetWorldMapLocation
    "b",           // 184 FieldSkipPrompt
    "",            // 185 SndStopVoice
    "",            // 186 NarrationStartFinale
    "",            // 187 FreeVisualImages
    "",            // 188 progress point
    "bdwwww",      // 189 treasure: item
    "bdwwwd",      // 190 treasure: money
};
static_assert(sizeof kKinds / sizeof kKinds[0] == 190 - 64 + 1, "one row per command 64-190");


}  // namespace

const char* ScriptAsmCommandKinds(int opcode) {
    if (opcode < 64 || opcode > 190) return nullptr;
    return kKinds[opcode - 64];
}

void ScriptAsm::Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
}

void ScriptAsm::U16(uint16_t v) { AppendLe16(code_, v); }
void ScriptAsm::U32(uint32_t v) { AppendLe32(code_, v); }

ScriptAsm::Label ScriptAsm::NewLabel() {
    labels_.push_back(-1);
    return Label(labels_.size() - 1);
}

void ScriptAsm::Bind(Label label) {
    if (label < 0 || size_t(label) >= labels_.size()) return Fail("Bind: unknown label");
    if (labels_[label] >= 0) return Fail("Bind: label bound twice");
    labels_[label] = Pos();
}

ScriptAsm::Label ScriptAsm::At(uint32_t position) {
    labels_.push_back(position);
    return Label(labels_.size() - 1);
}

void ScriptAsm::Block(int block) { SetBlockOffset(block, Pos() + 1); }

void ScriptAsm::SetBlockOffset(int block, uint32_t offset) {
    if (block < 0 || block > 255) return Fail("block number outside 0-255");
    blocks_[block] = offset;
}

void ScriptAsm::Target(Label label) {
    if (label < 0 || size_t(label) >= labels_.size()) Fail("unknown label");
    fixups_.push_back({Pos(), label});
    U32(0);
}

void ScriptAsm::End() { Byte(1); }
void ScriptAsm::Move(uint8_t d, uint8_t s) { Bytes({2, d, s}); }
void ScriptAsm::Set(uint8_t d, int32_t n) {
    Bytes({3, d});
    U32(uint32_t(n));
}
void ScriptAsm::Swap(uint8_t a, uint8_t b) { Bytes({4, a, b}); }
void ScriptAsm::Rand(uint8_t d) { Bytes({5, d}); }

void ScriptAsm::JumpIfVar(uint8_t a, ScriptAsmCond c, uint8_t b, Label t) {
    Bytes({6, a, uint8_t(c), b});
    Target(t);
}
void ScriptAsm::JumpIf(uint8_t a, ScriptAsmCond c, int32_t n, Label t) {
    Bytes({7, a, uint8_t(c)});
    U32(uint32_t(n));
    Target(t);
}
void ScriptAsm::BranchVar(uint8_t a, ScriptAsmCond c, uint8_t b, Label t, Label f) {
    Bytes({8, a, uint8_t(c), b});
    Target(t);
    Target(f);
}
void ScriptAsm::Branch(uint8_t a, ScriptAsmCond c, int32_t n, Label t, Label f) {
    Bytes({9, a, uint8_t(c)});
    U32(uint32_t(n));
    Target(t);
    Target(f);
}
void ScriptAsm::Loop(uint8_t v, Label t) {
    Bytes({10, v});
    Target(t);
}
void ScriptAsm::Jump(Label t) {
    Byte(11);
    Target(t);
}
void ScriptAsm::Inc(uint8_t v) { Bytes({12, v}); }
void ScriptAsm::Dec(uint8_t v) { Bytes({13, v}); }
void ScriptAsm::Not(uint8_t v) { Bytes({14, v}); }
void ScriptAsm::Neg(uint8_t v) { Bytes({15, v}); }
void ScriptAsm::ArithVar(ScriptAsmArith op, uint8_t d, uint8_t s) { Bytes({uint8_t(16 + 2 * int(op)), d, s}); }
void ScriptAsm::ArithImm(ScriptAsmArith op, uint8_t d, int32_t n) {
    Bytes({uint8_t(17 + 2 * int(op)), d});
    U32(uint32_t(n));
}

void ScriptAsm::Expr(uint8_t d, const std::vector<ScriptAsmExprItem>& items) {
    std::vector<uint8_t> body;
    for (const ScriptAsmExprItem& it : items) {
        body.push_back(it.tag);
        if (it.tag == 0) {
            AppendLe32(body, uint32_t(it.value));
        } else {
            body.push_back(uint8_t(it.value));
        }
    }
    if (body.size() > 0xFFFF) return Fail("Expr: items longer than 65535 bytes");
    Bytes({32, d});
    U16(uint16_t(body.size()));
    Bytes(body);
}

void ScriptAsm::PushVars() { Byte(33); }
void ScriptAsm::PopVars() { Byte(34); }
void ScriptAsm::Call(uint8_t block) { Bytes({35, block}); }
void ScriptAsm::Return() { Byte(36); }
void ScriptAsm::WaitFrames(int16_t n) {
    Byte(37);
    U16(uint16_t(n));
}
void ScriptAsm::WaitTime(int16_t n) {
    Byte(38);
    U16(uint16_t(n));
}
void ScriptAsm::Yield() { Byte(39); }
void ScriptAsm::Chain(const std::string& fileName) {
    if (fileName.size() > 255) return Fail("Chain: name longer than 255 bytes");
    Bytes({40, uint8_t(fileName.size())});
    code_.insert(code_.end(), fileName.begin(), fileName.end());
}

void ScriptAsm::Cmd(int opcode, const std::vector<ScriptAsmOperand>& operands) {
    const char* kinds = ScriptAsmCommandKinds(opcode);
    std::string name = "command " + std::to_string(opcode);
    if (kinds == nullptr) return Fail(name + ": undefined opcode");
    if (std::char_traits<char>::length(kinds) != operands.size()) return Fail(name + ": wrong operand count");
    std::vector<uint8_t> out{uint8_t(opcode)};
    const char* k = kinds;
    for (const ScriptAsmOperand& op : operands) {
        char kind = *k++;
        if (kind == 'b' || kind == 'w' || kind == 'd') {
            if (op.kind != ScriptAsmOperand::Literal && op.kind != ScriptAsmOperand::Variable)
                return Fail(name + ": operand needs Lit or Var");
            out.push_back(op.kind == ScriptAsmOperand::Literal ? 1 : 0);
            int width = kind == 'b' ? 1 : kind == 'w' ? 2 : 4;
            for (int i = 0; i < width; ++i) out.push_back(uint8_t(uint32_t(op.value) >> (8 * i)));
        } else if (kind == 'r') {
            if (op.kind == ScriptAsmOperand::Text) return Fail(name + ": raw operand needs a byte");
            out.push_back(uint8_t(op.value));
        } else {
            if (op.kind != ScriptAsmOperand::Text) return Fail(name + ": text operand needs Text");
            if (op.text.size() > 255) return Fail(name + ": text longer than 255 bytes");
            out.push_back(uint8_t(op.text.size()));
            out.insert(out.end(), op.text.begin(), op.text.end());
        }
    }
    Bytes(out);
}

std::vector<uint8_t> ScriptAsm::Build() {
    std::vector<uint8_t> code = code_;
    for (const auto& [at, label] : fixups_) {
        int64_t pos = (label >= 0 && size_t(label) < labels_.size()) ? labels_[label] : -1;
        if (pos < 0) {
            Fail("unbound label");
            pos = 0;
        }
        for (int i = 0; i < 4; ++i) code[at + i] = uint8_t(uint64_t(pos) >> (8 * i));
    }
    std::vector<uint8_t> file;
    file.reserve(1032 + code.size());
    AppendLe16(file, 0x0045);
    AppendLe16(file, 0x0056);
    AppendLe32(file, uint32_t(1032 + code.size()));
    for (uint32_t off : blocks_) AppendLe32(file, off);
    file.insert(file.end(), code.begin(), code.end());
    return file;
}

bool ScriptAsmWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytesFile(path, bytes);
}
