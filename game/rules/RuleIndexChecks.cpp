#include "game/rules/RuleIndexChecks.h"

#include "engine/core/ZEVException.h"
#include "game/rules/RuleLimits.h"

// Indexes from files and the peer are compared as unsigned, so a negative
// one fails the check instead of reading before the array.
bool OutsideKinds(int32_t id, int32_t max)
{
    return static_cast<uint32_t>(id) >= static_cast<uint32_t>(max);
}

void CheckAreaId(int32_t area)
{
    if (OutsideKinds(area, kAreaKinds))
        ZEV_THROW(-3, "不正なエリアID(id=%d, max=%d)", area, kAreaKinds);
}

void CheckRaceId(int32_t race)
{
    if (OutsideKinds(race, kRaceKinds))
        ZEV_THROW(-3, "不正な種族ID(id=%d, max=%d)", race, kRaceKinds);
}

void CheckSkillId(int32_t skill)
{
    if (OutsideKinds(skill, kSkillKinds))
        ZEV_THROW(-3, "不正なスキルID(id=%d, max=%d)", skill, kSkillKinds);
}

void CheckFacilityId(int32_t facility)
{
    if (OutsideKinds(facility, kFacilityKinds))
        ZEV_THROW(-3, "不正な施設ID(id=%d, max=%d)", facility, kFacilityKinds);
}

void CheckMiracleId(int32_t miracle)
{
    if (OutsideKinds(miracle, kMiracleKinds))
        ZEV_THROW(-3, "不正な奇跡ID(id=%d, max=%d)", miracle, kMiracleKinds);
}

void CheckNatureId(int32_t nature)
{
    if (OutsideKinds(nature, kNatureKinds))
        ZEV_THROW(-3, "不正な特性ID(id=%d, max=%d)", nature, kNatureKinds);
}

void CheckSideId(int32_t side)
{
    if (side == 0)
        ZEV_THROW(-3, "不正な属性");
}
