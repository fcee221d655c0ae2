// Round trip of a plan-sized message (100 KB) between two sessions on
// loopback: the host sends, the joiner takes it from its queue and sends it
// back, the host takes the echo. Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "game/app/Network.h"

namespace {

std::unique_ptr<plat::NetTransport> LoopbackTransport() {
  plat::NetSettings settings;
  settings.bindAddress = "127.0.0.1";
  return plat::CreateTcpTransport(settings);
}

double NowMicros() {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void SpinUntil(const std::function<bool()>& done) {
  while (!done()) {
  }
}

void BM_PlanRoundTrip(benchmark::State& state) {
  bench::StartEngine();
  Network host(0, LoopbackTransport());
  SpinUntil([&] { return host.Host() == 1; });
  Network joiner(host.Peer().ListeningPort(), LoopbackTransport());
  joiner.SetHostAddress("127.0.0.1");
  SpinUntil([&] { return joiner.Join() == 1 && host.PlayerCount() == 2; });
  std::vector<uint8_t> plan(static_cast<size_t>(state.range(0)), 0x5A);
  std::vector<double> micros;
  for (auto _ : state) {
    double start = NowMicros();
    host.Send(plan, true);
    SpinUntil([&] { return joiner.ReceiveNext(); });
    joiner.Send(joiner.Received(), true);
    SpinUntil([&] { return host.ReceiveNext(); });
    micros.push_back(NowMicros() - start);
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}

}  // namespace

BENCHMARK(BM_PlanRoundTrip)->Arg(100 * 1024)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
