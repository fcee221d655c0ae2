#pragma once
// What the computer player needs from whoever runs the game: the rule object,
// the commit of a god's plan and the resource texts. The game scene, the
// headless game and the tests each provide one, so the computer player never
// looks them up through the scene manager.
#include <cstdint>
#include <string>

class Rule;

class AIHost {
 public:
  virtual ~AIHost() = default;
  virtual Rule& GetRule() = 0;
  // Ends the planning of the god (marks its plan done, and whatever else the
  // game does at a commit).
  virtual void CommitPlan(int32_t god) = 0;
  // Resource text by number, code page 932.
  virtual std::string GetText(int32_t no) = 0;
};
