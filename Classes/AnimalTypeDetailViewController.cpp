/*
 * Builds a species page in code and leads on to the form for a new pet. create makes the screen
 * and sets its title; loadView then lays out the scroll view, the portrait, the value rows and the
 * button from top to bottom. Each row returns the position of the next, and the last position
 * places the button. The species passed in is dereferenced without a test, so it must not be null.
 */
#include "AnimalTypeDetailViewController.h"

#include "AnimalType.h"
#include "NewAnimalSetupViewController.h"
#include "RemoteImageViewWithFileStore.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr double kRowHeight = 20;
// Starts where the portrait ends: its top at 20 plus its height of 150.
const CGPoint kFirstRow = CGPointMake(0, 170);
const UIColor kAdoptShadowColor = UIColor::colorWithRGB(36, 68, 0);

// A value the server left out shows as nothing rather than as a placeholder word.
std::string shown(const Text& value) {
    return value.value_or("");
}

// Shows a base value as both current and maximum, so "100" becomes "100/100". A missing value
// leaves just the slash.
std::string outOf(const Text& value) {
    return shown(value) + "/" + shown(value);
}

std::string seconds(const Text& value) {
    return shown(value) + " secs.";
}

std::shared_ptr<UILabel> rowLabel(const CGRect& frame, const std::string& text) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::boldSystemFontOfSize(12));
    // The clear background matters because the frames in a row overlap: the key spans 60 to 200
    // and the value 160 to 240.
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

}  // namespace

std::shared_ptr<AnimalTypeDetailViewController> AnimalTypeDetailViewController::create(
    std::shared_ptr<AnimalType> animalType) {
    auto screen = std::make_shared<AnimalTypeDetailViewController>(std::move(animalType));
    // Reads the name through the screen's member, because the parameter has been moved from and is
    // now empty.
    screen->setTitle(shown(screen->animalType_->name));
    return screen;
}

AnimalTypeDetailViewController::AnimalTypeDetailViewController(std::shared_ptr<AnimalType> animalType)
    : animalType_(std::move(animalType)) {}

void AnimalTypeDetailViewController::loadView() {
    myScrollView_ = std::make_shared<UIScrollView>(UIScreen::mainScreen().applicationFrame());
    myScrollView_->setBackgroundColor(UIColor::whiteColor());
    auto background = std::make_shared<UIImageView>(CGRectMake(0, 0, 320, 480));
    background->setImage(UIImage::imageNamed("gradient_gray_bg.png"));
    // Added first so that the portrait, rows and button lie on top of it.
    myScrollView_->addSubview(background);
    setView(myScrollView_);

    animalImageView_ = std::make_shared<RemoteImageViewWithFileStore>(CGRectMake(85, 20, 150, 150));
    animalImageView_->setHasBorder(false);
    myScrollView_->addSubview(animalImageView_);
    animalImageView_->loadImageWithUrl(animalType_->imageSquare150);

    // Rows and button are added to myScrollView_, so it must exist before this call.
    addBaseValueRows();
    if (auto navigation = navigationController()) navigation->navigationBar()->setBarStyle(UIBarStyle::black);
}

void AnimalTypeDetailViewController::addBaseValueRows() {
    const AnimalType& type = *animalType_;
    const std::pair<const char*, std::string> rows[] = {
        {"Health", outOf(type.baseHp)},
        {"Energy", outOf(type.baseEnergy)},
        {"Mood", outOf(type.baseMood)},
        {"Energy Refresh", seconds(type.baseEnergyRefreshSeconds)},
        {"Money Refresh", seconds(type.baseMoneyRefreshSeconds)},
        {"Health Refresh", seconds(type.baseHpRefreshSeconds)},
        {"Attack", shown(type.baseAttack)},
        {"Defense", shown(type.baseDefense)},
    };
    CGPoint point = kFirstRow;
    for (const auto& [key, value] : rows) point = setupKeyValueAtPoint(point, key, value);
    // Eight rows of 20 points from 170 end at 330, which puts the button at 350. Adding a row
    // moves the button down by itself.
    addAcceptPetButton(point.y + 20);
}

// Moves down by one row height and keeps x, so calls can be chained by passing each result to the
// next.
CGPoint AnimalTypeDetailViewController::setupKeyValueAtPoint(CGPoint point, const std::string& key,
                                                             const std::string& value) {
    auto keyLabel = rowLabel(CGRectMake(point.x + 60, point.y, 140, kRowHeight), key);
    keyLabel->setTextColor(UIColor::darkGrayColor());
    auto valueLabel = rowLabel(CGRectMake(point.x + 160, point.y, 80, kRowHeight), value);
    valueLabel->setTextAlignment(UITextAlignmentRight);
    myScrollView_->addSubview(keyLabel);
    myScrollView_->addSubview(valueLabel);
    return CGPointMake(point.x, point.y + kRowHeight);
}

void AnimalTypeDetailViewController::addAcceptPetButton(double y) {
    acceptPetButton_ = UIButton::buttonWithType(UIButtonType::custom);
    acceptPetButton_->setFrame(CGRectMake(20, y, 280, 46));
    acceptPetButton_->setTitle("Adopt " + shown(animalType_->name), UIControlStateNormal);
    acceptPetButton_->titleLabel()->setFont(UIFont::boldSystemFontOfSize(16));
    acceptPetButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    acceptPetButton_->setTitleShadowOffset(CGSizeMake(0, -1));
    acceptPetButton_->setTitleShadowColor(kAdoptShadowColor, UIControlStateNormal);
    // A disabled button gets a clear shadow, so the green one shows only in states that use the
    // normal colour.
    acceptPetButton_->setTitleShadowColor(UIColor::clearColor(), UIControlStateDisabled);
    acceptPetButton_->setBackgroundImage(UIImage::imageNamed("new_account_button.png"), UIControlStateNormal);
    // shared_from_this needs a screen already owned by a shared_ptr, so the button cannot be set
    // up in the constructor.
    acceptPetButton_->addTarget(
        UIControlAction::make(
            std::static_pointer_cast<AnimalTypeDetailViewController>(shared_from_this()),
            [](AnimalTypeDetailViewController& screen, UIControl&) { screen.acceptPetButtonPressed(); }),
        UIControlEventTouchUpInside);
    myScrollView_->addSubview(acceptPetButton_);
}

// Hands the same species object to the setup form. Outside a navigation controller a tap does
// nothing.
void AnimalTypeDetailViewController::acceptPetButtonPressed() {
    if (auto navigation = navigationController())
        navigation->pushViewController(NewAnimalSetupViewController::create(animalType_), true);
}
