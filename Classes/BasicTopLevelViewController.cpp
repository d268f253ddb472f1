/*
 * Builds the view, then the tab's content through the virtual hook, and only then checks the pet,
 * so one already at 0 hit points takes the same path as handleDeath.
 */
#include "BasicTopLevelViewController.h"

#include "ProtagonistAnimal.h"
#include "ZPSession.h"

void BasicTopLevelViewController::loadView() {
    KestroViewController::loadView();
    loadViewAndRespondWithY();
    const auto& pet = ZPSession::sharedManager().protagonistAnimal();
    if (pet && pet->hp() == 0) showDeathView();
}

double BasicTopLevelViewController::loadViewAndRespondWithY() {
    return 0;
}

void BasicTopLevelViewController::removeDeathView() {
    if (!deathBackground_) return;
    deathBackground_->removeFromSuperview();
    deathBackground_.reset();
}
