// Recalculation of the whole world on the shipped scenario with growing
// numbers of heroes, in parties of four on their side's areas.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/ZEVRandom.h"
#include "game/ai/GameFolder.h"
#include "game/rules/AlignSide.h"
#include "game/rules/Rule.h"

namespace {

std::unique_ptr<Rule> LoadWorld(int64_t heroes)
{
    GameFolder().LoadScenario("SCENARIO\\sce_01.zdb");
    auto rule = std::make_unique<Rule>();
    rule->InitScenario();
    ZEVRandom::Seed(1);
    for (int32_t god = 1; god <= 2; ++god) {
        GodRec& g = rule->GetGod(god);
        const uint32_t key = *g.JobFilter.begin();
        const int32_t job = static_cast<int32_t>(key >> 16);
        const int32_t race = static_cast<int32_t>(key & 0xFFFF);
        std::vector<int32_t> areas;
        for (int32_t a = 1; a < 48; ++a)
            if (rule->areas[a].InPlay() && IsSameSide(rule->areas[a].Align->value, g.Align->value)) areas.push_back(a);
        std::vector<uint32_t> members;
        for (int64_t i = 0; i < heroes / 2; ++i) {
            g.ReliPt->value = 99999999;
            members.push_back(rule->MakeHero(god, "bench", race, job, 0, 0, rule->characterNatures.front()));
            if (members.size() == 4) {
                g.PartyPt->value = 99999999;
                rule->MakeParty(god, areas[static_cast<size_t>(i) % areas.size()], "bench", members);
                members.clear();
            }
        }
    }
    return rule;
}

void RecalcWorld(benchmark::State& state)
{
    std::unique_ptr<Rule> rule = LoadWorld(state.range(0));
    for (auto _ : state) rule->RecalcWorld();
    state.counters["heroes"] = static_cast<double>(rule->heroes.size());
    state.counters["parties"] = static_cast<double>(rule->parties.size());
}

}  // namespace

BENCHMARK(RecalcWorld)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
