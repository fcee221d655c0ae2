/*
 * Makes the game's folders, checks names typed by the player and copies the autosave under such a
 * name. CopyContinueToSave runs the name check itself before it builds a path.
 */
#include "game/app/SaveFiles.h"

#include <cerrno>
#include <cstdint>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVLog.h"
#include "game/app/GameSession.h"
#include "game/app/NetExchangeFile.h"
#include "platform/common/Files.h"
#include "platform/common/Text.h"

namespace {

constexpr size_t kMaxSaveNameBytes = 64;

// Trail bytes overlap ASCII letters and the backslash, so they can only be told apart by the lead
// byte before them.
bool IsTrail932(uint8_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

bool IsRefusedSingle(uint8_t byte) { return byte < 0x20 || byte == 0x7F || byte == '\\' || byte == '/' || byte == '.'; }

}  // namespace

void MakeGameFolders() {
  for (const char* folder : {"DATA", "DATA\\tmp", "SAVE"}) {
    const int error = plat::MakeDir(folder);
    if (error != 0 && error != EEXIST) ZEV_LOG(LOG_ERROR_M, "フォルダの作成に失敗(dir=%s, error=%d)", folder, error);
  }
}

bool IsSaveNameValid(const std::string& name) {
  if (name.empty() || name.size() > kMaxSaveNameBytes) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<uint8_t>(name[i]);
    if (plat::IsLead932(byte)) {
      // A lead byte at the very end has no trail byte, and the name is refused.
      if (i + 1 >= name.size() || !IsTrail932(static_cast<uint8_t>(name[i + 1]))) return false;
      // Stepping over the trail byte keeps 0x95 0x5C from being refused for its 0x5C.
      ++i;
    } else if (IsRefusedSingle(byte)) {
      return false;
    }
  }
  return true;
}

int CopyContinueToSave(const std::string& name) {
  if (!IsSaveNameValid(name)) return 0;
  if (!plat::FileExists(GameSession::kContinueFile)) return 0;
  try {
    NetExchangeFile::StoreBytes("SAVE\\save_" + name + ".zdb", NetExchangeFile::ReadBytes(GameSession::kContinueFile));
  } catch (const ZEVException& e) {
    ZEV_LOG(LOG_ERROR_M, "セーブの複写に失敗(code=%d)", e.code);
    return 0;
  }
  return 1;
}
