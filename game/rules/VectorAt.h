#pragma once
#include <cstdint>
#include <vector>

// Indexed access for vectors whose length comes from a file or the peer: an
// index outside the vector reads as 0 and writes nowhere.
inline int32_t* ElementPtr(std::vector<int32_t>& v, int64_t i) {
  return i >= 0 && static_cast<uint64_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

inline int32_t ElementOr0(const std::vector<int32_t>& v, int64_t i) {
  return i >= 0 && static_cast<uint64_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
