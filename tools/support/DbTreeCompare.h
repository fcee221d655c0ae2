#pragma once
// Compares record trees of two managers without the test framework, so the
// fuzz target can use it too.
#include <string>

#include "engine/db/ZEVDBMng.h"

// "" when the trees below the name have the same names, kinds, values and
// child order in both managers, else the first difference.
std::string TreeDifference(ZEVDBMng& a, ZEVDBMng& b, const std::string& name);
