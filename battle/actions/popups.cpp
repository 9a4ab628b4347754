#include "battle/actions/popups.h"

#include <array>
#include <span>

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_strings.h"
#include "engine/anime.h"

namespace {

constexpr int32_t kDigitSets = 16;
constexpr int32_t kMoneyDigits = 160;
constexpr int32_t kLabels = 180;
constexpr int32_t kMarkers = 182;
constexpr int32_t kMaxNumber4 = 9999;
constexpr int32_t kMaxNumber5 = 99999;
constexpr int32_t kGlyphWidth = 16;
constexpr int32_t kNumberDrop = 16, kNumberHeight = 32;  // digits at (gx, y + 16), z 32
constexpr int32_t kMarkerDrop = 15, kMarkerHeight = 31;  // markers at (x, y + 15), z 31
constexpr int32_t kRewardDrop = 18, kRewardHeight = 34;  // five-digit glyphs at y + 18 - k, z 34 - k
constexpr int32_t kHalfBlend = 256;
constexpr int32_t kMarkerNumberType = 1;

struct MarkerSound {
    int32_t Type;
    const char* File;
};
constexpr MarkerSound kMarkerSounds[] = {
    {2, "WAV\\027.wav"},
    {3, "WAV\\115.wav"},
    {5, "WAV\\014.wav"},
    {7, "WAV\\111.wav"},
};

// The rise list every glyph ends with: five frames rising, eleven staying,
// one half-transparent, then the sprite stops and the slot is free.
constexpr int kRiseRows = 15;
constexpr std::array<BtlRowTemplate, kRiseRows> RiseRows() {
    std::array<BtlRowTemplate, kRiseRows> rows{};
    int i = 0;
    for (int32_t dz : BtlPopupRiseTable) {
        rows[i++] = BtlRow(46, dz);
        rows[i++] = BtlRow(2);
    }
    rows[i++] = BtlRow(3, kBtlPopupStay);
    rows[i++] = BtlRow(54, kHalfBlend);
    rows[i++] = BtlRow(2);
    rows[i++] = BtlRow(64);
    rows[i++] = BtlRow(15);
    return rows;
}
constexpr std::array<BtlRowTemplate, kRiseRows> kRise = RiseRows();
// The rise list up to its sprite's stop (a marker with a sound ends after it).
constexpr std::span<const BtlRowTemplate> kRiseToStop = std::span<const BtlRowTemplate>(kRise).first(kRiseRows - 1);

enum : int32_t { kSound, kX, kY, kZ, kSeq };

constexpr BtlRowTemplate kSoundOn[] = {BtlRow(173).WithA8(BtlParam(kSound)), BtlRow(175, 0)};
constexpr BtlRowTemplate kSoundOff[] = {BtlRow(179), BtlRow(181), BtlRow(15)};
constexpr BtlRowTemplate kDeferredStart[] = {
    BtlRow(3, kBtlMarkerNumberWait),
    BtlRow(59, BtlParam(kX), BtlParam(kY), BtlParam(kZ), kBtlDamageMsa, BtlParam(kSeq)),
};

// The shown digits of n, most significant first: leading zeros hidden, the
// last digit always shown. Returns their count.
int Digits(int32_t n, int places, int32_t* out) {
    int32_t d[5];
    for (int i = places - 1; i >= 0; --i) {
        d[i] = n % 10;
        n /= 10;
    }
    int first = 0;
    while (first < places - 1 && d[first] == 0) ++first;
    for (int i = first; i < places; ++i) out[i - first] = d[i];
    return places - first;
}

int32_t Clamp(int32_t n, int32_t most, const char* what) {
    if (n >= 0 && n <= most) return n;
    BtlReportFault(BtlFault::BadArgument, "%s of %d shown as %d", what, n, n < 0 ? 0 : most);
    return n < 0 ? 0 : most;
}

// A glyph in a new effect object: its record at (x, y, z), its sprite started
// now with `seq` unless `deferred` (its list starts it), then `rows`.
struct Glyph {
    int32_t x, y, z, seq;
    bool deferred = false;
};
int32_t NewGlyph(const Glyph& g, std::initializer_list<std::span<const BtlRowTemplate>> rows,
                 const BtlRowParams& extra = {}) {
    const int32_t s = BtlEffectSlotFree();
    if (!BtlTakeOneShot(s, "pop-up glyph")) return -1;
    BtlBattlerRecord& r = *BtlObjectRecord(BtlEffectObject(s).Object);
    r.PosX = BtlFixed(g.x);
    r.PosY = BtlFixed(g.y);
    r.PosZ = BtlFixed(g.z);
    if (!g.deferred) {
        SPR_SetSpriteAnime(kBtlEffectInstanceBase + s, g.x, g.y, kBtlDamageMsa, g.seq);
        AnimeSetZ(kBtlEffectInstanceBase + s, g.z);
    }
    BtlRowParams p = extra;
    p.Value[kX] = r.PosX;
    p.Value[kY] = r.PosY;
    p.Value[kZ] = r.PosZ;
    p.Value[kSeq] = g.seq;
    int32_t row = 0;
    const BtlRowSink sink = BtlRowSink::At(BtlEffectObject(s), &row);
    for (std::span<const BtlRowTemplate> part : rows) sink.Rows(part, p);
    return s;
}

int32_t DigitSet(int32_t v) {
    if (v >= 0 && v < kDigitSets) return v;
    BtlReportFault(BtlFault::BadArgument, "digit set %d shown as set 0", v);
    return 0;
}

// The four-digit number's glyphs, each started now or after the marker's wait.
void Number4(int32_t x, int32_t y, int32_t n, int32_t v, bool deferred) {
    int32_t d[4];
    const int count = Digits(Clamp(n, kMaxNumber4, "a four-digit number"), 4, d);
    const int32_t set = DigitSet(v);
    int32_t gx = x - 8 * count;
    const int32_t gy = BtlWrapAdd(y, kNumberDrop);
    for (int i = 0; i < count; ++i, gx += kGlyphWidth) {
        const Glyph g{gx, gy, kNumberHeight, 10 * set + d[i], deferred};
        if (deferred) {
            NewGlyph(g, {kDeferredStart, kRise});
        } else {
            NewGlyph(g, {kRise});
        }
    }
}

}  // namespace

const char* BtlMarkerSound(int32_t type) {
    for (const MarkerSound& m : kMarkerSounds)
        if (m.Type == type) return m.File;
    return nullptr;
}

void BtlDamageNumber4(int32_t x, int32_t y, int32_t value, int32_t colours) { Number4(x, y, value, colours, false); }

void BtlMarker(int32_t x, int32_t y, int32_t kind) {
    if (kind < 0 || kind >= kBtlMarkerTypes) {
        BtlReportFault(BtlFault::BadArgument, "marker type %d not shown", kind);
        return;
    }
    const Glyph g{x, BtlWrapAdd(y, kMarkerDrop), kMarkerHeight, kMarkers + kind};
    const char* sound = BtlMarkerSound(kind);
    if (!sound) {
        NewGlyph(g, {kRise});
        return;
    }
    BtlRowParams p;
    p.Value[kSound] = BtlStringIndex(sound);
    // The slot stays taken until the sound has ended, after the sprite has gone.
    NewGlyph(g, {kSoundOn, kRiseToStop, kSoundOff}, p);
}

void BtlMarkerNumber(int32_t x, int32_t y, int32_t value, int32_t colours) {
    BtlMarker(x, y, kMarkerNumberType);
    Number4(x, y, value, colours, true);
}

void BtlDamageNumber5(int32_t x, int32_t y, int32_t value, int32_t kind) {
    const int32_t k = kind;  // 0 money, 1 experience
    if (k != 0 && k != 1) {
        BtlReportFault(BtlFault::BadArgument, "five-digit number of kind %d not shown", k);
        return;
    }
    int32_t d[5];
    const int count = Digits(Clamp(value, kMaxNumber5, "a five-digit number"), 5, d);
    const int32_t gy = BtlWrapAdd(y, kRewardDrop - k), gz = kRewardHeight - k;
    int32_t gx = x - 8 * count - 8;
    NewGlyph({gx, gy, gz, kLabels + k}, {kRise});
    for (int i = 0; i < count; ++i) {
        gx += kGlyphWidth;
        NewGlyph({gx, gy, gz, kMoneyDigits + 10 * k + d[i]}, {kRise});
    }
}
