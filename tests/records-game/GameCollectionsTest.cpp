/*
 * Checks the game's remote lists against a fake server: which method and parameters each one
 * sends, under which key it finds its records, and how paging, removal and the shop's dependence
 * on owned items behave. Tables hold factories, so each case loads a new list through
 * loadRemoteCollectionWithTarget and then waits for a request or a callback. The shop tests add a
 * source of owned equipment, which is static state: it is set before each of them and cleared in
 * TearDown.
 */
#include <functional>

#include "Achievement.h"
#include "AchievementRemoteCollection.h"
#include "Animal.h"
#include "AnimalType.h"
#include "AnimalTypeRemoteCollection.h"
#include "Bulletin.h"
#include "BulletinRemoteCollection.h"
#include "Challenger.h"
#include "ChallengerRemoteCollection.h"
#include "CommentRemoteCollection.h"
#include "EarnedAchievementRemoteCollection.h"
#include "FacebookUser.h"
#include "FacebookUserRemoteCollection.h"
#include "GameServerFixture.h"
#include "Invite.h"
#include "InviteRemoteCollection.h"
#include "Item.h"
#include "Job.h"
#include "JobRemoteCollection.h"
#include "NewsFeedRemoteCollection.h"
#include "NewsfeedItem.h"
#include "OwnedEquipmentSet.h"
#include "OwnedItemRemoteCollection.h"
#include "PosseAnimalRemoteCollection.h"
#include "Post.h"
#include "RewardOffer.h"
#include "RewardRemoteCollection.h"
#include "ShopEquipmentSet.h"
#include "ShopItemRemoteCollection.h"
#include "TopAnimalsRemoteCollection.h"
#include "UserAnimalsRemoteCollection.h"

namespace {

// Describes the first request of a list. The parameters are compared as a whole, so an extra one
// fails as surely as a missing one, and an empty map means the list adds none.
struct FirstPageCase {
    std::function<std::shared_ptr<RemoteCollection>()> make;
    const char* method;
    std::map<std::string, std::string> params;
};

// Returns a factory that copies its arguments and builds a new list on each call. The argument
// types are deduced, so the tables write Text(...) or std::string(...) to settle what the
// constructor receives.
template <class C, class... Args>
std::function<std::shared_ptr<RemoteCollection>()> maker(Args... args) {
    return [=] { return std::make_shared<C>(args...); };
}

// clang-format off
const FirstPageCase kFirstPageCases[] = {
    {maker<JobRemoteCollection>(), "job.getJobs", {}},
    {maker<ChallengerRemoteCollection>(), "battle.getAvailableChallengers", {}},
    {maker<AchievementRemoteCollection>(), "achievement.getAvailableAchievements", {{"start", "0"}, {"limit", "20"}}},
    {maker<EarnedAchievementRemoteCollection>(Text("501")), "achievement.getEarnedAchievements", {{"start", "0"}, {"limit", "20"}, {"animal_id", "501"}}},
    {maker<InviteRemoteCollection>(), "posse.getInvites", {{"start", "0"}, {"limit", "10"}}},
    {maker<FacebookUserRemoteCollection>(), "posse.getFacebookFriends", {}},
    {maker<CommentRemoteCollection>(Text("77")), "comment.getReceivedComments", {{"start", "0"}, {"limit", "30"}, {"user_id", "77"}}},
    {maker<BulletinRemoteCollection>(Text("78")), "comment.getBulletins", {{"start", "0"}, {"limit", "30"}, {"user_id", "78"}}},
    {maker<RewardRemoteCollection>(), "reward.getOffersForToday", {}},
    {maker<NewsFeedRemoteCollection>(), "newsfeed.getNewsFeedItems", {{"start", "0"}, {"limit", "0"}}},
    {maker<PosseAnimalRemoteCollection>(), "posse.getPosseAnimals", {{"start", "0"}, {"limit", "10"}}},
    {maker<UserAnimalsRemoteCollection>(), "account.getUserAnimals", {{"start", "0"}, {"limit", "10"}}},
    {maker<TopAnimalsRemoteCollection>(Text("wins")), "topAnimals.getTopListFor", {{"field", "wins"}, {"start", "0"}, {"limit", "10"}}},
    {maker<AnimalTypeRemoteCollection>(), "account.getAvailablePlayerTypes", {{"start", "0"}, {"limit", "0"}}},
    {maker<OwnedItemRemoteCollection>(std::string("spell")), "item.getItemsForAnimalWithCategory", {{"start", "0"}, {"limit", "0"}, {"category", "spell"}}},
};
// clang-format on

// Each list finds its records under its own key and makes them of its own kind.
struct RecordsCase {
    std::function<std::shared_ptr<RemoteCollection>()> make;
    const char* method;
    const char* listKey;
    // Reads one text from the record through its concrete type, since the lists hand out their
    // records as generic objects.
    std::function<Text(const RemoteObject&)> nameOf;
};
template <class R>
Text nameField(const RemoteObject& object) {
    // The cast is not checked at run time, so each table row must name the type its list really
    // creates.
    return std::static_pointer_cast<R>(object)->name;
}
// clang-format off
const RecordsCase kRecordsCases[] = {
    {maker<JobRemoteCollection>(), "job.getJobs", "jobs", nameField<Job>},
    {maker<ChallengerRemoteCollection>(), "battle.getAvailableChallengers", "challengers", nameField<Challenger>},
    {maker<AchievementRemoteCollection>(), "achievement.getAvailableAchievements", "achievements", nameField<Achievement>},
    {maker<EarnedAchievementRemoteCollection>(Text("501")), "achievement.getEarnedAchievements", "achievements", nameField<Achievement>},
    {maker<InviteRemoteCollection>(), "posse.getInvites", "invites", [](const RemoteObject& o) { return std::static_pointer_cast<Invite>(o)->inviterUid; }},
    {maker<FacebookUserRemoteCollection>(), "posse.getFacebookFriends", "friends", nameField<FacebookUser>},
    {maker<CommentRemoteCollection>(Text("77")), "comment.getReceivedComments", "comments", [](const RemoteObject& o) { return std::static_pointer_cast<Post>(o)->senderName; }},
    {maker<BulletinRemoteCollection>(Text("78")), "comment.getBulletins", "bulletins", [](const RemoteObject& o) { return std::static_pointer_cast<Bulletin>(o)->senderName; }},
    {maker<RewardRemoteCollection>(), "reward.getOffersForToday", "rewards", nameField<RewardOffer>},
    {maker<NewsFeedRemoteCollection>(), "newsfeed.getNewsFeedItems", "newsfeed_items", [](const RemoteObject& o) { return std::static_pointer_cast<NewsfeedItem>(o)->title; }},
    {maker<PosseAnimalRemoteCollection>(), "posse.getPosseAnimals", "animals", [](const RemoteObject& o) { return std::static_pointer_cast<Animal>(o)->name(); }},
    {maker<UserAnimalsRemoteCollection>(), "account.getUserAnimals", "animals", [](const RemoteObject& o) { return std::static_pointer_cast<Animal>(o)->name(); }},
    {maker<TopAnimalsRemoteCollection>(Text("wins")), "topAnimals.getTopListFor", "animals", [](const RemoteObject& o) { return std::static_pointer_cast<Animal>(o)->name(); }},
    {maker<AnimalTypeRemoteCollection>(), "account.getAvailablePlayerTypes", "animal_types", nameField<AnimalType>},
    {maker<OwnedItemRemoteCollection>(std::string("spell")), "item.getItemsForAnimalWithCategory", "items", nameField<Item>},
};
// clang-format on

class GameCollectionsTest : public GameServerTest {
protected:
    void TearDown() override {
        // The source is static and, in the shop tests, captures the fixture. It has to be cleared
        // before the fixture is destroyed, or a later list would call into a dead object.
        ShopItemRemoteCollection::setOwnedEquipmentSource({});
        GameServerTest::TearDown();
    }

    // Builds a successful answer: the records under the list's own key, plus the total the server
    // claims to have, which may differ from the number of records sent.
    static Json listAnswer(const char* key, Json list, int total) {
        return Json{{"response", 1}, {key, std::move(list)}, {"total", total}};
    }
    // Gives the methods in the order the server received them, which lets a test check that one
    // call came before another.
    std::vector<std::string> methodsOnTheWire() const {
        std::vector<std::string> methods;
        for (const auto& request : server.requests()) methods.push_back(request.method());
        return methods;
    }
};

TEST_F(GameCollectionsTest, EachListAsksForItsFirstPageWithItsOwnMethod) {
    for (const auto& c : kFirstPageCases) {
        const auto collection = c.make();
        // The server keeps counting through the loop, so each case waits for one request more than
        // it found at its start.
        const size_t before = server.requestCount();
        collection->loadRemoteCollectionWithTarget(loaded());
        ASSERT_TRUE(waitForRequests(before + 1)) << c.method;
        const auto request = server.requests().back();
        EXPECT_EQ(request.method(), c.method);
        EXPECT_TRUE(request.signatureValid) << c.method;
        // The earned achievements, comments, bulletins, top list and owned items must also carry
        // the value their constructor was given, such as animal_id 501.
        EXPECT_EQ(ownParams(request), c.params) << c.method;
    }
}

TEST_F(GameCollectionsTest, EachListReadsItsRecordsUnderItsOwnKey) {
    // One element serves all the lists because it has the same value under each key they read:
    // title for the news feed, inviter_uid for invites, sender_name for comments and bulletins,
    // and name for the rest.
    const Json element{{"name", "Ace"}, {"title", "Ace"}, {"inviter_uid", "Ace"}, {"sender_name", "Ace"}};
    for (const auto& c : kRecordsCases) {
        server.answer(c.method, FakeAnswer::json(listAnswer(c.listKey, Json::array({element}), 1)));
        const auto collection = c.make();
        // Here the test waits for a callback and not just for a request, because the records exist
        // only after the answer has been read.
        const size_t before = recorder->codes.size();
        collection->loadRemoteCollectionWithTarget(loaded());
        ASSERT_TRUE(waitForCallbacks(before + 1)) << c.method;
        // The next line takes the record at index 0, so an empty list has to end the test here.
        ASSERT_EQ(collection->getNumObjectsLoaded(), 1) << c.method;
        EXPECT_EQ(c.nameOf(collection->objectAtIndex(0)), "Ace") << c.method;
    }
}

TEST_F(GameCollectionsTest, ListAnswersBecomeRecords) {
    const auto feed = std::make_shared<NewsFeedRemoteCollection>();
    // The total of 40 is larger than the two records sent, which matters for the second load
    // below.
    server.answer("newsfeed.getNewsFeedItems",
                  FakeAnswer::json(listAnswer("newsfeed_items", Json::parse(R"([{"id": "1", "title": "Won!"},
                                                                                {"id": "2", "actor_animal_id": "17"}])"),
                                              40)));
    feed->loadRemoteCollectionWithTarget(loaded());
    ASSERT_TRUE(waitForCallbacks(1));
    // The number 1 under "response" reaches the callback as the text "1".
    EXPECT_EQ(recorder->codes.back(), "1");
    ASSERT_EQ(feed->getNumObjectsLoaded(), 2);
    EXPECT_EQ(std::static_pointer_cast<NewsfeedItem>(feed->objectAtIndex(0))->title, "Won!");
    // The second item has no title but names an acting animal, and that id is what hasAnimalActor
    // goes by.
    EXPECT_TRUE(std::static_pointer_cast<NewsfeedItem>(feed->objectAtIndex(1))->hasAnimalActor());

    // The feed counts as complete after one answer, despite the total of 40. The callback is
    // checked without waiting, so it has to come within the call itself.
    feed->loadRemoteCollectionWithTarget(loaded());
    EXPECT_EQ(recorder->codes.size(), 2u) << "the whole feed came in one answer: no second call";
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(GameCollectionsTest, ATopListSendsItsFieldWithEveryPage) {
    const auto top = std::make_shared<TopAnimalsRemoteCollection>(Text("level"));
    Json page = Json::array();
    // Ten records fill a page of limit 10, and the total of 25 leaves room for a third page.
    for (int i = 0; i < 10; ++i) page.push_back(Json{{"id", std::to_string(i)}});
    server.answer("topAnimals.getTopListFor", FakeAnswer::json(listAnswer("animals", page, 25)));
    for (size_t n = 1; n <= 3; ++n) {
        // Each load waits for its callback before the next begins, so that the start can move on
        // by the ten records just received: 0, 10, 20.
        top->loadRemoteCollectionWithTarget(loaded());
        ASSERT_TRUE(waitForCallbacks(n));
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ownParams(requests[i]),
                  (std::map<std::string, std::string>{
                      {"field", "level"}, {"start", std::to_string(10 * i)}, {"limit", "10"}}));
    }
    // The fake server repeats the same full page, so three loads leave 30 records, and index 29 is
    // the last although the total said 25.
    EXPECT_NE(std::static_pointer_cast<Animal>(top->objectAtIndex(29)), nullptr);
}

// Names the call that fills a list, the call that must follow a removal, and the parameters that
// tell the server which record is meant.
struct RemovalCase {
    std::function<std::shared_ptr<AbstractRemoteCollectionStore>()> make;
    const char* listMethod;
    const char* listKey;
    const char* removalMethod;
    std::map<std::string, std::string> params;
};
// The third record of a page of three is removed.
const RemovalCase kRemovalCases[] = {
    {[] { return std::make_shared<PosseAnimalRemoteCollection>(); },
     "posse.getPosseAnimals",
     "animals",
     "posse.deleteLink",
     {{"target_id", "user-3"}}},
    {[] { return std::make_shared<UserAnimalsRemoteCollection>(); },
     "account.getUserAnimals",
     "animals",
     "account.deactivateAnimal",
     {{"animal_id", "pet-3"}}},
    {[] { return std::make_shared<CommentRemoteCollection>(Text("77")); },
     "comment.getReceivedComments",
     "comments",
     "comment.removeComment",
     {{"comment_id", "pet-3"}}},
};

TEST_F(GameCollectionsTest, RemovingARecordTellsTheServerWhichOne) {
    // Record ids and user ids differ, so the test sees which one is sent: the posse removes by
    // user id, "user-3", while the user's animals and the comments go by the record's own id,
    // "pet-3".
    const Json page =
        Json::parse(R"([{"id": "pet-1", "user_id": "user-1"}, {"id": "pet-2", "user_id": "user-2"},
                                      {"id": "pet-3", "user_id": "user-3"}])");
    for (const auto& c : kRemovalCases) {
        const auto list = c.make();
        server.answer(c.listMethod, FakeAnswer::json(listAnswer(c.listKey, page, 3)));
        const size_t before = server.requestCount();
        list->loadRemoteCollectionWithTarget(loaded());
        // Removing index 2 needs all three records, so the test waits for the list to fill and not
        // merely for the request.
        ASSERT_TRUE(waitOnMainLoop([&] { return list->getNumObjectsLoaded() == 3; })) << c.removalMethod;

        list->removeObjectAtIndex(2);
        // This is checked before waiting for the removal request, so the list does not depend on
        // the server's reply to shrink.
        EXPECT_EQ(list->getNumObjectsLoaded(), 2) << "the record leaves at once";
        // Two requests belong to each case, the list and then the removal, so the last one
        // received is the removal.
        ASSERT_TRUE(waitForRequests(before + 2)) << c.removalMethod;
        const auto request = server.requests().back();
        EXPECT_EQ(request.method(), c.removalMethod);
        EXPECT_EQ(ownParams(request), c.params) << c.removalMethod;
    }
}

class ShopListTest : public GameCollectionsTest {
protected:
    void SetUp() override {
        GameCollectionsTest::SetUp();
        // The source is a function, so a shop list gets the fixture's current set whenever it
        // asks. The base class clears it in TearDown, before the captured pointer goes stale.
        ShopItemRemoteCollection::setOwnedEquipmentSource([this] { return owned; });
    }
    // GoogleTest builds a new fixture for each test, so both sets start out empty.
    std::shared_ptr<OwnedEquipmentSet> owned = std::make_shared<OwnedEquipmentSet>();
    ShopEquipmentSet shop;
};

TEST_F(ShopListTest, TheShopListLoadsAfterTheOwnedListOfItsCategory) {
    server.answer(
        "item.getItemsForAnimalWithCategory",
        FakeAnswer::json(listAnswer("items", Json::parse(R"([{"id": "s1", "num_owned": "2"}])"), 1)));
    server.answer("item.getItemsInShopWithCategory",
                  FakeAnswer::json(listAnswer("items", Json::parse(R"([{"id": "s1"}, {"id": "s2"}])"), 2)));
    // Loading one shop list causes two requests: the owned list of the same category is fetched
    // first, and the shop's own request follows its answer.
    shop.spells()->loadRemoteCollectionWithTarget(loaded());
    // One callback is expected although two requests are made, because the target was given to the
    // shop list alone.
    ASSERT_TRUE(waitForCallbacks(1));
    EXPECT_EQ(methodsOnTheWire(), (std::vector<std::string>{"item.getItemsForAnimalWithCategory",
                                                            "item.getItemsInShopWithCategory"}));
    EXPECT_EQ(ownParams(server.requests()[0]).at("category"), "spell");
    EXPECT_EQ(ownParams(server.requests()[1]),
              (std::map<std::string, std::string>{{"start", "0"}, {"limit", "0"}, {"category", "spell"}}));
    EXPECT_EQ(shop.spells()->getNumObjectsLoaded(), 2);
    EXPECT_EQ(owned->spells()->getNumObjectsLoaded(), 1);

    // Once the owned list is complete, the shop asks at once.
    shop.reset();
    // Only the shop was reset, so the owned list still counts as loaded. That makes one more
    // request, three in all, and not two.
    shop.spells()->loadRemoteCollectionWithTarget(loaded());
    ASSERT_TRUE(waitForCallbacks(2));
    EXPECT_EQ(server.requests().back().method(), "item.getItemsInShopWithCategory");
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(ShopListTest, AMalformedOwnedAnswerStillLetsTheShopListLoad) {
    // The first answer is valid JSON with a text where the list should be, the second is no JSON
    // at all. The loop variable is a copy because elements of an initializer list are const and
    // could not be moved from.
    for (FakeAnswer ownedAnswer : {FakeAnswer::json(Json{{"response", 1}, {"items", "none"}, {"total", 1}}),
                                   FakeAnswer::text("<html>busy</html>")}) {
        // Queued answers are used in order, whatever the method, so the malformed one must be
        // queued first to reach the owned list's request.
        server.answerNext(std::move(ownedAnswer));
        server.answerNext(FakeAnswer::json(listAnswer("items", Json::parse(R"([{"id": "w1"}])"), 1)));
        const size_t before = recorder->codes.size();
        shop.weapons()->loadRemoteCollectionWithTarget(loaded());
        ASSERT_TRUE(waitForCallbacks(before + 1)) << "the shop list never hangs";
        // The code comes from the shop's own good answer; the owned list's failure is not passed
        // on to the target.
        EXPECT_EQ(recorder->codes.back(), "1");
        EXPECT_EQ(shop.weapons()->getNumObjectsLoaded(), 1);
        EXPECT_EQ(owned->weapons()->getNumObjectsLoaded(), 0);
        // Both sets are reset so that the second case begins with an owned list that has to load
        // again.
        shop.reset();
        owned->reset();
    }
    // Two cases with one owned and one shop request each; the malformed answers are not asked for
    // again.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(ShopListTest, AShopListWithoutAnOwnedListAsksAtOnce) {
    // Takes away the source that SetUp installed, so there is no owned list to wait for.
    ShopItemRemoteCollection::setOwnedEquipmentSource({});
    shop.armor()->loadRemoteCollectionWithTarget(loaded());
    ASSERT_TRUE(waitForRequests(1));
    // The single entry shows that no request for owned items went out ahead of the shop's.
    EXPECT_EQ(methodsOnTheWire(), std::vector<std::string>{"item.getItemsInShopWithCategory"});
}

}  // namespace
