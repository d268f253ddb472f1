#pragma once
// The pet the player is playing. Between server calls it keeps itself alive: it counts down the
// regeneration of health, energy and money once a second and asks the server for the new values when a
// countdown runs out, counts down to the revival of a pet in a coma, and polls the server for what other
// players did to it. Screens follow it by observing its fields.
//
// Once the session has replaced it (`cleanup`) the pet is retired: late answers, ticks and polls find
// it retired and do nothing, so a dropped pet never reports a death or schedules another call.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Animal.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/kits/FacebookKit.h"

class EarnedAchievementRemoteCollection;
class Item;
class Job;
class OwnedEquipmentSet;
class PosseAnimalRemoteCollection;
class ProtagonistAnimalReports;
class Timer;

class ProtagonistAnimal : public Animal, public FBSessionDelegate {
public:
    static constexpr double kFirstPollDelay = 10.0;
    static constexpr float kStartPollingInterval = 60.0f;

    static std::shared_ptr<ProtagonistAnimal> create(const Json& response);
    // Not held; with none installed the reports go nowhere.
    static void setReports(std::weak_ptr<ProtagonistAnimalReports> reports);

    ~ProtagonistAnimal() override;

    void initWithApiResponse(const Json& response) override;
    void cleanup() override;
    bool isRetired() const { return retired_; }

    bool doesAnimalNeedMoreHp() const { return hp() < maxHp(); }
    bool doesAnimalNeedMoreEnergy() const { return energy() < maxEnergy(); }

    // Countdowns.
    void setSecondsToHpRefresh(int32_t seconds);
    void setSecondsToEnergyRefresh(int32_t seconds);
    void setSecondsToMoneyRefresh(int32_t seconds);
    int32_t timeLeftToHpRefresh() const { return timeLeftToHpRefresh_; }
    int32_t timeLeftToEnergyRefresh() const { return timeLeftToEnergyRefresh_; }
    int32_t timeLeftToMoneyRefresh() const { return timeLeftToMoneyRefresh_; }
    int32_t timeLeftToRevive() const { return timeLeftToRevive_; }
    void setTimeLeftToHpRefresh(int32_t value) { change("timeLeftToHpRefresh", timeLeftToHpRefresh_, value); }
    void setTimeLeftToEnergyRefresh(int32_t value) {
        change("timeLeftToEnergyRefresh", timeLeftToEnergyRefresh_, value);
    }
    void setTimeLeftToMoneyRefresh(int32_t value) {
        change("timeLeftToMoneyRefresh", timeLeftToMoneyRefresh_, value);
    }
    void setTimeLeftToRevive(int32_t value) { change("timeLeftToRevive", timeLeftToRevive_, value); }
    bool hpTimerActive() const { return hpTimerActive_; }
    bool energyTimerActive() const { return energyTimerActive_; }
    bool moneyTimerActive() const { return moneyTimerActive_; }
    bool isReviving() const;

    // External-action polling. Other screens may poll at once.
    void checkForExternalActions();
    void cancelExternalActionChecks();
    float pollingInterval() const { return pollingInterval_; }
    // A battle pauses polling; its end polls at once.
    void setInBattle(bool inBattle);
    bool inBattle() const { return inBattle_; }

    // After the server confirmed an equip or unequip; no item unequips the slot ("accessory1",
    // "accessory2", "weapon", "armor", "background"). Any other position changes nothing.
    void equipItem(const std::shared_ptr<Item>& item, std::string_view position);
    int numEquiped(const Item& item) const;
    bool isEquiped(const Item& item, int slot) const;

    void addAnimalToPosse(const std::shared_ptr<Animal>& member);
    bool canPerformJob(const Job& job) const;

    const std::shared_ptr<OwnedEquipmentSet>& equipment() const { return equipment_; }
    const std::shared_ptr<EarnedAchievementRemoteCollection>& earnedAchievements() const {
        return earnedAchievements_;
    }
    const std::shared_ptr<PosseAnimalRemoteCollection>& posse() const { return posse_; }

    // Setters with side effects on the countdowns and reports.
    void updateWithActionResult(const ActionResult& result) override;
    void setHp(int32_t value) override;
    void setEnergy(int32_t value) override;
    void setIncome(int32_t value) override;
    void setMoneyInitialSecondsToRefresh(Text value) override;
    void setHpRefreshSeconds(int32_t value) override;
    void setEnergyRefreshSeconds(int32_t value) override;
    void setReviveSeconds(int32_t value) override;
    void setLevel(int32_t value) override;
    void setInviteCount(int32_t value) override;

    // A feed story or permission request waits for a Facebook login, then shows its dialog.
    void sessionDidLogin(const std::shared_ptr<FBSession>& session, uint64_t facebookUserId) override;
    void setFacebookDialogDelegate(std::weak_ptr<FBDialogDelegate> delegate) {
        facebookDialogDelegate_ = std::move(delegate);
    }
    const std::shared_ptr<const Json>& pendingTemplateItem() const { return pendingTemplateItem_; }
    const Text& pendingRequiredExtendedPermission() const { return pendingRequiredExtendedPermission_; }

    // Server answers, as the calls hand them back.
    void handleFinishedHpUpdate(const Json& responseCode, const Json& parsedResponse);
    void handleFinishedEnergyUpdate(const Json& responseCode, const Json& parsedResponse);
    void handleFinishedMoneyUpdate(const Json& responseCode, const Json& parsedResponse);
    void handleFinishedAutoRevive(const Json& responseCode, const Json& parsedResponse);
    void handleFailedUpdate() {}
    void finishedCheckingForExternalActions(const Json& responseCode, const Json& parsedResponse);
    void failedCheckingForExternalActions();

private:
    std::shared_ptr<ProtagonistAnimal> self();
    static std::shared_ptr<ProtagonistAnimalReports> reports();

    void startCountdownsFromFilledFields(const Json& response);
    void startCentralTimer();
    void stopCentralTimer();
    void centralTimerAction();
    void updateSecondsToHpRefresh();
    void updateSecondsToEnergyRefresh();
    void updateSecondsToMoneyRefresh();
    void decrementReviveSeconds();
    void stopReviveTimer();
    void startMoneyCountdownFromInitialSeconds();
    // Applies the answer's "action_result" when the code is a success; false for a retired pet.
    bool applyRefreshAnswer(const Json& responseCode, const Json& parsedResponse);
    void schedulePoll(double delay);
    void reportExternalActions(const Json& actions);
    void reportNewsfeedItems(const Json& items);
    void queueFacebookRequest(const ActionResult& result);
    void applyEquipmentBoosts(const Item* oldItem, const Item* newItem);

    int32_t timeLeftToEnergyRefresh_ = 0;
    int32_t timeLeftToRevive_ = 0;
    int32_t timeLeftToHpRefresh_ = 0;
    int32_t timeLeftToMoneyRefresh_ = 0;
    std::shared_ptr<OwnedEquipmentSet> equipment_;
    float pollingInterval_ = kStartPollingInterval;
    std::shared_ptr<EarnedAchievementRemoteCollection> earnedAchievements_;
    std::shared_ptr<PosseAnimalRemoteCollection> posse_;
    std::shared_ptr<Timer> reviveTimer_;
    bool inBattle_ = false;
    bool hpTimerActive_ = false;
    bool moneyTimerActive_ = false;
    bool energyTimerActive_ = false;
    std::shared_ptr<Timer> centralTimer_;
    std::weak_ptr<FBDialogDelegate> facebookDialogDelegate_;
    std::shared_ptr<const Json> pendingTemplateItem_;
    Text pendingRequiredExtendedPermission_;
    // While the record is filled from the server, the countdown setters only store: they read each
    // other's fields, which are not all there yet.
    bool filling_ = false;
    bool retired_ = false;
};
