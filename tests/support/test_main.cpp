// Test main: every unit test runs on the headless back end, with the frame
// check on (support/frame_check.h).
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "support/frame_check.h"
#include "support/reset.h"

int main(int argc, char** argv) {
    PlatSelectBackend(PlatBackend::Headless);
    TestFrameCheckDefault();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
