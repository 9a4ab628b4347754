// The pieces of the sample data set that tools/mksample writes, one function
// per kind of content. Each returns archive entries (for the four archives)
// or loose files (paths relative to the data folder, '/' separated), built
// with the project's own writers only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pac_writer.h"

struct SampleFile {
    std::string path;  // relative to the data folder
    std::vector<uint8_t> bytes;
};

// ui_pictures.cpp: the UI pictures, window frames, gauges, icons and faces
// (grpdata.pac).
std::vector<PacWriterEntry> SampleUiEntries();
// sprites.cpp: the title's demo sprite, the party's field, world-map and
// battle animations, the NPC figures, condition marks, chest, balloons and
// the pointer sheets (grpdata.pac).
std::vector<PacWriterEntry> SampleDemoSpriteEntries();
std::vector<PacWriterEntry> SampleSpriteEntries();
void SampleBattleFigure(std::vector<PacWriterEntry>& out, int number, double hue);  // "C_B%02d0.msa" alone
void SampleFieldFigures(std::vector<PacWriterEntry>& out, int number, double hue);  // "C_N%02d0.msa", "C_M%02d0.msa"
void SampleSmallFigure(std::vector<PacWriterEntry>& out, int number, double hue);   // "C_M%02d0.msa" alone
// worldmap_pictures.cpp: the world map's background pictures and its marker
// and name-label animation (grpdata.pac).
std::vector<PacWriterEntry> SampleWorldMapEntries();
// title_pictures.cpp: the maker logo (grpdata.pac) and the title's three
// sprite animations with their pictures (visual0.pac).
std::vector<PacWriterEntry> SampleTitleLogoEntries();
std::vector<PacWriterEntry> SampleTitleVisualEntries();
// title_screen_pictures.cpp: the title screen's background, press prompt and
// menu rows (grpdata.pac), its title and corner pictures (visual0.pac).
std::vector<PacWriterEntry> SampleTitleScreenEntries();
std::vector<PacWriterEntry> SampleTitleScreenVisualEntries();
// opening_pictures.cpp: the opening's backgrounds, figures, glow and
// sparkles of cuts 1-15 and the title layer "title_bb.bmp" (visual0.pac);
// the page of the narration that leads into the opening (grpdata.pac).
std::vector<PacWriterEntry> SampleOpeningVisualEntries();
std::vector<PacWriterEntry> SampleOpeningNarrationEntries();
// menu_pictures.cpp: the menus' sprite sets, digit pictures and row strips
// (grpdata.pac).
std::vector<PacWriterEntry> SampleMenuEntries();
// camp_pictures.cpp: the camp menu's marks and the formation screens'
// pictures (grpdata.pac).
std::vector<PacWriterEntry> SampleCampEntries();
// The effects the camp menu plays over a member: the healing spell's
// "mag0190.msa" and the herb's "itm000.msa" with their pictures.
std::vector<PacWriterEntry> SampleCampEffectEntries();
// shop_pictures.cpp: the shop bar's strip "shopbar.bmp" and the quantity
// window's buttons "shop.msa" (grpdata.pac).
std::vector<PacWriterEntry> SampleShopEntries();
// battle_pictures.cpp: the battle's banner, caption, gauge frames, hit
// sparks, pop-up digits, command marks, game-over and event pictures, and
// the files of monsters 0, 5, 6 and 7 (grpdata.pac).
std::vector<PacWriterEntry> SampleBattleEntries();
// A monster's files ("mnst<gfx>0.msa" ...) drawn as the cave's creatures: a
// rat, or a fluff ball, in the colour (r, g, b).
void SampleCreature(std::vector<PacWriterEntry>& out, int gfx, uint8_t r, uint8_t g, uint8_t b, bool fluff);
// maps.cpp: tile pictures, map objects, map files and battle backgrounds
// (mapdata.pac), and the map table text "maptable.dat".
std::vector<PacWriterEntry> SampleMapEntries();
std::string SampleMapTableText();
// scripts.cpp: the three map scripts, the new game's first event (its
// narration leads into the opening), the two events that end the opening,
// the guard's scene and the world-map script (SCR\*.scr).
// Fails (empty result, reason in *error) when the assembler refuses a call.
std::vector<SampleFile> SampleScriptFiles(std::string* error);
// sounds.cpp: system sounds and effects (WAV\*.wav), music tracks
// (CD\track%02d.wav) and the voice clips of voice0.pac.
std::vector<SampleFile> SampleSoundFiles();
std::vector<PacWriterEntry> SampleVoiceEntries();

// spell_effects.cpp: the spells' effect animations "mag%03d%01d.msa" that the
// casting scripts load (grpdata.pac), and the casting sounds and a few
// incantations (WAV\*.wav).
std::vector<PacWriterEntry> SampleSpellEffectEntries();
std::vector<SampleFile> SampleSpellSoundFiles();
// technique_effects.cpp: character 0's technique animations "c_t00000.msa"
// - "c_t00040.msa" (grpdata.pac) and the sounds their scripts name (WAV\*.wav).
std::vector<PacWriterEntry> SampleTechniqueEffectEntries();
std::vector<SampleFile> SampleTechniqueSoundFiles();
// technique5_effects.cpp: character 5's battle figures, aura file and technique
// animations (grpdata.pac) and its voices (WAV\*.wav).
std::vector<PacWriterEntry> SampleTechnique5EffectEntries();
std::vector<SampleFile> SampleTechnique5SoundFiles();
// technique67_effects.cpp: characters 6 and 7's battle figures, duo animations and sounds.
std::vector<PacWriterEntry> SampleTechnique67EffectEntries();
std::vector<SampleFile> SampleTechnique67SoundFiles();
// technique8_effects.cpp: character 8's battle figure, its technique
// animations "c_t08000.msa" - "c_t08050.msa" (grpdata.pac) and its voices.
std::vector<PacWriterEntry> SampleTechnique8EffectEntries();
std::vector<SampleFile> SampleTechnique8SoundFiles();

// item_effects.cpp: the item animations "itm%03d.msa" the full item lists load
// and character 9's "c_t09030.msa", "c_t09040.msa" of items 55 and 58
// (grpdata.pac), and the sounds the item lists and impacts name (WAV\*.wav).
std::vector<PacWriterEntry> SampleItemEffectEntries();
std::vector<SampleFile> SampleItemSoundFiles();
std::vector<SampleFile> SampleSkillSoundFiles();  // skill_effects.cpp: the sounds only the enemy skills name
// technique9_11_effects.cpp: the technique animations of characters 9 and 11, character 7's rock duo (with
// character 6's rock) and wink, the battle figures of 9 and 11 (grpdata.pac), and their sounds (WAV\*.wav).
std::vector<PacWriterEntry> SampleTechnique9_11EffectEntries();
std::vector<SampleFile> SampleTechnique9_11SoundFiles();

// road.cpp (sample_road.h): the sample road's timeline, "road.txt".
// arena.cpp (sample_arena.h): the arena's monster files (grpdata.pac), its
// battle background (mapdata.pac); its timeline is "arena.txt".
std::vector<PacWriterEntry> SampleArenaBattleEntries();
std::vector<PacWriterEntry> SampleArenaMapEntries();
// arena_final.cpp: the figure of the last boss's parts (grpdata.pac).
std::vector<PacWriterEntry> SampleArenaFinalBattleEntries();
// arena_techniques2.cpp: the figures and the aura file of its card's characters 6-11 (grpdata.pac).
std::vector<PacWriterEntry> SampleArenaLateTechniqueEntries();
// arena_enemy_spells.cpp: the figures and voices the monsters' spells card needs.
std::vector<PacWriterEntry> SampleArenaEnemySpellEntries();
std::vector<SampleFile> SampleArenaEnemySpellSoundFiles();
// arena_enemy_skills.cpp: the figures of the monsters of the specials' card and
// the effects of its specials (grpdata.pac), the bosses' strike shout (WAV\*.wav).
std::vector<PacWriterEntry> SampleArenaEnemySkillEntries();
std::vector<SampleFile> SampleArenaEnemySkillSoundFiles();
// arena_items.cpp: the monster figures of the arena's item card.
std::vector<PacWriterEntry> SampleArenaItemEntries();
// arena_spells.cpp: the field figures of character 4 for the spell card (grpdata.pac).
std::vector<PacWriterEntry> SampleArenaSpellEntries();

// Every entry of one of the four archives ("grpdata.pac", "mapdata.pac",
// "visual0.pac", "voice0.pac") in the order it is written; empty for another name.
std::vector<PacWriterEntry> SampleArchiveEntries(const std::string& archive);

// Writes the whole set into the folder (made when missing). Returns the
// number of files that could not be written or built; progress lines go to
// log when it is not null.
int WriteSampleData(const std::string& folder, std::string* log);
