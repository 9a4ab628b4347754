/*
 * Calls each module's reset once, in a fixed order. The platform and replay layers come first,
 * then the random generator, the engine services, the game mode and start-up record, and the
 * battle, menu, party, UI and field modules. The title, input and hit regions come last. Tests and
 * benchmarks call it to begin every case from the same state.
 */
#include "app/reset_all.h"

#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/bitmap.h"
#include "engine/number.h"
#include "engine/archive.h"
#include "engine/palcycle.h"
#include "engine/display.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "app/game_mode.h"
#include "app/winmain.h"
#include "battle/battle.h"
#include "battle/actions/ray_burst.h"
#include "menu/menu.h"
#include "field/field_mode.h"
#include "field/worldmap.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/message.h"
#include "game/window.h"
#include "game/scroll_panel.h"
#include "game/wave_overlay.h"
#include "field/automap.h"
#include "field/map.h"
#include "field/field_record.h"
#include "field/units.h"
#include "field/npc_motion.h"
#include "field/player.h"
#include "field/talk.h"
#include "field/unit_gfx.h"
#include "data/map_table.h"
#include "field/script.h"
#include "field/weather.h"
#include "field/narration.h"
#include "title/title.h"
#include "engine/font.h"
#include "engine/font_generator.h"
#include "engine/sound.h"
#include "engine/syssound.h"
#include "engine/input.h"
#include "engine/hitregion.h"
#include "engine/music.h"
#include "engine/midi.h"
#include "engine/graphic.h"
#include "engine/msa.h"
#include "engine/anime.h"
#include "engine/sprite_render.h"

void ResetAllModules() {
    PlatReset();
    PlatReplayReset();
    // Seeding with 1 and emptying the queued values makes every case draw the same random
    // sequence, whatever the previous case seeded or queued.
    GameSrand(1);
    GameRandQueue(nullptr, 0);
    BitmapReset();
    NumberReset();
    PacReset();
    PalCycleReset();
    FontReset();
    FontGeneratorReset();
    SndReset();
    SysSoundReset();
    MusicReset();
    MidiReset();
    MsaReset();
    GrpReset();
    AnimeReset();
    SpriteRenderReset();
    DisplayReset();
    PixelFormatReset();
    SettingsReset();
    // Setting GameMode back to 0 makes the next GameFrame call run GameInit and the title setup
    // again, and it zeroes the init and exit counters.
    GameModeReset();
    // This releases the single-instance lock if WinMain took it, so a later WinMain call can
    // acquire it again.
    WinMainReset();
    BattleServicesReset();
    RayBurstReset();
    MenuServicesReset();
    PartyReset();
    PartySpritesReset();
    ScenarioReset();
    UiReset();
    UiPartsReset();
    MessageReset();
    WindowReset();
    ScrollPanelReset();
    WaveReset();
    AutoMapReset();
    MapReset();
    MapTableReset();
    FieldModeReset();
    FieldRecordReset();
    WorldMapServicesReset();
    UnitRegistryReset();
    NpcMotionStateReset();
    PlayerStateReset();
    TalkStateReset();
    UnitGfxStateReset();
    ScriptReset();
    WeatherStateReset();
    NarrationStateReset();
    TitleServicesReset();
    InputReset();
    HitRegionReset();
}

