/*
 * Collects what one display adapter can do as plain numbers, with no logic of its own. A caller
 * passes a GfxCaps to GfxDevice::GetCaps and the backend writes into it. As unknown values stay 0,
 * a reader cannot tell "not supported" from "not filled in".
 */
#pragma once
#include <cstdint>

namespace plat {

// What a display adapter offers, field for field as the device-capability
// report lists it. Backends fill what they know and leave the rest 0.
struct GfxCaps {
  uint32_t DeviceType = 0;
  uint32_t AdapterOrdinal = 0;
  uint32_t Caps = 0;
  uint32_t Caps2 = 0;
  uint32_t Caps3 = 0;
  uint32_t PresentationIntervals = 0;
  uint32_t CursorCaps = 0;
  uint32_t DevCaps = 0;
  uint32_t PrimitiveMiscCaps = 0;
  uint32_t RasterCaps = 0;
  uint32_t ZCmpCaps = 0;
  uint32_t SrcBlendCaps = 0;
  uint32_t DestBlendCaps = 0;
  uint32_t AlphaCmpCaps = 0;
  uint32_t ShadeCaps = 0;
  uint32_t TextureCaps = 0;
  uint32_t TextureFilterCaps = 0;
  uint32_t CubeTextureFilterCaps = 0;
  uint32_t VolumeTextureFilterCaps = 0;
  uint32_t TextureAddressCaps = 0;
  uint32_t VolumeTextureAddressCaps = 0;
  uint32_t LineCaps = 0;
  uint32_t MaxTextureWidth = 0;
  uint32_t MaxTextureHeight = 0;
  uint32_t MaxVolumeExtent = 0;
  uint32_t MaxTextureRepeat = 0;
  uint32_t MaxTextureAspectRatio = 0;
  uint32_t MaxAnisotropy = 0;
  float MaxVertexW = 0.0f;
  float GuardBandLeft = 0.0f;
  float GuardBandTop = 0.0f;
  float GuardBandRight = 0.0f;
  float GuardBandBottom = 0.0f;
  float ExtentsAdjust = 0.0f;
  uint32_t StencilCaps = 0;
  uint32_t FVFCaps = 0;
  uint32_t TextureOpCaps = 0;
  uint32_t MaxTextureBlendStages = 0;
  uint32_t MaxSimultaneousTextures = 0;
  uint32_t VertexProcessingCaps = 0;
  uint32_t MaxActiveLights = 0;
  uint32_t MaxUserClipPlanes = 0;
  uint32_t MaxVertexBlendMatrices = 0;
  float MaxPointSize = 0.0f;
  uint32_t MaxPrimitiveCount = 0;
  uint32_t MaxVertexIndex = 0;
  uint32_t MaxStreams = 0;
  uint32_t MaxStreamStride = 0;
  // In the Direct3D 9 form, which these names follow, a shader version carries a tag in its high
  // half and major and minor in the low bytes: vertex shader 3.0 is 0xFFFE0300, pixel shader 3.0
  // is 0xFFFF0300.
  uint32_t VertexShaderVersion = 0;
  uint32_t MaxVertexShaderConst = 0;
  uint32_t PixelShaderVersion = 0;
  float PixelShader1xMaxValue = 0.0f;
  uint32_t DevCaps2 = 0;
  float MaxNpatchTessellationLevel = 0.0f;
  uint32_t MasterAdapterOrdinal = 0;
  uint32_t AdapterOrdinalInGroup = 0;
  uint32_t NumberOfAdaptersInGroup = 0;
  uint32_t DeclTypes = 0;
  uint32_t NumSimultaneousRTs = 0;
  uint32_t StretchRectFilterCaps = 0;
  // Direct3D 9 has a structure of several values here and for PS20Caps; a single word stands for
  // each, so the layouts differ and a raw copy between them would shift the fields that follow.
  uint32_t VS20Caps = 0;
  uint32_t PS20Caps = 0;
  uint32_t VertexTextureFilterCaps = 0;
  uint32_t MaxVShaderInstructionsExecuted = 0;
  uint32_t MaxPShaderInstructionsExecuted = 0;
  uint32_t MaxVertexShader30InstructionSlots = 0;
  uint32_t MaxPixelShader30InstructionSlots = 0;
};

}  // namespace plat
