// The debugger output: trace lines on standard error when SQ2_TRACE asks for
// them, a run of lines of one form collapsed into one line with a count.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/plat_internal.h"

namespace {

// A line cut into its numbers (runs of decimal digits) and the texts around
// them (one more text than numbers): the texts are the line's form. A run is
// lines of one form whose numbers each stay the same or count up by one from
// line to line, so that the line written for it (first..last) tells every
// line.
struct LineParts {
    std::vector<std::string> texts;
    std::vector<std::string> numbers;
};

LineParts SplitLine(const std::string& line) {
    LineParts parts;
    parts.texts.emplace_back();
    for (size_t i = 0; i < line.size();) {
        if (line[i] >= '0' && line[i] <= '9') {
            size_t end = i;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
            parts.numbers.push_back(line.substr(i, end - i));
            parts.texts.emplace_back();
            i = end;
        } else {
            parts.texts.back() += line[i++];
        }
    }
    return parts;
}

// 0 when b is the same number as a, 1 when it is the next one, -1 otherwise.
int Step(const std::string& a, const std::string& b) {
    if (a == b) return 0;
    constexpr size_t kDigits = 18;  // both fit in 64 bits
    if (a.size() > kDigits || b.size() > kDigits) return -1;
    return std::stoull(b) == std::stoull(a) + 1 ? 1 : -1;
}

enum class TraceGate { Unread, On, Off };

struct PlatTraceRecord {
    TraceGate gate = TraceGate::Unread;
    std::string unfinished;  // text after the last line end
    // The held run: its form, the numbers of its first and of its last line,
    // and how many lines it has (0: nothing held).
    std::vector<std::string> form;
    std::vector<std::string> first, last;
    long count = 0;

    // The held run as one line.
    void WriteRun() {
        if (count == 0) return;
        std::string out = form[0];
        for (size_t i = 0; i < first.size(); ++i) {
            out += first[i];
            if (last[i] != first[i]) out += ".." + last[i];
            out += form[i + 1];
        }
        const bool ended = !out.empty() && out.back() == '\n';
        if (ended) out.pop_back();
        if (count > 1) out += " (x" + std::to_string(count) + ")";
        if (ended) out += '\n';
        std::fputs(out.c_str(), stderr);
        count = 0;
    }

    // Whether a line of the run's form continues the run: each of its
    // numbers equals the last line's, or is one more, as the run has gone on
    // so far, so that first..last tells every line of the run.
    bool Continues(const std::vector<std::string>& numbers) const {
        for (size_t i = 0; i < numbers.size(); ++i) {
            const int step = Step(last[i], numbers[i]);
            if (step < 0 || (count > 1 && step != (first[i] == last[i] ? 0 : 1))) return false;
        }
        return true;
    }

    void Line(const std::string& line) {
        LineParts parts = SplitLine(line);
        if (count > 0 && parts.texts == form && Continues(parts.numbers)) {
            last = std::move(parts.numbers);
            ++count;
            return;
        }
        WriteRun();
        form = std::move(parts.texts);
        first = parts.numbers;
        last = std::move(parts.numbers);
        count = 1;
    }

    void Flush() {
        WriteRun();
        if (!unfinished.empty()) std::fputs(unfinished.c_str(), stderr);
        unfinished.clear();
    }

    ~PlatTraceRecord() { Flush(); }
};
PlatTraceRecord trace;

}  // namespace

bool PlatTraceEnabled() {
    if (trace.gate == TraceGate::Unread) {
        const char* value = std::getenv("SQ2_TRACE");
        trace.gate = value && *value && std::strcmp(value, "0") != 0 ? TraceGate::On : TraceGate::Off;
    }
    return trace.gate == TraceGate::On;
}

void PlatTraceEnable(bool on) {
    PlatTraceFlush();
    trace.gate = on ? TraceGate::On : TraceGate::Off;
}

void PlatTraceWrite(const char* text) {
    if (!text || !PlatTraceEnabled()) return;
    trace.unfinished += text;
    size_t from = 0;
    for (size_t end; (end = trace.unfinished.find('\n', from)) != std::string::npos; from = end + 1)
        trace.Line(trace.unfinished.substr(from, end + 1 - from));
    trace.unfinished.erase(0, from);
}

void PlatTraceFlush() { trace.Flush(); }

void PlatTraceReset() {
    trace.Flush();
    trace.gate = TraceGate::Unread;
}
