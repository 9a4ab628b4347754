#include "battle/effects/techniques/shared_builders.h"

namespace {

using namespace BtlTecHole;

constexpr BtlRowTemplate kPayAndImpact[] = {
    BtlRow(216, BtlParam(Index), BtlParam(Code)),
    BtlRow(130, BtlParam(Index), BtlParam(Code)),
    BtlRow(2),
    BtlRow(36),
};
constexpr BtlRowTemplate kSelfEnd[] = {
    BtlRow(66),
    BtlRow(25, BtlParam(BattleSet), 0),
    BtlRow(9),
    BtlRow(15),
};

}  // namespace

void BtlTecShortImpact(const BtlRowSink& sink, const BtlTecActor& a) { BtlTecRows(sink, a, kPayAndImpact); }

void BtlTechniqueActionShortSelf(int32_t slot, int32_t index, int32_t code, int32_t* cursor, int32_t flag) {
    const BtlTecActor a = BtlTecActorOf(slot, index, code, flag);
    BtlTecWriteScript(a, cursor, [&](const BtlRowSink& sink) {
        BtlTecShortImpact(sink, a);
        BtlTecRows(sink, a, kSelfEnd);
    });
}
