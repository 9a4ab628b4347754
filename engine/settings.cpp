#include "engine/settings.h"

#include <cstring>

#include "engine/input.h"
#include "engine/platform/platform.h"

int32_t SEVol = 7;
int32_t MusicSw = 1;
int32_t TalkSw = 0;
int32_t MesWait = 0;
int32_t MapMove = 1;
int32_t AnmSkip = 1;
int32_t Login1 = 0;
int32_t Login2 = 0;
int32_t Login3 = 0;
int32_t Skip0 = 0;
int32_t Skip1 = 0;
int32_t MapSw = 0;

namespace {

struct OptionEntry {
    const char* name;
    int32_t* value;
    int32_t defaultValue;
    int32_t maxValue;  // the values the game gives it run from 0 to this
};

// Load order, defaults and ranges: the volume's eight levels, switches and
// flags 0-1, the skip points any byte.
const OptionEntry kOptions[kOptionCount] = {
    {"SEVol", &SEVol, 7, 7},       {"MusicSw", &MusicSw, 1, 1}, {"TalkSw", &TalkSw, 0, 1},
    {"MesWait", &MesWait, 0, 1},   {"MapMove", &MapMove, 1, 1}, {"AnmSkip", &AnmSkip, 1, 1},
    {"Login1", &Login1, 0, 1},     {"Login2", &Login2, 0, 1},   {"Login3", &Login3, 0, 1},
    {"Skip0", &Skip0, 0, 255},     {"Skip1", &Skip1, 0, 255},   {"MapSw", &MapSw, 0, 1},
};

struct SettingsRecord {
    char keyName[kRegistryKeyNameSize];
};

SettingsRecord g_settings{};

void SetDefaults() {
    for (const OptionEntry& e : kOptions) *e.value = e.defaultValue;
}

// Every store operation names the key first and ignores the write's result.
void StoreValue(const char* name, int32_t value) {
    SetRegistryKeyName(kOptionKeyName);
    WriteRegistryDword(name, static_cast<uint32_t>(value));
}

}  // namespace

void SetRegistryKeyName(const char* keyName) {
    if (!keyName) keyName = "";
    std::strncpy(g_settings.keyName, keyName, sizeof g_settings.keyName - 1);
    g_settings.keyName[sizeof g_settings.keyName - 1] = '\0';
}

int WriteRegistryDword(const char* valueName, uint32_t value) {
    if (g_settings.keyName[0] == '\0') return -1;
    return PlatSettingsWrite(g_settings.keyName, valueName, value) ? 1 : 0;
}

int ReadRegistryValue(const char* valueName, void* buffer, uint32_t* size) {
    if (g_settings.keyName[0] == '\0') return -1;
    uint32_t value = 0;
    if (!PlatSettingsRead(g_settings.keyName, valueName, &value)) return REGISTRY_ERR_NOT_FOUND;
    if (!buffer || !size || *size < 4) {
        if (size) *size = 4;
        return REGISTRY_ERR_MORE_DATA;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
    *size = 4;
    return 0;
}

void OptReadAll() {
    InputMode = INPUT_MODE_POINTER;
    SetDefaults();
    SetRegistryKeyName(kOptionKeyName);
    for (const OptionEntry& e : kOptions) {
        uint8_t buffer[8] = {};
        uint32_t size = sizeof buffer;
        // Only the low byte of the stored value counts. Missing, unreadable
        // or outside the option's range: the default, written in its place,
        // so that no screen shows a value it has no choice for.
        if (ReadRegistryValue(e.name, buffer, &size) != 0 || buffer[0] > e.maxValue) {
            WriteRegistryDword(e.name, static_cast<uint32_t>(e.defaultValue));
        } else {
            *e.value = buffer[0];
        }
    }
}

void OptSave() {
    StoreValue("SEVol", SEVol);
    StoreValue("MusicSw", MusicSw);
    StoreValue("TalkSw", TalkSw);
    StoreValue("MesWait", MesWait);
    StoreValue("MapMove", MapMove);
    StoreValue("AnmSkip", AnmSkip);
}

void OptSetLogin2() { StoreValue("Login2", 1); }
void OptSetLogin3() { StoreValue("Login3", 1); }

void OptSaveSkip() {
    StoreValue("Skip0", Skip0);
    StoreValue("Skip1", Skip1);
}

void OptSaveMapSw() { StoreValue("MapSw", MapSw); }

int32_t OptDefault(int i) { return i >= 0 && i < kOptionCount ? kOptions[i].defaultValue : 0; }
const char* OptName(int i) { return i >= 0 && i < kOptionCount ? kOptions[i].name : nullptr; }

void SettingsReset() {
    SetDefaults();
    g_settings = SettingsRecord{};
}
