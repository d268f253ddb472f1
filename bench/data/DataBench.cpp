// What the data layer costs per call: a page of pets turned from an answer into records.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "AbstractRemoteCollectionStore.h"
#include "Animal.h"
#include "platform/foundation/Json.h"

namespace {

// A whole list of pets in one answer, each pet with every key the pet record reads.
class PetPage : public AbstractRemoteCollectionStore {
public:
    PetPage() : AbstractRemoteCollectionStore("animals", 0) {}

protected:
    RemoteObject packageObjectForSaving(const Json& element) override { return Animal::create(element); }
};

Json petShapedElement(int index) {
    static const std::set<std::string> kItemKeys = {"weapon", "armor", "accessory_1", "accessory_2",
                                                    "background"};
    Json pet = Json::object();
    for (const auto& field : Animal::GetFieldMap().fields()) {
        if (kItemKeys.contains(field.key)) {
            pet[field.key] = {
                {"id", "17"}, {"name", "Rusty Spoon"}, {"atk_boost", "3"}, {"image", "http://x/i.png"}};
        } else if (field.key == "invite_count" || field.key == "auto_revive_total_seconds") {
            pet[field.key] = 4;
        } else {
            pet[field.key] = std::to_string(index % 97 + 3);
        }
    }
    return pet;
}

std::string petPageText(int count) {
    Json answer = {{"response", 1}, {"total", count}, {"animals", Json::array()}};
    for (int i = 0; i < count; ++i) answer["animals"].push_back(petShapedElement(i));
    return answer.dump();
}

void BM_PageOfPetsIntoRecords(benchmark::State& state) {
    const Json answer = Json::parse(petPageText(1000));
    for (auto _ : state) {
        auto page = std::make_shared<PetPage>();
        page->handleFinishedLoadingCollection(answer["response"], answer);
        benchmark::DoNotOptimize(page->getNumObjectsLoaded());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PageOfPetsIntoRecords)->Unit(benchmark::kMillisecond);

void BM_PageOfPetsFromAnswerTextIntoRecords(benchmark::State& state) {
    const std::string text = petPageText(1000);
    for (auto _ : state) {
        const Json answer = Json::parse(text);
        auto page = std::make_shared<PetPage>();
        page->handleFinishedLoadingCollection(answer["response"], answer);
        benchmark::DoNotOptimize(page->getNumObjectsLoaded());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PageOfPetsFromAnswerTextIntoRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
