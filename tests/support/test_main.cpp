// Test main: every unit test runs on the headless back end.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "support/reset.h"

int main(int argc, char** argv) {
    PlatSelectBackend(PlatBackend::Headless);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
