// The settings: twelve DWORD values under one key of the settings store.
//
// They are read once at start (OptLoad, from GameInit) into the OptionVars
// globals, which every module reads directly, and written back by the small
// store operations at the moment they change. Nothing is written at exit. A
// missing value is created with its default at start, so after the first run
// the key holds all twelve values.
//
// Only the low byte of a stored value is taken (256 reads as 0). A value
// outside its option's range (SEVol 0-7, the switches and flags 0-1, Skip0
// and Skip1 any byte) is read as the default and the default is written over
// it, as for a missing one. Modules that index a table with a setting still
// bound it where they read it (for example the sound module caps SEVol at 7).
#pragma once

#include <cstdint>

// OptionVars, in the order they are loaded. Defaults in brackets.
extern int32_t SEVol;    // sound-effect volume level 0-7, 7 loudest [7]
extern int32_t MusicSw;  // music on (1) or off (0) [1]
extern int32_t TalkSw;   // walking against a character starts the talk [0]
extern int32_t MesWait;  // message display mode [0]
extern int32_t MapMove;  // automap follows the player [1]
extern int32_t AnmSkip;  // nonzero: full battle effect animations; 0: the short ones [1]
extern int32_t Login1;   // bonus flags of the special-shop stock [0]
extern int32_t Login2;
extern int32_t Login3;
extern int32_t Skip0;    // scene-skip progress point, first and second half [0]
extern int32_t Skip1;
extern int32_t MapSw;    // automap shown [0]

// The key every store operation uses.
inline constexpr const char* kOptionKeyName = "SoftWare\\KDW\\SQ2";
// Number of OptionVars.
constexpr int kOptionCount = 12;
// Capacity of the key-name buffer, terminator included; longer names are cut.
constexpr int kRegistryKeyNameSize = 256;

// Result codes of ReadRegistryValue besides 0 and -1.
enum : int32_t {
    REGISTRY_ERR_NOT_FOUND = 2,   // the value does not exist
    REGISTRY_ERR_MORE_DATA = 234, // the buffer is smaller than 4 bytes (size gets 4)
};

// Copies the key text into the key-name buffer used by the two accessors.
void SetRegistryKeyName(const char* keyName);
// Sets the value as a 4-byte DWORD under the current key. 1 when set, 0 when
// setting failed, -1 when the key cannot be opened (no key name).
int WriteRegistryDword(const char* valueName, uint32_t value);
// Reads the value into the buffer (4 bytes, little-endian); size in/out is
// the buffer size in bytes, set to 4 on success. 0 on success, a
// REGISTRY_ERR_* code when the read fails, -1 when the key cannot be opened.
int ReadRegistryValue(const char* valueName, void* buffer, uint32_t* size);

// Sets InputMode to 3, sets the defaults, reads all twelve values (writing
// the default of each missing or out-of-range one) and hands MapSw to the automap
// (AutoMapSetSw), which writes it back. Defined with the start-up in
// app/, because the automap belongs to the field, above this library.
void OptLoad();
// OptLoad's first steps: input mode, defaults and the twelve reads; no automap.
void OptReadAll();
// Writes SEVol, MusicSw, TalkSw, MesWait, MapMove, AnmSkip, in that order.
void OptSave();
// Write Login2 = 1 / Login3 = 1 to the store only: the globals stay as they
// are, so the flags take effect at the next start.
void OptSetLogin2();
void OptSetLogin3();
// Writes Skip0 and Skip1 from the globals.
void OptSaveSkip();
// Writes MapSw from the global.
void OptSaveMapSw();

// Default of OptionVar i (0-11, load order); 0 out of range.
int32_t OptDefault(int i);
// Value name of OptionVar i (load order); null out of range.
const char* OptName(int i);

// Globals back to their defaults, key-name buffer empty.
void SettingsReset();
