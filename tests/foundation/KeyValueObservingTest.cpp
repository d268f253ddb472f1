/*
 * Checks that objects announce changes of their named values to registered observers. A setter
 * passes its key, field and new value to setObserved, which stores the value and calls the
 * observers of that key with the old and the new one. The recorder notes each call, and a hook
 * lets a test change registrations in the middle of a notification. Observers are held weakly, so
 * a test must keep its recorders alive for as long as they should be called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/KeyValueObserving.h"

namespace {

// It has no content, so only its identity can be compared.
class Thing {};

class Pet : public KeyValueObservable {
public:
    void setLevel(int level) { setObserved("level", level_, level); }
    void setName(const Json& name) { setObserved("name", name_, name); }
    void setWeapon(std::shared_ptr<Thing> weapon) { setObserved("weapon", weapon_, std::move(weapon)); }
    int level() const { return level_; }

private:
    int level_ = 0;
    Json name_;
    std::shared_ptr<Thing> weapon_;
};

struct Change {
    std::string keyPath;
    Json oldValue;
    Json newValue;
    bool operator==(const Change&) const = default;
};

class Recorder : public KeyValueObserver {
public:
    void observeValueForKeyPath(const std::string& keyPath, const KeyValueObservable& object,
                                const ObservedValue& oldValue, const ObservedValue& newValue) override {
        lastObject = &object;
        // A value that is an object has no JSON form and is noted as null, just like no value. The
        // two fields set below keep the originals, so a test can tell them apart.
        changes.push_back({keyPath, oldValue.json() ? *oldValue.json() : Json(),
                           newValue.json() ? *newValue.json() : Json()});
        lastOld = oldValue;
        lastNew = newValue;
        // The hook comes last because it may remove registrations or drop references; the change
        // has been noted by then.
        if (onChange) onChange();
    }
    std::vector<Change> changes;
    const KeyValueObservable* lastObject = nullptr;
    ObservedValue lastOld;
    ObservedValue lastNew;
    std::function<void()> onChange;
};

TEST(KeyValueObserving, EverySetterCallNotifiesWithOldAndNewValueEvenWhenUnchanged) {
    Pet pet;
    auto recorder = std::make_shared<Recorder>();
    pet.addObserver(recorder, "level");
    pet.addObserver(recorder, "name");
    // If this second registration counted, each level change would be noted twice and the list
    // would hold six entries instead of four.
    pet.addObserver(recorder, "level");  // once is enough

    pet.setLevel(3);
    pet.setLevel(3);
    pet.setName("Rex");
    pet.setName(7);

    // Setting 3 over 3 is still reported. The name starts as null and may change its type from
    // text to number.
    const std::vector<Change> expected = {
        {"level", 0, 3}, {"level", 3, 3}, {"name", nullptr, "Rex"}, {"name", "Rex", 7}};
    EXPECT_EQ(recorder->changes, expected);
    EXPECT_EQ(recorder->lastObject, &pet);
}

TEST(KeyValueObserving, ObjectsArePassedAsThemselves) {
    Pet pet;
    auto recorder = std::make_shared<Recorder>();
    pet.addObserver(recorder, "weapon");
    auto sword = std::make_shared<Thing>();

    pet.setWeapon(sword);

    EXPECT_TRUE(recorder->lastOld.isNone());
    EXPECT_EQ(recorder->lastNew.object<Thing>(), sword);
    // Asking for the wrong type gives null, not a pointer of that type to the same object.
    EXPECT_EQ(recorder->lastNew.object<Pet>(), nullptr);
    EXPECT_EQ(recorder->lastNew.json(), nullptr);
}

TEST(KeyValueObserving, ObserversAreNotHeldAndAGoneObserverIsNeverCalled) {
    Pet pet;
    auto stays = std::make_shared<Recorder>();
    auto goes = std::make_shared<Recorder>();
    // The observer that goes is registered first, so the notification meets its dead entry before
    // the live one.
    pet.addObserver(goes, "level");
    pet.addObserver(stays, "level");
    std::weak_ptr<Recorder> gone = goes;
    goes.reset();

    // With the test's own reference gone the recorder is destroyed, which shows that registering
    // did not keep it alive.
    EXPECT_TRUE(gone.expired());
    pet.setLevel(1);
    EXPECT_EQ(stays->changes.size(), 1u);
}

TEST(KeyValueObserving, PathsNobodySetsAndUnknownObserversAreHarmless) {
    Pet pet;
    auto recorder = std::make_shared<Recorder>();
    // A path is just text: registering for one that no setter uses is accepted and brings no
    // calls.
    pet.addObserver(recorder, "timeLeftToRevive");
    pet.removeObserver(recorder.get(), "neverRegistered");
    pet.setLevel(2);
    EXPECT_TRUE(recorder->changes.empty());
    // Without a path, the removal covers every registration of that observer.
    pet.removeObserver(recorder.get());
    EXPECT_FALSE(pet.hasObservers());
}

TEST(KeyValueObserving, RemovalDuringANotificationIsSafeAndTakesEffectAtOnce) {
    Pet pet;
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    pet.addObserver(first, "level");
    pet.addObserver(second, "level");
    // The first withdraws itself and the second, then lets the last reference to the second go.
    first->onChange = [&] {
        // Runs inside the first observer's call, while the pet is still going through its
        // observers. The second loses its registration and its last outside reference before its
        // turn.
        pet.removeObserver(first.get());
        pet.removeObserver(second.get(), "level");
        second.reset();
    };

    pet.setLevel(5);
    pet.setLevel(6);

    // The change to 6 finds no one registered, so the first observer has only the change to 5.
    EXPECT_EQ(first->changes.size(), 1u);
    EXPECT_FALSE(pet.hasObservers("level"));
}

TEST(KeyValueObserving, RemovingOneObserverLeavesTheOthers) {
    Pet pet;
    auto one = std::make_shared<Recorder>();
    auto two = std::make_shared<Recorder>();
    for (const char* path : {"level", "name"}) {
        pet.addObserver(one, path);
        pet.addObserver(two, path);
    }
    pet.removeObserver(one.get());
    pet.setLevel(1);
    pet.setName("x");
    EXPECT_TRUE(one->changes.empty());
    // One change for each of the two paths, so removing the neighbour took away neither
    // registration.
    EXPECT_EQ(two->changes.size(), 2u);
}

}  // namespace
