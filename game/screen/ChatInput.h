#pragma once
// The chat input of the set-up and game scenes (UI model 11): a text field
// (96) whose text is resource text 143, opened at the window's right edge
// just above the message log (UI 21).
#include <cstdint>
#include <functional>
#include <string>

namespace ChatInput {

constexpr uint32_t kModel = 11;
constexpr uint32_t kField = 96;
constexpr uint32_t kTextNo = 143;
// A typed line stays short enough for a whole notice line.
constexpr uint32_t kMaxBytes = 200;

// Opens it (once) and gives the field the focus.
void Open();
// Closes it and empties the text.
void Close();
bool IsOpen();
std::string& Text();
// A network scene's chat keys: TAB opens or closes the input; RETURN hands
// the typed line to `send` and closes the input (nothing while it is closed
// or empty). Other keys do nothing.
void OnKey(uintptr_t key, const std::function<void(const std::string&)>& send);

}  // namespace ChatInput
