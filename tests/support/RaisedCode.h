#pragma once
#include <cstdint>

#include "engine/core/ZEVException.h"

// Runs the call and returns the code of the ZEVException it raises, or 0.
template <class F>
int32_t RaisedCode(F&& call) {
  try {
    call();
  } catch (const ZEVException& e) {
    return e.code;
  }
  return 0;
}
