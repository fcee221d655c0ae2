#pragma once
#include <cstdint>

// Effect script commands read by the rules and the computer player; each
// takes its first argument as the amount, kind or ID named here.
enum EffectCmd : int32_t {
  kCmdPower = 1,  // world power shift toward the holder's side
  kCmdScale = 2,
  kCmdSecure = 3,
  kCmdJob = 4,  // a job the facility's area can train
  kCmdGodLevel = 5,
  kCmdAlign = 6,
  kCmdHeal = 8,       // heroes back to full HP
  kCmdMoveAgain = 9,  // the party may move again this turn
  kCmdQuest = 10,     // the hero's quest kind
  kCmdJobChange = 11,
  kCmdCharisma = 16,
  kCmdService = 17,
  kCmdMission = 18,
  kCmdAdventure = 19,
  kCmdSupport = 20,
  kCmdInitiative = 21,
  kCmdMorale = 22,
  kCmdHealBonus = 23,
  kCmdNature = 24,  // a nature granted
  kCmdRob = 26,
};
