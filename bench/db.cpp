// Data base speed, each comparison on the same records and as times: the
// text parse against the former parser (kept for the differential checks)
// and against a JSON reader, and the binary cache load against both parses,
// on the game's system and resource data bases and on 10^4 and 10^5
// generated records; then adding and deleting many records and the text
// dump. The engine starts once for the run, in a scratch folder; a case
// times only its own work, each pass on a fresh manager made and dropped
// outside the timing.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/db/ZEVDBMng.h"
#include "engine/db/ZEVDBRecordNumber.h"
#include "tools/support/DbReferenceParser.h"

namespace {

// The thread's processor time: on a shared machine the wall clock also
// counts the time other programs take.
double Seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

std::string WriteScratch(const std::string& name, const std::string& bytes) {
  const std::string path = bench::ScratchDir() + "/" + name;
  if (!(std::ofstream(path, std::ios::binary) << bytes)) bench::Fail("cannot write " + path);
  return path;
}

// The data base file of a case: the generated records, or a copy of the
// game's own file.
std::string Source(const benchmark::State& state, const char* shipped) {
  if (shipped) {
    std::ifstream in(bench::GameDir() + "/" + shipped, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty()) bench::Fail(std::string("cannot read the game's ") + shipped);
    return WriteScratch(shipped, bytes);
  }
  return WriteScratch("generated" + std::to_string(state.range(0)) + ".zdb",
                      MakeText(static_cast<int>(state.range(0))));
}

// Times the call on a fresh manager in every pass.
template <class Load>
void TimeOnFreshManagers(benchmark::State& state, Load load) {
  bench::StartEngine();
  for (auto _ : state) {
    auto mng = std::make_unique<ZEVDBMng>(0);
    const double start = Seconds();
    load(*mng);
    state.SetIterationTime(Seconds() - start);
  }
}

void BM_ParseText(benchmark::State& state, const char* shipped) {
  bench::StartEngine();
  const std::string path = Source(state, shipped);
  TimeOnFreshManagers(state, [&](ZEVDBMng& mng) { mng.ParseFile(path, "userdb"); });
}

void BM_ParseTextFormer(benchmark::State& state, const char* shipped) {
  bench::StartEngine();
  const std::string path = Source(state, shipped);
  std::vector<ZEVDBParsePlace> chain;
  TimeOnFreshManagers(state, [&](ZEVDBMng& mng) { dbref::ParseFile(mng, path, "userdb", chain); });
}

void BM_LoadCache(benchmark::State& state, const char* shipped) {
  bench::StartEngine();
  const std::string cache = bench::ScratchDir() + "/cache.dat";
  {
    ZEVDBMng mng(0);
    mng.ParseFile(Source(state, shipped), "userdb");
    mng.SaveCache(cache, "userdb");
  }
  TimeOnFreshManagers(state, [&](ZEVDBMng& mng) { mng.LoadCache(cache); });
}

// Reads the file whole and parses it, as the text parse reads its own file:
// the same records from the same kind of source. The buffer is kept from
// pass to pass.
void BM_ParseJson(benchmark::State& state) {
  const std::string path =
      WriteScratch("generated" + std::to_string(state.range(0)) + ".json", MakeJson(static_cast<int>(state.range(0))));
  std::string bytes;
  for (auto _ : state) {
    const double start = Seconds();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) bench::Fail("cannot read " + path);
    std::fseek(in, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(in)));
    std::rewind(in);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    nlohmann::json parsed = nlohmann::json::parse(std::string_view(bytes.data(), got));
    state.SetIterationTime(Seconds() - start);
    benchmark::DoNotOptimize(parsed);
  }
}

void Generated(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
void Shipped(benchmark::internal::Benchmark* b) { b->UseManualTime()->Unit(benchmark::kMicrosecond); }

BENCHMARK_CAPTURE(BM_ParseText, generated, nullptr)->Apply(Generated);
BENCHMARK_CAPTURE(BM_ParseTextFormer, generated, nullptr)->Apply(Generated);
BENCHMARK(BM_ParseJson)->Apply(Generated);
BENCHMARK_CAPTURE(BM_LoadCache, generated, nullptr)->Apply(Generated);
BENCHMARK_CAPTURE(BM_ParseText, system, "system.zdb")->Apply(Shipped);
BENCHMARK_CAPTURE(BM_ParseTextFormer, system, "system.zdb")->Apply(Shipped);
BENCHMARK_CAPTURE(BM_LoadCache, system, "system.zdb")->Apply(Shipped);
BENCHMARK_CAPTURE(BM_ParseText, resource, "resource.zdb")->Apply(Shipped);
BENCHMARK_CAPTURE(BM_ParseTextFormer, resource, "resource.zdb")->Apply(Shipped);
BENCHMARK_CAPTURE(BM_LoadCache, resource, "resource.zdb")->Apply(Shipped);

void BM_AddThenDelete(benchmark::State& state) {
  bench::StartEngine();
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
  bench::StartEngine();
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
  bench::StartEngine();
  ZEVDBMng mng(0);
  mng.ParseFile(WriteScratch("dump.zdb", MakeText(static_cast<int>(state.range(0)))), "userdb");
  for (auto _ : state) benchmark::DoNotOptimize(mng.DumpTextString("userdb"));
}
BENCHMARK(BM_DumpText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
