/*
 * Owns the single static CampMenuBlock that every menu screen shares; both accessors return the
 * same object, and clearing value-initialises it to all zeros.
 */
#include "menu/menu_block.h"

namespace {

CampMenuBlock g_block{};

}  // namespace

CampMenuBlock* CampMenuMutable() { return &g_block; }
const CampMenuBlock* CampMenuGet() { return &g_block; }

void CampMenuClear() { g_block = CampMenuBlock{}; }

void CampMenuOpenFrame(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    g_block.MenuPriority = priority;
    g_block.HitPage = page;
    g_block.ClampRect = MenuRect{left, top, right, bottom};
    g_block.SubStep = 0;
    g_block.FlowStep = 0;
}
