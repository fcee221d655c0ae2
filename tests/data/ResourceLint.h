#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ZEVDBMng;

// Checks the screens' tables of a parsed resource data base ("resourcedb")
// against what the engine and the game rely on and nothing checks at run
// time: every number a model, design or picture names exists and is of the
// right class; layers are (3D sprite, sprite, font) triples and each model
// draws on one triple only; texture files exist and load (chip files made
// at run time excepted) and pictures lie inside them; bitmap-button masks
// are 8 bits deep and buttons sharing one are of one size; every vertex
// pool holds the widgets of its design drawn together in each set of
// models open together ("UIOpenSet"); captions and texts fixed in the data
// fit their widgets; models' top IDs are their numbers; the models of a
// scene that loads no texture of its own draw only from the textures that
// load at start-up. Widget tables (one
// TSV per screen: "MODEL/ID/.../ID CLASS", the chain of direct children the
// code finds a widget through) are checked against the models. Every fault
// is one line "FILE: RECORD: rule".
class ResourceLint {
 public:
  // gameDir: the folder the data's file names are relative to; file: the
  // resource data base's name in the messages.
  ResourceLint(ZEVDBMng& db, const std::string& gameDir, const std::string& file = "resource.zdb");

  void Tables();
  // The models the scene shows draw from no texture that waits for a
  // scene to load it (Load 0), since this scene loads none of its own.
  void StartUpTexturesOnly(const std::vector<uint32_t>& models, const std::string& scene);
  void WidgetTable(const std::string& tsvPath);

  const std::vector<std::string>& Faults() const { return faults_; }
  std::string Report() const;

 private:
  // A record directory of a table: its number and string keys, and the
  // directories below it (a model's widgets).
  struct Node {
    std::string member;
    std::map<std::string, int32_t> num;
    std::map<std::string, std::string> str;
    std::vector<Node> children;
    int32_t Num(const std::string& key) const;
    std::string Str(const std::string& key) const;
  };
  struct Need {
    uint64_t frame = 0;
    uint64_t over = 0;
  };

  Node Read(uint32_t recordNo) const;
  std::vector<Node> Table(const char* name) const;
  void Fault(const std::string& record, const std::string& rule);
  bool Exists(const std::vector<Node>& table, int32_t no, bool zeroAllowed, const std::string& record,
              const std::string& what);
  const Node* Design(int32_t no) const;
  void Textures();
  void Pictures();
  void Layers();
  void Designs();
  void Model(const Node& w, int32_t modelNo, int32_t level);
  void Masks();
  void Pools();
  void Count(const Node& w, uint64_t times, std::map<int32_t, Need>& need) const;
  void Fit(const Node& w);
  // The pictures a widget draws: its own and its design's, a list's scroll
  // bar included.
  std::vector<int32_t> PicturesDrawn(const Node& w) const;
  // The widget with the ID anywhere in the tree, or null.
  static const Node* Find(const Node& w, int32_t id);

  ZEVDBMng& db_;
  std::string gameDir_;
  std::string file_;
  std::vector<std::string> texts_;
  std::vector<Node> picts_, bitmaps_, layers_, fonts_, textures_, designs_, models_, sets_;
  std::vector<std::pair<int32_t, int32_t>> textureSizes_;  // 0, 0 when not known
  std::vector<std::string> faults_;
};
