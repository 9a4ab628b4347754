// The save files and the play clock: ten slots, one file each
// ("sq2sv_00.sqs" ... "sq2sv_09.sqs" in the data folder), each a fixed image
// of 704,396 bytes (data/save_layout.h). This module owns the image of the
// last file written or read (SaveImage), the slot-header table the slot list
// shows (SaveSlotTable: the play-time counter, a copy of each slot's header
// and the header the next save writes) and the play clock. It only lays the
// sections out: every other module writes and reads its own record
// (PartySave, ScenarioSave, WorldMapWorkSave, the treasure flags, the
// automap).
//
// A file is read whole into a scratch image and checked before anything of
// it is taken, so a missing, cut or damaged file changes nothing; a save is
// written to a temporary file and renamed (WriteWholeFile), so a failed write
// leaves the old file as it was. LoadGame, LoadChosenSlot, ResetNewGame and
// the resume getters are the public ones of menu/menu.h.
#pragma once

#include <cstdint>

#include "engine/fileutil.h"

// ---- Play clock -----------------------------------------------------------

// Counter = ms; the reference = now.
void StartPlayClock(int32_t ms);
// Adds the milliseconds since the reference (the unsigned 32-bit difference of
// the system clock) to the counter, which stops at its largest value instead
// of wrapping; the reference = now.
void UpdatePlayClock();

// ---- What the next header records ----------------------------------------------

// SaveKind / SaveId of CampMenuBlock.
int32_t GetMenuLocationKind();
int32_t GetMenuLocationId();

// ---- The slot headers (copies read by ReadSaveSlotHeaders) ------------------------

// Refreshes the ten header copies: a slot whose file is missing or shorter
// than a header is cleared (it shows empty). Then BuildSaveHeader.
void ReadSaveSlotHeaders();
// The current header: used byte 1, the play clock (brought up to date), the
// menu's location kind and number, the party slots and the story variables.
// The slot list builds it when it opens; a save writes this snapshot.
void BuildSaveHeader();
// The used byte of slot 0-9's copy (0 empty; 0 for a slot out of range).
int32_t IsSaveSlotUsed(int32_t slot);
// The local date and time the slot's file was last written: 1, or 0 when
// the file cannot be opened or its time read (the date is then left alone).
int32_t GetSaveFileTime(int32_t slot, FileDateTime* out);
// Play time (ms) and the four character ids of the copy's party slots.
int32_t GetSaveSlotPlayTime(int32_t slot);
void GetSaveSlotParty(int32_t slot, int32_t ids[4]);
// Big5 place name of the copy: the world-map place for kind 0, the field map
// for kinds 1 and 2; "資料錯誤" for another kind or a number outside the
// table.
const char* GetSaveSlotPlaceName(int32_t slot);

// ---- Writing and reading -------------------------------------------------------------

// Brings the clock up to date and writes the slot's file: the current header
// (not rebuilt), then the game state. 1, or 0 with a line on the debug trace
// when the file cannot be written (the old file, if any, stays whole) or the
// slot is out of range; SaveImage then stays as it was.
int32_t SaveGame(int32_t slot);
// Reads the slot's file into the checked image and checks it (the checks of
// LoadGame): 1 when it could be loaded, which LoadChosenSlot then does
// without reading the file again; 0 (a refused file is reported once on
// standard error) when it could not.
int32_t CheckSaveSlot(int32_t slot);

// ---- Automap packing (the image's automap block) -----------------------------------------

// The marks 128, 129, 130 of every area's stored cells as the codes 1-3,
// four cells a byte, the first in bits 7-6; any other value as 0. A picture
// not written since the last clear is stored as 0s without being read.
void PackAutomap(uint8_t* image);
// The reverse into the automap's areas: codes 0-3 as 0, 128, 129, 130. An
// area stored as 0s over a picture not written is left as it is.
void UnpackAutomap(const uint8_t* image);

// ---- For tests -------------------------------------------------------------------------

// SaveImage: the last file written or read (704,396 bytes).
const uint8_t* SaveImageData();
// The current header (1168 bytes).
const uint8_t* CurrentSaveHeader();
// The file name of slot 0-9 ("sq2sv_00.sqs"), "" out of range.
const char* SaveFileName(int32_t slot);

// Every image, copy and the clock back to zero, nothing checked.
void SaveFilesReset();
