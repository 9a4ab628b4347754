/*
 * Runs the rain effect one frame at a time. WeatherUpdate reads the camera and the mode held in
 * the single shared WeatherState, then spawns one-shot rain animations through Spawn, which hands
 * out drop instances round-robin via nextDrop. Every random value comes from GameRand through
 * DrawCount and DrawCells, so after WeatherSetMode reseeds, the order of draws within each frame
 * fixes the whole pattern. RainStart loads the animation slot that spawns play, and RainStop frees
 * it. The scene-effect record only stores and returns what its setters are given, and
 * WeatherStateReset zeroes both records.
 */
#include "field/weather.h"

#include <cstring>

#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "field/map.h"

namespace {

WeatherState g_weather;
SceneEffectMode g_sceneEffect;

struct Point {
    int32_t x, y;
};

// Four successive draws, in this order: the order is part of what a replay
// of a scene reproduces, so it must not be left to argument evaluation.
Point DrawCells(int cellsX, int cellsY) {
    const int r1 = GameRand();
    const int r2 = GameRand();
    const int r3 = GameRand();
    const int r4 = GameRand();
    // Example for cellsX 80: r1 % 80 picks cell 0-79, times 8 gives 0-632, and r2 % 8 adds 0-7, so
    // x covers 0-639.
    return {(r1 % cellsX) * 8 + (r2 % 8), (r3 % cellsY) * 8 + (r4 % 8)};
}

// A random point of the 640x480 screen, 4 pixels left and up of the 8-pixel grid.
Point RandomScreen() {
    Point p = DrawCells(80, 60);
    return {p.x - 4, p.y - 4};
}

// A random point of the 960x960 map area.
Point RandomMap() {
    Point p = DrawCells(120, 120);
    return {p.x - 4, p.y - 4};
}

// The drop at nextDrop is used, then nextDrop advances modulo 240, so the spawn after drop 239
// takes drop 0 again.
void Spawn(int32_t x, int32_t y, int seq) {
    const int inst = kWeatherInstanceFirst + g_weather.nextDrop;
    SPR_SetSpriteAnime(inst, x, y, kWeatherMsaSlot, seq);
    AnimeSetFlags(inst, ANIME_END_FREE);
    g_weather.nextDrop = (g_weather.nextDrop + 1) % kWeatherDropCount;
}

// 1 for modes 2 and 6, 2-3 for modes 3 and 7, 6-11 for the others.
int DrawCount(int32_t mode) {
    switch (mode) {
        case 2:
        case 6: return 1;
        case 3:
        // GameRand() % 2 adds 0 or 1, giving 2-3. This count is drawn before any cell draws of the
        // frame.
        case 7: return 2 + GameRand() % 2;
        default: return 6 + GameRand() % 6;
    }
}

bool Within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// Returns a falling drop (0) above map y 128 and in two lower rectangles, and a splash elsewhere.
// Example: (600, 450) lies in the 416-480 band with x in 544-768, so it returns 0.
int WeatherSeqMode5(int32_t x, int32_t y) {
    if (y <= 128) return 0;
    if (y > 416 && y <= 480 && Within(x, 544, 768)) return 0;
    if (y > 480 && Within(x, 480, 800)) return 0;
    return 1;
}

// Returns a splash down to y 656. Below that, each band has its own x range for drops: (3700, 700)
// is within 3616-3808, so it returns 0.
int WeatherSeqMode9(int32_t x, int32_t y) {
    if (y <= 656) return 1;
    if (y <= 768) return Within(x, 3616, 3808) ? 0 : 1;
    if (y <= 848) return Within(x, 3472, 3952) ? 0 : 1;
    return Within(x, 3552, 3952) ? 0 : 1;
}

void RainStart() {
    MsaLoad("grpdata.pac", "rain.msa", kWeatherMsaSlot, kWeatherGraphicBase);
    RainReset();
}

void RainStop() {
    RainReset();
    MsaFree(kWeatherMsaSlot, 1);
}

void RainReset() {
    g_weather.mode = 0;
    g_weather.nextDrop = 0;
}

void WeatherSetMode(int32_t mode) {
    g_weather.mode = mode;
    // Because the generator is reseeded on every mode change, the draw sequence starts again from
    // the same point.
    GameSrand(kWeatherSeed);
}

void WeatherUpdate() {
    const int32_t camX = MapGetCamX();
    const int32_t camY = MapGetCamY();
    const int32_t mode = g_weather.mode;
    switch (mode) {
        case 1:
            // The fixed map point is turned into screen space by subtracting the camera. Clearing
            // the mode makes this spawn happen only once.
            Spawn(916 - camX, 648 - camY, 0);
            g_weather.mode = 0;
            break;
        case 2:
        case 3:
        case 4: {
            const int count = DrawCount(mode);
            for (int k = 0; k < count; ++k) {
                const Point p = RandomScreen();
                Spawn(p.x, p.y, 0);
            }
            break;
        }
        case 5: {
            const int count = DrawCount(mode);
            for (int k = 0; k < count; ++k) {
                const Point p = RandomMap();
                // The position is stored at nextDrop before Spawn advances it, so drops[n] always
                // belongs to instance 220 + n.
                g_weather.drops[g_weather.nextDrop] = {p.x, p.y};
                Spawn(p.x - camX - 4, p.y - camY, WeatherSeqMode5(p.x, p.y));
            }
            // Every drop follows the camera, ended ones included (their
            // instances are free, so the move changes nothing for them).
            for (int n = 0; n < kWeatherDropCount; ++n) {
                const WeatherDropPos& d = g_weather.drops[n];
                AnimeSetPos(kWeatherInstanceFirst + n, d.x - camX - 4, d.y - camY);
            }
            break;
        }
        case 6:
        case 7:
        case 8: {
            const int count = DrawCount(mode);
            for (int k = 0; k < count; ++k) {
                // x is a random screen column. y is a random 0-479 value shifted by 540 minus the
                // camera y, so the drops scroll with the camera.
                const Point p = DrawCells(80, 60);
                Spawn(p.x - 4, p.y - camY + 540, 0);
            }
            break;
        }
        case 9: {
            const int count = DrawCount(mode);
            for (int k = 0; k < count; ++k) {
                const Point c = DrawCells(120, 120);
                // DrawCells gives 0-959, which puts the map point in x 3388-4347 and y 300-1259.
                const int32_t x = c.x + 3388, y = c.y + 300;
                Spawn(x - camX - 4, y - camY, WeatherSeqMode9(x, y));
            }
            break;
        }
        default: break;  // 0, and modes outside 0-9
    }
}

void SceneEffectReset() {
    g_sceneEffect.mode = 0;
    g_sceneEffect.counter = 0;
    g_sceneEffect.quakePhase = 0;
}

void SceneEffectSet(int32_t mode) { g_sceneEffect.mode = mode; }
void SceneEffectSetCounter(int32_t counter) { g_sceneEffect.counter = counter; }
void SceneEffectSetQuakePhase(int32_t phase) { g_sceneEffect.quakePhase = phase; }
const SceneEffectMode* SceneEffectGet() { return &g_sceneEffect; }

const WeatherState* WeatherGetState() { return &g_weather; }

void WeatherStateReset() {
    // Zeroes the mode, nextDrop and every stored mode-5 position.
    std::memset(&g_weather, 0, sizeof g_weather);
    SceneEffectReset();
}
