// The debug trace as a test sees it: turned on for one call, and what it
// wrote on standard error, the line held back for its count included.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platform.h"

template <class Fn>
std::string CaptureTrace(Fn&& fn) {
    const bool was = PlatTraceEnabled();
    PlatTraceEnable(true);
    testing::internal::CaptureStderr();
    fn();
    PlatTraceFlush();
    std::string said = testing::internal::GetCapturedStderr();
    PlatTraceEnable(was);
    return said;
}
