#pragma once
#include <string>
#include <vector>

namespace plat {

// A modal box with one OK button and no owner; returns when it is closed.
// Texts are code page 932. Where no box can be shown (headless backend, no
// display) or nobody is there to close it (a run played by an input script,
// TARVO_INPUT_SCRIPT) the text goes to stderr and the call returns at once;
// those runs also record it for tests.
void MessageBox(const char* text932, const char* caption932);

struct ShownMessageBox {
  std::string text, caption;  // code page 932
};
std::vector<ShownMessageBox> RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace plat
