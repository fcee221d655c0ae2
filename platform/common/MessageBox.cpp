#include "platform/common/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/common/Backend.h"
#include "platform/common/Text.h"
#include "platform/sdl/SdlDesktop.h"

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
  const std::string text = text932 ? text932 : "";
  const std::string caption = caption932 ? caption932 : "";
  // Nobody clicks a box away in a scripted run (screenshots, tests driving
  // the program): there it is written out like on the headless backend.
  if (IsHeadless() || std::getenv("TARVO_INPUT_SCRIPT")) {
    {
      std::lock_guard<std::mutex> hold(RecordLock());
      Recorded().push_back({text, caption});
    }
  } else if (SdlDesktop::ShowMessageBox(text, caption)) {
    return;
  }
  WriteToStderr(Cp932ToUtf8(text), Cp932ToUtf8(caption));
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
