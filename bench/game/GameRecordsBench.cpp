// How fast the pet record fills from a full answer and takes an action result: every answer of the
// game carries one or both.
#include <benchmark/benchmark.h>

#include "ActionResult.h"
#include "Animal.h"
#include "platform/foundation/Json.h"
#include "support/PetAnswers.h"

namespace {

void FillPetFromFullAnswer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Animal::create(fullPetAnswer()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FillPetFromFullAnswer);

void ApplyActionResult(benchmark::State& state) {
    const auto pet = Animal::create(fullPetAnswer());
    const auto result = ActionResult::create(Json::parse(R"({
        "money": "-25", "energy": -1, "hp": "-3", "exp": 12, "atk": 0, "mood": "2", "bank_funds": 5,
        "respect_points": 1, "formatted_response": "<b>Done</b>", "formatted_response_width": 280
    })"));
    for (auto _ : state) {
        pet->updateWithActionResult(*result);
        benchmark::DoNotOptimize(pet->money());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ApplyActionResult);

}  // namespace

BENCHMARK_MAIN();
