/*
 * Queues a resource text over the widget's rectangle. The text is looked up at each Draw, so a
 * change to it shows without telling the label.
 */
#include "engine/ui/ZEVUILabel.h"

#include "engine/graphics/ZEVRscMng.h"
#include "engine/ui/ZEVUIDesignLabel.h"
#include "engine/ui/ZEVUIDraw.h"
#include "engine/ui/ZEVUIMng.h"

void ZEVUILabel::Draw(int32_t x, int32_t y) {
  const auto& design = ZEVUIMng::GetInstance().DesignAs<ZEVUIDesignLabel>(DesignNo);
  ZEVUIDraw::Text(GLayerNo, design.FontNo, ZEVRscMng::GetInstance().GetText(TextNo), Color, design.Style,
                  ScreenRect(x, y));
}

ZEVUI* ZEVUILabel::Clone(ZEVUI*) const { return new ZEVUILabel(GetRect(), ID, DesignNo, GLayerNo, TextNo, Color); }
