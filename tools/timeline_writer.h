// The input timeline writer: builds the text files the replay plays
// (engine/platform/plat_replay.cpp; the format is in the README under
// "Replaying an input timeline"). Used by tests and by whoever scripts a road
// through the game.
//
// "frame N" means: right after the game has presented its Nth frame (the
// start-up clear is frame 1), so the next frame it composes sees the input.
// Lines are written in the order of the calls; the replay sorts them by frame
// and keeps the call order within a frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TimelineButton { Left, Right };

class TimelineWriter {
public:
    // Header lines (each at most once; the last call wins).
    TimelineWriter& Seed(uint32_t seed);
    TimelineWriter& Layout(int layout);       // 565 or 555 (headless back end)
    TimelineWriter& Windowed(bool windowed);  // SHIFT held at start (the replay's, not the keyboard's)

    // Keys by virtual-key code (13 Enter, 27 Escape, 32 Space, 37-40 arrows,
    // 65-90 letters, 112-123 F1-F12; see engine/platform/platform.h).
    TimelineWriter& KeyDown(int frame, int vk);
    TimelineWriter& KeyUp(int frame, int vk);
    // Down at frame, up holdFrames later: the frames in between see it held.
    TimelineWriter& Press(int frame, int vk, int holdFrames = 2);

    // Mouse in frame coordinates (0-639, 0-479).
    TimelineWriter& MouseMove(int frame, int x, int y);
    TimelineWriter& MouseButton(int frame, int x, int y, TimelineButton button, bool down);
    TimelineWriter& Click(int frame, int x, int y, TimelineButton button = TimelineButton::Left, int holdFrames = 2);

    // Writes the frame just presented as frame_NNNNNN.png in the shot folder.
    TimelineWriter& Shot(int frame);
    // Seeds the game's random generator again right after the frame.
    TimelineWriter& Reseed(int frame, uint32_t seed);
    // Sets the replay's virtual clock to ms right after the frame (headless or
    // in a window): the later part of a timeline then reads the same clock
    // however long its earlier part ran. Times only go forward.
    TimelineWriter& Clock(int frame, uint32_t ms);
    // Requests the close (the program then ends with exit code 0).
    TimelineWriter& End(int frame);
    // A "# ..." line, for whoever reads the file.
    TimelineWriter& Comment(const std::string& text);

    // The whole file.
    std::string Text() const;
    // Writes Text() to a host path. Returns true on success.
    bool WriteFile(const std::string& path) const;

private:
    bool hasSeed_ = false;
    uint32_t seed_ = 0;
    int layout_ = 0;
    int windowed_ = -1;
    std::vector<std::string> lines_;
};
