#pragma once
// One event of the music player, fetched with a 1 ms wait when the object
// is made. After a fetch that found nothing the code is 0, which matches no
// event the game handles; receivers make one object after another until a
// fetch finds nothing.
#include <cstdint>

#include "engine/core/ZEVBase.h"
#include "engine/sound/ZEVMedia.h"

class ZEVMediaEvent : public ZEVBase {
 public:
  explicit ZEVMediaEvent(ZEVMedia& media = ZEVMedia::GetInstance());
  bool Found() const { return found_; }

  int32_t code = 0;
  intptr_t param1 = 0;
  intptr_t param2 = 0;

 private:
  bool found_ = false;
};
