#pragma once
// The one layout of every message the two machines exchange: a head (kind,
// total size), the fields of a set-up or game message, the payload, three
// zero spare bytes and the trailer. Everything here is read from the peer,
// so every field is checked before it is believed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum NetMsgKind : uint32_t { kNetMsgSetup = 1, kNetMsgGame = 2 };

enum SetupMsgType : uint32_t {
  kSetupScenario = 1,
  kSetupSide = 2,
  kSetupOption0 = 3,
  kSetupOption1 = 4,
  kSetupReady = 5,
  kSetupStart = 6,
  kSetupChat = 7,
};

enum GameMsgType : uint32_t { kGameChat = 1, kGamePlan = 2 };

constexpr uint32_t kNetMsgTrailer = 0x12345678;

enum class NetMsgError {
  None,
  TooShort,
  WrongKind,
  TotalSizeMismatch,
  BadTrailer,
  UnknownType,
  BadLength,
  NotForThisSide,
  WrongSenderGod,
  SeedNotAllowed,
};

// What the receiving side may accept.
struct SetupReceiver {
  bool host = false;
  bool awaitingOwnStart = false;  // the host has sent its start and expects it back
};

struct GameReceiver {
  uint32_t localGod = 0;
  uint32_t remoteGod = 0;
  bool joiner = false;  // only the joiner takes the host's turn seed
};

struct SetupMessage {
  SetupMsgType type = kSetupScenario;
  std::vector<uint8_t> payload;  // type 1: the scenario file's bytes
  uint32_t words[3] = {};        // types 2-6: their words (3 and 4 as 0 or 1)
  std::string chat;              // type 7: the line, up to its zero
};

struct GameMessage {
  GameMsgType type = kGameChat;
  uint32_t senderGod = 0;
  uint32_t seed = 0;
  std::vector<uint8_t> payload;  // plan: the plan file's bytes
  std::string chat;              // chat: the text, up to its zero
};

class NetMessage {
 public:
  // Set-up messages of types 1 to 6; types 2 to 6 take their fixed words.
  static std::vector<uint8_t> SetupBytes(SetupMsgType type, const void* payload, size_t size);
  static std::vector<uint8_t> SetupWords(SetupMsgType type, const std::vector<uint32_t>& words);
  static std::vector<uint8_t> SetupChat(const std::string& line);
  static std::vector<uint8_t> Game(GameMsgType type, uint32_t senderGod, uint32_t seed, const void* payload,
                                   size_t size);
  static std::vector<uint8_t> GameChat(uint32_t senderGod, const std::string& text);

  // The kind field, or 0 when the message is shorter than its head.
  static uint32_t KindOf(const uint8_t* data, size_t size);
  static NetMsgError ReadSetup(const uint8_t* data, size_t size, const SetupReceiver& receiver, SetupMessage* out);
  static NetMsgError ReadGame(const uint8_t* data, size_t size, const GameReceiver& receiver, GameMessage* out);
  static const char* ErrorText(NetMsgError error);
};
