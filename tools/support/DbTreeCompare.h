#pragma once
// Compares records of two managers without the test framework, so the fuzz
// target can use it too.
#include <string>

#include "engine/db/ZEVDBMng.h"

// "" when the trees below the name have the same names, kinds, values and
// child order in both managers, else the first difference.
std::string TreeDifference(ZEVDBMng& a, ZEVDBMng& b, const std::string& name);
// "" when both managers hold the same records under the same numbers (names,
// kinds, flags, values, children) and the same defines, else the first
// difference.
std::string StateDifference(ZEVDBMng& a, ZEVDBMng& b);
