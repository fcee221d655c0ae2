#pragma once
#include <cstdint>
#include <vector>

#include "game/rules/BtlExchange.h"

// One fought round of a battle report, with its exchanges in the order fought.
struct BtlRound {
  int32_t Round = 0;           // from 1
  int32_t InitiativeSide = 0;  // battles of parties: the side that chose (1 or 2)
  std::vector<BtlExchange> Exchanges;
};
