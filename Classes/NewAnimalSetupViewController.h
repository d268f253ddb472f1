#pragma once
// The form that names a new pet of a chosen species and adopts it. The name is required; the e-mail
// address and phone number are optional, the e-mail field is left out once the account's address is
// verified, and the phone number is asked only for the first pet. A successful adoption makes the new
// pet the player's and goes on to the welcome page.
#include <memory>
#include <string>

#include "KestroViewController.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"

class AnimalType;
class RemoteImageViewWithFileStore;
class UIButton;
class UILabel;
class UIScrollView;

class NewAnimalSetupViewController : public KestroViewController,
                                     public UITextFieldDelegate,
                                     public UIAlertViewDelegate {
public:
    static constexpr const char* kInterfaceFile = "NewAnimalSetupView";

    // Laid out by the interface file; titled "Adopt Animal".
    static std::shared_ptr<NewAnimalSetupViewController> create(std::shared_ptr<AnimalType> animalType);
    explicit NewAnimalSetupViewController(std::shared_ptr<AnimalType> animalType);

    std::string className() const override { return "NewAnimalSetupViewController"; }

    void viewDidLoad() override;
    // Return moves the keyboard on: name, e-mail, phone number, and round to the name again.
    std::optional<bool> textFieldShouldReturn(UITextField& textField) override;
    void attemptAnimalCreation();
    void displayFailedAccountCreation(const std::string& message);
    void didDismissWithButtonIndex(UIAlertView& alertView, int buttonIndex) override;

    const std::shared_ptr<AnimalType>& animalType() const { return animalType_; }

    // The interface file's outlets.
    std::shared_ptr<UITextField> petName;
    std::shared_ptr<UITextField> email;
    std::shared_ptr<UITextField> phoneNumber;
    std::shared_ptr<UIButton> createAnimalButton;
    std::shared_ptr<RemoteImageViewWithFileStore> animalImageView;
    std::shared_ptr<UIScrollView> myScrollView;
    std::shared_ptr<UILabel> emailLabel;
    std::shared_ptr<UILabel> phoneNumberLabel;
    std::shared_ptr<UILabel> emailOptionalLabel;
    std::shared_ptr<UILabel> phoneNumberOptionalLabel;

private:
    std::shared_ptr<NewAnimalSetupViewController> self();
    void styleFields();
    void fitScrollViewAboveKeyboard();
    void showAccountEmail();
    void leaveOutFirstPetQuestions();
    void setInputsEnabled(bool enabled);
    void finishedCreatingAnimal(const Json& responseCode, const Json& parsedResponse);

    std::shared_ptr<AnimalType> animalType_;
};
