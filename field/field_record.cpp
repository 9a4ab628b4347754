#include "field/field_record.h"

namespace {

FieldRecord StartState() {
    FieldRecord r{};
    r.brightness = r.red = r.green = r.blue = 128;
    return r;
}

FieldRecord g_field = StartState();

}  // namespace

int32_t FieldIsDungeon() { return g_field.dungeon; }
void FieldSetDungeon(int32_t on) { g_field.dungeon = on ? 1 : 0; }
uint8_t FieldTintRed() { return g_field.red; }
uint8_t FieldTintGreen() { return g_field.green; }
uint8_t FieldTintBlue() { return g_field.blue; }
const FieldRecord* FieldRecordGet() { return &g_field; }
void FieldRecordReset() { g_field = StartState(); }
