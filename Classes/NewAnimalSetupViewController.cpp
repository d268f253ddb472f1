/*
 * Runs the adoption form from layout to the new pet's arrival. The create method registers the
 * interface classes before it builds the form, and viewDidLoad then sets up the outlets and hides
 * what the account has already answered. A press of the button locks the inputs and sends the
 * request. From there finishedCreatingAnimal either hands the pet to the session and opens the
 * next page, or goes to displayFailedAccountCreation, which shows an alert and unlocks the form.
 * The scroll view grows when an attempt starts and shrinks again when the alert is dismissed.
 */
#include "NewAnimalSetupViewController.h"

#include "AnimalType.h"
#include "PostNewAccountViewController.h"
#include "ProtagonistAnimal.h"
#include "RemoteImageViewWithFileStore.h"
#include "UIViewController+KestroCategory.h"
#include "ZPAppDelegate.h"
#include "ZPRestClient.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr const char* kFailureTitle = "Unable to Adopt Animal";
constexpr const char* kUnknownError = "Unknown Error";
// While the keyboard is up only this much of the form shows; while adopting, all of it.
const CGRect kFrameAboveKeyboard = CGRectMake(0, 0, 320, 202);
const CGRect kWholeFrame = CGRectMake(0, 0, 320, 416);

void registerInterfaceClasses() {
    // The static's initializer runs once, so each further form finds the classes already
    // registered.
    static const bool registered = [] {
        using Form = NewAnimalSetupViewController;
        using L = UIInterfaceLoader;
        auto& loader = L::shared();
        // Interface files name the game's picture view by its class.
        loader.registerViewClass(
            "RemoteImageViewWithFileStore",
            {"UIImageView", [] { return std::make_shared<RemoteImageViewWithFileStore>(); }, {}});
        // The quoted outlet names must match those used in the interface file.
        loader.registerOwnerClass(
            "NewAnimalSetupViewController",
            {"UIViewController",
             {
                 {"petName", L::outlet<Form, UITextField>(&Form::petName)},
                 {"email", L::outlet<Form, UITextField>(&Form::email)},
                 {"phoneNumber", L::outlet<Form, UITextField>(&Form::phoneNumber)},
                 {"createAnimalButton", L::outlet<Form, UIButton>(&Form::createAnimalButton)},
                 {"animalImageView", L::outlet<Form, RemoteImageViewWithFileStore>(&Form::animalImageView)},
                 {"myScrollView", L::outlet<Form, UIScrollView>(&Form::myScrollView)},
                 {"emailLabel", L::outlet<Form, UILabel>(&Form::emailLabel)},
                 {"phoneNumberLabel", L::outlet<Form, UILabel>(&Form::phoneNumberLabel)},
                 {"emailOptionalLabel", L::outlet<Form, UILabel>(&Form::emailOptionalLabel)},
                 {"phoneNumberOptionalLabel", L::outlet<Form, UILabel>(&Form::phoneNumberOptionalLabel)},
             },
             {}});
        return true;
    }();
    (void)registered;
}

// Gives JSON null both for an absent key and for an answer that is not an object, on which value()
// would throw. Callers then need only test the type of the result.
Json member(const Json& answer, const char* key) {
    return answer.is_object() ? answer.value(key, Json()) : Json();
}

// The lower edge in the coordinates of the view's parent: y 100 and height 30 give 130.
double bottomOf(const UIView& view) {
    return view.frame().origin.y + view.frame().size.height;
}

}  // namespace

std::shared_ptr<NewAnimalSetupViewController> NewAnimalSetupViewController::create(
    std::shared_ptr<AnimalType> animalType) {
    // Must come before the view is loaded, since the loader needs the class and its outlets by
    // then.
    registerInterfaceClasses();
    auto form = std::make_shared<NewAnimalSetupViewController>(std::move(animalType));
    form->setTitle("Adopt Animal");
    return form;
}

NewAnimalSetupViewController::NewAnimalSetupViewController(std::shared_ptr<AnimalType> animalType)
    : KestroViewController(std::string(kInterfaceFile)), animalType_(std::move(animalType)) {}

// Works only once a shared_ptr owns the form, so it cannot be used in the constructor. The
// delegates and the button's target are therefore set from viewDidLoad.
std::shared_ptr<NewAnimalSetupViewController> NewAnimalSetupViewController::self() {
    return std::static_pointer_cast<NewAnimalSetupViewController>(shared_from_this());
}

void NewAnimalSetupViewController::viewDidLoad() {
    KestroViewController::viewDidLoad();
    // The outlets are used without a null test from here on, so the interface file has to supply
    // them all.
    animalImageView->loadImageWithUrl(animalType_->imageSquare75);
    styleFields();
    petName->becomeFirstResponder();
    createAnimalButton->addTarget(
        UIControlAction::make(
            self(), [](NewAnimalSetupViewController& form, UIControl&) { form.attemptAnimalCreation(); }),
        UIControlEventTouchUpInside);
    // Leaves 20 points under the button: a button ending at 300 gives a content height of 320.
    // Content taller than the frame is what lets the player scroll to the fields behind the
    // keyboard.
    myScrollView->setContentSize(CGSizeMake(320, bottomOf(*createAnimalButton) + 20));
    // The name field has just taken the focus, so the form starts in its short frame.
    myScrollView->setFrame(kFrameAboveKeyboard);
    showAccountEmail();
    // A pet already in the session means this is not the first adoption.
    if (ZPSession::sharedManager().protagonistAnimal()) leaveOutFirstPetQuestions();
}

void NewAnimalSetupViewController::styleFields() {
    for (const auto& field : {petName, email, phoneNumber}) {
        field->setDelegate(self());
        field->setBorderStyle(UITextBorderStyle::roundedRect);
        field->setAutocorrectionType(UITextAutocorrectionType::no);
    }
    email->setKeyboardType(UIKeyboardType::emailAddress);
    phoneNumber->setKeyboardType(UIKeyboardType::phonePad);
}

// A verified address needs no asking; an unverified one is offered for correction.
void NewAnimalSetupViewController::showAccountEmail() {
    const ZPSession& session = ZPSession::sharedManager();
    // With no known address the field stays visible and is not filled in.
    if (!session.email()) return;
    if (session.isEmailVerified()) {
        // The verified address is not copied into the hidden field, so the request does not repeat
        // it from the session.
        email->setHidden(true);
        emailLabel->setHidden(true);
    } else {
        email->setText(*session.email());
    }
}

// A further pet: the account already gave what the first adoption asked for.
void NewAnimalSetupViewController::leaveOutFirstPetQuestions() {
    // The list's type is spelled out because a field and labels have different pointer types, from
    // which no common type would be deduced.
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             phoneNumber, phoneNumberLabel, emailOptionalLabel, phoneNumberOptionalLabel})
        view->setHidden(true);
    CGRect frame = createAnimalButton->frame();
    // An e-mail field ending at 150 puts the button at 160. A hidden field still has its frame, so
    // the place is the same when the address is verified.
    frame.origin.y = bottomOf(*email) + 10;
    // The frame was changed in a copy and takes effect only when set back.
    createAnimalButton->setFrame(frame);
}

// Fields are told apart by address. A field that is none of the three moves no focus, and the
// answer is true either way.
std::optional<bool> NewAnimalSetupViewController::textFieldShouldReturn(UITextField& textField) {
    if (&textField == petName.get())
        email->becomeFirstResponder();
    else if (&textField == email.get())
        phoneNumber->becomeFirstResponder();
    else if (&textField == phoneNumber.get())
        petName->becomeFirstResponder();
    return true;
}

// While an adoption runs, the disabled button keeps a second request from being started by another
// press.
void NewAnimalSetupViewController::setInputsEnabled(bool enabled) {
    for (const auto& field : {petName, email, phoneNumber}) field->setEnabled(enabled);
    createAnimalButton->setEnabled(enabled);
}

// The form is enlarged and locked before the name is checked. An empty name can still leave early,
// because displayFailedAccountCreation unlocks the inputs and the alert's dismissal restores the
// frame.
void NewAnimalSetupViewController::attemptAnimalCreation() {
    myScrollView->setFrame(kWholeFrame);
    setInputsEnabled(false);
    myScrollView->setContentOffset(CGPointZero, true);
    if (petName->text().empty()) return displayFailedAccountCreation("Name should not be empty");

    // Every field goes as typed, empty or hidden: the server decides what it keeps.
    ZPRestClient::sharedManager().account_createNewAnimal(
        animalType_->typeId, petName->text(), email->text(), phoneNumber->text(),
        ZPRestClient::Finished::make(self(), &NewAnimalSetupViewController::finishedCreatingAnimal),
        ZPRestClient::Failed::make(self(), [](NewAnimalSetupViewController& form) {
            // A failed call brings no answer to take a message from, so the general text is shown.
            form.displayFailedAccountCreation(kUnknownError);
        }));
    // Stays up until finishedCreatingAnimal or displayFailedAccountCreation hides it.
    showLoadingOverlayWithText("Adopting");
}

void NewAnimalSetupViewController::finishedCreatingAnimal(const Json& responseCode,
                                                          const Json& parsedResponse) {
    if (!RestClient::isResponseSuccessful(responseCode)) {
        const Json message = member(parsedResponse, "response_message");
        // The server's own words are shown only if they are a string; a missing or numeric message
        // becomes "Unknown Error".
        return displayFailedAccountCreation(message.is_string() ? message.get<std::string>() : kUnknownError);
    }
    // A success that brings no pet cannot become the player's pet: the player may try again.
    const Json animal = member(parsedResponse, "animal");
    if (!animal.is_object()) return displayFailedAccountCreation(kUnknownError);

    hideLoadingOverlay();
    // The session gets the pet before the tab manager's login and the next page, so both can
    // already find it there. The inputs stay locked after a success.
    ZPSession::sharedManager().setProtagonistAnimal(ProtagonistAnimal::create(animal));
    if (auto application = ZPAppDelegate::sharedManager()) application->tabManager()->login();
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<PostNewAccountViewController>(), true);
}

// The common way out for an empty name, a refusal, an answer without a pet and a failed call. With
// an empty name no overlay has been shown yet.
void NewAnimalSetupViewController::displayFailedAccountCreation(const std::string& message) {
    hideLoadingOverlay();
    alertWithTitle(*this, kFailureTitle, message, self(), "OK", std::nullopt);
    // Comes before the focus is moved, since a disabled text field cannot take it.
    setInputsEnabled(true);
    petName->becomeFirstResponder();
}

void NewAnimalSetupViewController::didDismissWithButtonIndex(UIAlertView&, int) {
    // The short frame returns here rather than when the alert opens, whichever button closed it.
    myScrollView->setFrame(kFrameAboveKeyboard);
}
