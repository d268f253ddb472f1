/*
 * Keeps the player's pet in step with the server through timers, requests and setters that react
 * to new values. Health, energy and money share one timer that ticks each second; a countdown that
 * runs out sends a request, and the answer goes through updateWithActionResult and restarts the
 * countdown. Revival has its own timer, and polling is a chain in which an answer or a failure
 * schedules the next poll. The flags filling_ and retired_ hold back side effects while the record
 * is being filled and after cleanup. Timers and requests use self(), so a shared_ptr must own the
 * pet before initWithApiResponse runs.
 */
#include "ProtagonistAnimal.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ActionResult.h"
#include "EarnedAchievementRemoteCollection.h"
#include "ExternalAction.h"
#include "Item.h"
#include "Job.h"
#include "NewsfeedItem.h"
#include "OwnedEquipmentSet.h"
#include "PosseAnimalRemoteCollection.h"
#include "ProtagonistAnimalReports.h"
#include "SoundManager.h"
#include "ZPRestClient.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"

namespace {

// Names the delayed poll, so that cancelPerforms finds what schedulePoll queued. Both must pass
// the same string.
constexpr const char* kPollMessage = "checkForExternalActions";
constexpr double kTick = 1.0;

// One receiver serves every pet. It is held weakly, so whoever installs it must keep it alive, and
// reports() gives null once it is gone.
std::weak_ptr<ProtagonistAnimalReports>& installedReports() {
    static std::weak_ptr<ProtagonistAnimalReports> reports;
    return reports;
}

// The five equipment slots by the names the equip screens give.
struct Slot {
    std::string_view position;
    const std::shared_ptr<Item>& (Animal::*get)() const;
    void (Animal::*set)(std::shared_ptr<Item>);
};
// The setters here only store the item; equipItem adds the boosts afterwards. A new slot needs a
// row here and a category in numEquiped, which does not read this table.
constexpr std::array<Slot, 5> kSlots = {{
    {"accessory1", &Animal::accessory1, &Animal::setAccessory1},
    {"accessory2", &Animal::accessory2, &Animal::setAccessory2},
    {"weapon", &Animal::weapon, &Animal::setWeapon},
    {"armor", &Animal::armor, &Animal::setArmor},
    {"background", &Animal::background, &Animal::setBackground},
}};

bool holdsSame(const std::shared_ptr<Item>& slot, const Item& item) {
    return slot && slot->isSameItem(item);
}

int32_t boostOf(const Item* item, int32_t Item::*boost) {
    return item ? item->*boost : 0;
}

bool isPresent(const Json& answer, const char* key) {
    return answer.is_object() && answer.contains(key) && !answer[key].is_null();
}

bool isNonEmptyList(const Json& answer, const char* key) {
    return isPresent(answer, key) && answer[key].is_array() && !answer[key].empty();
}

// An action is shown to the player only when it has no news item of its own and says something.
bool isReported(const ExternalAction& action) {
    // A template id of "0" counts as none, just like a missing one. With an explanation "Bit you",
    // an id of "0" is shown and an id of "12" is not.
    const bool ownNewsItem = action.newsfeedTemplateId && *action.newsfeedTemplateId != "0";
    return !ownNewsItem && action.explanation && !action.explanation->empty();
}

}  // namespace

std::shared_ptr<ProtagonistAnimal> ProtagonistAnimal::create(const Json& response) {
    auto pet = std::make_shared<ProtagonistAnimal>();
    pet->initWithApiResponse(response);
    return pet;
}

void ProtagonistAnimal::setReports(std::weak_ptr<ProtagonistAnimalReports> reports) {
    installedReports() = std::move(reports);
}

std::shared_ptr<ProtagonistAnimalReports> ProtagonistAnimal::reports() {
    return installedReports().lock();
}

ProtagonistAnimal::~ProtagonistAnimal() {
    // Dropping the pointer alone need not take a repeating timer off the run loop, so both timers
    // are invalidated explicitly.
    if (centralTimer_) centralTimer_->invalidate();
    if (reviveTimer_) reviveTimer_->invalidate();
}

std::shared_ptr<ProtagonistAnimal> ProtagonistAnimal::self() {
    return std::static_pointer_cast<ProtagonistAnimal>(shared_from_this());
}

void ProtagonistAnimal::initWithApiResponse(const Json& response) {
    // While this is set, the overridden setters called by the base fill only store their values.
    // It has to be cleared before startCountdownsFromFilledFields, which calls the same setters
    // again for their side effects.
    filling_ = true;
    Animal::initWithApiResponse(response);
    filling_ = false;
    equipment_ = std::make_shared<OwnedEquipmentSet>();
    earnedAchievements_ = std::make_shared<EarnedAchievementRemoteCollection>(animalId());
    posse_ = std::make_shared<PosseAnimalRemoteCollection>();
    startCountdownsFromFilledFields(response);
    pollingInterval_ = kStartPollingInterval;
    schedulePoll(kFirstPollDelay);
}

// Runs the setters that start countdowns once every field they read is in place, so the countdowns start
// from the server's initial seconds whatever order the answer's keys came in.
void ProtagonistAnimal::startCountdownsFromFilledFields(const Json& response) {
    setHpRefreshSeconds(hpRefreshSeconds());
    setEnergyRefreshSeconds(energyRefreshSeconds());
    // Income goes before the initial seconds: setIncome starts the countdown at the full
    // moneyRefreshSeconds, and a positive initial value then replaces it. With 300 and 120, the
    // first income is due after a countdown from 120.
    setIncome(income());
    startMoneyCountdownFromInitialSeconds();
    setReviveSeconds(reviveSeconds());
    // An answer without the key must not report a count the server never sent.
    if (response.is_object() && response.contains("invite_count")) setInviteCount(inviteCount());
}

void ProtagonistAnimal::cleanup() {
    // Set before the base cleanup, so that a setter called from there cannot report a death or
    // start a timer.
    retired_ = true;
    Animal::cleanup();
    stopCentralTimer();
    stopReviveTimer();
}

// --- Countdowns ---

void ProtagonistAnimal::setSecondsToHpRefresh(int32_t seconds) {
    setTimeLeftToHpRefresh(seconds);
    hpTimerActive_ = true;
    startCentralTimer();
}

void ProtagonistAnimal::setSecondsToEnergyRefresh(int32_t seconds) {
    setTimeLeftToEnergyRefresh(seconds);
    energyTimerActive_ = true;
    startCentralTimer();
}

void ProtagonistAnimal::setSecondsToMoneyRefresh(int32_t seconds) {
    setTimeLeftToMoneyRefresh(seconds);
    moneyTimerActive_ = true;
    startCentralTimer();
}

// Does nothing while a valid timer runs, so a countdown set between two ticks joins the running
// beat and its first second may be shorter. Two timers would make the countdowns run at double
// speed.
void ProtagonistAnimal::startCentralTimer() {
    if (retired_ || (centralTimer_ && centralTimer_->isValid())) return;
    // The pet owns the timer, so a strong capture would form a cycle and keep a dropped pet alive.
    std::weak_ptr<ProtagonistAnimal> weak = self();
    centralTimer_ = RunLoop::main().scheduleTimer(kTick, true, [weak](Timer&) {
        if (auto pet = weak.lock()) pet->centralTimerAction();
    });
}

void ProtagonistAnimal::stopCentralTimer() {
    if (centralTimer_) centralTimer_->invalidate();
    centralTimer_.reset();
}

void ProtagonistAnimal::centralTimerAction() {
    if (retired_) return;
    if (hpTimerActive_) updateSecondsToHpRefresh();
    if (moneyTimerActive_) updateSecondsToMoneyRefresh();
    if (energyTimerActive_) updateSecondsToEnergyRefresh();
    // Checked last, because the updates above clear their own flags. A health countdown that waits
    // out a battle keeps its flag, and so keeps the timer running. Setting new seconds starts a
    // stopped timer again.
    if (!hpTimerActive_ && !moneyTimerActive_ && !energyTimerActive_) stopCentralTimer();
}

// Health does not come back in a battle or in a coma: the countdown waits with its value.
void ProtagonistAnimal::updateSecondsToHpRefresh() {
    if (inBattle_ || hp() <= 0) return;
    // The request goes out on the tick that finds 0, not on the one that reaches it: from 3, three
    // ticks give 2, 1 and 0, and the fourth asks the server. Energy and money work the same way.
    if (timeLeftToHpRefresh_ > 0) {
        setTimeLeftToHpRefresh(timeLeftToHpRefresh_ - 1);
        return;
    }
    // Cleared before the request, so that later ticks do not ask again while the answer is on its
    // way. The handler sets it again through setSecondsToHpRefresh.
    hpTimerActive_ = false;
    if (!doesAnimalNeedMoreHp()) return;
    ZPRestClient::sharedManager().animal_updateHp(
        ZPRestClient::Finished::make(self(), &ProtagonistAnimal::handleFinishedHpUpdate),
        ZPRestClient::Failed::make(self(), &ProtagonistAnimal::handleFailedUpdate));
}

void ProtagonistAnimal::updateSecondsToEnergyRefresh() {
    if (timeLeftToEnergyRefresh_ > 0) {
        setTimeLeftToEnergyRefresh(timeLeftToEnergyRefresh_ - 1);
        return;
    }
    energyTimerActive_ = false;
    if (!doesAnimalNeedMoreEnergy()) return;
    ZPRestClient::sharedManager().animal_updateEnergy(
        ZPRestClient::Finished::make(self(), &ProtagonistAnimal::handleFinishedEnergyUpdate),
        ZPRestClient::Failed::make(self(), &ProtagonistAnimal::handleFailedUpdate));
}

// Income comes whatever the pet's state.
void ProtagonistAnimal::updateSecondsToMoneyRefresh() {
    if (timeLeftToMoneyRefresh_ > 0) {
        setTimeLeftToMoneyRefresh(timeLeftToMoneyRefresh_ - 1);
        return;
    }
    moneyTimerActive_ = false;
    ZPRestClient::sharedManager().animal_updateMoney(
        ZPRestClient::Finished::make(self(), &ProtagonistAnimal::handleFinishedMoneyUpdate),
        ZPRestClient::Failed::make(self(), &ProtagonistAnimal::handleFailedUpdate));
}

// The result says whether the pet may go on counting, not whether the server agreed: a refused
// answer also gives true. A successful answer without "action_result" is applied as an empty one.
bool ProtagonistAnimal::applyRefreshAnswer(const Json& responseCode, const Json& parsedResponse) {
    if (retired_) return false;
    if (RestClient::isResponseSuccessful(responseCode) && parsedResponse.is_object()) {
        updateWithActionResult(*ActionResult::create(parsedResponse.value("action_result", Json::object())));
    }
    return true;
}

// A refused refresh changes nothing but still counts down again.
void ProtagonistAnimal::handleFinishedHpUpdate(const Json& responseCode, const Json& parsedResponse) {
    if (!applyRefreshAnswer(responseCode, parsedResponse)) return;
    // Later rounds start from the full hpRefreshSeconds; the initial seconds serve only the
    // countdown begun in setHpRefreshSeconds. A pet that the answer filled up gets no new
    // countdown.
    if (doesAnimalNeedMoreHp()) setSecondsToHpRefresh(hpRefreshSeconds());
}

void ProtagonistAnimal::handleFinishedEnergyUpdate(const Json& responseCode, const Json& parsedResponse) {
    if (!applyRefreshAnswer(responseCode, parsedResponse)) return;
    if (doesAnimalNeedMoreEnergy()) setSecondsToEnergyRefresh(energyRefreshSeconds());
}

void ProtagonistAnimal::handleFinishedMoneyUpdate(const Json& responseCode, const Json& parsedResponse) {
    if (!applyRefreshAnswer(responseCode, parsedResponse)) return;
    setSecondsToMoneyRefresh(moneyRefreshSeconds());
}

// --- Revival ---

bool ProtagonistAnimal::isReviving() const {
    return reviveTimer_ && reviveTimer_->isValid();
}

void ProtagonistAnimal::setReviveSeconds(int32_t value) {
    Animal::setReviveSeconds(value);
    // Only a pet at 0 health counts down to revival, so the health must already be stored when
    // this runs. That is why the call is repeated once the fill is over.
    if (filling_ || retired_ || hp() != 0) return;
    setTimeLeftToRevive(value);
    // The old timer has to go before its pointer is overwritten, or both would count down the same
    // seconds.
    stopReviveTimer();
    std::weak_ptr<ProtagonistAnimal> weak = self();
    reviveTimer_ = RunLoop::main().scheduleTimer(kTick, true, [weak](Timer&) {
        if (auto pet = weak.lock()) pet->decrementReviveSeconds();
    });
}

void ProtagonistAnimal::stopReviveTimer() {
    if (reviveTimer_) reviveTimer_->invalidate();
    reviveTimer_.reset();
}

void ProtagonistAnimal::decrementReviveSeconds() {
    if (retired_) return;
    // Health that came back by another way, such as an action result, ends the countdown without a
    // request.
    if (hp() > 0) {
        stopReviveTimer();
        return;
    }
    // Unlike the shared countdowns, this one asks on the tick that reaches 0: from 3, the third
    // tick sends the request. A start value of 0 becomes -1 on the first tick and asks then.
    setTimeLeftToRevive(timeLeftToRevive_ - 1);
    if (timeLeftToRevive_ > 0) return;
    stopReviveTimer();
    ZPRestClient::sharedManager().animal_autoRevive(
        ZPRestClient::Finished::make(self(), &ProtagonistAnimal::handleFinishedAutoRevive),
        ZPRestClient::Failed::make(self(), &ProtagonistAnimal::handleFailedUpdate));
}

// A refused revival leaves the pet in its coma until the server sets the revive seconds again.
void ProtagonistAnimal::handleFinishedAutoRevive(const Json& responseCode, const Json& parsedResponse) {
    applyRefreshAnswer(responseCode, parsedResponse);
}

// --- Setters with side effects ---

void ProtagonistAnimal::setHp(int32_t value) {
    const int32_t oldHp = hp();
    Animal::setHp(value);
    if (filling_ || retired_) return;
    if (hp() == 0) {
        if (auto to = reports()) to->handleDeath();
        return;
    }
    if (oldHp == 0) {
        if (auto to = reports()) to->handleRevive();
        return;
    }
    if (hpRefreshSeconds() <= 0) return;
    // Only a fall from full health starts a countdown. With a maximum of 100, going from 100 to 90
    // starts it, while 90 to 80 leaves the running one alone, so repeated hits do not put off the
    // refresh. Back at 100 it is switched off.
    if (doesAnimalNeedMoreHp() && oldHp == maxHp()) {
        setSecondsToHpRefresh(hpRefreshSeconds());
    } else if (hp() == maxHp()) {
        hpTimerActive_ = false;
        setTimeLeftToHpRefresh(0);
    }
}

void ProtagonistAnimal::setEnergy(int32_t value) {
    const int32_t oldEnergy = energy();
    Animal::setEnergy(value);
    if (filling_ || retired_ || energyRefreshSeconds() <= 0) return;
    if (doesAnimalNeedMoreEnergy() && oldEnergy == maxEnergy()) {
        setSecondsToEnergyRefresh(energyRefreshSeconds());
    } else if (energy() == maxEnergy()) {
        energyTimerActive_ = false;
        setTimeLeftToEnergyRefresh(0);
    }
}

void ProtagonistAnimal::setIncome(int32_t value) {
    Animal::setIncome(value);
    if (filling_ || retired_) return;
    if (value == 0) {
        moneyTimerActive_ = false;
        setTimeLeftToMoneyRefresh(0);
    } else if (!moneyTimerActive_ && moneyRefreshSeconds() > 0) {
        setSecondsToMoneyRefresh(moneyRefreshSeconds());
    }
}

void ProtagonistAnimal::setMoneyInitialSecondsToRefresh(Text value) {
    // An unchanged value must not restart the countdown, or an answer that repeats it would set
    // back the time already waited.
    if (value == moneyInitialSecondsToRefresh()) return;
    Animal::setMoneyInitialSecondsToRefresh(std::move(value));
    if (!filling_) startMoneyCountdownFromInitialSeconds();
}

void ProtagonistAnimal::startMoneyCountdownFromInitialSeconds() {
    const Text& initial = moneyInitialSecondsToRefresh();
    if (retired_ || !initial) return;
    if (const int32_t seconds = RecordFields::int32(initial); seconds > 0) setSecondsToMoneyRefresh(seconds);
}

void ProtagonistAnimal::setHpRefreshSeconds(int32_t value) {
    Animal::setHpRefreshSeconds(value);
    if (filling_ || retired_) return;
    if (doesAnimalNeedMoreHp() && value >= 1) {
        // Starts from the seconds the server says are left, not from the full period: with a
        // period of 300 and 120 left, this countdown runs from 120 and the ones after it from 300.
        setSecondsToHpRefresh(RecordFields::int32(hpInitialSecondsToRefresh()));
    }
}

// Runs also when an action result adds to the refresh seconds.
void ProtagonistAnimal::setEnergyRefreshSeconds(int32_t value) {
    Animal::setEnergyRefreshSeconds(value);
    if (filling_ || retired_) return;
    if (doesAnimalNeedMoreEnergy()) {
        setSecondsToEnergyRefresh(RecordFields::int32(energyInitialSecondsToRefresh()));
    }
}

// The shop's offer follows the pet's level.
void ProtagonistAnimal::setLevel(int32_t value) {
    const int32_t oldLevel = level();
    Animal::setLevel(value);
    if (filling_ || retired_) return;
    // A former level of 0 counts as not yet known, so the first real level does not reset the
    // shop.
    if (oldLevel > 0 && value != oldLevel) {
        if (auto to = reports()) to->resetShopItems();
    }
}

void ProtagonistAnimal::setInviteCount(int32_t value) {
    Animal::setInviteCount(value);
    if (filling_ || retired_) return;
    if (auto to = reports()) to->updateInviteCount(value);
}

// Needs equipment_, which exists only once initWithApiResponse has run. An item the pet already
// owns raises the count on the stored record, say from 2 to 3; a new one is added with a count of
// 1.
void ProtagonistAnimal::updateWithActionResult(const ActionResult& result) {
    if (retired_) return;
    Animal::updateWithActionResult(result);
    if (result.item) {
        if (auto owned = equipment_->getItemInSetMatchingItem(*result.item)) {
            ++owned->numOwned;
        } else {
            result.item->numOwned = 1;
            equipment_->addItem(result.item);
        }
    }
    queueFacebookRequest(result);
    // These are absolute values, applied last so that they win over whatever the base call made of
    // the result. They go through the setters, so they can also report a death or start a
    // countdown.
    if (result.correctHp) setHp(RecordFields::int32(result.correctHp));
    if (result.correctEnergy) setEnergy(RecordFields::int32(result.correctEnergy));
    if (result.correctMoney) {
        setMoney(static_cast<uint64_t>(static_cast<int64_t>(RecordFields::int32(result.correctMoney))));
    }
}

// --- Facebook ---

void ProtagonistAnimal::queueFacebookRequest(const ActionResult& result) {
    if (result.fbTemplateItem) {
        pendingTemplateItem_ = result.fbTemplateItem;
    } else if (result.fbRequiredExtendedPermission) {
        pendingRequiredExtendedPermission_ = result.fbRequiredExtendedPermission;
    } else {
        return;
    }
    if (auto to = reports()) to->resumeFacebookSession(self());
}

// A story goes first; a permission that waits with it is asked for at the next login.
void ProtagonistAnimal::sessionDidLogin(const std::shared_ptr<FBSession>&, uint64_t) {
    const auto kit = FacebookKit::installed();
    // Without an installed kit the pending request stays for a later login.
    if (retired_ || !kit) return;
    std::shared_ptr<FBDialog> dialog;
    if (pendingTemplateItem_) {
        const Json& story = *pendingTemplateItem_;
        // A null value that the references below can bind to when the story lacks a key. It has to
        // live until the dialog has been made.
        const Json none;
        const Json& templateId =
            story.is_object() && story.contains("templateId") ? story["templateId"] : none;
        const Json& templateData =
            story.is_object() && story.contains("templateData") ? story["templateData"] : none;
        dialog = kit->feedStoryDialog(static_cast<uint64_t>(longLongValue(templateId)),
                                      textForm(templateData), facebookDialogDelegate_);
        // Released only after the dialog is made, because story and the references taken from it
        // point into this object. Clearing it keeps the next login from showing the story again.
        pendingTemplateItem_.reset();
    } else if (pendingRequiredExtendedPermission_) {
        dialog = kit->permissionDialog(*pendingRequiredExtendedPermission_, facebookDialogDelegate_);
        pendingRequiredExtendedPermission_.reset();
    }
    if (dialog) dialog->show();
}

// --- Polling ---

void ProtagonistAnimal::schedulePoll(double delay) {
    if (retired_ || inBattle_) return;
    std::weak_ptr<ProtagonistAnimal> weak = self();
    RunLoop::main().performAfterDelay(self(), kPollMessage, delay, [weak] {
        if (auto pet = weak.lock()) pet->checkForExternalActions();
    });
}

void ProtagonistAnimal::cancelExternalActionChecks() {
    RunLoop::main().cancelPerforms(this, kPollMessage);
}

void ProtagonistAnimal::checkForExternalActions() {
    // Drops a poll still waiting for its delay, since the answer to this one schedules the next.
    // Without this, a poll asked for by a screen would start a second chain beside the first.
    cancelExternalActionChecks();
    if (retired_) return;
    ZPRestClient::sharedManager().animal_getExternalActions(
        ZPRestClient::Finished::make(self(), &ProtagonistAnimal::finishedCheckingForExternalActions),
        ZPRestClient::Failed::make(self(), &ProtagonistAnimal::failedCheckingForExternalActions));
}

void ProtagonistAnimal::setInBattle(bool inBattle) {
    // Stored first, because schedulePoll reads it and queues nothing during a battle.
    inBattle_ = inBattle;
    if (inBattle) {
        cancelExternalActionChecks();
    } else {
        checkForExternalActions();
    }
}

void ProtagonistAnimal::finishedCheckingForExternalActions(const Json& responseCode,
                                                           const Json& parsedResponse) {
    if (retired_) return;
    if (RestClient::isResponseSuccessful(responseCode) && parsedResponse.is_object()) {
        if (isPresent(parsedResponse, "polling_interval")) {
            const auto interval = static_cast<float>(intValue(parsedResponse["polling_interval"]));
            // An interval of 0 or less is ignored and the old one kept, so the server cannot make
            // the pet poll without a pause.
            if (interval > 0) pollingInterval_ = interval;
        }
        if (isPresent(parsedResponse, "action_result")) {
            updateWithActionResult(*ActionResult::create(parsedResponse["action_result"]));
        }
        if (isNonEmptyList(parsedResponse, "newsfeed_items"))
            reportNewsfeedItems(parsedResponse["newsfeed_items"]);
        if (isNonEmptyList(parsedResponse, "external_actions")) {
            reportExternalActions(parsedResponse["external_actions"]);
        }
    }
    // An answer that lands during a battle waits for the battle's end, which polls at once.
    schedulePoll(pollingInterval_);
}

// The server may be overloaded: each failure waits twice as long, until an answer names the interval.
void ProtagonistAnimal::failedCheckingForExternalActions() {
    if (retired_) return;
    // From the starting 60 seconds, two failures in a row give 120 and then 240.
    pollingInterval_ *= 2;
    schedulePoll(pollingInterval_);
}

void ProtagonistAnimal::reportNewsfeedItems(const Json& items) {
    const auto to = reports();
    if (!to) return;
    // Items are handed over in list order, each for the top, so the last one of the list is the
    // last to be put there. The badge then rises by the length of the list.
    for (const Json& item : items) to->addNewsFeedItemToTop(NewsfeedItem::create(item));
    to->increaseBadgeValue(static_cast<int>(items.size()));
}

void ProtagonistAnimal::reportExternalActions(const Json& actions) {
    std::string shown;
    for (const Json& element : actions) {
        const auto action = ExternalAction::create(element);
        if (!isReported(*action)) continue;
        // All explanations go into one notification: "A" and "B" become "A\n<br>B", with no
        // separator before the first.
        shown = shown.empty() ? *action->explanation : shown + "\n<br>" + *action->explanation;
    }
    if (const auto to = reports(); to && !shown.empty()) to->showPlainTextNotification(shown);
    // Played once for the whole list, also when none of its actions had text to show.
    SoundManager::sharedManager().playSoundWithType("pet", false);
}

// --- Equipment ---

void ProtagonistAnimal::equipItem(const std::shared_ptr<Item>& item, std::string_view position) {
    const Slot* slot = nullptr;
    for (const auto& candidate : kSlots) {
        if (candidate.position == position) slot = &candidate;
    }
    if (!slot) return;
    SoundManager::sharedManager().playSoundWithType(item ? "pet" : "close", false);
    // A copy, not a reference: the getter returns the slot's own pointer, which the setter may
    // overwrite. The copy also keeps the old item alive until its boosts are taken off.
    const std::shared_ptr<Item> oldItem = (this->*slot->get)();
    (this->*slot->set)(item);
    applyEquipmentBoosts(oldItem.get(), item.get());
}

void ProtagonistAnimal::applyEquipmentBoosts(const Item* oldItem, const Item* newItem) {
    auto boosted = [&](int32_t current, int32_t Item::*boost) {
        // Swaps the old item's share for the new one's, with an empty slot counting as 0. A boost
        // of 15 that includes 5 from the old item becomes 18 with a new item worth 8.
        return current - boostOf(oldItem, boost) + boostOf(newItem, boost);
    };

    // Taken before the boost changes. A pet at 100 of 100 whose maximum rises to 110 needs health
    // only from then on, and no setHp call saw it fall from full, so the countdown is started
    // below.
    const bool neededHp = doesAnimalNeedMoreHp();
    if (const int32_t boost = boosted(hpMaxBoost(), &Item::boostHpMax); boost != hpMaxBoost())
        setHpMaxBoost(boost);
    // Caps the health when the maximum drops: 110 with a new maximum of 100 becomes 100. Going
    // through setHp also ends a countdown that is no longer needed.
    if (hp() >= maxHp()) setHp(maxHp());
    if (!neededHp && doesAnimalNeedMoreHp()) setSecondsToHpRefresh(hpRefreshSeconds());

    const bool neededEnergy = doesAnimalNeedMoreEnergy();
    if (const int32_t boost = boosted(energyMaxBoost(), &Item::boostEnergyMax); boost != energyMaxBoost()) {
        setEnergyMaxBoost(boost);
    }
    if (energy() >= maxEnergy()) setEnergy(maxEnergy());
    if (!neededEnergy && doesAnimalNeedMoreEnergy()) setSecondsToEnergyRefresh(energyRefreshSeconds());

    if (const int32_t boost = boosted(atkBoost(), &Item::boostAtk); boost != atkBoost()) setAtkBoost(boost);
    if (const int32_t boost = boosted(defBoost(), &Item::boostDef); boost != defBoost()) setDefBoost(boost);
}

int ProtagonistAnimal::numEquiped(const Item& item) const {
    const std::string category = item.categoryKey.value_or("");
    // The two comparisons add up as 0 or 1 each, so the same accessory worn in both slots counts
    // as 2. An item without a category gives 0.
    if (category == "accessory") return holdsSame(accessory1(), item) + holdsSame(accessory2(), item);
    if (category == "weapon") return holdsSame(weapon(), item);
    if (category == "armor") return holdsSame(armor(), item);
    if (category == "background") return holdsSame(background(), item);
    return 0;
}

bool ProtagonistAnimal::isEquiped(const Item& item, int slot) const {
    // Slot 0 means accessory1 and any other number accessory2. For the other categories the slot
    // number is ignored.
    if (item.categoryKey == "accessory") return holdsSame(slot == 0 ? accessory1() : accessory2(), item);
    return numEquiped(item) >= 1;
}

// --- Posse and jobs ---

void ProtagonistAnimal::addAnimalToPosse(const std::shared_ptr<Animal>& member) {
    // The size is kept apart from the collection, and canPerformJob reads only the size, so both
    // have to change together.
    setPosseSize(posseSize() + 1);
    posse_->insertObject(member, 0);
}

bool ProtagonistAnimal::canPerformJob(const Job& job) const {
    // The requirement is raised to at least 0 before the cast, because a negative one such as -5
    // would turn into a huge unsigned number that no amount of money meets.
    return money() >= static_cast<uint64_t>(std::max(0, job.requiresMoney)) &&
           energy() >= job.requiresEnergy && level() >= job.requiresLevel && posseSize() >= job.requiresPosse;
}
