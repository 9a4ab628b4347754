/*
 * Holds the single FieldRecord at file scope, puts it in its start state during static
 * initialisation, and gives accessors and the tint operations. The RGB adds clamp each channel on
 * its own. The brightness add writes one clamped value to all four levels.
 */
#include "field/field_record.h"

namespace {

FieldRecord g_field{};

// Value-initialisation zeroes every field; only the brightness and tints are then raised to 128.
void StartState(FieldRecord* r) {
    *r = FieldRecord{};
    r->brightness = r->red = r->green = r->blue = 128;
    ScriptContextInit(&r->context);
}

// Runs StartState during static initialisation.
const bool g_started = (StartState(&g_field), true);

// 64-bit sums: a delta near the int32 limits must clamp, not wrap.
uint8_t AddClamped(uint8_t c, int32_t d) {
    // For example, c = 200 and d = 100 give a sum of 300, which clamps to 255; d = -250 gives 0.
    const int64_t sum = static_cast<int64_t>(c) + d;
    return static_cast<uint8_t>(sum < 0 ? 0 : sum > 255 ? 255 : sum);
}

}  // namespace

int32_t FieldIsDungeon() { return g_field.dungeon; }
void FieldSetDungeon(int32_t on) { g_field.dungeon = on ? 1 : 0; }
uint8_t FieldTintRed() { return g_field.red; }
uint8_t FieldTintGreen() { return g_field.green; }
uint8_t FieldTintBlue() { return g_field.blue; }

void FieldTintSet(int32_t v) {
    // Keeps only the low 8 bits: v = 300 stores 44.
    const auto b = static_cast<uint8_t>(v);
    g_field.brightness = g_field.red = g_field.green = g_field.blue = b;
}

void FieldTintSetRgb(int32_t r, int32_t g, int32_t b) {
    g_field.red = static_cast<uint8_t>(r);
    g_field.green = static_cast<uint8_t>(g);
    g_field.blue = static_cast<uint8_t>(b);
}

void FieldTintAdd(int32_t d) {
    const uint8_t v = AddClamped(g_field.brightness, d);
    g_field.brightness = g_field.red = g_field.green = g_field.blue = v;
}

void FieldTintAddRgb(int32_t dr, int32_t dg, int32_t db) {
    g_field.red = AddClamped(g_field.red, dr);
    g_field.green = AddClamped(g_field.green, dg);
    g_field.blue = AddClamped(g_field.blue, db);
}

const FieldRecord* FieldRecordGet() { return &g_field; }
FieldRecord* FieldRecordMutable() { return &g_field; }

void FieldRecordReset() {
    (void)g_started;
    // Frees the context's code and the scene picture before StartState overwrites their handles.
    ScriptUnload(&g_field.context);
    FreeImage(&g_field.scenePicture);
    StartState(&g_field);
}
