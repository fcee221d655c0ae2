#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZEVUI;

// Input played from a script, for screenshots and for tests that drive the
// real program: the engine host runs the file that TARVO_INPUT_SCRIPT
// names. After each drawn frame it runs commands until one waits; input
// goes into the window's message queue and so reaches the program at the
// start of the next frame, as a player's would. One command a line, '#'
// starts a comment:
//   wait N                  the next command runs N frames later
//   move WIDGET [at X,Y]    pointer to the widget's centre, or to X,Y in it
//   click WIDGET [at X,Y]   move there, left button down and up
//   rclick WIDGET [at X,Y]  the same with the right button
//   point X Y               pointer to the window pixel (X, Y)
//   wheel N                 N notches, positive away from the user
//   key NAME                key down and up: a letter or digit, TAB, RETURN,
//                           ESCAPE, BACK, DELETE, LEFT, UP, RIGHT, DOWN,
//                           HOME, END, F1 to F12, or 0xNN
//   type "TEXT"             the characters of TEXT (UTF-8 in the script),
//                           as code page 932 bytes, to the focused widget
//   shot FILE.png           the frame just drawn, into the folder that
//                           TARVO_SHOT_DIR names (else the game folder)
//   quit                    closes the window
//   program NAME            read by the screenshot driver, skipped here
// Pointer commands also put the system's pointer there, for what reads its
// place (the tool tip follows it).
// WIDGET is a widget ID, ID:DATA (the one whose user data is DATA), or a
// path A/B/C (each found at any depth below the one before), looked for in
// the open UIs from the topmost, skipping closed and hidden widgets.
// A script plays the same game on every machine and in every run: loading
// it seeds the random numbers with kSeed, so what a turn brings (and so
// which rows a window lists) does not follow the start-up clock.
// A script that cannot be read, or a command that cannot be done (no such
// widget, a shot that is not written), ends the program with exit code 3
// and a message naming the script's file and line on stderr.
class ZEVInputScript {
 public:
  static constexpr uint32_t kSeed = 1;

  // The script TARVO_INPUT_SCRIPT names, or null when it is not set.
  static std::unique_ptr<ZEVInputScript> FromEnvironment();
  explicit ZEVInputScript(const std::string& hostPath);

  // After the frame's layers are drawn and before it is shown.
  void AfterDraw();
  bool Finished() const { return next_ >= commands_.size(); }

 private:
  struct Command {
    int line;
    std::vector<std::string> words;
  };
  // False when the command waits for frames to pass.
  bool Run(const Command& c);
  void PointAt(const Command& c, int32_t& x, int32_t& y) const;
  ZEVUI* FindWidget(const Command& c, const std::string& path) const;
  void Shot(const Command& c, const std::string& file) const;
  [[noreturn]] void Fail(const Command& c, const std::string& why) const;

  std::string path_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  uint32_t waiting_ = 0;
};
