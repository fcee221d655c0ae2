#pragma once
// Writes a whole file so that a failure or a crash never leaves a cut-short
// file where a good one stood: the bytes go to a temporary file beside the
// target, every write and the close are checked, and the temporary file is
// then renamed over the target. Raises -4 on any failure (the target is
// then untouched).
#include <string>

void WriteFileReplacing(const std::string& path, const std::string& bytes);
