#pragma once
#include <cstdint>

#include "engine/core/ZEVBase.h"
#include "engine/core/ZEVIDNo.h"

// The vertex buffers of one design, shared by its widgets: a widget takes a
// number in its Draw and gives it back in its next Update, so the pool size
// bounds how many widgets of the design draw in one frame.
class ZEVUIVertexPool : public ZEVBase {
 public:
  enum Shape { kQuad, kFrame };

  // A number a widget holds between its Draw and its next Update.
  struct Held {
    uint32_t no = 0;
    bool held = false;
  };

  // Creates the buffers and appends them to the graphics object's table;
  // a count of 0 leaves the single built-in empty buffer 0.
  ZEVUIVertexPool(uint32_t count, Shape shape);
  ~ZEVUIVertexPool() override = default;

  // False (and logged) when every buffer is in use this frame.
  bool Take(Held& held);
  void GiveBack(Held& held);

 private:
  ZEVIDNo ids_{ZEVIDNo::Empty{}};
};
