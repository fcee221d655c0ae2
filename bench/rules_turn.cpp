// One whole turn (planning done, resolution, end of turn, start of the next)
// on the shipped scenario, with growing numbers of heroes in parties of four.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/ZEVException.h"
#include "engine/core/ZEVRandom.h"
#include "game/ai/GameFolder.h"
#include "game/rules/Report.h"
#include "game/rules/Rule.h"
#include "game/rules/TurnPhases.h"
#include "game/rules/ZEVAppDBAcs.h"

namespace {

std::unique_ptr<Rule> LoadWorld(int heroesPerSide)
{
    GameFolder().LoadScenario("SCENARIO\\sce_01.zdb");
    auto rule = std::make_unique<Rule>();
    rule->InitScenario();
    ZEVRandom::Seed(1);
    for (int32_t god = 1; god <= 2; ++god) {
        GodRec& g = rule->GetGod(god);
        if (g.JobFilter.empty()) continue;
        const uint32_t key = *g.JobFilter.begin();
        std::vector<int32_t> areas;
        rule->ListValidAreas(areas);
        std::vector<uint32_t> members;
        for (int i = 0; i < heroesPerSide; ++i) {
            g.ReliPt->value = 99999999;
            members.push_back(rule->MakeHero(god, "hero", static_cast<int32_t>(key & 0xFFFF),
                                             static_cast<int32_t>(key >> 16), i % 2, i % 3, 0));
            if (members.size() < 4) continue;
            g.PartyPt->value = 99999999;
            for (int32_t a : areas)
                if (rule->CanMakeParty(god, a)) {
                    rule->MakeParty(god, a, "party", members);
                    break;
                }
            members.clear();
        }
    }
    rule->RecalcWorld();
    return rule;
}

void WholeTurn(benchmark::State& state)
{
    std::unique_ptr<Rule> rule = LoadWorld(static_cast<int>(state.range(0)) / 2);
    SceWorld& world = ZEVAppDBAcs::GetInstance().SCEWORLD;
    TurnPhases phases(*rule);
    try {
        for (auto _ : state) {
            state.PauseTiming();
            world.Power->value = 0;
            world.Turn->value = 1;
            world.MaxTurn->value = 1000;
            world.Phase->value = PhaseResolution;
            state.ResumeTiming();
            phases.Step();  // resolution
            phases.Step();  // end of turn
            phases.Step();  // start of the next
            state.PauseTiming();
            state.counters["records"] = static_cast<double>(rule->report->Records().size());
            rule->report->Clear();
            state.ResumeTiming();
        }
    } catch (const ZEVException& e) {
        // A turn with more than 4096 report records runs out of report IDs.
        state.SkipWithError(e.message);
    }
    state.counters["heroes"] = static_cast<double>(rule->heroes.size());
    state.counters["parties"] = static_cast<double>(rule->parties.size());
}

}  // namespace

BENCHMARK(WholeTurn)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
