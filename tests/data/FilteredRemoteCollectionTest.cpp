/*
 * Checks a filtered view that translates its own indexes into those of an underlying store, asking
 * a delegate which records count. The store is filled by direct inserts, so no server or main loop
 * takes part. Tests change the view or the delegate and then read the store through
 * underlyingNames() to see where an edit really landed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AbstractRemoteCollectionStore.h"
#include "FilteredRemoteCollection.h"

namespace {

struct Named {
    std::string name;
};

// Supplies no loading method, so it can only be filled through insertObject. The removal hook
// notes the name and never answers, which is enough because the store removes locally without
// waiting.
class ListOfNamed : public AbstractRemoteCollectionStore {
public:
    ListOfNamed() : AbstractRemoteCollectionStore("named", 10) {}
    std::vector<std::string> removalsTold;

protected:
    void callRemoteCollectionRemoveAtIndex(const RemoteObject& object, const FinishedAction&,
                                           const FailedAction&) override {
        removalsTold.push_back(std::static_pointer_cast<Named>(object)->name);
    }
};

class AcceptsByName : public FilteredRemoteCollectionDelegate {
public:
    // Open to the tests, so that the filter can change while a view is in use.
    std::set<std::string> accepted;
    bool shouldIncludeObject(const RemoteObject& object) override {
        return accepted.contains(std::static_pointer_cast<Named>(object)->name);
    }
};

// The underlying list A B C D, of which the filter accepts B and D.
class FilteredRemoteCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", "C", "D"}) {
            records.push_back(std::make_shared<Named>(Named{name}));
            // Inserting at the current count appends, so records[i] and index i of the store refer
            // to the same object.
            ASSERT_TRUE(store->insertObject(records.back(), store->getNumObjectsLoaded()));
        }
        filter->accepted = {"B", "D"};
    }

    // Takes the common base type, so the same helper reads both the view and the store.
    std::string nameAt(const RemoteCollection& collection, int index) const {
        const auto object = collection.objectAtIndex(index);
        return object ? std::static_pointer_cast<Named>(object)->name : "none";
    }
    std::vector<std::string> underlyingNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < store->getNumObjectsLoaded(); ++i) names.push_back(nameAt(*store, i));
        return names;
    }

    // The view is constructed from the store and the filter, so both have to be declared before
    // it.
    std::shared_ptr<ListOfNamed> store = std::make_shared<ListOfNamed>();
    std::shared_ptr<AcceptsByName> filter = std::make_shared<AcceptsByName>();
    FilteredRemoteCollection filtered{store, filter};
    std::vector<RemoteObject> records;
};

// Two of the four records pass. The pair reports 2 and 2, but getNumObjectsAvailable gives the
// underlying 4. D sits at 3 in the store and at 1 in the view. A is present but filtered out, so
// it is not found, and neither is another object that is merely named "B".
TEST_F(FilteredRemoteCollectionTest, AnswersInTermsOfTheAcceptedRecords) {
    EXPECT_EQ(filtered.getNumObjectsLoaded(), 2);
    EXPECT_EQ(filtered.getNumObjectsLoadedAndAvailable(), (LoadedAndAvailable{2, 2}));
    EXPECT_EQ(filtered.getNumObjectsAvailable(), 4);
    EXPECT_EQ(nameAt(filtered, 0), "B");
    EXPECT_EQ(nameAt(filtered, 1), "D");
    EXPECT_EQ(nameAt(filtered, 2), "none");
    EXPECT_EQ(nameAt(filtered, 5), "none");
    EXPECT_EQ(nameAt(filtered, -1), "none");
    EXPECT_EQ(filtered.indexOfObject(records[3]), 1);
    EXPECT_EQ(filtered.indexOfObject(records[0]), -1);
    EXPECT_EQ(filtered.indexOfObject(std::make_shared<Named>(Named{"B"})), -1);
}

// View index 5 matches nothing and leaves the store alone. View index 1 is D, at store index 3,
// and the noted name shows that the removal went through the store's own hook.
TEST_F(FilteredRemoteCollectionTest, RemovesTheRecordAtTheFilteredIndexThroughTheCollection) {
    filtered.removeObjectAtIndex(5);
    EXPECT_EQ(underlyingNames(), (std::vector<std::string>{"A", "B", "C", "D"}));

    filtered.removeObjectAtIndex(1);
    EXPECT_EQ(underlyingNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(store->removalsTold, std::vector<std::string>{"D"});
}

TEST_F(FilteredRemoteCollectionTest, InsertsJustBeforeTheRecordAtTheFilteredIndexOrAtTheEnd) {
    struct Case {
        int index;
        std::vector<std::string> expected;
    };
    // The view shows B and D, so 0 lands before B and 1 before D. An index equal to the view's
    // count of 2, or beyond it, appends to the store. The name "new" is not accepted by the
    // filter, and the insert succeeds all the same.
    const Case cases[] = {
        {0, {"A", "new", "B", "C", "D"}},
        {1, {"A", "B", "C", "new", "D"}},
        {2, {"A", "B", "C", "D", "new"}},
        {7, {"A", "B", "C", "D", "new"}},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_shared<ListOfNamed>();
        for (const auto& record : records) fresh->insertObject(record, fresh->getNumObjectsLoaded());
        FilteredRemoteCollection view(fresh, filter);
        // underlyingNames() reads the fixture's store, so it is pointed at this case's list; a new
        // list is needed because each insert changes it.
        store = fresh;

        EXPECT_TRUE(view.insertObject(std::make_shared<Named>(Named{"new"}), c.index));
        EXPECT_EQ(underlyingNames(), c.expected) << "at filtered index " << c.index;
    }
}

// The view is not rebuilt between the change and the checks, so they fail if it keeps an earlier
// selection.
TEST_F(FilteredRemoteCollectionTest, FollowsTheDelegateWithoutAReload) {
    filter->accepted = {"A"};
    EXPECT_EQ(filtered.getNumObjectsLoaded(), 1);
    EXPECT_EQ(nameAt(filtered, 0), "A");
    EXPECT_EQ(filtered.indexOfObject(records[3]), -1);
}

TEST_F(FilteredRemoteCollectionTest, AcceptsNothingOnceTheDelegateHasGone) {
    // Releases the fixture's pointer to the delegate. The view does not keep it alive, and without
    // it no record is accepted, although the store still holds four.
    filter.reset();
    EXPECT_EQ(filtered.getNumObjectsLoaded(), 0);
    EXPECT_EQ(nameAt(filtered, 0), "none");
}

TEST(FilteredRemoteCollection, OverAnEmptyCollectionHasNothing) {
    // Held in a local because a view whose delegate has gone is empty too, which would hide what
    // is being tested here.
    auto filter = std::make_shared<AcceptsByName>();
    FilteredRemoteCollection filtered(std::make_shared<ListOfNamed>(), filter);
    EXPECT_EQ(filtered.getNumObjectsLoaded(), 0);
    EXPECT_EQ(filtered.indexOfObject(std::make_shared<Named>()), -1);
}

}  // namespace
