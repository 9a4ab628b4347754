// The frame check (engine/frame_record.h) in the tests: every test runs with
// it on (test_main.cpp), so that a frame record that leaves out what a drawer
// wrote fails the test that drew the frame.
#pragma once

#include <string>
#include <vector>

// The check as every test starts: on, each failure a failure of the running
// test, the frame labelled with the game mode and step.
void TestFrameCheckDefault();

// For its scope, the check's failures are collected instead (on), or the
// check is off; the default comes back at its end.
class FrameCheckCaught {
public:
    explicit FrameCheckCaught(bool on = true);
    ~FrameCheckCaught();
    FrameCheckCaught(const FrameCheckCaught&) = delete;
    FrameCheckCaught& operator=(const FrameCheckCaught&) = delete;
    // The failures' lines so far.
    const std::vector<std::string>& Messages() const;
};
