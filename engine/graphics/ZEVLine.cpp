/*
 * Forwards line batches to the device of the current ZEVGraphic; Begin and End pass the result
 * through Check, which keeps a failing code, and loss and reset become a Notify with true or
 * false.
 */
#include "engine/graphics/ZEVLine.h"

#include "engine/graphics/ZEVGraphic.h"

uint32_t ZEVLine::Begin() { return ZEVGraphic::GetInstance().Check(ZEVGraphic::GetInstance().GetDevice().LineBegin()); }

uint32_t ZEVLine::End() { return ZEVGraphic::GetInstance().Check(ZEVGraphic::GetInstance().GetDevice().LineEnd()); }

void ZEVLine::OnLostDevice() { ZEVGraphic::GetInstance().GetDevice().Notify(plat::GfxObject::Line, 0, true); }

void ZEVLine::OnResetDevice() { ZEVGraphic::GetInstance().GetDevice().Notify(plat::GfxObject::Line, 0, false); }
