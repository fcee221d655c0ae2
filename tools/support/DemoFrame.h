#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/ZEVRect.h"

class ZEVGraphic;

// A small scene for looking at the real backend: a picture, a nine-slice
// frame, flat quads and Japanese text, drawn from a resource fixture. The
// viewer program shows it; the display test compares it with the image it
// must give.
namespace demo {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 120;
// Where the text goes: its glyphs depend on the installed font, so the
// comparison only asks for ink inside and nothing outside.
constexpr ZEVRect kTextRect{16, 84, 184, 104};

// A 32-bit BMP file of ARGB pixels (rows top first).
void WriteBmp32(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);

// The texture file and the definition texts of the system and resource
// data bases (the texture is named relative to the current folder).
void WriteTexture(const std::string& path);
std::string SystemText();
std::string ResourceText();

// Queues the scene's items for one frame.
void QueueFrame(ZEVGraphic& graphic);

// The expected frame as RGB (alpha ignored), the text area left black.
std::vector<uint32_t> ExpectedFrame();

}  // namespace demo
