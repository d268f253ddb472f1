// What the data layer costs per call: a picture from memory, a picture from its file, a picture
// downloaded over loopback, and a page of pets turned from an answer into records.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <set>
#include <string>

#include "AbstractRemoteCollectionStore.h"
#include "Animal.h"
#include "ReusableRemoteImageStoreWithFileCache.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/graphics/UIImage.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

namespace {

// Draws a green ground with an orange disc of radius 30 round the point (50, 50), so the PNG has
// an edge to encode and is not one flat colour. The arc stops at 6.28, a hair short of a full
// turn, and cairo_fill closes the path. The disc does not scale with the size: a picture narrower
// or lower than 80 cuts it off.
std::string pngOfSize(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.1);
    cairo_paint(cr);
    cairo_arc(cr, 50, 50, 30, 0, 6.28);
    cairo_set_source_rgb(cr, 0.9, 0.3, 0.1);
    cairo_fill(cr);
    cairo_destroy(cr);
    return UIImage::imageWithSurface(surface, 1.0)->pngData();
}

// The target of the store's action. It looks at neither picture nor URL, and only its count tells
// a benchmark that a request was answered.
struct Counter {
    int told = 0;
    void setImage(const std::shared_ptr<UIImage>&, const std::string&) { ++told; }
};

// Pictures are kept under a data folder of the benchmark's own.
class PictureBench : public benchmark::Fixture {
public:
    // Runs before every run of a benchmark, and the library may run one several times to settle
    // the number of rounds. The folder has to be made before the settings can name its path.
    void SetUp(benchmark::State&) override {
        RunLoop::main().bindToCurrentThread();
        folder = std::make_unique<TemporaryFolder>();
        Settings settings;
        settings.dataDirectory = folder->path();
        Settings::setCurrent(settings);
    }
    void TearDown(benchmark::State&) override {
        RunLoop::main().reset();
        // The settings go back before the folder is dropped, so that the current settings do not
        // name a folder that has gone.
        Settings::resetCurrent();
        folder.reset();
    }

    std::unique_ptr<TemporaryFolder> folder;
    // Made with the fixture and not in SetUp, so the count goes on from one run to the next. The
    // benchmarks therefore compare it with a value noted beforehand and do not expect it to start
    // at zero.
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    ReusableRemoteImageStore::ObjectAction action() {
        return ReusableRemoteImageStore::ObjectAction::make(counter, &Counter::setImage);
    }
};

BENCHMARK_F(PictureBench, MemoryCacheHit)(benchmark::State& state) {
    auto store = std::make_shared<ReusableRemoteImageStoreWithFileCache>(1);
    const std::string url = "http://127.0.0.1:1/pets/cat.png";
    store->getObjectWithKey(url, action());
    // The picture is handed to the store directly, under the URL the loop asks for, so no server
    // has to run for this benchmark.
    store->cacheObject(UIImage::imageWithData(pngOfSize(100, 100)), url);
    for (auto _ : state) store->getObjectWithKey(url, action());
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_F(PictureBench, FileCacheHit100x100)(benchmark::State& state) {
    // No memory at all, so every request reads and decodes the picture's file.
    auto store = std::make_shared<ReusableRemoteImageStoreWithFileCache>(0);
    const std::string url = "http://127.0.0.1:1/pets/cat.png";
    store->getObjectWithKey(url, action());
    store->cacheObject(UIImage::imageWithData(pngOfSize(100, 100)), url);
    // Noted after the set-up calls, so whatever they or an earlier run added to the count stays
    // out of the check below.
    const int before = counter->told;
    for (auto _ : state) store->getObjectWithKey(url, action());
    // Each request must have told the counter exactly once by now. The main loop is not run in
    // between, so an answer that came later through the loop would be missing here and the run
    // would be reported as an error.
    if (counter->told - before != state.iterations())
        state.SkipWithError("a request was not answered from the file");
    state.SetItemsProcessed(state.iterations());
}

// Each round asks for a picture nobody has asked for before, so it is downloaded, decoded and, by the
// store with the file cache, written to its file.
// The decode alone, to tell the store's own share of a file-cache hit from the picture library's.
void BM_DecodeOf100x100Png(benchmark::State& state) {
    // Encoded once, outside the loop, so that drawing and encoding are not in the figure.
    const std::string png = pngOfSize(100, 100);
    for (auto _ : state) benchmark::DoNotOptimize(UIImage::imageWithData(png));
}
BENCHMARK(BM_DecodeOf100x100Png);

// The body of both download benchmarks. The store is the one thing they pass in differently, so
// the gap between their figures is what the file cache adds to a miss.
void missThroughLoopback(benchmark::State& state, const std::shared_ptr<ReusableRemoteImageStore>& store,
                         Counter& counter, const ReusableRemoteImageStore::ObjectAction& action) {
    FakeGameServer server;
    const FakeAnswer picture = FakeAnswer::text(pngOfSize(100, 100), 200, "image/png");
    int next = 0;
    for (auto _ : state) {
        // Naming the path and teaching it to the server are left out of the time. The serial
        // number gives "/pets/0.png", "/pets/1.png" and so on; a path used twice in a run could be
        // answered from the cache.
        state.PauseTiming();
        const std::string path = "/pets/" + std::to_string(next++) + ".png";
        server.serve(path, picture);
        // Read before the request goes out, so the wait below also ends if the answer is told at
        // once.
        const int before = counter.told;
        state.ResumeTiming();
        store->getObjectWithKey(server.baseUrl() + path, action);
        // Holds the round until its own picture has come, so one download is under way at a time.
        waitOnMainLoop([&] { return counter.told > before; });
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_F(PictureBench, MissThroughLoopback)(benchmark::State& state) {
    missThroughLoopback(state, std::make_shared<ReusableRemoteImageStore>(1), *counter, action());
}

BENCHMARK_F(PictureBench, MissThroughLoopbackIntoTheFileCache)(benchmark::State& state) {
    missThroughLoopback(state, std::make_shared<ReusableRemoteImageStoreWithFileCache>(1), *counter,
                        action());
}

// A whole list of pets in one answer, each pet with every key the pet record reads.
class PetPage : public AbstractRemoteCollectionStore {
public:
    // "animals" has to match the key under which petPageText puts the list.
    PetPage() : AbstractRemoteCollectionStore("animals", 0) {}

protected:
    RemoteObject packageObjectForSaving(const Json& element) override { return Animal::create(element); }
};

// Goes through the field map of Animal itself, so a key added there turns up here without a
// change. Equipment keys get a nested object, two keys a plain number, and the rest a number as
// text from "3" to "99": index 0 and index 97 both give "3".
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
    // The list starts as an explicit empty array, so a count of 0 still gives a list and not null.
    Json answer = {{"response", 1}, {"total", count}, {"animals", Json::array()}};
    for (int i = 0; i < count; ++i) answer["animals"].push_back(petShapedElement(i));
    return answer.dump();
}

void BM_PageOfPetsIntoRecords(benchmark::State& state) {
    const Json answer = Json::parse(petPageText(1000));
    for (auto _ : state) {
        // A new page each round, so every round fills an empty store and records do not pile up.
        auto page = std::make_shared<PetPage>();
        page->handleFinishedLoadingCollection(answer["response"], answer);
        benchmark::DoNotOptimize(page->getNumObjectsLoaded());
    }
    // The 1000 is the number of pets asked of petPageText above, so the rate reads as pets per
    // second. The two must change together.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PageOfPetsIntoRecords)->Unit(benchmark::kMillisecond);

void BM_PageOfPetsFromAnswerTextIntoRecords(benchmark::State& state) {
    const std::string text = petPageText(1000);
    for (auto _ : state) {
        // Parsed inside the loop, unlike in BM_PageOfPetsIntoRecords: the difference between the
        // two figures is the cost of parsing.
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
