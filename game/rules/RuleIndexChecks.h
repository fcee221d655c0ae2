#pragma once
// Checks of kind indexes that come from files, the peer or callers. They
// compare as unsigned, so a negative index fails instead of reading before
// an array; each raises -3 with the index and its bound.
#include <cstdint>

// -3 "不正な<kind>ID" unless 0 <= id < max.
void CheckKindId(int32_t id, int32_t max, const char* kind);
void CheckAreaId(int32_t area);
void CheckRaceId(int32_t race);
void CheckJobId(int32_t job);
void CheckSkillId(int32_t skill);
void CheckItemId(int32_t item);
void CheckFacilityId(int32_t facility);
void CheckGroundId(int32_t ground);
void CheckMonsterId(int32_t monster);
void CheckMiracleId(int32_t miracle);
void CheckNatureId(int32_t nature);
// The neutral side has no plan arrays.
void CheckSideId(int32_t side);
