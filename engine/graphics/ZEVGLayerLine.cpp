/*
 * Sets up the shared line object for the layer and closes it again after the items are drawn.
 */
#include "engine/graphics/ZEVGLayerLine.h"

#include "engine/graphics/ZEVGraphic.h"
#include "engine/graphics/ZEVLine.h"

uint32_t ZEVGLayerLine::Begin() {
  ZEVGraphic& graphic = ZEVGraphic::GetInstance();
  ZEVLine& line = graphic.GetLine();
  line.SetAntialias(antialias_);
  line.SetWidth(width_);
  line.SetPattern(pattern_);
  line.SetPatternScale(1.0f);
  line.SetGLLines(0);
  // On 0 DrawLayers skips End, so a failed Begin is not paired with one.
  if (line.Begin() != plat::kGfxOk) return 0;
  graphic.Check(graphic.GetDevice().PrepareQuads());
  return 1;
}

void ZEVGLayerLine::End() { ZEVGraphic::GetInstance().GetLine().End(); }
