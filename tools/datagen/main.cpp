// datagen build SRC UTF8DIR GAMEDIR: writes the data bases (UTF-8) into
//   UTF8DIR and the map bitmap into GAMEDIR/DATA.
// datagen check FILE...: checks the code page 932 byte rules of each file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "Cp932Lint.h"
#include "MasterData.h"
#include "ScenarioData.h"
#include "TextTable.h"
#include "UiTables.h"
#include "ZdbText.h"

namespace fs = std::filesystem;

namespace {
// Binary mode hands over the bytes unchanged, which the byte checks and the verbatim copy of
// resource files rely on.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error(p.string() + ": cannot open");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Directory order is unspecified, so the paths are sorted to make the output repeatable. A missing
// directory yields an empty list, not an error, and the extension must match exactly, including
// case.
std::vector<fs::path> Sorted(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ext) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

void Build(const fs::path& src, const fs::path& out, const fs::path& game) {
  fs::create_directories(out / "DATA");
  fs::create_directories(out / "SCENARIO");
  fs::create_directories(game / "DATA");
  // Loaded first because the scenarios below are built against it.
  MasterData master(src.string());
  ZdbText data;
  data.Comment("The game's master data: rule constants, tables and arrays.");
  master.Write(data);
  data.Save((out / "DATA" / "data.zdb").string());
  master.Map().SaveBmp((game / "DATA" / "map.bmp").string());
  for (auto& p : Sorted(src / "scenario", ".tsv")) {
    ZdbText sce;
    ScenarioData(p.string(), master).Write(sce);
    sce.Save((out / "SCENARIO" / (p.stem().string() + ".zdb")).string());
  }
  ZdbText resource;
  resource.Comment("Resource tables: texts, then the screens' own tables.");
  TextTable texts(src / "resource" / "texts.tsv");
  UiTables ui;
  for (auto& p : Sorted(src / "ui", ".ui")) ui.Read(p.string());
  // Must come before texts.Write, since resolving turns captions into texts, and after the last
  // Read, since numbering spans all the sources.
  ui.Resolve(texts);
  texts.Write(resource);
  for (auto& p : Sorted(src / "resource", ".zdb")) resource.Raw(ReadAll(p));
  ui.Write(resource);
  resource.Save((out / "resource.zdb").string());
  // Without the overwrite option a second build into the same folder would throw because the file
  // exists.
  fs::copy_file(src / "system.zdb", out / "system.zdb", fs::copy_options::overwrite_existing);
}

// Reports the faults of all the files before returning 1. A file that cannot be opened throws
// instead and ends the run at once.
int Check(int argc, char** argv) {
  int bad = 0;
  for (int i = 2; i < argc; ++i)
    for (auto& f : Cp932Lint::Check(argv[i], ReadAll(argv[i]))) std::cerr << f << "\n", ++bad;
  return bad ? 1 : 0;
}
}  // namespace

// Exit codes: 0 for success, 1 for faults found or an exception, 2 for wrong usage.
int main(int argc, char** argv) {
  try {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "build" && argc == 5) {
      Build(argv[2], argv[3], argv[4]);
      return 0;
    }
    if (cmd == "check" && argc > 2) return Check(argc, argv);
    std::cerr << "usage: datagen build SRC UTF8DIR GAMEDIR | datagen check FILE...\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "datagen: " << e.what() << "\n";
    return 1;
  }
}
