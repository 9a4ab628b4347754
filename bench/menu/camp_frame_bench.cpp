// One whole camp-menu frame, headless: composed into the 640x480 work
// buffer (the darkened backdrop copied, the eight camp windows (main list, money, help
// bar, four member panels, formation preview) drawn, the wave over the main
// menu's row, the row image, the help line and the four party status panels
// with their gauge digits (draw mode 2; a panel is built again only when its
// values change), then the overlay). A second figure is the shop's
// buy-quantity frame (draw mode 21), whose money, owned-count and quantity
// images (built again only when their numbers change) lie beside the
// scrolling list. The frame is then copied to the back surface, the pointer
// drawn over it and the frame presented, as the field's camp menu does.
// Goal: 0.05 ms a frame ("goal_frame_ms").
// Items processed are frames; "frame_time" is the mean time of one.
// The pictures are written once per scene with the tools/ writers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/reset_all.h"
#include "app/winmain.h"
#include "bench/support/scratch_folder.h"
#include "engine/buffer16.h"
#include "engine/display.h"
#include "engine/hitregion.h"
#include "engine/sprite_render.h"
#include "engine/number.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/menu.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"
#include "tools/png_writer.h"

namespace {

constexpr int kW = 640, kH = 480;

// ---- Pictures -------------------------------------------------------------------------

std::vector<BmpRgb> Ramp(BmpRgb tint) {
    std::vector<BmpRgb> p(256);
    for (int i = 0; i < 256; ++i)
        p[i] = BmpRgb{static_cast<uint8_t>(tint.r * i / 255), static_cast<uint8_t>(tint.g * i / 255),
                      static_cast<uint8_t>(tint.b * i / 255)};
    return p;
}

// Every pixel set, in diagonal bands.
BmpPicture Banded(int w, int h, BmpRgb tint) {
    BmpPicture pic = BmpMakePicture(w, h, Ramp(tint));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.pixels[y * w + x] = static_cast<uint8_t>(32 + (x + y) % 200);
    return pic;
}

// Cells of a digit picture: every second pixel set, so the transparent
// blitter decides per pixel as it does on real glyphs.
BmpPicture Dotted(int w, int h, BmpRgb tint) {
    BmpPicture pic = BmpMakePicture(w, h, Ramp(tint));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.pixels[y * w + x] = static_cast<uint8_t>((x + y) % 2 ? 200 : 0);
    return pic;
}

bool WriteGrp() {
    const std::vector<PacWriterEntry> entries = {
        {"win.bmp", BmpBuild(Banded(24, 24, {248, 224, 136})), false},
        {"back_00b.bmp", BmpBuild(Banded(640, 480, {40, 56, 160})), false},
        {"gra_r2.bmp", BmpBuild(Dotted(640, 320, {120, 0, 0})), false},
        {"gra_g2.bmp", BmpBuild(Dotted(640, 320, {0, 120, 0})), false},
        {"gra_b2.bmp", BmpBuild(Dotted(640, 320, {0, 0, 120})), false},
        {"scrbar.bmp", BmpBuild(Banded(48, 64, {200, 200, 200})), false},
        {"gage.bmp", BmpBuild(Dotted(128, 80, {248, 248, 248})), false},
        {"system.bmp", BmpBuild(Dotted(128, 96, {248, 248, 248})), false},
        {"money.bmp", BmpBuild(Dotted(320, 18, {248, 240, 200})), false},
        {"money2.bmp", BmpBuild(Dotted(320, 18, {160, 232, 255})), false},
        {"a_part3a.bmp", BmpBuild(Banded(608, 56, {255, 224, 120})), false},
    };
    return PacWriteFile("grpdata.pac", entries);
}

// ---- The scene ----------------------------------------------------------------------------

struct CampScene {
    benchfix::ScratchFolder dir{"sq2menubench"};
    benchfix::WorkingFolder work{dir.path()};
    std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH);
    std::vector<uint16_t*> pictures;
    std::vector<uint16_t> list, listLit;
    bool ok = false;

    explicit CampScene(int32_t mode) {
        ResetAllModules();
        ok = work.ok() && WriteGrp() && Start(mode);
    }
    ~CampScene() {
        for (uint16_t*& p : pictures) FreeColorBuffer(&p);
        ResetAllModules();
    }

    // A window over the backdrop, as the open steps build them, fully open.
    void Window(int slot, const MenuBox& at) {
        uint16_t* pic = nullptr;
        AllocColorBuffer(&pic, at.width, at.height, 0);
        WinFrameDraw2(pic, at.x, at.y, at.width, at.height, MenuDarkBackdrop(), at.x, at.y, kW);
        pictures.push_back(pic);
        WinOpen(slot, pic, at.x, at.y, at.width, at.height);
    }

    static void Image(MenuImage& im, int w, int h, uint16_t colour) {
        MenuImageAlloc(&im, w, h);
        for (int i = 0; i < w * h; i += 3) im.pixels[i] = colour;
    }

    bool Start(int32_t mode) {
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        if (MainWindow == 0 || InitDisplay(MainWindow) != 1) return false;
        UiLoad();
        InitTestParty();
        SetPartyRoster(0, 1, 2, 3);
        LoadGaugeDigits();
        AllocStatusPanels();
        LoadCampMenuGraphics(9471);
        if (!MoneyDigitPicture(0)->pixels || !GetSystemPicture()) return false;
        // The scene behind the menu, saved and darkened as the ring opens.
        for (int i = 0; i < kW * kH; ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
        SaveBackdrop(frame.data(), kW, kH);
        AllocBackdrop();
        DarkenBackdrop(12);
        CampMenuBlock& b = *CampMenuMutable();
        MenuImages& m = *MenuImagesMutable();
        b.DrawMode = mode;
        if (mode == 2) {
            Window(CAMP_WIN_MAIN_LIST, kCampMainListWindow);
            Window(CAMP_WIN_MONEY, kCampMoneyWindow);
            Window(CAMP_WIN_HELP, kCampHelpWindow);
            for (int s = 0; s < 4; ++s) Window(CAMP_WIN_MEMBER_FIRST + s, kCampMemberWindows[s]);
            Window(CAMP_WIN_FORMATION, kCampFormationWindow);
            for (int r = 0; r < kMainMenuRowCount; ++r) Image(m.MainMenuRows[r], 160, 24, MakeColor16(248, 248, 0));
            b.SlotCursor = 1;
            WaveSet(16, 76 + 24, 160, 24);
        } else {
            // The shop list with its quantity window.
            Window(2, {16, 64, 264, 336});
            Window(3, kCampMoneyWindow);
            Window(4, {408, 104, 216, 80});
            Window(5, {408, 344, 216, 64});
            MenuList& l = m.MenuItemList;
            l.count = 40;
            for (int i = 0; i < l.count; ++i) l.ids[i] = i;
            list.assign(224 * 24 * l.count, MakeColor16(80, 80, 80));
            listLit.assign(224 * 24 * l.count, MakeColor16(248, 248, 200));
            ScrollPanelSetup(0, list.data(), 24, 88, 224, 288, 224, 24 * l.count, 24, SCROLL_MODE_EASED, 6,
                             SCROLL_DRAW_FADE8, listLit.data(), 1);
            MenuImageAlloc(&m.MoneyImage, kMoneyImageWidth, kMoneyImageHeight);
            MenuImageAlloc(&m.OwnedCountImage, kOwnedCountImageWidth, kOwnedCountImageHeight);
            MenuImageAlloc(&m.QuantityImage, kQuantityImageWidth, kQuantityImageHeight);
            b.ListRow = 3;
            b.Quantity = 99;
        }
        Image(m.HelpText, kHelpTextWidth, kHelpTextHeight, MakeColor16(200, 255, 200));
        for (int i = 0; i < 8; ++i) Compose();  // the windows open, the panels settle
        if (const char* shots = std::getenv("SQ2_BENCH_SHOT")) {
            const std::string path = std::string(shots) + "/camp_frame_mode" + std::to_string(mode) + ".png";
            PngWriteFrame16(path, frame.data(), kW, kH, kW, 565);
        }
        return WinIsOpen(mode == 2 ? CAMP_WIN_FORMATION : 5) == 1;
    }

    void Compose() {
        DrawMenuWindows(frame.data(), kW, kH);
        SpriteRenderAll(frame.data(), kW, kH, 0, 0);
        DrawMenuOverlay(frame.data(), kW, kH);
    }

    // The whole frame as the field's camp menu makes it: composed, copied to
    // the back surface with the pointer over it, and presented.
    void Frame() {
        Compose();
        if (CopyFrameToBackSurface(frame.data(), kW, kH) != PLAT_OK) return;
        DrawCursorImage(BackSurface);
        PresentFrame(MainWindow, BackSurface);
    }
};

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
    state.counters["frame_time"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole frame, or (whole false) the composition alone: where the
// frame's time goes.
void RunFrames(benchmark::State& state, bool whole) {
    CampScene s(static_cast<int32_t>(state.range(0)));
    if (!s.ok) {
        state.SkipWithError("the camp menu scene could not be set up");
        return;
    }
    for (auto _ : state) {
        if (whole)
            s.Frame();
        else
            s.Compose();
        benchmark::DoNotOptimize(s.frame.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_MenuFrame(benchmark::State& state) {
    RunFrames(state, true);
    state.counters["goal_frame_ms"] = 0.05;
}

void BM_MenuCompose(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

// 2: the camp main menu with the member panels; 21: the shop's buy quantity.
BENCHMARK(BM_MenuFrame)->ArgName("mode")->Arg(2)->Arg(21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuCompose)->ArgName("mode")->Arg(2)->Arg(21)->Unit(benchmark::kMillisecond);
