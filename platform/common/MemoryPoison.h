#pragma once
// Marks a block that nothing may touch again: it is filled with kPoisonByte
// and, under AddressSanitizer, every later access to it is reported. The
// block is not freed.
#include <cstddef>
#include <cstdint>

namespace plat {

constexpr uint8_t kPoisonByte = 0xDD;

void PoisonMemory(void* block, size_t size);
// Whether AddressSanitizer watches this build.
bool SanitizerWatchesMemory();

}  // namespace plat
