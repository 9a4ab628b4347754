#include "game/ui.h"

#include "engine/pixel_format.h"
#include "engine/frame_record.h"
#include "game/party.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "game/window.h"

const char kUiArchive[] = "grpdata.pac";
const char* const kUiImageFiles[kUiImageCount] = {
    "win.bmp",    "back_00b.bmp", "gra_r2.bmp",  "gra_g2.bmp", "gra_b2.bmp",
    "scrbar.bmp", "facegg1.bmp",  "facegg2.bmp", "botan.bmp",
};

// Sliding in, the panels overshoot to y 4 and settle at 3; sliding out they
// leave upwards faster and faster. Step 0 (hidden) is never drawn.
const int32_t PartyPanelSlideY[kPartyPanelSlideSteps] = {-120, -20, -12, -6, -2, 1, 3, 4,
                                                         3,    1,   -2,  -6, -12, -20, -36, -84};
const int32_t PartyPanelX[kPartyPanelCount] = {16, 168, 320, 472};

namespace {

constexpr int kSlideShown = 8;
constexpr int kSlideOut = 9;

// Where the panel's pieces go inside its 152x72 picture.
constexpr int kPanelFaceX = 7, kPanelFaceBottom = 67;
constexpr int kPanelNameX = 8, kPanelNameY = 54;
constexpr int kPanelNameFontSlot = 1;
// The gauge panel's offset from the panel's top-left on the screen.
constexpr int kPanelGaugeDx = 61, kPanelGaugeDy = 16;

UiBlock Ui;

// Party status panels: outside UiBlock.
struct PartyPanelState {
    ColorBuffer picture[kPartyPanelCount];
    int32_t step;  // 0 hidden, 1-7 sliding in, 8 shown, 9-15 sliding out
};

PartyPanelState PartyPanels;

bool ValidPanel(int n) { return n >= 0 && n < kPartyPanelCount; }

// A colour from a 5-bit red level and an 8-bit green value (blue 0): the
// name label's colours are given on these mixed scales.
uint16_t PanelColour(int red5, int green8) {
    const PixelFormat16& f = GetPixelFormat();
    return (uint16_t)(((red5 & f.redMax) << f.redShift) | (((green8 >> f.greenReduce) & f.greenMax) << f.greenShift));
}

}  // namespace

void UiReset() {
    UiFree();
    Ui = {};
    PartyPanelFreeAll();
    PartyPanels = {};
}

void UiLoad() {
    WinResetAll();
    for (int i = 0; i < kUiImageCount; ++i) PacLoadBmp(kUiArchive, kUiImageFiles[i], &Ui.images[i]);
    WaveReset();
    Ui.highlights = {};
    Ui.highlightCycle = {0, 31, 16, 16};
}

void UiFree() {
    for (ImageRecord& image : Ui.images) FreeImage(&image);
}

const ImageRecord* UiImage(int id) { return id >= 0 && id < kUiImageCount ? &Ui.images[id] : nullptr; }
const ImageRecord* UiWindowFrameImage() { return &Ui.images[UI_IMAGE_WINDOW_FRAME]; }
const ImageRecord* UiWindowTextureImage() { return &Ui.images[UI_IMAGE_WINDOW_TEXTURE]; }
const ImageRecord* UiScrollBarImage() { return &Ui.images[UI_IMAGE_SCROLL_BAR]; }
const ImageRecord* UiPanelBackImage() { return &Ui.images[UI_IMAGE_PANEL_BACK]; }
const ImageRecord* UiWaitMarkImage() { return &Ui.images[UI_IMAGE_WAIT_MARK]; }
const ImageRecord* UiWaveImage(int layer) { return layer >= 0 && layer < 3 ? &Ui.images[UI_IMAGE_WAVE_RED + layer] : nullptr; }

HighlightSlots* UiHighlights() { return &Ui.highlights; }
HighlightCycle* UiHighlightCycle() { return &Ui.highlightCycle; }
const UiBlock* UiGetBlock() { return &Ui; }

// ---- Party status panels -------------------------------------------------------

void PartyPanelBuild(int n, int variant) {
    if (!ValidPanel(n)) return;
    int32_t c = GetPartyMember(n);
    if (c == kEmptyPartySlot) return;  // the old picture stays

    ColorBuffer& picture = PartyPanels.picture[n];
    if (!AllocColorBuffer(&picture, kPartyPanelWidth, kPartyPanelHeight, 0)) return;

    const ImageRecord& back = Ui.images[UI_IMAGE_PANEL_BACK];
    if (back.pixels && back.colours) {
        BltIndexed({picture, 0, 0, kPartyPanelWidth, kPartyPanelHeight, back.width, back.height, back.pixels, 0, 0,
                    back.width, back.colours, 0, nullptr});
    }
    LoadMemberFace(n, variant);
    DrawMemberFace(n, picture, kPanelFaceX, kPanelFaceBottom, kPartyPanelWidth, kPartyPanelHeight);
    FreeMemberFace(n);
    AllocStatusPanel(n);
    // Yellow text with an orange gradient over a near-black shadow.
    DrawNameLabel(c, picture, kPanelNameX, kPanelNameY, kPartyPanelWidth, kPartyPanelHeight, PanelColour(31, 255),
                  PanelColour(31, 128), PanelColour(1, 8), kPanelNameFontSlot);
    PartyPanels.step = 0;
}

void PartyPanelBuildAll(int variant) {
    for (int n = 0; n < kPartyPanelCount; ++n) PartyPanelBuild(n, variant);
}

void PartyPanelFree(int n) {
    if (ValidPanel(n)) FreeColorBuffer(&PartyPanels.picture[n]);
}

void PartyPanelFreeAll() {
    for (int n = 0; n < kPartyPanelCount; ++n) PartyPanelFree(n);
}

void PartyPanelShow() { PartyPanels.step = 1; }
void PartyPanelHide() { PartyPanels.step = kSlideOut; }
int PartyPanelHidden() { return PartyPanels.step == 0; }
int PartyPanelShown() { return PartyPanels.step == kSlideShown; }

void PartyPanelDraw(int n, uint16_t* dst, int dw, int dh) {
    if (!ValidPanel(n) || !dst || GetPartyMember(n) == kEmptyPartySlot) return;
    int32_t x = PartyPanelX[n];
    int32_t y = PartyPanelSlideY[PartyPanels.step];
    // A picture never built is skipped; its gauge panel draws on its own terms.
    if (const uint16_t* picture = PartyPanels.picture[n]) {
        Blt16({dst, x, y, dw, dh, kPartyPanelWidth, kPartyPanelHeight, picture, 0, 0, kPartyPanelWidth, 0, nullptr});
    }
    DrawStatusPanel(n, dst, x + kPanelGaugeDx, y + kPanelGaugeDy, dw, dh);
}

namespace {

// Where PartyPanelDrawAll can write, before it draws (the slide moves on as
// it draws): each panel with its gauge panel at the current step; the whole
// buffer for a step out of range.
void RecordPanels(RowSpans* written) {
    const int32_t step = PartyPanels.step;
    if (!written || step == 0) return;
    if (step < 0 || step >= kPartyPanelSlideSteps) return written->AddAll();
    for (int n = 0; n < kPartyPanelCount; ++n)
        written->Add(PartyPanelX[n], PartyPanelSlideY[step], kPartyPanelWidth, kPartyPanelHeight);
}

}  // namespace

int PartyPanelDrawAll(uint16_t* dst, int dw, int dh) {
    RecordPanels(FrameRecording(dst));
    if (PartyPanels.step == 0) return 0;
    for (int n = 0; n < kPartyPanelCount; ++n) PartyPanelDraw(n, dst, dw, dh);
    if (PartyPanels.step != kSlideShown) PartyPanels.step = (PartyPanels.step + 1) % kPartyPanelSlideSteps;
    return 0;
}

int32_t PartyPanelGetStep() { return PartyPanels.step; }
const uint16_t* PartyPanelPicture(int n) { return ValidPanel(n) ? PartyPanels.picture[n] : nullptr; }
