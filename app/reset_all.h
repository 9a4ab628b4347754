// Returns the platform layer and every module of the game to its start
// state: the tests run each case from it, and benchmarks each scene.
#pragma once

void ResetAllModules();
