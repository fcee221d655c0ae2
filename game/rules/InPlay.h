#pragma once
#include <cstddef>
#include <cstdint>

// Whether row i of a master table takes part in the game: it exists and its
// Color is not 0. Indexes from the data or the peer may lie outside the table.
template <class Table>
bool InPlay(const Table& table, int64_t i) {
  return i >= 0 && static_cast<uint64_t>(i) < table.size() && table[static_cast<size_t>(i)].Color->value != 0;
}
