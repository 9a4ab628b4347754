// Script commands that change what the field shows during a scene: the tint
// of map and sprites, the camera, the map's anchor sprites, rain and weather,
// the scene picture effects, the visual-scene images and the ray bursts.
#include <cstdint>

#include "battle/actions/ray_burst.h"
#include "engine/anime.h"
#include "engine/debug.h"
#include "engine/pixel_format.h"
#include "field/field_record.h"
#include "field/map_draw.h"
#include "field/script_commands.h"
#include "field/weather.h"
#include "title/title.h"

namespace {

constexpr int64_t kScriptCell = 8;  // script positions are 8-pixel cells
// Command 126 centres the cell in the view with these offsets: half the map
// view across, and 240 down (not the leader's 272: no body height to allow for).
constexpr int64_t kCentreDx = 316;
constexpr int64_t kCentreDy = 240;

// The camera clamps to the map; a far-out operand must reach that clamp
// rather than wrap round to the other side.
int32_t Saturate(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

// Anchor cells are 16 pixels; a cell this far out is off every map, and
// keeping it there lets the pixel position be formed without overflow.
constexpr int32_t kAnchorCellLimit = INT32_MAX / 16;
int32_t AnchorCell(int32_t c) { return c > kAnchorCellLimit ? kAnchorCellLimit : c < -kAnchorCellLimit ? -kAnchorCellLimit : c; }

// The anchor operand picks instance 204 + anchor. Past the 16 anchors that
// instance belongs to someone else (the weather drops start at 220), so an
// anchor out of range changes nothing.
bool AnchorValid(const char* what, int32_t anchor) {
    if (anchor >= 0 && anchor < kMapAnchorCount) return true;
    DebugMessage(0, "%s: anchor %d", what, anchor);
    return false;
}

}  // namespace

int ScriptCmdFieldTintSet(const ScriptArgs& a) {
    FieldTintSet(a.v[0]);
    return 0;
}

int ScriptCmdFieldTintSetRgb(const ScriptArgs& a) {
    FieldTintSetRgb(a.v[0], a.v[1], a.v[2]);
    return 0;
}

int ScriptCmdFieldTintAdd(const ScriptArgs& a) {
    FieldTintAdd(a.v[0]);
    return 0;
}

int ScriptCmdFieldTintAddRgb(const ScriptArgs& a) {
    FieldTintAddRgb(a.v[0], a.v[1], a.v[2]);
    return 0;
}

// Near an edge the map clamps the camera, so the cell is then off centre.
int ScriptCmdMapCenterCamera(const ScriptArgs& a) {
    MapSetCamera(Saturate(a.v[0] * kScriptCell - kCentreDx), Saturate(a.v[1] * kScriptCell - kCentreDy), 1);
    return 0;
}

int ScriptCmdMapScrollBy(const ScriptArgs& a) {
    MapScrollBy(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdMapAnchorShow(const ScriptArgs& a) {
    if (!AnchorValid("MapAnchorShow", a.v[0])) return 0;
    MapAnchorStart(a.v[0], AnchorCell(a.v[1]), AnchorCell(a.v[2]), a.v[3]);
    return 0;
}

int ScriptCmdMapAnchorFlags(const ScriptArgs& a) {
    if (!AnchorValid("MapAnchorFlags", a.v[0])) return 0;
    AnimeSetFlags(kMapAnchorInstanceFirst + a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdMapAnchorStop(const ScriptArgs& a) {
    if (!AnchorValid("MapAnchorStop", a.v[0])) return 0;
    AnimeStop(kMapAnchorInstanceFirst + a.v[0]);
    return 0;
}

int ScriptCmdRainStart(const ScriptArgs&) {
    RainStart();
    return 0;
}

int ScriptCmdRainStop(const ScriptArgs&) {
    RainStop();
    return 0;
}

int ScriptCmdWeatherSetMode(const ScriptArgs& a) {
    WeatherSetMode(a.v[0]);
    return 0;
}

int ScriptCmdPreloadVisualImages(const ScriptArgs&) {
    PreloadVisualImages();
    return 0;
}

// Operands: emitter, type, x, y, value, then the two colours as 8-bit red,
// green and blue intensities, packed into the screen's own pixel layout (the
// low 8 bits of each, so a stray value cannot spill into another channel).
int ScriptCmdRayBurstStartField(const ScriptArgs& a) {
    const uint16_t colour1 = MakeColor16(a.v[5], a.v[6], a.v[7]);
    const uint16_t colour2 = MakeColor16(a.v[8], a.v[9], a.v[10]);
    RayBurstStartField(a.v[0], a.v[2], a.v[3], a.v[4], colour1, colour2, a.v[1]);
    return 0;
}

int ScriptCmdSceneEffectSet(const ScriptArgs& a) {
    SceneEffectSet(a.v[0]);
    return 0;
}

int ScriptCmdFreeVisualImages(const ScriptArgs&) {
    FreeVisualImages();
    return 0;
}
