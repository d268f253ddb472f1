// How fast server answers become records: a pet-sized record of 59 keys filled from a parsed answer, and
// a whole list answer of about 20 KB parsed and turned into records.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AbstractRestRequestedModel.h"
#include "RestClient.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/KeyValueObserving.h"

namespace {

// The keys of a pet answer: 39 read as they come, 15 converted to integers, 5 nested equipment records.
constexpr std::array<const char*, 39> kTextKeys = {"id",
                                                   "animal_type_id",
                                                   "animal_type_name",
                                                   "user_id",
                                                   "created",
                                                   "name",
                                                   "mood_string",
                                                   "image",
                                                   "image_square_50",
                                                   "image_square_75",
                                                   "image_square_100",
                                                   "image_square_150",
                                                   "hospital_cost",
                                                   "friend_code",
                                                   "pet_energy_cost",
                                                   "forage_energy_cost",
                                                   "wins",
                                                   "losses",
                                                   "passive_wins",
                                                   "passive_losses",
                                                   "run_away_times",
                                                   "achievements",
                                                   "energy_initial_seconds_to_refresh",
                                                   "rank",
                                                   "hp_initial_seconds_to_refresh",
                                                   "money_initial_seconds_to_refresh",
                                                   "bank_deposit_percentage",
                                                   "bank_withdrawal_percentage",
                                                   "is_boss",
                                                   "exp",
                                                   "exp_next_level",
                                                   "exp_total",
                                                   "money",
                                                   "bank_funds",
                                                   "respect_points",
                                                   "auto_revive_total_seconds",
                                                   "hp_refresh_seconds",
                                                   "income",
                                                   "invite_count"};
// A key's place here is also its slot in numbers_ and the template argument of its setter. A new
// key needs the array size raised as well; a size larger than the list would leave null keys at
// the end.
constexpr std::array<const char*, 15> kNumberKeys = {"level",
                                                     "posse_size",
                                                     "hp",
                                                     "hp_max",
                                                     "hp_max_boost",
                                                     "energy",
                                                     "energy_max",
                                                     "energy_max_boost",
                                                     "energy_refresh_seconds",
                                                     "mood",
                                                     "atk",
                                                     "atk_boost",
                                                     "def",
                                                     "def_boost",
                                                     "money_refresh_seconds"};
// petAnswer gives each of these a nested object, apart from "weapon", which it sets to null
// afterwards.
constexpr std::array<const char*, 5> kItemKeys = {"weapon", "armor", "accessory_1", "accessory_2",
                                                  "background"};

// The small record nested in a pet. Two of its values are kept as the JSON they came as, and the
// third is converted, so filling it exercises both kinds of setter.
class BenchItem : public FieldMappedRecord<BenchItem> {
public:
    static const FieldMap<BenchItem>& GetFieldMapHelper() {
        // Built on the first call and shared by every BenchItem after that, so a record does not
        // pay for making the map.
        static const FieldMap<BenchItem> map{{"id", &BenchItem::setItemId},
                                             {"name", &BenchItem::setName},
                                             {"atk", &BenchItem::setAtkWithString}};
        return map;
    }
    void setItemId(const Json& value) { itemId_ = value; }
    void setName(const Json& value) { name_ = value; }
    void setAtkWithString(const Json& value) { atk_ = intValue(value); }

private:
    Json itemId_;
    Json name_;
    int atk_ = 0;
};

// Setters as a pet's are: observed stores, converting setters, nested records.
class BenchPet : public FieldMappedRecord<BenchPet>, public KeyValueObservable {
public:
    static const FieldMap<BenchPet>& GetFieldMapHelper() {
        // Also built only once. The three index sequences, of 39, 15 and 5 numbers, let build
        // write out one entry for each of the 59 keys.
        static const FieldMap<BenchPet> map = build(std::make_index_sequence<kTextKeys.size()>{},
                                                    std::make_index_sequence<kNumberKeys.size()>{},
                                                    std::make_index_sequence<kItemKeys.size()>{});
        return map;
    }

private:
    // The sequences carry no data; they are passed so that the compiler can deduce T, N and I.
    // Each pack then unfolds into pairs of key and setter, such as {"id", &BenchPet::setText<0>},
    // {"animal_type_id", &BenchPet::setText<1>}. The list of entries therefore follows the key
    // arrays with no second list to keep in step.
    template <size_t... T, size_t... N, size_t... I>
    static FieldMap<BenchPet> build(std::index_sequence<T...>, std::index_sequence<N...>,
                                    std::index_sequence<I...>) {
        return FieldMap<BenchPet>{{kTextKeys[T], &BenchPet::setText<T>}...,
                                  {kNumberKeys[N], &BenchPet::setNumberWithString<N>}...,
                                  {kItemKeys[I], &BenchPet::setItemWithApiResponse<I>}...};
    }
    // A map entry holds a plain pointer to a member function, which has no room for an index. The
    // index is a template argument instead, so each key has a setter of its own.
    template <size_t N>
    void setText(const Json& value) {
        // Stores through setObserved under the key's own name, as the other two kinds of setter
        // do. A direct assignment to the slot would bypass the observing this benchmark means to
        // include.
        setObserved(kTextKeys[N], texts_[N], value);
    }
    template <size_t N>
    void setNumberWithString(const Json& value) {
        // The value is converted first, so the slot and its observers deal in integers: the text
        // "7" is stored as 7.
        setObserved(kNumberKeys[N], numbers_[N], intValue(value));
    }
    template <size_t N>
    void setItemWithApiResponse(const Json& value) {
        // Makes a whole nested record through BenchItem's own field map, so filling one pet also
        // includes filling its equipment.
        setObserved(kItemKeys[N], items_[N], createWithApiResponse<BenchItem>(value));
    }

    // The three arrays take their sizes from the key arrays, so every index the setters are made
    // with has a slot.
    std::array<Json, kTextKeys.size()> texts_;
    // The braces set the numbers to zero. Without them a number whose key is absent from the
    // answer would be indeterminate; JSON values and shared pointers need no such help.
    std::array<int32_t, kNumberKeys.size()> numbers_{};
    std::array<std::shared_ptr<BenchItem>, kItemKeys.size()> items_;
};

// Makes an answer that differs with the index. For 7 the name is "name-7" and the level "7";
// numbers are sent as text and kept below 1000, so 1005 gives "5". Integer setters thus have real
// converting to do.
Json petAnswer(int index) {
    Json pet = Json::object();
    for (const char* key : kTextKeys) pet[key] = std::string(key) + "-" + std::to_string(index);
    for (const char* key : kNumberKeys) pet[key] = std::to_string(index % 1000);
    for (const char* key : kItemKeys)
        pet[key] = {{"id", std::to_string(index)}, {"name", "Stick"}, {"atk", "3"}};
    // Has to follow the loop above, which gives every equipment key an object, the weapon
    // included.
    pet["weapon"] = nullptr;  // most pets carry no weapon
    return pet;
}

void FillPetRecordOf59Keys(benchmark::State& state) {
    // Made once, outside the loop: the figure covers filling a record and letting it go at the end
    // of the round, but no parsing.
    const Json answer = petAnswer(7);
    for (auto _ : state) {
        auto pet = AbstractRestRequestedModel::createWithApiResponse<BenchPet>(answer);
        benchmark::DoNotOptimize(pet);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = records");
}
BENCHMARK(FillPetRecordOf59Keys);

// A list answer of pets as the server sends it, about 20 KB.
std::string listAnswerOfAbout20Kb() {
    Json answer = {{"response", 1}, {"animals", Json::array()}};
    // Adds pets until the text reaches 20 * 1024 = 20480 bytes, so it runs over by at most one
    // pet. The whole answer is written out again for each check, which is no matter because this
    // runs before the timing starts.
    for (int i = 0; answer.dump().size() < 20 * 1024; ++i) answer["animals"].push_back(petAnswer(i));
    return answer.dump();
}

void ParseAnswerOf20KbIntoRecords(benchmark::State& state) {
    const std::string body = listAnswerOfAbout20Kb();
    size_t records = 0;
    for (auto _ : state) {
        // Uses the client's own parser on the text, so the round covers the way from a received
        // body to finished records.
        const Json parsed = RestClient::parseResponse(body);
        // Holds all the records of one answer at the same time, as a list does. Growing it and
        // freeing it again belong to the round.
        std::vector<std::shared_ptr<BenchPet>> pets;
        for (const Json& animal : parsed["animals"]) {
            pets.push_back(AbstractRestRequestedModel::createWithApiResponse<BenchPet>(animal));
        }
        // How many pets the answer holds depends on their length and is not fixed anywhere, so the
        // records are counted as they are made.
        records += pets.size();
        benchmark::DoNotOptimize(pets);
    }
    // Every round reads the same text, so the bytes are the rounds times its length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    state.SetItemsProcessed(static_cast<int64_t>(records));
    state.SetLabel(std::to_string(body.size()) + " bytes per answer");
}
BENCHMARK(ParseAnswerOf20KbIntoRecords);

}  // namespace

BENCHMARK_MAIN();
