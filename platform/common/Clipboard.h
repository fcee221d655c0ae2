#pragma once
#include <string>

namespace plat {

// The clipboard's text in code page 932 (characters without a form there
// are dropped); false when it holds no text. The headless backend keeps a
// text of its own that tests set.
bool GetClipboardText(std::string& text);
void SetClipboardText(const std::string& text);

}  // namespace plat
