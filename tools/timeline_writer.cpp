/*
 * Builds a replay timeline as text. The three header setters only store values, while each event
 * method appends one finished "frame N ..." line to lines_ in call order and returns the writer so
 * calls can be chained. Press and Click are each a down event followed by an up event. Text()
 * joins a fixed first line, the headers that were set and the event lines, each ending in a
 * newline, and WriteFile writes that string in binary mode.
 */
#include "tools/timeline_writer.h"

#include <cstdio>

namespace {

// Comment lines longer than this are cut to this many bytes, the leading "# " included.
constexpr size_t kMaxCommentLine = 200;

// Every event line starts "frame N ", and callers append the rest; for example, Line(12, "key down
// ") + "13" gives "frame 12 key down 13".
std::string Line(int frame, const char* what) { return "frame " + std::to_string(frame) + " " + what; }

const char* ButtonName(TimelineButton b) { return b == TimelineButton::Left ? "left" : "right"; }

}  // namespace

TimelineWriter& TimelineWriter::Seed(uint32_t seed) {
    hasSeed_ = true;
    seed_ = seed;
    return *this;
}

TimelineWriter& TimelineWriter::Layout(int layout) {
    layout_ = layout;
    return *this;
}

TimelineWriter& TimelineWriter::Windowed(bool windowed) {
    windowed_ = windowed ? 1 : 0;
    return *this;
}

TimelineWriter& TimelineWriter::KeyDown(int frame, int vk) {
    lines_.push_back(Line(frame, "key down ") + std::to_string(vk));
    return *this;
}

TimelineWriter& TimelineWriter::KeyUp(int frame, int vk) {
    lines_.push_back(Line(frame, "key up ") + std::to_string(vk));
    return *this;
}

TimelineWriter& TimelineWriter::Press(int frame, int vk, int holdFrames) {
    // A hold of 0 or less becomes 1, so the up never shares the down's frame: Press(10, 13, 0)
    // writes the down at frame 10 and the up at frame 11.
    return KeyDown(frame, vk).KeyUp(frame + (holdFrames > 0 ? holdFrames : 1), vk);
}

TimelineWriter& TimelineWriter::MouseMove(int frame, int x, int y) {
    lines_.push_back(Line(frame, "mouse ") + std::to_string(x) + " " + std::to_string(y));
    return *this;
}

TimelineWriter& TimelineWriter::MouseButton(int frame, int x, int y, TimelineButton button, bool down) {
    lines_.push_back(Line(frame, "mouse ") + std::to_string(x) + " " + std::to_string(y) + " " + ButtonName(button) +
                     (down ? " down" : " up"));
    return *this;
}

TimelineWriter& TimelineWriter::Click(int frame, int x, int y, TimelineButton button, int holdFrames) {
    // Both lines carry the same x and y, and the hold is clamped to at least 1 in the same way as
    // in Press.
    return MouseButton(frame, x, y, button, true)
        .MouseButton(frame + (holdFrames > 0 ? holdFrames : 1), x, y, button, false);
}

TimelineWriter& TimelineWriter::Shot(int frame) {
    lines_.push_back(Line(frame, "shot"));
    return *this;
}

TimelineWriter& TimelineWriter::Reseed(int frame, uint32_t seed) {
    // The c_str() pointer stays valid while Line copies it, because the temporary string lives
    // until the end of the full expression.
    lines_.push_back(Line(frame, ("seed " + std::to_string(seed)).c_str()));
    return *this;
}

TimelineWriter& TimelineWriter::Clock(int frame, uint32_t ms) {
    lines_.push_back(Line(frame, ("clock " + std::to_string(ms)).c_str()));
    return *this;
}

TimelineWriter& TimelineWriter::End(int frame) {
    lines_.push_back(Line(frame, "end"));
    return *this;
}

TimelineWriter& TimelineWriter::Comment(const std::string& text) {
    // Empty text gives a bare "#", with no trailing space.
    std::string line = text.empty() ? "#" : "# ";
    // One line per comment: a line break would start a line the replay parses.
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    if (line.size() > kMaxCommentLine) line.resize(kMaxCommentLine);  // the replay refuses longer lines
    lines_.push_back(line);
    return *this;
}

std::string TimelineWriter::Text() const {
    std::string out = "sq2-timeline 1\n";
    // A layout of 0 and a windowed value of -1 mean "not set" and are left out, but
    // Windowed(false) still writes "windowed 0".
    if (hasSeed_) out += "seed " + std::to_string(seed_) + "\n";
    if (layout_) out += "layout " + std::to_string(layout_) + "\n";
    if (windowed_ >= 0) out += "windowed " + std::to_string(windowed_) + "\n";
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

bool TimelineWriter::WriteFile(const std::string& path) const {
    const std::string text = Text();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose runs even after a short write, and a failed close also makes the result false.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
