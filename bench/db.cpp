// Data base speed: text parse throughput (against a JSON reader on the same
// records), cache load against text parse, add and delete of many records
// (both must grow linearly), and the text dump.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"

namespace {

// A game-like data base of about n records: rows of heroes with numbers,
// texts and arrays, grouped in directories of 100.
std::string MakeText(int n) {
  std::string text;
  for (int g = 0; g * 100 < n; ++g) {
    text += "STRUCT G" + std::to_string(g) + " = {\n";
    for (int i = 0; i < 100 && g * 100 + i < n; i += 4) {
      const std::string id = std::to_string(g * 100 + i);
      text += "  STRUCT Hero" + id + " = {\n";
      text += "    NUMBER ID = " + id + ";\n";
      text += "    STRING Name = \"Hero name " + id + "\";\n";
      text += "    NUMBERARRAY Stats[5] = { 10, -20, 0x30, 40, 50 };\n";
      text += "  };\n";
    }
    text += "};\n";
  }
  return text;
}

std::string MakeJson(int n) {
  nlohmann::json root = nlohmann::json::object();
  for (int g = 0; g * 100 < n; ++g) {
    nlohmann::json group = nlohmann::json::object();
    for (int i = 0; i < 100 && g * 100 + i < n; i += 4) {
      const int id = g * 100 + i;
      group["Hero" + std::to_string(id)] = {
          {"ID", id}, {"Name", "Hero name " + std::to_string(id)}, {"Stats", {10, -20, 0x30, 40, 50}}};
    }
    root["G" + std::to_string(g)] = group;
  }
  return root.dump(2);
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

void BM_ParseText(benchmark::State& state) {
  const std::string text = MakeText(static_cast<int>(state.range(0)));
  const std::string path = WriteTemp("bench_parse_" + std::to_string(state.range(0)) + ".zdb", text);
  for (auto _ : state) {
    ZEVDBMng mng(0);
    mng.ParseFile(path, "userdb");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_ParseText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseJson(benchmark::State& state) {
  const std::string json = MakeJson(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(json));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ParseJson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadCache(benchmark::State& state) {
  const std::string path = WriteTemp("bench_cache.zdb", MakeText(static_cast<int>(state.range(0))));
  const std::string cache = WriteTemp("bench_cache.dat", "");
  {
    ZEVDBMng mng(0);
    mng.ParseFile(path, "userdb");
    mng.SaveCache(cache, "userdb");
  }
  for (auto _ : state) {
    ZEVDBMng mng(0);
    mng.LoadCache(cache);
  }
  std::remove(path.c_str());
  std::remove(cache.c_str());
}
BENCHMARK(BM_LoadCache)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddThenDelete(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ZEVDBMng mng(0);
    for (int i = 0; i < n; ++i) mng.AddRecord(new ZEVDBRecordNumber("d.r" + std::to_string(i), 0, i));
    mng.DeleteRecord("d", false);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddThenDelete)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Adding into the holes a deletion left: the lowest free number each time.
void BM_RefillFreedNumbers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ZEVDBMng mng(0);
    for (int i = 0; i < n; ++i) mng.AddRecord(new ZEVDBRecordNumber("a" + std::to_string(i), 0, i));
    for (int i = 0; i < n; i += 2) mng.DeleteRecord("a" + std::to_string(i), false);
    for (int i = 0; i < n / 2; ++i) mng.AddRecord(new ZEVDBRecordNumber("b" + std::to_string(i), 0, i));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RefillFreedNumbers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DumpText(benchmark::State& state) {
  const std::string path = WriteTemp("bench_dump.zdb", MakeText(static_cast<int>(state.range(0))));
  ZEVDBMng mng(0);
  mng.ParseFile(path, "userdb");
  size_t bytes = 0;
  for (auto _ : state) bytes += mng.DumpTextString("userdb").size();
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  std::remove(path.c_str());
}
BENCHMARK(BM_DumpText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
