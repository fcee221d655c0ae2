#pragma once
// Checks of kind indexes that come from files, the peer or callers. They
// compare as unsigned, so a negative index fails instead of reading before
// an array; each raises -3 with the index and its bound.
#include <cstdint>

bool OutsideKinds(int32_t id, int32_t max);
void CheckAreaId(int32_t area);
void CheckRaceId(int32_t race);
void CheckSkillId(int32_t skill);
void CheckFacilityId(int32_t facility);
void CheckMiracleId(int32_t miracle);
void CheckNatureId(int32_t nature);
// The neutral side has no plan arrays.
void CheckSideId(int32_t side);
