/*
 * Checks a collection that fetches all its categories in one call and then serves them from
 * memory. Wardrobe names the categories and turns each text element into a Named record, and
 * Waiter counts successes and failures. The usual path is to script an answer, call load(), which
 * also waits for the server, and compare names() with what was sent. The number of recorded calls
 * shows whether data was reused or fetched again, which depends on the force flag, on earlier
 * failures and on reset().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AbstractRemoteCollectionWithCategories.h"
#include "ListServer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"
#include "platform/foundation/RunLoop.h"

namespace {

struct Named {
    std::string name;
};

// Expects a Named behind the pointer, because the cast does not check; null becomes "none".
std::string nameOf(const RemoteObject& object) {
    return object ? std::static_pointer_cast<Named>(object)->name : "none";
}

// Hats and shoes, read whole from "wardrobe.get".
class Wardrobe : public AbstractRemoteCollectionWithCategories {
public:
    explicit Wardrobe(ListServer& server) : server_(server) {}

    // The keys are the arrays an answer has to contain, and the values are the display names that
    // getPrettyNameForKey returns.
    std::map<std::string, std::string> getKeyMap() const override {
        return {{"hats", "Hats"}, {"shoes", "Shoes"}};
    }

protected:
    void callRemoteLoadingMethodWithTarget(const ResponseAction& finished,
                                           const FailedAction& failed) override {
        server_.call("wardrobe.get", Json::object(), finished, failed);
    }
    RemoteObject packageDictionaryObject(const Json& element, const std::string& category) override {
        // The category prefix marks records made from an answer: "hats:cap" came from the server,
        // whereas a plain "sandal" was added by a test.
        return std::make_shared<Named>(Named{category + ":" + element.get<std::string>()});
    }

private:
    ListServer& server_;
};

struct Waiter {
    int loaded = 0;
    int failed = 0;
    void didLoad(AbstractRemoteCollectionWithCategories&) { ++loaded; }
    void didFail() { ++failed; }
};

// An empty vector still becomes an empty array, so the category counts as present. That differs
// from an answer in which the category is missing or is not a list.
Json answer(std::vector<std::string> hats, std::vector<std::string> shoes) {
    return {{"response", 1}, {"hats", hats}, {"shoes", shoes}};
}

class AbstractRemoteCollectionWithCategoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().bindToCurrentThread();
        RunLoop::main().useManualClock();
    }
    void TearDown() override { RunLoop::main().reset(); }

    // Without withFailure the wait carries an empty failure action. The closing wait also covers
    // calls begun earlier in the test, so a test can register one wait by hand and let load() add
    // the second.
    void load(const std::shared_ptr<Waiter>& who, bool force, bool withFailure = true) {
        wardrobe->loadItemsWithTarget(
            Wardrobe::LoadedAction::make(who, &Waiter::didLoad),
            withFailure ? Wardrobe::FailedAction::make(who, &Waiter::didFail) : Wardrobe::FailedAction(),
            force);
        server.answerCalls();
    }
    std::vector<std::string> names(const std::string& category) const {
        std::vector<std::string> result;
        for (const auto& object : wardrobe->getObjectsInCategory(category)) result.push_back(nameOf(object));
        return result;
    }

    ListServer server;
    // Built from server, so it has to be declared after it; members are initialised in the order
    // of their declaration.
    std::shared_ptr<Wardrobe> wardrobe = std::make_shared<Wardrobe>(server);
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
};

// The second load is not forced, so it is served from memory: one call, two notifications. The
// forced one asks again and replaces the contents instead of adding to them, so the total goes
// from 2 + 1 = 3 to 0 + 1 = 1.
TEST_F(AbstractRemoteCollectionWithCategoriesTest, LoadsOnceUnlessAReloadIsForced) {
    EXPECT_EQ(wardrobe->getNumObjectsInCategory("hats"), 0);
    server.script(answer({"cap", "fez"}, {"boot"}));
    load(waiter, false);
    load(waiter, false);
    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(waiter->loaded, 2);
    EXPECT_EQ(names("hats"), (std::vector<std::string>{"hats:cap", "hats:fez"}));
    EXPECT_EQ(wardrobe->getTotalObjects(), 3);

    server.script(answer({}, {"clog"}));
    load(waiter, true);
    EXPECT_EQ(server.calls().size(), 2u);
    EXPECT_EQ(waiter->loaded, 3);
    EXPECT_EQ(names("shoes"), std::vector<std::string>{"shoes:clog"});
    EXPECT_EQ(wardrobe->getTotalObjects(), 1);
}

// In the second answer "shoes" is text, so the whole answer is turned down, including its usable
// "hats", and "hats:cap" stays readable. The data no longer count as loaded, which is why the last
// load reaches the server without being forced and makes the third call.
TEST_F(AbstractRemoteCollectionWithCategoriesTest, AnAnswerMissingACategoryKeepsTheEarlierData) {
    server.script(answer({"cap"}, {"boot"}));
    load(waiter, false);
    server.script({{"response", 1}, {"hats", {"fez"}}, {"shoes", "none"}});
    load(waiter, true);

    EXPECT_EQ(waiter->failed, 1);
    EXPECT_FALSE(wardrobe->hasDataLoaded());
    EXPECT_EQ(names("hats"), std::vector<std::string>{"hats:cap"});

    server.script(answer({"fez"}, {}));
    load(waiter, false);
    EXPECT_EQ(server.calls().size(), 3u);
    EXPECT_EQ(names("hats"), std::vector<std::string>{"hats:fez"});
}

// Both waits share one call and get the same refusal. Only the waiter with a failure action is
// told; the silent one hears nothing, not even a success. The later HTTP 500 page reaches the same
// failure callback, bringing its count to 2.
TEST_F(AbstractRemoteCollectionWithCategoriesTest, ARefusalCallsOnlyTheWaitsThatHaveAFailureCallback) {
    auto silent = std::make_shared<Waiter>();
    server.script({{"response", 2}});
    wardrobe->loadItemsWithTarget(Wardrobe::LoadedAction::make(waiter, &Waiter::didLoad),
                                  Wardrobe::FailedAction::make(waiter, &Waiter::didFail), false);
    load(silent, false, false);

    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ((std::pair{waiter->loaded, waiter->failed}), (std::pair{0, 1}));
    EXPECT_EQ((std::pair{silent->loaded, silent->failed}), (std::pair{0, 0}));

    server.script(Json());
    load(waiter, false);
    EXPECT_EQ(waiter->failed, 2);
}

// Before a load addObject has no effect, so after loading and adding again the sandal is listed
// once, behind the boot. The unknown category "gloves" is ignored as well. Lookups past the end,
// below zero or in an unknown category give null, and removeObject finds the record without being
// told its category.
TEST_F(AbstractRemoteCollectionWithCategoriesTest, RecordsMayBeAddedAndRemovedOnceLoaded) {
    auto sandal = std::make_shared<Named>(Named{"sandal"});
    wardrobe->addObject(sandal, "shoes");
    EXPECT_EQ(wardrobe->getNumObjectsInCategory("shoes"), 0);

    server.script(answer({"cap"}, {"boot"}));
    load(waiter, false);
    wardrobe->addObject(sandal, "shoes");
    wardrobe->addObject(sandal, "gloves");
    EXPECT_EQ(names("shoes"), (std::vector<std::string>{"shoes:boot", "sandal"}));
    EXPECT_EQ(nameOf(wardrobe->getObjectWithCategory("shoes", 1)), "sandal");
    EXPECT_EQ(nameOf(wardrobe->getObjectWithCategory("shoes", 2)), "none");
    EXPECT_EQ(nameOf(wardrobe->getObjectWithCategory("shoes", -1)), "none");
    EXPECT_EQ(nameOf(wardrobe->getObjectWithCategory("gloves", 0)), "none");

    wardrobe->removeObject(sandal);
    EXPECT_EQ(names("shoes"), std::vector<std::string>{"shoes:boot"});
}

// After a reset the count reads 0 while getObjectsInCategory still returns the old cap, so the two
// must not be used to check each other. The next load goes to the server unforced, and because its
// answer has no "extra_data" the earlier value is gone.
TEST_F(AbstractRemoteCollectionWithCategoriesTest, ResetMarksTheDataStaleWithoutForgettingThem) {
    Json first = answer({"cap"}, {});
    first["extra_data"] = {{"html", "<p>Hi</p>"}};
    server.script(first);
    load(waiter, false);
    ASSERT_TRUE(wardrobe->extraData());
    EXPECT_EQ((*wardrobe->extraData())["html"], "<p>Hi</p>");

    wardrobe->reset();
    EXPECT_EQ(wardrobe->getNumObjectsInCategory("hats"), 0);
    EXPECT_EQ(names("hats"), std::vector<std::string>{"hats:cap"});
    server.script(answer({"fez"}, {}));
    load(waiter, false);
    EXPECT_EQ(server.calls().size(), 2u);
    EXPECT_FALSE(wardrobe->extraData());
    EXPECT_EQ(wardrobe->getPrettyNameForKey("shoes"), "Shoes");
    EXPECT_EQ(wardrobe->getCategoryKeys(), (std::vector<std::string>{"hats", "shoes"}));
}

// Cancelling affects only the waits of that target. The shared call is still made and answered,
// and the other waiter is told.
TEST_F(AbstractRemoteCollectionWithCategoriesTest, WithdrawnWaitsAreNotCalled) {
    auto other = std::make_shared<Waiter>();
    server.script(answer({"cap"}, {}));
    wardrobe->loadItemsWithTarget(Wardrobe::LoadedAction::make(waiter, &Waiter::didLoad), {}, false);
    wardrobe->loadItemsWithTarget(Wardrobe::LoadedAction::make(other, &Waiter::didLoad), {}, false);
    wardrobe->cancelDelayedActionOnTarget(waiter.get());
    server.answerCalls();
    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(waiter->loaded, 0);
    EXPECT_EQ(other->loaded, 1);
}

// Needs no server, because each exception leaves the called method directly. The names are
// compared as exact text and need not match the C++ method: loading reports
// callRemoteLoadingMethod, while the hook that Wardrobe overrides is
// callRemoteLoadingMethodWithTarget.
TEST(AbstractRemoteCollectionWithCategories, HooksThatAreNotSuppliedRaiseWithTheirNames) {
    auto bare = std::make_shared<AbstractRemoteCollectionWithCategories>();
    auto waiter = std::make_shared<Waiter>();
    try {
        bare->getCategoryKeys();
        FAIL() << "expected an exception";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), kMethodNotDefinedException);
        EXPECT_EQ(e.reason(), "Error, attempting to call an undefined method getCategoryKeys.");
    }
    try {
        bare->loadItemsWithTarget(
            AbstractRemoteCollectionWithCategories::LoadedAction::make(waiter, &Waiter::didLoad), {}, false);
        FAIL() << "expected an exception";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.reason(), "Error, attempting to call an undefined method callRemoteLoadingMethod.");
    }
}

}  // namespace
