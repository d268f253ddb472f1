/*
 * Checks a pet's timed behaviour against a fake server and a run loop that the tests step by hand.
 * A test makes a pet from a few server fields, moves time on with tick(), then compares the pet's
 * values, the server methods called and the events the recorders took down. Fields a test leaves
 * out give a pet with 80 of 80 health and 10 of 10 energy, and many expected numbers rest on that.
 * An answer has to be set before the tick that sends its request. The table-driven tests retire
 * each pet with cleanup(), since all pets share one run loop.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ActionResult.h"
#include "Item.h"
#include "PetFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Adds nothing to PetFixture, which supplies the server, the recorders and makePet(); it only
// gives these tests a suite name of their own.
class ProtagonistAnimalTest : public PetFixture {};

// --- Regeneration countdowns ---

TEST_F(ProtagonistAnimalTest, LosingEnergyStartsOneCountdownThatStopsAtFullEnergy) {
    auto pet = makePet();
    ASSERT_FALSE(pet->energyTimerActive());

    pet->setEnergy(8);
    EXPECT_TRUE(pet->energyTimerActive());
    // Going from 10 to 8 starts a full interval of 300 seconds, and each tick takes one second off
    // it.
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 300);
    tick();
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 299);

    pet->setEnergy(7);  // already below the maximum: the countdown goes on
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 299);

    pet->setEnergy(10);
    EXPECT_FALSE(pet->energyTimerActive());
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 0);
    // 400 ticks outlast the 300-second interval, so a countdown that was still running would show
    // up as a call.
    tick(400);
    EXPECT_EQ(callsOf("animal.updateEnergy"), 0u);
}

// Reaching zero and asking the server are two separate ticks: the first takes 1 to 0 and sends
// nothing, the second sends the request. The answer's energy is a gain, not a new total, so 5 + 1
// = 6. That is still below 10, so a new 300-second countdown begins.
TEST_F(ProtagonistAnimalTest, ACountdownAtZeroAsksTheServerOnTheNextTickAndStartsAgain) {
    server.answer("animal.updateEnergy", FakeAnswer::json(actionResult({{"energy", "1"}})));
    auto pet = makePet({{"energy", "5"}, {"energy_initial_seconds_to_refresh", "1"}});
    ASSERT_EQ(pet->timeLeftToEnergyRefresh(), 1);

    tick();
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 0);
    EXPECT_EQ(callsOf("animal.updateEnergy"), 0u);

    tick();
    EXPECT_EQ(callsOf("animal.updateEnergy"), 1u);
    EXPECT_EQ(pet->energy(), 6);
    EXPECT_TRUE(pet->energyTimerActive());
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 300);
}

TEST_F(ProtagonistAnimalTest, RefusedAndFailedRefreshesDifferInWhetherTheCountdownStartsAgain) {
    // A refusal is readable JSON with response 0: its gain of 30 health is ignored, but the
    // countdown begins again at 120. An answer that can't be parsed leaves the countdown stopped
    // at 0. Health stays at 40 either way.
    const struct {
        FakeAnswer answer;
        bool restarted;
    } cases[] = {
        {FakeAnswer::json({{"response", 0}, {"action_result", {{"hp", "30"}}}}), true},
        {FakeAnswer::text("not json"), false},
    };
    for (const auto& c : cases) {
        server.answer("animal.updateHp", c.answer);
        // Starting at 0 seconds makes the very first tick send the request.
        auto pet = makePet({{"hp", "40"}, {"hp_initial_seconds_to_refresh", "0"}});
        tick();
        EXPECT_EQ(pet->hp(), 40) << c.answer.body;
        EXPECT_EQ(pet->hpTimerActive(), c.restarted) << c.answer.body;
        EXPECT_EQ(pet->timeLeftToHpRefresh(), c.restarted ? 120 : 0) << c.answer.body;
        pet->cleanup();
    }
}

TEST_F(ProtagonistAnimalTest, EnergyFilledUpBeforeTheCountdownEndsMakesNoCall) {
    auto pet = makePet({{"energy", "9"}, {"energy_initial_seconds_to_refresh", "2"}});
    // The gain brings energy to 9 + 1 = 10, the maximum, without any refresh from the server.
    pet->updateWithActionResult(*ActionResult::create({{"energy", "1"}}));  // a job's reward, say
    // With one second left, two ticks would be enough to reach a request; the three below leave
    // one to spare.
    pet->setSecondsToEnergyRefresh(1);
    tick(3);
    EXPECT_EQ(callsOf("animal.updateEnergy"), 0u);
    EXPECT_FALSE(pet->energyTimerActive());
}

// The battle freezes the health countdown at 100 while the other two fall to 95. Afterwards health
// goes on from 100, so the seconds spent in battle are not made up.
TEST_F(ProtagonistAnimalTest, InABattleOnlyTheHealthCountdownWaits) {
    auto pet = makePet({{"hp", "50"},
                        {"hp_initial_seconds_to_refresh", "100"},
                        {"energy", "5"},
                        {"energy_initial_seconds_to_refresh", "100"},
                        {"income", "10"},
                        {"money_initial_seconds_to_refresh", "100"}});
    pet->setInBattle(true);
    tick(5);
    EXPECT_EQ(pet->timeLeftToHpRefresh(), 100);
    EXPECT_EQ(pet->timeLeftToEnergyRefresh(), 95);
    EXPECT_EQ(pet->timeLeftToMoneyRefresh(), 95);

    pet->setInBattle(false);
    tick(5);
    EXPECT_EQ(pet->timeLeftToHpRefresh(), 95);
}

TEST_F(ProtagonistAnimalTest, CountdownsStartFromTheServersInitialSecondsWhateverTheKeyOrder) {
    // "auto_revive_total_seconds" and "income" sort before the health and money fields they depend on.
    auto coma = makePet({{"hp", "0"}, {"auto_revive_total_seconds", "30"}});
    // Zero health together with a revive time is what starts this countdown; the healthy pet at
    // the end has the same 30 seconds and starts none.
    EXPECT_TRUE(coma->isReviving());
    EXPECT_EQ(coma->timeLeftToRevive(), 30);

    auto earning = makePet({{"income", "5"}, {"money_initial_seconds_to_refresh", "42"}});
    EXPECT_TRUE(earning->moneyTimerActive());
    EXPECT_EQ(earning->timeLeftToMoneyRefresh(), 42);

    auto healthy = makePet({{"auto_revive_total_seconds", "30"}});
    EXPECT_FALSE(healthy->isReviving());
}

// --- Death and revival ---

TEST_F(ProtagonistAnimalTest, DeathIsReportedEveryTimeAndRevivalStartsNoCountdown) {
    // The second setHp(0) changes nothing in the value but is reported again. Going from 0 to 5
    // counts as a revival.
    auto pet = makePet();
    pet->setHp(0);
    pet->setHp(0);
    pet->setHp(5);
    EXPECT_EQ(reports->events, (Strings{"death", "death", "revive"}));
    // Health is 5 of 80 here, yet no countdown runs: leaving zero does not start one.
    EXPECT_FALSE(pet->hpTimerActive());
}

// Unlike the energy refresh, the revival is requested on the same tick that takes the countdown
// from 1 to 0. The answer's 80 is added to zero health, which ends the coma.
TEST_F(ProtagonistAnimalTest, AComaEndsByAutomaticRevivalAfterItsCountdown) {
    server.answer("animal.autoRevive", FakeAnswer::json(actionResult({{"hp", "80"}})));
    auto pet = makePet({{"hp", "0"}});
    pet->setReviveSeconds(3);

    tick(2);
    EXPECT_EQ(pet->timeLeftToRevive(), 1);
    EXPECT_EQ(callsOf("animal.autoRevive"), 0u);
    tick();
    EXPECT_EQ(callsOf("animal.autoRevive"), 1u);
    EXPECT_FALSE(pet->isReviving());
    EXPECT_EQ(pet->hp(), 80);
    EXPECT_EQ(reports->events, Strings{"revive"});

    // The request is sent once only; further ticks must not repeat it.
    tick(10);
    EXPECT_EQ(callsOf("animal.autoRevive"), 1u);
}

// --- External-action polling ---

TEST_F(ProtagonistAnimalTest, PollsFollowTheServersIntervalAndBackOffOnFailures) {
    // The first poll comes at 10 seconds in every case, and the next after 60 unless the server
    // gives another interval. With 30 the polls fall at 10, 40 and 70. Failures double the wait
    // each time: 10 + 120 = 130, then 130 + 240 = 370. Only an accepted answer may change the
    // interval.
    const struct {
        const char* name;
        std::vector<FakeAnswer> answers;
        std::vector<double> times;
    } cases[] = {
        {"an interval of 30",
         {FakeAnswer::json({{"response", 1}, {"polling_interval", "30"}})},
         {10, 40, 70}},
        {"an interval of 0 is ignored",
         {FakeAnswer::json({{"response", 1}, {"polling_interval", "0"}})},
         {10, 70}},
        {"a refused poll keeps the interval",
         {FakeAnswer::json({{"response", 0}, {"polling_interval", "30"}})},
         {10, 70}},
        {"failures double it", {FakeAnswer::text("<html>busy</html>")}, {10, 130, 370}},
    };
    for (const auto& c : cases) {
        RunLoop::main().reset();
        for (const auto& answer : c.answers) server.answer("animal.getExternalActions", answer);
        // The server's record of calls runs on from case to case, so each case counts from where
        // the last one ended.
        const size_t before = callsOf("animal.getExternalActions");
        auto pet = makePet();
        std::vector<double> times;
        size_t seen = before;
        // Stepping one second at a time turns a rise in the call count into the second at which
        // the poll was sent. The loop ends at the last expected time, so an additional poll before
        // then fails the case, while later ones are not looked at.
        for (double t = 1; t <= c.times.back(); ++t) {
            tick();
            if (const size_t now = callsOf("animal.getExternalActions"); now > seen) {
                seen = now;
                times.push_back(t);
            }
        }
        EXPECT_EQ(times, c.times) << c.name;
        pet->cleanup();
    }
}

TEST_F(ProtagonistAnimalTest, ABattlePausesPollingEvenForAnAnswerThatArrivesDuringIt) {
    server.holdAnswers();
    auto pet = makePet();
    RunLoop::main().advance(10);
    // The battle must begin after the request has reached the server but before its answer is
    // released; otherwise the late answer would not be tested.
    ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount() == 1; }));
    pet->setInBattle(true);  // the poll is on its way back
    server.releaseAnswers();
    settle();

    // Five times the usual 60 seconds pass without a second poll, so the late answer did not
    // schedule one.
    tick(300);
    EXPECT_EQ(callsOf("animal.getExternalActions"), 1u);

    // Leaving the battle polls at once, with no tick needed, and the usual 60-second rhythm
    // follows from there.
    pet->setInBattle(false);
    settle();
    EXPECT_EQ(callsOf("animal.getExternalActions"), 2u);
    tick(60);
    EXPECT_EQ(callsOf("animal.getExternalActions"), 3u);
}

TEST_F(ProtagonistAnimalTest, APollReportsNewsAndOtherPlayersActions) {
    // The toast joins only explanations that have text and no news item of their own. A template
    // id of "0" counts as none, just like a missing one, so Rex and Tom are shown while "12" and
    // the empty text are left out.
    server.answer("animal.getExternalActions", FakeAnswer::json(Json::parse(R"({"response": 1,
        "newsfeed_items": [{"id": "n1"}, {"id": "n2"}],
        "external_actions": [
            {"explanation": "Rex bit you", "newsfeed_template_id": "0"},
            {"explanation": "Tom poked you"},
            {"explanation": "Has its own news item", "newsfeed_template_id": "12"},
            {"explanation": ""}],
        "action_result": {"hp": "-10"}})")));
    auto pet = makePet();
    tick(10);
    EXPECT_EQ(reports->events,
              (Strings{"news n1", "news n2", "badge 2", "toast Rex bit you\n<br>Tom poked you"}));
    // Two news items and two toast lines still make a single sound.
    EXPECT_EQ(sounds->played(), Strings{"pet"});
    EXPECT_EQ(pet->hp(), 70);
}

// --- A retired pet ---

TEST_F(ProtagonistAnimalTest, ARetiredPetIgnoresLateAnswersTimersAndPolls) {
    // Both answers would visibly change the pet if they were applied: health by -80 and energy
    // from 5 to 10.
    server.holdAnswers();
    server.answer("animal.getExternalActions", FakeAnswer::json(actionResult({{"hp", "-80"}})));
    server.answer("animal.updateEnergy", FakeAnswer::json(actionResult({{"energy", "5"}})));
    // Energy at 0 seconds sends its refresh on the first step, and zero health with 100 seconds
    // leaves a revival countdown running when the pet is retired.
    auto pet = makePet({{"energy", "5"},
                        {"energy_initial_seconds_to_refresh", "0"},
                        {"hp", "0"},
                        {"auto_revive_total_seconds", "100"}});
    RunLoop::main().advance(10);  // an energy refresh and the first poll are on their way
    ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount() == 2; }));

    // Retiring has to come before the answers are released, or they would reach a live pet.
    pet->cleanup();
    server.releaseAnswers();
    settle();
    // Long enough to outlast the 100-second revival, the 300-second energy interval and many
    // polls.
    tick(1000);

    // Both calls were on their way at once, so they may reach the server in either order.
    Strings called = methodsCalled();
    std::sort(called.begin(), called.end());
    EXPECT_EQ(called, (Strings{"animal.getExternalActions", "animal.updateEnergy"}));
    EXPECT_EQ(pet->energy(), 5);
    EXPECT_FALSE(pet->energyTimerActive());
    EXPECT_FALSE(pet->isReviving());
    // On a live pet these two calls would report a death and a revival.
    pet->setHp(0);
    pet->setHp(10);
    EXPECT_EQ(reports->events, Strings{});
    EXPECT_EQ(RunLoop::main().scheduledCount(), 0u);
}

// --- Equipment ---

std::shared_ptr<Item> item(const Json& fields) {
    return Item::create(fields);
}

TEST_F(ProtagonistAnimalTest, EquippingAndUnequippingMovesTheBoostsAndTheHealthCountdown) {
    // The sword lifts the maximum to 80 + 20 = 100 but leaves health at 80, so the pet is no
    // longer full and the 120-second countdown starts.
    auto pet = makePet({{"atk", "5"}});
    const auto sword =
        item({{"id", "s1"}, {"category_key", "weapon"}, {"boost_hp_max", "20"}, {"boost_atk", "4"}});

    pet->equipItem(sword, "weapon");
    EXPECT_EQ(pet->maxHp(), 100);
    EXPECT_EQ(pet->hp(), 80);
    EXPECT_EQ(pet->atkBoost(), 4);
    EXPECT_TRUE(pet->hpTimerActive());
    EXPECT_EQ(pet->timeLeftToHpRefresh(), 120);

    // A null item empties the slot. The maximum falls back to 80, health is full again and the
    // countdown stops.
    pet->equipItem(nullptr, "weapon");
    EXPECT_EQ(pet->maxHp(), 80);
    EXPECT_EQ(pet->hp(), 80);
    EXPECT_EQ(pet->atkBoost(), 0);
    EXPECT_FALSE(pet->hpTimerActive());
    EXPECT_EQ(pet->timeLeftToHpRefresh(), 0);
    EXPECT_EQ(sounds->played(), (Strings{"pet", "close"}));
}

// The collar makes room for 10 + 5 = 15 energy; taking it off must not leave the pet above its own
// maximum of 10.
TEST_F(ProtagonistAnimalTest, UnequippingAnEnergyBoostCutsEnergyDownToTheNewMaximum) {
    auto pet = makePet();
    const auto collar = item({{"id", "c1"}, {"category_key", "accessory"}, {"boost_energy_max", "5"}});
    pet->equipItem(collar, "accessory1");
    pet->setEnergy(15);
    pet->equipItem(nullptr, "accessory1");
    EXPECT_EQ(pet->maxEnergy(), 10);
    EXPECT_EQ(pet->energy(), 10);
}

// Counting goes slot by slot, so the same ring in both accessory slots counts twice.
TEST_F(ProtagonistAnimalTest, OwnedCountsBySlot) {
    auto pet = makePet();
    const auto ring = item({{"id", "r1"}, {"category_key", "accessory"}});
    const auto hat = item({{"id", "h1"}, {"category_key", "armor"}});
    pet->equipItem(ring, "accessory1");
    pet->equipItem(ring, "accessory2");
    pet->equipItem(hat, "armor");
    pet->equipItem(hat, "tail");  // no such slot: nothing changes

    EXPECT_EQ(pet->numEquiped(*ring), 2);
    EXPECT_EQ(pet->numEquiped(*hat), 1);
    // A match needs both the id and the category: "r2" differs in id, and the useable item shares
    // "h1" but not the category.
    EXPECT_EQ(pet->numEquiped(*item({{"id", "r2"}, {"category_key", "accessory"}})), 0);
    EXPECT_EQ(pet->numEquiped(*item({{"id", "h1"}, {"category_key", "useable"}})), 0);
    // The number picks the slot: the accessory slots answer to 0 and 1, armor to 3.
    EXPECT_TRUE(pet->isEquiped(*ring, 0));
    EXPECT_TRUE(pet->isEquiped(*ring, 1));
    EXPECT_TRUE(pet->isEquiped(*hat, 3));
}

TEST_F(ProtagonistAnimalTest, ALevelChangeResetsTheShopAndTheInviteCountGoesToTheInviteTab) {
    // Making the pet already reports its invite count, which is why "invites 2" comes first. The
    // two level calls together give only one shop reset.
    auto pet = makePet({{"invite_count", 2}});
    pet->setLevel(3);
    pet->setLevel(4);
    pet->setInviteCount(5);
    EXPECT_EQ(reports->events, (Strings{"invites 2", "shop reset", "invites 5"}));
}

}  // namespace
