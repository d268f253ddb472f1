/*
 * Feeds JSON answers to small record classes and checks which keys reach which setters and what
 * the fields hold afterwards. Each record class pairs keys with setters in a table, and
 * createWithApiResponse or initWithApiResponse applies an answer through that table. The
 * hand-written cases pin down single rules: null values, conversions, nested records, inherited
 * tables and a class with no table. The last test compares a ten-key record with an expectation
 * worked out separately from 3000 generated answers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "AbstractRestRequestedModel.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"

namespace {

class Weapon : public FieldMappedRecord<Weapon> {
public:
    static const FieldMap<Weapon>& GetFieldMapHelper() {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid and its address can be compared.
        static const FieldMap<Weapon> map{{"name", &Weapon::setName}};
        return map;
    }
    void setName(const Json& value) { name = value; }
    Json name;
};

class Pet : public FieldMappedRecord<Pet> {
public:
    static const FieldMap<Pet>& GetFieldMapHelper() {
        static const FieldMap<Pet> map{
            {"name", &Pet::setName},
            {"level", &Pet::setLevelWithString},
            {"is_boss", &Pet::setIsBossWithString},
            {"weapon", &Pet::setWeaponWithApiResponse},
            {"hp", &Pet::setHpWithString},
        };
        return map;
    }

    void setName(const Json& value) {
        name = value;
        ++calls;
    }
    // The table points at this method of the parent, but the virtual setLevel call lets a subclass
    // decide what is stored.
    void setLevelWithString(const Json& value) {
        setLevel(intValue(value));
        ++calls;
    }
    virtual void setLevel(int value) { level = value; }
    void setIsBossWithString(const Json& value) {
        // Only the string "1" counts as true: the number 1, "01" and "true" all give false. The
        // kind is checked first because get<std::string>() throws on a value that is not a string.
        isBoss = value.is_string() && value.get<std::string>() == "1";
    }
    void setWeaponWithApiResponse(const Json& value) { weapon = createWithApiResponse<Weapon>(value); }
    void setHpWithString(const Json& value) {
        hp = intValue(value);
        ++calls;
    }

    // A default Json is null, so a null name after reading means the setter did not run.
    Json name;
    int level = 0;
    int hp = 0;
    bool isBoss = false;
    std::shared_ptr<Weapon> weapon;
    // Counts the name, level and hp setters only; is_boss and weapon leave it alone, so tests
    // check the weapon pointer separately.
    int calls = 0;
};

// The player's own pet: no table of its own, a setter of its own.
class PlayerPet : public Pet {
public:
    // The factor makes the override visible: "2" ends as 200 here and as 2 in Pet.
    void setLevel(int value) override { level = value * 100; }
};

class Forgetful : public FieldMappedRecord<Forgetful> {};

TEST(FieldMappedRecords, AnswerThatIsNoObjectLeavesEveryFieldUnset) {
    // The array does hold an object with a known key, yet it must not be unpacked. In all four
    // cases a record still comes back, with its defaults.
    for (const char* answer : {R"([{"name": "Rex"}])", R"("Rex")", "null", "12"}) {
        const auto pet = AbstractRestRequestedModel::createWithApiResponse<Pet>(Json::parse(answer));
        EXPECT_TRUE(pet->name.is_null()) << answer;
        EXPECT_EQ(pet->calls, 0) << answer;
        EXPECT_EQ(pet->weapon, nullptr) << answer;
    }
}

TEST(FieldMappedRecords, NullAndAbsentKeysNeverReachTheSetter) {
    // Keys match by exact case, so "HP" must not fill hp.
    const auto pet = AbstractRestRequestedModel::createWithApiResponse<Pet>(
        Json::parse(R"({"name": null, "level": null, "weapon": null, "unknown": 5, "HP": "7"})"));
    EXPECT_EQ(pet->calls, 0);
    EXPECT_EQ(pet->weapon, nullptr);
    EXPECT_EQ(pet->hp, 0);
}

TEST(FieldMappedRecords, PlainSettersKeepTheValueAsReadAndConvertingSettersConvert) {
    struct Case {
        const char* answer;
        Json name;
        int level;
        bool isBoss;
    };
    // Level takes strings and numbers: 12.9 is cut to 12, "99999999999" stops at INT32_MAX and "x"
    // gives 0. Name keeps its JSON kind, so 42 stays a number, and an absent name stays null.
    const Case kCases[] = {
        {R"({"name": "Rex", "level": "12", "is_boss": "1"})", "Rex", 12, true},
        {R"({"name": 42, "level": 12, "is_boss": 1})", 42, 12, false},
        {R"({"name": 4.5, "level": 12.9, "is_boss": "01"})", 4.5, 12, false},
        {R"({"name": "", "level": "99999999999", "is_boss": "true"})", "", INT32_MAX, false},
        {R"({"level": "x"})", nullptr, 0, false},
    };
    for (const Case& c : kCases) {
        const auto pet = AbstractRestRequestedModel::createWithApiResponse<Pet>(Json::parse(c.answer));
        EXPECT_EQ(pet->name, c.name) << c.answer;
        EXPECT_EQ(pet->level, c.level) << c.answer;
        EXPECT_EQ(pet->isBoss, c.isBoss) << c.answer;
    }
}

TEST(FieldMappedRecords, NestedObjectsBecomeRecordsOfTheirOwnClass) {
    const auto pet = AbstractRestRequestedModel::createWithApiResponse<Pet>(
        Json::parse(R"({"weapon": {"name": "Stick", "level": "3"}})"));
    ASSERT_NE(pet->weapon, nullptr);
    EXPECT_EQ(pet->weapon->name, "Stick");
    // The inner level belongs to the weapon object, whose class has no such key; it must not leak
    // into the pet around it.
    EXPECT_EQ(pet->level, 0);
}

TEST(FieldMappedRecords, SubclassWithoutATableReadsItsParentsKeysThroughItsOwnSetters) {
    const auto player = AbstractRestRequestedModel::createWithApiResponse<PlayerPet>(
        Json::parse(R"({"name": "Mine", "level": "2"})"));
    EXPECT_EQ(player->name, "Mine");
    EXPECT_EQ(player->level, 200);
    // Comparing addresses shows that the subclass shares its parent's table and does not hold an
    // equal copy.
    EXPECT_EQ(&PlayerPet::GetFieldMap(), &Pet::GetFieldMap());
}

TEST(FieldMappedRecords, RecordClassWithoutATableRaisesMethodNotDefined) {
    try {
        // The answer has no keys, so the exception must come from the missing table itself and not
        // from looking up a key.
        AbstractRestRequestedModel::createWithApiResponse<Forgetful>(Json::object());
        ADD_FAILURE() << "a record without a table was made";
    } catch (const NamedException& exception) {
        EXPECT_EQ(exception.name(), kMethodNotDefinedException);
        EXPECT_EQ(exception.reason(), kMethodNotDefinedReason);
    }
}

// Random answers: whatever keys and kinds of values come, each named key reaches its setter exactly when
// it is present and not null, with the value as read, and nothing raises.
const char* const kWideKeys[] = {
    "a", "ab", "b", "hp", "hp_max", "hp_max_boost", "id", "z", "zz", "\xc3\xa9t\xc3\xa9"};

// Each setter instance records under its own key, so a value sent to the wrong setter shows up
// under the wrong name. Several keys are prefixes of others, such as hp, hp_max and hp_max_boost,
// which catches partial matching.
class Wide : public FieldMappedRecord<Wide> {
public:
    static const FieldMap<Wide>& GetFieldMapHelper() {
        static const FieldMap<Wide> map{
            {kWideKeys[0], &Wide::set<0>}, {kWideKeys[1], &Wide::set<1>}, {kWideKeys[2], &Wide::set<2>},
            {kWideKeys[3], &Wide::set<3>}, {kWideKeys[4], &Wide::set<4>}, {kWideKeys[5], &Wide::set<5>},
            {kWideKeys[6], &Wide::set<6>}, {kWideKeys[7], &Wide::set<7>}, {kWideKeys[8], &Wide::set<8>},
            {kWideKeys[9], &Wide::set<9>},
        };
        return map;
    }
    template <int N>
    void set(const Json& value) {
        // emplace reports false when the key is already there, which turns a second call of the
        // same setter into a failure.
        EXPECT_TRUE(seen.emplace(kWideKeys[N], value).second) << kWideKeys[N] << " set twice";
    }
    std::map<std::string, Json> seen;
};

Json randomValue(std::mt19937& random, int depth) {
    // Lists and objects are drawn only down to depth 2; their elements at depth 3 come from the
    // five scalar cases, so the recursion ends.
    switch (random() % (depth > 2 ? 5 : 7)) {
        case 0:
            return nullptr;
        case 1:
            // Widened before subtracting, so results run from -1073741824 to 3221225471, past both
            // zero and the 32-bit signed limit.
            return static_cast<int64_t>(random()) - (1 << 30);
        case 2:
            return std::to_string(random() % 1000);
        case 3:
            return (random() % 2) == 0;
        case 4:
            return random() / 7.0;
        case 5: {
            Json list = Json::array();
            for (unsigned i = random() % 4; i > 0; --i) list.push_back(randomValue(random, depth + 1));
            return list;
        }
        default: {
            Json object = Json::object();
            for (unsigned i = random() % 4; i > 0; --i)
                object[kWideKeys[random() % 10]] = randomValue(random, depth + 1);
            return object;
        }
    }
}

TEST(FieldMappedRecordsFuzz, EveryPresentKeyReachesItsSetterOnce) {
    // The fixed seed gives the same answers on every run, so a failing round can be repeated.
    std::mt19937 random(20261219);
    // Near misses of the real keys: another case, a cut or extended name, or a missing underscore.
    const char* const kOtherKeys[] = {"", "A", "aa", "hp_", "hpmax", "y", "zzz", "\x7f"};
    for (int round = 0; round < 3000; ++round) {
        Json answer = Json::object();
        // Up to 13 draws; a key drawn again overwrites its earlier value, so an answer can hold
        // fewer entries.
        for (unsigned i = random() % 14; i > 0; --i) {
            const char* key = random() % 3 == 0 ? kOtherKeys[random() % 8] : kWideKeys[random() % 10];
            answer[key] = randomValue(random, 0);
        }
        // Every fiftieth round uses a value of any kind, so non-objects are covered too. The
        // conditional yields a temporary, which the const reference keeps alive until the end of
        // the round.
        const Json& input = round % 50 == 0 ? randomValue(random, 0) : answer;

        Wide wide;
        wide.initWithApiResponse(input);

        std::map<std::string, Json> expected;
        if (input.is_object()) {
            for (const char* key : kWideKeys) {
                const auto entry = input.find(key);
                if (entry != input.end() && !entry->is_null()) expected[key] = *entry;
            }
        }
        ASSERT_EQ(wide.seen, expected) << input.dump();
    }
}

}  // namespace
