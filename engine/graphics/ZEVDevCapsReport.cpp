/*
 * Turns the display modes and capabilities of a Direct3D device into a Japanese text report.
 * Constant tables pair a bit mask with a sentence; Fields ties the name of each listed capability
 * to its value in the caller's struct and to a table, and Caps walks that list, writing the value
 * and then the sentences whose bits are set. Modes writes the first part and ends with the heading
 * of the second, so the text from Caps belongs right after it. The tables are built at program
 * start, so neither function may run from another source file's static initialisers.
 */
#include "engine/graphics/ZEVDevCapsReport.h"

#include <cstdio>

#include "engine/core/StrFormat.h"

namespace {

// The mask may cover more than one bit; Caps prints the sentence when at least one of them is set
// in the value.
struct Flag {
  uint32_t bit;
  std::string text;
};

// Flags without a fixed value take the bit of their place in the list.
constexpr uint32_t B(int n) { return uint32_t(1) << n; }

// Sentences come out in list order, not bit order: 0x80000001 gives the line for immediate
// presentation first and then the one for every refresh.
const std::vector<Flag> kPresentationIntervals = {
    {0x80000000, "ドライバは、即時プレゼンテーション スワップ間隔をサポートします。"},
    {0x00000001, "ドライバは、スクリーン リフレッシュごとのプレゼンテーション スワップ間隔をサポートします。"},
    {0x00000002, "ドライバは、2 回のスクリーン リフレッシュごとのプレゼンテーション スワップ間隔をサポートします。"},
    {0x00000004, "ドライバは、3 回のスクリーン リフレッシュごとのプレゼンテーション スワップ間隔をサポートします。"},
    {0x00000008, "ドライバは、4 回のスクリーン リフレッシュごとのプレゼンテーション スワップ間隔をサポートします。"},
};

const std::vector<Flag> kCursorCaps = {
    {B(0), "ドライバは、カラー カーソルをサポートします。"},
    {B(1), "ドライバは、低解像度モードでのカーソルをサポートします。"},
};

// Each entry names its bit itself, so lines can be moved without changing what is tested. Bits
// from 20 up have no sentence here and show only in the number printed before the sentences.
const std::vector<Flag> kDevCaps = {
    {B(0), "デバイスは、システム メモリから非ローカル ビデオ メモリへの転送をサポートします。"},
    {B(1), "デバイスは、フリップ後も描画を続けられます。"},
    {B(2), "デバイスは、DrawPrimitives2 をサポートします。"},
    {B(3), "デバイスは、拡張 DrawPrimitives2 をサポートします。"},
    {B(4), "デバイスは、変換済み頂点の描画をサポートします。"},
    {B(5), "デバイスは、システム メモリ上の実行バッファを使えます。"},
    {B(6), "デバイスは、ビデオ メモリ上の実行バッファを使えます。"},
    {B(7), "デバイスは、ハードウェアによるラスタ化を行います。"},
    {B(8), "デバイスは、ハードウェアで変換とライティングを行います。"},
    {B(9), "デバイスは、N パッチをサポートします。"},
    {B(10), "デバイスは、ピュア デバイスとして動作できます。"},
    {B(11), "デバイスは、5 次ベジェと B スプラインのパッチをサポートします。"},
    {B(12), "デバイスは、矩形パッチと三角形パッチをサポートします。"},
    {B(13), "デバイスは、ハンドル 0 の矩形パッチを描画できます。"},
    {B(14), "デバイスは、テクスチャ メモリを分けて持ちます。"},
    {B(15), "デバイスは、非ローカル ビデオ メモリ上のテクスチャを使えます。"},
    {B(16), "デバイスは、システム メモリ上のテクスチャを使えます。"},
    {B(17), "デバイスは、ビデオ メモリ上のテクスチャを使えます。"},
    {B(18), "デバイスは、システム メモリ上の変換済み頂点バッファを使えます。"},
    {B(19), "デバイスは、ビデオ メモリ上の変換済み頂点バッファを使えます。"},
};

const std::vector<Flag> kPrimitiveMiscCaps = {
    {B(0), "デバイスは、深度バッファへの書き込みを切り替えられます。"},
    {B(1), "デバイスは、カリングなしをサポートします。"},
    {B(2), "デバイスは、時計回りのカリングをサポートします。"},
    {B(3), "デバイスは、反時計回りのカリングをサポートします。"},
    {B(4), "デバイスは、カラー チャンネルごとの書き込み許可をサポートします。"},
    {B(5), "デバイスは、拡大縮小したポイントをクリップ平面で正しくクリップします。"},
    {B(6), "デバイスは、変換済み頂点をクリップします。"},
    {B(7), "デバイスは、一時レジスタを引数に使えます。"},
    {B(8), "デバイスは、アルファ ブレンド演算をサポートします。"},
    {B(9), "デバイスは、何も描画しない参照デバイスです。"},
    {B(10), "デバイスは、レンダー ターゲットごとの書き込みマスクをサポートします。"},
    {B(11), "デバイスは、ステージごとの定数をサポートします。"},
    {B(12), "デバイスは、フォグとスペキュラのアルファを分けて扱えます。"},
    {B(13), "デバイスは、アルファ チャンネルの別ブレンドをサポートします。"},
    {B(14), "デバイスは、ビット深度の異なる複数レンダー ターゲットをサポートします。"},
    {B(15), "デバイスは、複数レンダー ターゲットでピクセル シェーダ後のブレンドを行えます。"},
    {B(16), "デバイスは、頂点フォグの値を 0 から 1 に丸めます。"},
};

// The entry with a fixed value takes no place in the count: the ones around it keep bits 7 and 8,
// and its sentence is printed between theirs.
const std::vector<Flag> kRasterCaps = {
    {B(0), "デバイスは、異方性フィルタリングをサポートします。"},
    {B(1), "デバイスは、パースペクティブ補正付きのカラー補間を行います。"},
    {B(2), "デバイスは、ディザリングをサポートします。"},
    {B(3), "デバイスは、深度バイアスをサポートします。"},
    {B(4), "デバイスは、範囲ベースのフォグをサポートします。"},
    {B(5), "デバイスは、テーブル フォグをサポートします。"},
    {B(6), "デバイスは、頂点フォグをサポートします。"},
    {B(7), "デバイスは、ミップマップの詳細度バイアスをサポートします。"},
    {0x08000000, "デバイスは、シーンの途中でマルチサンプリングを切り替えられます。"},
    {B(8), "デバイスは、シザー テストをサポートします。"},
    {B(9), "デバイスは、傾斜スケール深度バイアスをサポートします。"},
    {B(10), "デバイスは、W バッファをサポートします。"},
    {B(11), "デバイスは、W ベースのフォグをサポートします。"},
    {B(12), "デバイスは、深度バッファなしで隠面消去を行えます。"},
    {B(13), "デバイスは、Z ベースのフォグをサポートします。"},
    {B(14), "デバイスは、Z テストをサポートします。"},
};

// Flags of one family named by their constants, bits in list order.
std::vector<Flag> Listed(const char* format, std::initializer_list<const char*> names) {
  // The position in names decides the bit: the first gets 1, the second 2, the third 4. A name put
  // in or taken out in the middle moves the bits of all that follow. B shifts a 32-bit one, so a
  // list may hold 32 names at most.
  std::vector<Flag> out;
  int n = 0;
  // The format needs exactly one %s, which takes the name; the finished sentence is stored, so
  // nothing is formatted again when the report is written.
  for (const char* name : names) out.push_back({B(n++), StrFormat(format, name)});
  return out;
}

// Eight names take bits 0 to 7, so NOTEQUAL is tested with 1 << 7 = 128.
const std::vector<Flag> kCmpCaps =
    Listed("デバイスは、比較関数 %s をサポートします。",
           {"ALWAYS", "EQUAL", "GREATER", "GREATEREQUAL", "LESS", "LESSEQUAL", "NEVER", "NOTEQUAL"});

// Fourteen names take bits 0 to 13, so ZERO is tested with 1 << 13 = 0x2000.
const std::vector<Flag> kBlendCaps =
    Listed("デバイスは、ブレンド係数 %s をサポートします。",
           {"BLENDFACTOR", "BOTHINVSRCALPHA", "BOTHSRCALPHA", "DESTALPHA", "DESTCOLOR", "INVDESTALPHA", "INVDESTCOLOR",
            "INVSRCALPHA", "INVSRCCOLOR", "ONE", "SRCALPHA", "SRCALPHASAT", "SRCCOLOR", "ZERO"});

const std::vector<Flag> kShadeCaps = {
    {B(0), "デバイスは、アルファのグーロー補間をサポートします。"},
    {B(1), "デバイスは、カラーのグーロー シェーディングをサポートします。"},
    {B(2), "デバイスは、フォグのグーロー補間をサポートします。"},
    {B(3), "デバイスは、スペキュラのグーロー シェーディングをサポートします。"},
};

// A set bit does not always mean a feature here. The sentences of bits 3, 10, 12 and 15 restrict
// the shape or side lengths of textures, and the one of bit 8 says that something is not
// supported.
const std::vector<Flag> kTextureCaps = {
    {B(0), "デバイスは、アルファ付きテクスチャをサポートします。"},
    {B(1), "デバイスは、パレットのアルファを使えます。"},
    {B(2), "デバイスは、キューブ テクスチャをサポートします。"},
    {B(3), "デバイスは、キューブ テクスチャの辺の長さが 2 のべき乗であることを求めます。"},
    {B(4), "デバイスは、キューブ テクスチャのミップマップをサポートします。"},
    {B(5), "デバイスは、テクスチャのミップマップをサポートします。"},
    {B(6), "デバイスは、ボリューム テクスチャのミップマップをサポートします。"},
    {B(7), "デバイスは、条件付きで 2 のべき乗でないテクスチャをサポートします。"},
    {B(8), "デバイスは、バンプ環境マップの射影をサポートしません。"},
    {B(9), "デバイスは、パースペクティブ補正付きのテクスチャリングを行います。"},
    {B(10), "デバイスは、テクスチャの辺の長さが 2 のべき乗であることを求めます。"},
    {B(11), "デバイスは、射影テクスチャ座標をサポートします。"},
    {B(12), "デバイスは、正方形のテクスチャだけを扱えます。"},
    {B(13), "デバイスは、テクスチャ座標の繰り返しをテクスチャの大きさで拡大しません。"},
    {B(14), "デバイスは、ボリューム テクスチャをサポートします。"},
    {B(15), "デバイスは、ボリューム テクスチャの辺の長さが 2 のべき乗であることを求めます。"},
};

// One table serves the plain, cube and volume texture filter fields, so a change here shows in all
// three. The MAGF names take bits 0 to 4, the MINF names 5 to 9 and the MIPF names 10 and 11.
const std::vector<Flag> kFilterCaps =
    Listed("デバイスは、テクスチャ フィルタ %s をサポートします。",
           {"MAGFPOINT", "MAGFLINEAR", "MAGFANISOTROPIC", "MAGFPYRAMIDALQUAD", "MAGFGAUSSIANQUAD", "MINFPOINT",
            "MINFLINEAR", "MINFANISOTROPIC", "MINFPYRAMIDALQUAD", "MINFGAUSSIANQUAD", "MIPFPOINT", "MIPFLINEAR"});

// Shared by the plain and the volume texture address fields; WRAP, the sixth name, is tested with
// 1 << 5 = 32.
const std::vector<Flag> kAddressCaps = Listed("デバイスは、テクスチャ アドレス モード %s をサポートします。",
                                              {"BORDER", "CLAMP", "INDEPENDENTUV", "MIRROR", "MIRRORONCE", "WRAP"});

const std::vector<Flag> kLineCaps = {
    {B(0), "デバイスは、ラインのアルファ テストをサポートします。"},
    {B(1), "デバイスは、ラインのアンチエイリアスをサポートします。"},
    {B(2), "デバイスは、ラインのブレンドをサポートします。"},
    {B(3), "デバイスは、ラインのフォグをサポートします。"},
    {B(4), "デバイスは、テクスチャ付きのラインをサポートします。"},
    {B(5), "デバイスは、ラインの Z テストをサポートします。"},
};

// Nine names take bits 0 to 8, so a value needs more than its low byte for TWOSIDED, tested with
// 256.
const std::vector<Flag> kStencilCaps =
    Listed("デバイスは、ステンシル演算 %s をサポートします。",
           {"KEEP", "ZERO", "REPLACE", "INCRSAT", "DECRSAT", "INVERT", "INCR", "DECR", "TWOSIDED"});

// The last entry is a mask over the low 16 bits, not a single flag: a value of 8 prints its
// sentence, since 8 & 0xFFFF is not zero. The other two test bits above that mask, so they never
// set it off.
const std::vector<Flag> kFVFCaps = {
    {B(16), "デバイスは、頂点要素を省かずに受け取ることを求めます。"},
    {B(17), "デバイスは、頂点ごとのポイント サイズを受け取れます。"},
    {0x0000FFFF, "デバイスは、頂点あたり複数のテクスチャ座標を扱えます。"},
};

// Twenty-six names take bits 0 to 25, which leaves room for six more before B runs out of bits.
const std::vector<Flag> kTextureOpCaps =
    Listed("デバイスは、テクスチャ演算 %s をサポートします。", {"ADD",
                                                                "ADDSIGNED",
                                                                "ADDSIGNED2X",
                                                                "ADDSMOOTH",
                                                                "BLENDCURRENTALPHA",
                                                                "BLENDDIFFUSEALPHA",
                                                                "BLENDFACTORALPHA",
                                                                "BLENDTEXTUREALPHA",
                                                                "BLENDTEXTUREALPHAPM",
                                                                "BUMPENVMAP",
                                                                "BUMPENVMAPLUMINANCE",
                                                                "DISABLE",
                                                                "DOTPRODUCT3",
                                                                "LERP",
                                                                "MODULATE",
                                                                "MODULATE2X",
                                                                "MODULATE4X",
                                                                "MODULATEALPHA_ADDCOLOR",
                                                                "MODULATECOLOR_ADDALPHA",
                                                                "MODULATEINVALPHA_ADDCOLOR",
                                                                "MODULATEINVCOLOR_ADDALPHA",
                                                                "MULTIPLYADD",
                                                                "PREMODULATE",
                                                                "SELECTARG1",
                                                                "SELECTARG2",
                                                                "SUBTRACT"});

// As in the texture table, one sentence is a denial: bit 3 set means that texture coordinate
// generation for a non-local viewer is not supported.
const std::vector<Flag> kVertexProcessingCaps = {
    {B(0), "デバイスは、平行光源をサポートします。"},
    {B(1), "デバイスは、ローカル ビューアーをサポートします。"},
    {B(2), "デバイスは、マテリアルのソース選択をサポートします。"},
    {B(3), "デバイスは、非ローカル ビューアーのテクスチャ座標生成をサポートしません。"},
    {B(4), "デバイスは、点光源とスポットライトをサポートします。"},
    {B(5), "デバイスは、テクスチャ座標の生成をサポートします。"},
    {B(6), "デバイスは、球面マップのテクスチャ座標生成をサポートします。"},
    {B(7), "デバイスは、頂点のトゥイーンをサポートします。"},
};

// Stands in where a field has no table, so Field::flags is never null and the loop in Caps just
// runs zero times. It must stay above Fields, whose lambdas refer to it.
const std::vector<Flag> kNoFlags;

// Exactly one of number and real is set and the other is null; Caps tests real and then reads
// number unchecked. Both point into the caller's struct, so a Field must not outlive it.
struct Field {
  const char* name;
  const uint32_t* number;
  const float* real;
  const std::vector<Flag>* flags;
};

// The order of the list is the order of the report. DeviceType is left out because Caps writes it
// first, by name. A capability given without a table, such as DestBlendCaps, is printed as a
// number alone.
std::vector<Field> Fields(const plat::GfxCaps& c) {
  // The address of v is kept, so the argument must be a uint32_t object itself. A member of
  // another type would bind to a temporary, and the stored pointer would dangle once the call
  // ends.
  auto n = [](const char* name, const uint32_t& v, const std::vector<Flag>& f = kNoFlags) {
    return Field{name, &v, nullptr, &f};
  };
  auto f = [](const char* name, const float& v) { return Field{name, nullptr, &v, &kNoFlags}; };
  return {n("AdapterOrdinal", c.AdapterOrdinal),
          n("Caps", c.Caps),
          n("Caps2", c.Caps2),
          n("Caps3", c.Caps3),
          n("PresentationIntervals", c.PresentationIntervals, kPresentationIntervals),
          n("CursorCaps", c.CursorCaps, kCursorCaps),
          n("DevCaps", c.DevCaps, kDevCaps),
          n("PrimitiveMiscCaps", c.PrimitiveMiscCaps, kPrimitiveMiscCaps),
          n("RasterCaps", c.RasterCaps, kRasterCaps),
          n("ZCmpCaps", c.ZCmpCaps, kCmpCaps),
          n("SrcBlendCaps", c.SrcBlendCaps, kBlendCaps),
          n("DestBlendCaps", c.DestBlendCaps),
          n("AlphaCmpCaps", c.AlphaCmpCaps),
          n("ShadeCaps", c.ShadeCaps, kShadeCaps),
          n("TextureCaps", c.TextureCaps, kTextureCaps),
          n("TextureFilterCaps", c.TextureFilterCaps, kFilterCaps),
          n("CubeTextureFilterCaps", c.CubeTextureFilterCaps, kFilterCaps),
          n("VolumeTextureFilterCaps", c.VolumeTextureFilterCaps, kFilterCaps),
          n("TextureAddressCaps", c.TextureAddressCaps, kAddressCaps),
          n("VolumeTextureAddressCaps", c.VolumeTextureAddressCaps, kAddressCaps),
          n("LineCaps", c.LineCaps, kLineCaps),
          n("MaxTextureWidth", c.MaxTextureWidth),
          n("MaxTextureHeight", c.MaxTextureHeight),
          n("MaxVolumeExtent", c.MaxVolumeExtent),
          n("MaxTextureRepeat", c.MaxTextureRepeat),
          n("MaxTextureAspectRatio", c.MaxTextureAspectRatio),
          n("MaxAnisotropy", c.MaxAnisotropy),
          f("MaxVertexW", c.MaxVertexW),
          f("GuardBandLeft", c.GuardBandLeft),
          f("GuardBandTop", c.GuardBandTop),
          f("GuardBandRight", c.GuardBandRight),
          f("GuardBandBottom", c.GuardBandBottom),
          f("ExtentsAdjust", c.ExtentsAdjust),
          n("StencilCaps", c.StencilCaps, kStencilCaps),
          n("FVFCaps", c.FVFCaps, kFVFCaps),
          n("TextureOpCaps", c.TextureOpCaps, kTextureOpCaps),
          n("MaxTextureBlendStages", c.MaxTextureBlendStages),
          n("MaxSimultaneousTextures", c.MaxSimultaneousTextures),
          n("VertexProcessingCaps", c.VertexProcessingCaps, kVertexProcessingCaps),
          n("MaxActiveLights", c.MaxActiveLights),
          n("MaxUserClipPlanes", c.MaxUserClipPlanes),
          n("MaxVertexBlendMatrices", c.MaxVertexBlendMatrices),
          f("MaxPointSize", c.MaxPointSize),
          n("MaxPrimitiveCount", c.MaxPrimitiveCount),
          n("MaxVertexIndex", c.MaxVertexIndex),
          n("MaxStreams", c.MaxStreams),
          n("MaxStreamStride", c.MaxStreamStride),
          n("VertexShaderVersion", c.VertexShaderVersion),
          n("MaxVertexShaderConst", c.MaxVertexShaderConst),
          n("PixelShaderVersion", c.PixelShaderVersion),
          f("PixelShader1xMaxValue", c.PixelShader1xMaxValue),
          n("DevCaps2", c.DevCaps2),
          f("MaxNpatchTessellationLevel", c.MaxNpatchTessellationLevel),
          n("MasterAdapterOrdinal", c.MasterAdapterOrdinal),
          n("AdapterOrdinalInGroup", c.AdapterOrdinalInGroup),
          n("NumberOfAdaptersInGroup", c.NumberOfAdaptersInGroup),
          n("DeclTypes", c.DeclTypes),
          n("NumSimultaneousRTs", c.NumSimultaneousRTs),
          n("StretchRectFilterCaps", c.StretchRectFilterCaps),
          n("VS20Caps", c.VS20Caps),
          n("PS20Caps", c.PS20Caps),
          n("VertexTextureFilterCaps", c.VertexTextureFilterCaps),
          n("MaxVShaderInstructionsExecuted", c.MaxVShaderInstructionsExecuted),
          n("MaxPShaderInstructionsExecuted", c.MaxPShaderInstructionsExecuted),
          n("MaxVertexShader30InstructionSlots", c.MaxVertexShader30InstructionSlots),
          n("MaxPixelShader30InstructionSlots", c.MaxPixelShader30InstructionSlots)};
}

// 74 slashes and a line feed; put above and below a title that starts with two slashes, it makes
// the heading look like a comment block.
const std::string kSeparator = std::string(74, '/') + "\n";

const char* FormatName(uint32_t format) {
  switch (format) {
    case plat::kFmtA1R5G5B5:
      return "D3DFMT_A1R5G5B5";
    case plat::kFmtA2R10G10B10:
      return "D3DFMT_A2R10G10B10";
    case plat::kFmtA8R8G8B8:
      return "D3DFMT_A8R8G8B8";
    case plat::kFmtR5G6B5:
      return "D3DFMT_R5G6B5";
    case plat::kFmtX1R5G5B5:
      return "D3DFMT_X1R5G5B5";
    // The value kFmtX8R8G8B8 has no case of its own and is named here, and so is every other
    // value. A format added to Formats therefore needs a case as well, or its modes appear under
    // this name.
    default:
      return "D3DFMT_X8R8G8B8";
  }
}

}  // namespace

const std::vector<uint32_t>& ZEVDevCapsReport::Formats() {
  // Built on the first call and shared by later ones, so callers may hold on to the reference.
  static const std::vector<uint32_t> formats = {plat::kFmtA1R5G5B5, plat::kFmtA2R10G10B10, plat::kFmtA8R8G8B8,
                                                plat::kFmtR5G6B5,   plat::kFmtX1R5G5B5,    plat::kFmtX8R8G8B8};
  return formats;
}

std::string ZEVDevCapsReport::Modes(const std::vector<FormatModes>& formats) {
  std::string out = kSeparator + "// DisplayMode\n" + kSeparator;
  for (const FormatModes& f : formats) {
    // Written before the modes are looked at, so a format with an empty mode list still shows up
    // as a heading with nothing below it.
    out += StrFormat("FORMAT %s\n", FormatName(f.format));
    for (const plat::GfxDisplayMode& m : f.modes)
      out += StrFormat("→Width=%d, Height=%d, RefreshRate=%d\n", int(m.width), int(m.height), int(m.refreshRate));
  }
  // With no formats at all, both headings are still written and the report keeps its two-part
  // form.
  out += "\n" + kSeparator + "// caps\n" + kSeparator;
  return out;
}

std::string ZEVDevCapsReport::Caps(const plat::GfxCaps& caps) {
  std::string out;
  // A value other than 1 to 4 is printed as a number, so an unexpected device type still appears
  // in the report.
  switch (caps.DeviceType) {
    case 1:
      out += "DeviceType = D3DDEVTYPE_HAL\n";
      break;
    case 2:
      out += "DeviceType = D3DDEVTYPE_REF\n";
      break;
    case 3:
      out += "DeviceType = D3DDEVTYPE_SW\n";
      break;
    case 4:
      out += "DeviceType = D3DDEVTYPE_NULLREF\n";
      break;
    default:
      out += StrFormat("DeviceType = %d\n", int(caps.DeviceType));
      break;
  }
  // The longest finite float has 39 digits before the point; with sign, point, six decimals and
  // the closing NUL that makes 48 bytes, which fit.
  char real[64];
  for (const Field& field : Fields(caps)) {
    if (field.real) {
      // StrFormat knows no %f; the number is ours, not data.
      std::snprintf(real, sizeof real, "%f", double(*field.real));
      out += StrFormat("%s = %s\n", field.name, real);
      continue;
    }
    // The cast makes a value with its top bit set come out negative: 0x80000000 is printed as
    // -2147483648. The flag tests below use the unsigned value and are not affected.
    out += StrFormat("%s = %d\n", field.name, int32_t(*field.number));
    // ShadeCaps = 5 has bits 0 and 2 set, so the number is followed by the sentences for alpha and
    // fog interpolation. The text is appended as it is, not used as a format, so a percent sign in
    // a sentence would do no harm.
    for (const Flag& flag : *field.flags)
      if (*field.number & flag.bit) out += "→" + flag.text + "\n";
  }
  return out;
}
