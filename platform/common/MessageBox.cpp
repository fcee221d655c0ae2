#include "platform/common/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

#include "platform/common/Backend.h"
#include "platform/common/Text.h"

namespace plat {
namespace {

std::mutex& RecordLock() {
  static std::mutex m;
  return m;
}

std::vector<ShownMessageBox>& Recorded() {
  static std::vector<ShownMessageBox> shown;
  return shown;
}

void WriteToStderr(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace

void MessageBox(const char* text932, const char* caption932) {
  std::string text = Cp932ToUtf8(text932 ? text932 : "");
  std::string caption = Cp932ToUtf8(caption932 ? caption932 : "");
  if (IsHeadless()) {
    {
      std::lock_guard<std::mutex> hold(RecordLock());
      Recorded().push_back({text932 ? text932 : "", caption932 ? caption932 : ""});
    }
    WriteToStderr(text, caption);
    return;
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) != 0)
    WriteToStderr(text, caption);
}

std::vector<ShownMessageBox> RecordedMessageBoxes() {
  std::lock_guard<std::mutex> hold(RecordLock());
  return Recorded();
}

void ClearRecordedMessageBoxes() {
  std::lock_guard<std::mutex> hold(RecordLock());
  Recorded().clear();
}

}  // namespace plat
