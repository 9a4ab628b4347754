// The battle tests' fixture is the shared battle test kit.
#pragma once

#include "support/battle_kit.h"
