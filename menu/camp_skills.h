// The camp menu's spell and technique use lists (camp menu steps 27, 29,
// 47, 49, 69).
#pragma once

#include <cstdint>

// 1 back, 2 an entry chosen, 3 an escape spell used.
int32_t CampSkillListInput();
// 1 when the member choice is shown again.
int32_t MemberRechoiceReadyStep();
