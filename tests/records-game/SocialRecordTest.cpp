/*
 * Checks the order of contacts and the reading of friends, invites, bulletins, posts, news and
 * animal types from JSON answers. Contacts and news items run through tables, where each row pairs
 * an input with the expected result; the other tests parse their answers in place. No server or
 * main loop is involved.
 */
#include <gtest/gtest.h>

#include "Animal.h"
#include "AnimalType.h"
#include "Bulletin.h"
#include "Contact.h"
#include "FacebookUser.h"
#include "Invite.h"
#include "NewsfeedItem.h"
#include "Post.h"
#include "platform/foundation/Json.h"

namespace {

Contact contact(const char* first, const char* last, bool byFirstName) {
    Contact c;
    c.firstName = first;
    c.lastName = last;
    c.sortByFirstName = byFirstName;
    return c;
}

// The order is seen from a: Ascending means a comes before b.
struct ContactCase {
    Contact a;
    Contact b;
    Contact::Ordering order;
};
// With first names, "alpha" comes before "Bravo" only because case is ignored; with last names,
// "Zulu" comes after "Echo". A contact whose chosen name is empty comes first in both rows that
// have one. Mike and MIKE are the same although their last names differ, so the other name breaks
// no tie.
const ContactCase kContactCases[] = {
    {contact("alpha", "Zulu", true), contact("Bravo", "Echo", true), Contact::Ordering::Ascending},
    {contact("alpha", "Zulu", false), contact("Bravo", "Echo", false), Contact::Ordering::Descending},
    {contact("", "Kilo", true), contact("Lima", "", true), Contact::Ordering::Ascending},
    {contact("", "Kilo", false), contact("Juliet", "", false), Contact::Ordering::Descending},
    {contact("Mike", "x", true), contact("MIKE", "y", true), Contact::Ordering::Same},
    // The order is this contact's choice, applied to the other contact too.
    {contact("Zed", "Able", false), contact("Able", "Zed", true), Contact::Ordering::Ascending},
};

TEST(ContactRecord, SortsByTheChosenNameIgnoringCase) {
    for (const auto& c : kContactCases) {
        EXPECT_EQ(c.a.compareContact(c.b), c.order) << c.a.firstName << " " << c.a.lastName;
    }
}

TEST(SocialRecords, ReadTheirNestedPetsAndFlags) {
    const auto invite = Invite::create(Json::parse(R"({"id": "1", "inviter_uid": "42",
        "inviter_animal": {"name": "Pal"}})"));
    EXPECT_EQ(invite->inviterUid, "42");
    // Stops the test here when the pet is null, since the next line reads through the pointer.
    ASSERT_NE(invite->inviterAnimal, nullptr);
    EXPECT_EQ(invite->inviterAnimal->name(), "Pal");

    // Of the three flags only the text "1" sets one; "yes" counts as false just like "0".
    const auto friendWithPet = FacebookUser::create(Json::parse(R"({"id": "1000", "name": "Ann",
        "animal": {"id": "5"}, "in_posse": "1", "invite_sent": "0", "invite_received": "yes"})"));
    ASSERT_NE(friendWithPet->animal, nullptr);
    EXPECT_TRUE(friendWithPet->inPosse);
    EXPECT_FALSE(friendWithPet->inviteSent);
    EXPECT_FALSE(friendWithPet->inviteReceived);
    // A missing pet and an explicit null both leave the pointer null.
    for (const char* answer : {R"({"id": "1"})", R"({"id": "1", "animal": null})"}) {
        const auto user = FacebookUser::create(Json::parse(answer));
        EXPECT_EQ(user->animal, nullptr) << answer;
        EXPECT_FALSE(user->inPosse) << answer;
    }
}

// The second answer gives its id as the number 8, which is stored as the text "8".
TEST(SocialRecords, ABulletinTakesItsIdFromEitherKey) {
    EXPECT_EQ(Bulletin::create(Json::parse(R"({"bulletin_id": "9", "text": "hi"})"))->bulletinId, "9");
    EXPECT_EQ(Bulletin::create(Json::parse(R"({"id": 8})"))->bulletinId, "8");
    const auto post =
        Post::create(Json::parse(R"({"id": "3", "sender_name": "Bo", "sender_animal_id": "4"})"));
    EXPECT_EQ(post->commentId, "3");
    EXPECT_EQ(post->senderName, "Bo");
}

struct NewsCase {
    const char* answer;
    bool animalActor;
    bool image;
};
// An actor id of "0", an empty one and a missing one all mean no actor, while 17 counts whether it
// comes as text or as a number. An empty picture address is the same as none.
const NewsCase kNewsCases[] = {
    {R"({"actor_animal_id": "17", "iphone_image": "http://p/1.png"})", true, true},
    {R"({"actor_animal_id": "0", "iphone_image": ""})", false, false},
    {R"({"actor_animal_id": ""})", false, false},
    {R"({"actor_animal_id": 17})", true, false},
    {"{}", false, false},
};

TEST(NewsfeedItemRecord, KnowsWhetherItHasAnActorAndAPicture) {
    for (const auto& c : kNewsCases) {
        const auto item = NewsfeedItem::create(Json::parse(c.answer));
        EXPECT_EQ(item->hasAnimalActor(), c.animalActor) << c.answer;
        EXPECT_EQ(item->hasImage(), c.image) << c.answer;
    }
}

// The base values are kept as text, so the bare 4 becomes "4". An empty or missing lock value
// leaves the type unlocked.
TEST(AnimalTypeRecord, IsLockedOnlyByTheTextOne) {
    const auto fox =
        AnimalType::create(Json::parse(R"({"id": "3", "name": "Fox", "base_atk": 4, "base_def": "5",
        "image_square_150": "f150", "locked": "1", "locked_reason": "Reach level 10"})"));
    EXPECT_EQ(fox->typeId, "3");
    EXPECT_EQ(fox->baseAttack, "4");
    EXPECT_EQ(fox->baseDefense, "5");
    EXPECT_EQ(fox->imageSquare150, "f150");
    EXPECT_TRUE(fox->locked);
    EXPECT_EQ(fox->lockedReason, "Reach level 10");
    for (const char* answer : {R"({"locked": "0"})", R"({"locked": "true"})", R"({"locked": ""})", "{}"}) {
        EXPECT_FALSE(AnimalType::create(Json::parse(answer))->locked) << answer;
    }
}

}  // namespace
