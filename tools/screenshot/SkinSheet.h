#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ZEVUI;

// The skin sheet: every UI design of the resource data base laid out on one
// screen in every state a player can see it in (normal, under the pointer,
// pressed, disabled; checked; focused), with Japanese text in every font
// and colour, over the game scene's sea. Designs are found by the names
// the UI sources gave them, so a design added to any .ui file shows up.
// Pages: "controls" (frames, buttons, edit boxes, lists, check boxes,
// boxes, pictures), "texts" (every text and label design) and "title"
// (the title art as a title screen lays it out); "model N" opens UI model
// N over the sea at (0, 52), where planning windows open, to look at a
// screen's layout before the game can show it.
class SkinSheet {
 public:
  // Opens the page as one top-level UI; false for an unknown page.
  static bool Open(const std::string& page);

 private:
  struct Design {
    uint32_t number;
    std::string member;  // the record's full name
    std::string name;
    std::string type;
  };
  explicit SkinSheet(ZEVUI* root);
  void Controls();
  // The controls page's parts. Frames in two columns on the left; the y
  // below them.
  int32_t Frames();
  // Buttons and edit boxes from x = left, one row a design, one column a
  // state; the y below them.
  int32_t ButtonsAndEdits(int32_t left);
  // Check boxes from y down: unchecked, checked, disabled; the y below them.
  int32_t Checks(int32_t left, int32_t y);
  // Lists from y down: one that scrolls and one whose rows all fit.
  void Lists(int32_t y);
  // Gauges (boxes and stretched pictures in troughs) and pictures from y down.
  void GaugesAndPictures(int32_t y);
  void Texts();
  void Backdrop();
  void Title();
  bool Model(uint32_t modelNo);
  // The level's 3D-sprite layer (its sprite and font layers follow).
  static uint32_t Level(const std::string& name);
  static std::vector<Design> Designs();
  static uint32_t PictNamed(const std::string& name);
  uint32_t Caption(const std::string& text);
  ZEVUI* Add(ZEVUI* parent, ZEVUI* widget);
  void Name(int32_t x, int32_t y, const std::string& text);
  uint32_t DesignNamed(const std::string& name) const;

  ZEVUI* root_;
  std::vector<Design> designs_;
  uint32_t layer_;     // the window level's 3D layer
  uint32_t nextText_;  // the next text buffer the sheet may write
  uint32_t nextId_ = 1000;
};
