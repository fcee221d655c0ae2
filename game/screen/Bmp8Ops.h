#pragma once
// The 8-bit bitmap operations that cut an area chip out of the source map:
// bounds of a value, copying, replacing, the outline and the shaded rim.
// Coordinates count x from the left and y from the top row.
#include <cstdint>

#include "engine/graphics/ZEVRect.h"

class ZEVBitmapIF_8;

// The smallest rectangle holding every pixel of the value (right and bottom
// exclusive); false when there is none.
bool Bmp8GetBounds(const ZEVBitmapIF_8& view, uint8_t value, ZEVRect& rect);
// Destination (x - left, y - top) := source (x, y) over the rectangle.
void Bmp8CopyRect(ZEVBitmapIF_8& destination, const ZEVBitmapIF_8& source, const ZEVRect& rect);
// Every pixel other than `keep` becomes `other`.
void Bmp8ReplaceOthers(ZEVBitmapIF_8& view, uint8_t keep, uint8_t other);
void Bmp8Replace(ZEVBitmapIF_8& view, uint8_t from, uint8_t to);
// In place, row by row: a pixel becomes `mark` when it is not `outside` and
// a neighbour lies out of range (the last column and row count as out of
// range), or when it is `outside` and a neighbour in range is neither.
void Bmp8MarkBorder(ZEVBitmapIF_8& view, uint8_t outside, uint8_t mark);
// In place: every pixel other than 0 and 255 becomes 136 - 16 d, d the
// nearest ray step (up to 8, in 16 directions) that meets 255, else stays.
void Bmp8Glow(ZEVBitmapIF_8& view);

// The chip palette: entry 0 black, entry k grey from white (k = 1) to
// nearly black (k = 255), the same value in all four bytes.
uint8_t ChipPaletteValue(uint32_t k);
