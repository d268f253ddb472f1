/*
 * Drives a paged list store against a scripted server and checks offsets, totals, waiters and
 * local edits. PetList turns each load into a "pets.getList" call and each JSON element into a
 * Named record, while Waiter keeps the result codes it is told. A test first queues an answer with
 * server.script, then starts a load, then runs server.answerCalls, which turns the main loop until
 * the calls made are answered. The offsets that were sent are read back through starts(), so a
 * test can prove both what was asked and what was kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AbstractRemoteCollectionStore.h"
#include "ListServer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"
#include "platform/foundation/RunLoop.h"

namespace {

struct Named {
    std::string name;
};

// The cast is unchecked, so the object must really be a Named. A null object gives "none", which
// lets tests compare an index outside the list as plain text.
std::string nameOf(const RemoteObject& object) {
    return object ? std::static_pointer_cast<Named>(object)->name : "none";
}

// A list of "pets" read from "pets.getList"; an element without a name is no record.
class PetList : public AbstractRemoteCollectionStore {
public:
    PetList(ListServer& server, int pageSize)
        : AbstractRemoteCollectionStore("pets", pageSize), server_(server) {}

    // Filled by the removal hook, so a test can tell a removal that was passed on from an index
    // that was ignored.
    std::vector<std::string> removalsTold;
    FinishedAction removalAnswered;

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finished,
                                                     const FailedAction& failed) override {
        // Both values come from the base class and are sent as they are: a page size of 0 goes out
        // as limit 0.
        server_.call("pets.getList", {{"start", start()}, {"limit", numRequestedObjectsPerLoad()}}, finished,
                     failed);
    }
    RemoteObject packageObjectForSaving(const Json& element) override {
        // Returning null makes the base class skip the element and lower its total, so a page of
        // five with two such elements stores three.
        if (!element.contains("name")) return nullptr;
        return std::make_shared<Named>(Named{element["name"].get<std::string>()});
    }
    void callRemoteCollectionRemoveAtIndex(const RemoteObject& object, const FinishedAction& finished,
                                           const FailedAction& failed) override {
        // Noted before the call goes out, so the name can be checked without waiting for the
        // server's answer.
        removalsTold.push_back(nameOf(object));
        server_.call("pets.remove", {{"name", nameOf(object)}}, finished, failed);
    }

private:
    // Held by reference, so the server has to outlive the list.
    ListServer& server_;
};

// A party that waits for pages and notes each result it was told.
struct Waiter {
    std::vector<Json> told;
    void loaded(const Json& result) { told.push_back(result); }
};

// Names run on from firstName: page(10, 5, 25) holds pet10 to pet14 and claims a total of 25. The
// total is Json rather than int so that a case can send it as text.
Json page(int firstName, int count, Json total) {
    // Starting from an array keeps "pets" a list even when count is 0; a default Json would be
    // null.
    Json pets = Json::array();
    for (int i = 0; i < count; ++i) pets.push_back({{"name", "pet" + std::to_string(firstName + i)}});
    return {{"response", 1}, {"pets", pets}, {"total", std::move(total)}};
}

class AbstractRemoteCollectionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().bindToCurrentThread();
        RunLoop::main().useManualClock();
    }
    void TearDown() override { RunLoop::main().reset(); }

    // Lists made in one test share the fixture's server, so its scripted answers and recorded
    // calls run on from one list to the next.
    std::shared_ptr<PetList> listOf(int pageSize) { return std::make_shared<PetList>(server, pageSize); }
    CollectionLoadedAction waitOf(const std::shared_ptr<Waiter>& waiter) {
        // The waiter given here is also the identity by which cancelDelayedActionOnTarget finds
        // the wait again.
        return CollectionLoadedAction::make(waiter, &Waiter::loaded);
    }
    // One load as a table asks for it, answered by the server.
    void load(PetList& list, const std::shared_ptr<Waiter>& waiter) {
        list.loadRemoteCollectionWithTarget(waitOf(waiter));
        // When the list is already complete no call is outstanding, and the waiter has been told
        // before this line.
        server.answerCalls();
    }
    // Looks only at "pets.getList", so removal calls do not appear among the offsets.
    std::vector<int> starts() const { return server.intParams("pets.getList", "start"); }

    // Declared before the waiters and used by lists that are locals of the tests, so it is
    // destroyed after all of them.
    ListServer server;
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
    std::shared_ptr<Waiter> other = std::make_shared<Waiter>();
};

// With 25 records and pages of ten the offsets are 0, 10 and 20, and the third page brings the
// last five. The fourth load finds 25 of 25, sends nothing and still tells the waiter 1. Valid
// indexes end at 24; both 25 and -1 give null.
TEST_F(AbstractRemoteCollectionStoreTest, PagesThroughTheListAndAnswersAtOnceWhenComplete) {
    auto list = listOf(10);
    server.script(page(0, 10, 25));
    server.script(page(10, 10, 25));
    server.script(page(20, 5, 25));
    for (int i = 0; i < 4; ++i) load(*list, waiter);

    EXPECT_EQ(starts(), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(server.calls()[0].intParam("limit"), 10);
    EXPECT_EQ(waiter->told, (std::vector<Json>{1, 1, 1, 1}));
    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{25, 25}));
    EXPECT_EQ(nameOf(list->objectAtIndex(24)), "pet24");
    EXPECT_EQ(nameOf(list->objectAtIndex(25)), "none");
    EXPECT_EQ(nameOf(list->objectAtIndex(-1)), "none");
}

// With page size 0 the first answer is taken as the whole list. The claimed total of 40 gives way
// to the seven records that arrived, so the list is complete at 7 of 7 and the second load makes
// no call.
TEST_F(AbstractRemoteCollectionStoreTest, AWholeListInOneAnswerCountsWhatArrived) {
    auto list = listOf(0);
    server.script(page(0, 7, 40));
    load(*list, waiter);
    load(*list, waiter);

    EXPECT_EQ(starts(), std::vector<int>{0});
    EXPECT_EQ(server.calls()[0].intParam("limit"), 0);
    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{7, 7}));
    EXPECT_EQ(waiter->told, (std::vector<Json>{1, 1}));
}

// A total of 0 does not mark the list as complete, so the second load goes out too. The offset
// still moves on by the page size, from 0 to 10, although no record arrived.
TEST_F(AbstractRemoteCollectionStoreTest, AnEmptyListAsksTheServerOnEveryLoad) {
    auto list = listOf(10);
    server.script(page(0, 0, 0));
    server.script(page(0, 0, 0));
    load(*list, waiter);
    load(*list, waiter);
    EXPECT_EQ(starts(), (std::vector<int>{0, 10}));
    EXPECT_EQ(waiter->told, (std::vector<Json>{1, 1}));
}

// The second load joins the one under way. Only one answer is scripted, so a second call would
// have none of its own.
TEST_F(AbstractRemoteCollectionStoreTest, EveryoneWaitingForAPageIsToldOnceAfterOneCall) {
    auto list = listOf(10);
    server.script(page(0, 10, 25));
    list->loadRemoteCollectionWithTarget(waitOf(waiter));
    list->loadRemoteCollectionWithTarget(waitOf(other));
    server.answerCalls();

    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(waiter->told, std::vector<Json>{1});
    EXPECT_EQ(other->told, std::vector<Json>{1});
}

// Elements 1 and 3 carry no name, so 5 - 2 = 3 records are stored and the total falls to 25 - 2 =
// 23. The rest close up as pet0, pet2 and pet4, which puts pet2 at index 1.
TEST_F(AbstractRemoteCollectionStoreTest, RecordsThatAreNotMadeLowerTheTotal) {
    auto list = listOf(10);
    Json answer = page(0, 5, 25);
    answer["pets"][1] = {{"nickname", "x"}};
    answer["pets"][3] = Json::object();
    server.script(answer);
    load(*list, waiter);

    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{3, 23}));
    EXPECT_EQ(nameOf(list->objectAtIndex(1)), "pet2");
}

// The first page sets the total to 25. The 99 in the second page is ignored while its ten records
// are still added, giving 20 of 25.
TEST_F(AbstractRemoteCollectionStoreTest, AKnownTotalIsNotReplacedByALaterPage) {
    auto list = listOf(10);
    server.script(page(0, 10, 25));
    server.script(page(10, 10, 99));
    load(*list, waiter);
    load(*list, waiter);
    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{20, 25}));
}

TEST_F(AbstractRemoteCollectionStoreTest, UnusableAnswersTellNobodyAndStoreNothing) {
    struct Case {
        const char* what;
        Json answer;
        // True where the answer is a JSON object with a numeric response, even if its list or
        // total cannot be used; false where the code itself cannot be read.
        bool completedInitialLoad;
    };
    // The cases spoil one thing at a time. The null Json is scripted as an HTTP 500 page, so that
    // case takes the failure path instead of the answer path.
    const Case cases[] = {
        {"total as text", page(0, 3, "25"), true},
        {"no total", {{"response", 1}, {"pets", Json::array()}}, true},
        {"list not an array", {{"response", 1}, {"pets", Json::object()}, {"total", 3}}, true},
        {"no list", {{"response", 1}, {"total", 3}}, true},
        {"no JSON object", Json(), false},
        {"response as text", {{"response", "1"}, {"pets", Json::array()}, {"total", 3}}, false},
    };
    // Each case gets a new list and waiter, but the server's call record keeps growing, which is
    // why the later check compares against callsBefore instead of a fixed number.
    for (const auto& c : cases) {
        auto list = listOf(10);
        auto quiet = std::make_shared<Waiter>();
        server.script(c.answer);
        load(*list, quiet);

        EXPECT_TRUE(quiet->told.empty()) << c.what;
        EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{0, 0})) << c.what;
        EXPECT_EQ(list->completedInitialLoad(), c.completedInitialLoad) << c.what;

        // The collection is not stuck: the next load asks the server again.
        const size_t callsBefore = server.calls().size();
        server.script(page(0, 2, 2));
        load(*list, quiet);
        EXPECT_EQ(server.calls().size(), callsBefore + 1) << c.what;
        EXPECT_EQ(quiet->told, std::vector<Json>{1}) << c.what;
    }
}

// A refusal differs from an unusable answer: its code 3 can be read, so it is handed to both
// waiters and the initial load counts as completed, although nothing is stored.
TEST_F(AbstractRemoteCollectionStoreTest, ARefusedPageTellsEveryWaiterTheCode) {
    auto list = listOf(10);
    server.script({{"response", 3}, {"response_message", "No pets for you"}});
    list->loadRemoteCollectionWithTarget(waitOf(waiter));
    list->loadRemoteCollectionWithTarget(waitOf(other));
    server.answerCalls();

    EXPECT_EQ(waiter->told, std::vector<Json>{3});
    EXPECT_EQ(other->told, std::vector<Json>{3});
    EXPECT_TRUE(list->completedInitialLoad());
    EXPECT_EQ(list->getNumObjectsLoaded(), 0);
}

// The removal takes effect locally before any answer: ten of 25 become nine of 24. Valid indexes
// then end at 8, so 10 and -1 are ignored and the hook sees only pet9. The server's list has moved
// down by one, so the next page must start at 9; starting at 10 would skip a record.
TEST_F(AbstractRemoteCollectionStoreTest, RemovesAtOnceAndCatchesUpWithTheServersOffsets) {
    auto list = listOf(10);
    server.script(page(0, 10, 25));
    load(*list, waiter);

    // Whatever the server answers to a removal, its offsets have moved.
    server.script({{"response", 7}});
    list->removeObjectAtIndex(9);
    list->removeObjectAtIndex(10);
    list->removeObjectAtIndex(-1);
    EXPECT_EQ(list->removalsTold, std::vector<std::string>{"pet9"});
    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{9, 24}));

    // The removal is answered before the next page is asked for, and even response 7 leads to the
    // lowered offset.
    server.answerCalls();
    server.script(page(9, 10, 25));
    load(*list, waiter);
    EXPECT_EQ(starts(), (std::vector<int>{0, 9}));
}

// The null Json makes the removal call fail with an HTTP 500 page. The record is not put back:
// three become two, and pet1 moves to index 0.
TEST_F(AbstractRemoteCollectionStoreTest, AFailedRemovalStaysRemovedLocally) {
    auto list = listOf(10);
    server.script(page(0, 3, 3));
    load(*list, waiter);
    server.script(Json());
    list->removeObjectAtIndex(0);
    server.answerCalls();
    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{2, 2}));
    EXPECT_EQ(nameOf(list->objectAtIndex(0)), "pet1");
}

// A removal whose answer comes back before the call returns, as a local list's might.
class ListWithInstantRemoval : public PetList {
public:
    using PetList::PetList;

protected:
    void callRemoteCollectionRemoveAtIndex(const RemoteObject&, const FinishedAction& finished,
                                           const FailedAction&) override {
        // Runs while removeObjectAtIndex is still on the stack, so a plain lock held there across
        // the hook and needed again by this callback would hang. Neither the server nor
        // removalsTold is touched.
        finished(Json(1), Json::object());
    }
};

// Getting past the removal shows there is no deadlock, and the second offset of 9 shows that the
// instant answer was taken into account.
TEST_F(AbstractRemoteCollectionStoreTest, ARemovalAnsweredAtOnceDoesNotDeadlock) {
    auto list = std::make_shared<ListWithInstantRemoval>(server, 10);
    server.script(page(0, 10, 25));
    load(*list, waiter);
    list->removeObjectAtIndex(0);

    server.script(page(9, 10, 25));
    load(*list, waiter);
    EXPECT_EQ(starts(), (std::vector<int>{0, 9}));
}

// Index 0 would be valid in an empty list, so the first refusal comes from the page still loading.
// With two records loaded, a null object and index 3 are refused, since the end is at 2. After
// "fresh" goes in at 0 there are three records, and the same index 3 becomes a valid append. Each
// insert raises both counts.
TEST_F(AbstractRemoteCollectionStoreTest, InsertsRecordsTheServerHasButNotWhileAPageLoads) {
    auto list = listOf(10);
    server.script(page(0, 2, 2));
    list->loadRemoteCollectionWithTarget(waitOf(waiter));
    EXPECT_FALSE(list->insertObject(std::make_shared<Named>(Named{"early"}), 0));
    server.answerCalls();

    EXPECT_FALSE(list->insertObject(nullptr, 0));
    EXPECT_FALSE(list->insertObject(std::make_shared<Named>(Named{"far"}), 3));
    auto fresh = std::make_shared<Named>(Named{"fresh"});
    EXPECT_TRUE(list->insertObject(fresh, 0));
    EXPECT_TRUE(list->insertObject(std::make_shared<Named>(Named{"last"}), 3));

    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{4, 4}));
    EXPECT_EQ(list->indexOfObject(fresh), 0);
    EXPECT_EQ(nameOf(list->objectAtIndex(3)), "last");
    // Records are matched by identity, so another object with the same name is not found.
    EXPECT_EQ(list->indexOfObject(std::make_shared<Named>(Named{"fresh"})), kObjectNotFound);
}

// The second page is under way when the reset comes. Its waiter is dropped, but its answer is
// still stored as the start of the renewed list: index 0 holds pet10, and the count is 10 of 25
// rather than 20.
TEST_F(AbstractRemoteCollectionStoreTest, AResetDuringAPageDropsItsWaitsButKeepsItsRecords) {
    auto list = listOf(10);
    server.script(page(0, 10, 25));
    load(*list, waiter);
    server.script(page(10, 10, 25));
    list->loadRemoteCollectionWithTarget(waitOf(other));
    list->resetCollection();
    EXPECT_FALSE(list->completedInitialLoad());
    server.answerCalls();

    EXPECT_TRUE(other->told.empty());
    EXPECT_EQ(list->getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{10, 25}));
    EXPECT_EQ(nameOf(list->objectAtIndex(0)), "pet10");
}

TEST_F(AbstractRemoteCollectionStoreTest, ExtraDataFollowsTheLatestPage) {
    auto list = listOf(2);
    Json first = page(0, 2, 6);
    first["extra_data"] = {{"explanation", "<b>Jobs</b>"}};
    Json second = page(2, 2, 6);
    // Extra data must be an object. This array counts as none and also clears what the first page
    // brought.
    second["extra_data"] = Json::array({1});
    server.script(first);
    server.script(second);

    load(*list, waiter);
    ASSERT_TRUE(list->extraData());
    EXPECT_EQ((*list->extraData())["explanation"], "<b>Jobs</b>");
    load(*list, waiter);
    EXPECT_FALSE(list->extraData());

    // The reset makes the list start over, so the changed first page can be served again and its
    // extra data must replace the empty state.
    first["extra_data"] = {{"explanation", "again"}};
    list->resetCollection();
    server.script(first);
    load(*list, waiter);
    ASSERT_TRUE(list->extraData());
    EXPECT_EQ((*list->extraData())["explanation"], "again");
}

// All four waits hang on one call. The waiter is registered twice, and a single cancel by its
// address withdraws both, while the other one is still told.
TEST_F(AbstractRemoteCollectionStoreTest, WithdrawnWaitsAndWaitersThatHaveGoneAreNotCalled) {
    auto list = listOf(10);
    server.script(page(0, 10, 25));
    list->loadRemoteCollectionWithTarget(waitOf(waiter));
    list->loadRemoteCollectionWithTarget(waitOf(waiter));
    list->loadRemoteCollectionWithTarget(waitOf(other));
    auto gone = std::make_shared<Waiter>();
    list->loadRemoteCollectionWithTarget(waitOf(gone));
    // Drops the test's own pointer before the page arrives, so the wait is left with a target that
    // nobody else holds.
    gone.reset();
    list->cancelDelayedActionOnTarget(waiter.get());
    server.answerCalls();

    EXPECT_TRUE(waiter->told.empty());
    EXPECT_EQ(other->told, std::vector<Json>{1});
}

// A table that loads the next page, and withdraws, from inside its own callback.
struct EagerTable {
    std::shared_ptr<PetList> list;
    // Weak, because a shared pointer to itself would keep the table alive for good. It must be set
    // before the first load, since loaded() locks it to build the next action.
    std::weak_ptr<EagerTable> self;
    std::vector<Json> told;
    void loaded(const Json& result) {
        told.push_back(result);
        // Withdraws before loading again; in the opposite order the cancel would remove the wait
        // just added.
        list->cancelDelayedActionOnTarget(this);
        // Bounds the recursion: a complete list answers at once, so without a limit each callback
        // would set off the next one inside itself.
        if (told.size() < 3)
            list->loadRemoteCollectionWithTarget(
                CollectionLoadedAction::make(self.lock(), &EagerTable::loaded));
    }
};

// The first page holds 10 of 15, so its callback asks for offset 10. The second brings the last
// five, which makes the list complete. Three results therefore come from two calls.
TEST_F(AbstractRemoteCollectionStoreTest, ACallbackMayLoadTheNextPageAndWithdrawWithoutADeadlock) {
    auto table = std::make_shared<EagerTable>();
    table->list = listOf(10);
    table->self = table;
    server.script(page(0, 10, 15));
    server.script(page(10, 5, 15));
    table->list->loadRemoteCollectionWithTarget(CollectionLoadedAction::make(table, &EagerTable::loaded));
    server.answerCalls();
    server.answerCalls();

    // The third load finds the list complete and calls back inside the second callback.
    EXPECT_EQ(table->told, (std::vector<Json>{1, 1, 1}));
    EXPECT_EQ(starts(), (std::vector<int>{0, 10}));
}

// Uses the base class directly, without a loading method. The exception comes out of the load call
// itself, so no main loop run is needed to see it.
TEST_F(AbstractRemoteCollectionStoreTest, ACollectionWithoutItsRemoteMethodRaisesOnTheFirstLoad) {
    auto list = std::make_shared<AbstractRemoteCollectionStore>("pets", 10);
    try {
        list->loadRemoteCollectionWithTarget(waitOf(waiter));
        FAIL() << "expected an exception";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), kMethodNotDefinedException);
        EXPECT_EQ(e.reason(), kMethodNotDefinedReason);
    }
}

}  // namespace
