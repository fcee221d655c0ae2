#pragma once
// The files a network game sends as message payloads: the local plan
// ("send.zdb") and the chosen scenario. What the peer sends is stored as it
// came and read back only through the data base's restricted parse, which
// holds it to the one tree it must be.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/ZEVDBParseError.h"
#include "engine/db/ZEVDBParseLimits.h"

class NetExchangeFile {
 public:
  static constexpr const char* kSendPlan = "DATA\\tmp\\send.zdb";
  static constexpr const char* kReceivedPlan = "DATA\\tmp\\recv.zdb";
  static constexpr const char* kReceivedScenario = "DATA\\tmp\\sce.zdb";

  // The whole file; raises -4 when it cannot be read.
  static std::vector<uint8_t> ReadBytes(const std::string& file);
  // Creates or replaces the file with the bytes as they are; raises -4 on
  // failure, and then the previous file is still whole.
  static void StoreBytes(const std::string& file, const std::vector<uint8_t>& bytes);
  // Parses a received file under the prefix; it must hold exactly the one
  // STRUCT named topName and be at most maxFileBytes long. False, with the
  // reason logged and in *error, when it does not; nothing of it is then
  // left in the data base.
  static bool Load(const std::string& file, const std::string& prefix, const std::string& topName,
                   ZEVDBParseError* error, size_t maxFileBytes = ZEVDBParseLimits().maxFileBytes);
};
