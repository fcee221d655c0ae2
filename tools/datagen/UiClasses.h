#pragma once
#include <string>
#include <vector>

// What the engine's UI tables allow: the widget and design classes, which
// design classes a widget class can draw with (the engine casts a widget's
// design to the class it needs), and which layer kind each layer key of a
// widget must name. The UI source reader and the resource lint share it.
namespace uiclass {

inline const std::vector<std::string>& WidgetTypes() {
  static const std::vector<std::string> types = {"IMAGE", "IMAGE3D", "TEXT",  "LABEL",  "BOX",  "PTNANIM",
                                                 "FRAME", "BUTTON",  "CHECK", "BMPBTN", "EDIT", "LIST"};
  return types;
}

inline const std::vector<std::string>& DesignTypes() {
  static const std::vector<std::string> types = {"IMAGE", "IMAGE3D", "BMPBTN", "TEXT", "LABEL", "BOX",
                                                 "FRAME", "BUTTON",  "EDIT",   "LIST", "CHECK", "PTNANIM"};
  return types;
}

// The design classes a widget class takes; "" stands for design 0, the
// built-in plain design, which only pictures may use.
inline std::vector<std::string> DesignsFor(const std::string& widget) {
  if (widget == "IMAGE") return {"", "IMAGE", "IMAGE3D", "BMPBTN"};
  if (widget == "IMAGE3D") return {"IMAGE3D", "BMPBTN"};
  if (widget == "FRAME") return {"FRAME", "BUTTON", "EDIT", "LIST"};
  if (widget == "BUTTON" || widget == "EDIT") return {"BUTTON", "EDIT"};
  return {widget};
}

inline bool DesignFits(const std::string& widget, const std::string& design) {
  for (const std::string& d : DesignsFor(widget))
    if (d == design) return true;
  return false;
}

// The button family, which scroll-bar buttons need, and the frame family,
// which the scroll-bar track needs.
inline bool IsButtonDesign(const std::string& design) { return design == "BUTTON" || design == "EDIT"; }
inline bool IsFrameDesign(const std::string& design) { return DesignFits("FRAME", design); }

// A layer key of a widget class and the layer type it must name.
struct LayerKey {
  const char* key;
  const char* layerType;
};

inline std::vector<LayerKey> LayerKeys(const std::string& widget) {
  if (widget == "IMAGE" || widget == "PTNANIM") return {{"GLayerNo", "SPRITE"}};
  if (widget == "TEXT" || widget == "LABEL") return {{"GLayerNo", "FONT"}};
  if (widget == "CHECK") return {{"PictGLayerNo", "SPRITE"}, {"TextGLayerNo", "FONT"}};
  if (widget == "BUTTON" || widget == "EDIT") return {{"GLayerNo", "SPRITE_3D"}, {"TextGLayerNo", "FONT"}};
  return {{"GLayerNo", "SPRITE_3D"}};
}

}  // namespace uiclass
