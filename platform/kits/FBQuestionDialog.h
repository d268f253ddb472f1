#pragma once
// A dialog that asks one thing and offers its answers as buttons: the feed story (publish or skip), the
// permission request (allow or don't allow) and the notice that Facebook is not available. An answer
// that goes ahead tells the dialog's delegate it succeeded; any other, that it was cancelled. The
// dialog has gone from the screen before its delegate hears.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/FBDialogView.h"
#include "platform/kits/FBLook.h"

class FBQuestionDialog : public FBDialogView {
public:
    struct Answer {
        std::string title;
        FBButtonLook look;
        bool succeeds;
    };

    // `detail`, when there is one, shows in a grey box under the message. The delegate is not held.
    static std::shared_ptr<FBQuestionDialog> create(const std::string& title, const std::string& message,
                                                    const std::optional<std::string>& detail,
                                                    std::vector<Answer> answers,
                                                    std::weak_ptr<FBDialogDelegate> delegate);

    static std::shared_ptr<FBQuestionDialog> feedStory(const std::string& templateData,
                                                       std::weak_ptr<FBDialogDelegate> delegate);
    static std::shared_ptr<FBQuestionDialog> permissionRequest(const std::string& permission,
                                                               std::weak_ptr<FBDialogDelegate> delegate);
    // What every dialog becomes where Facebook has not been set up; its one button cancels.
    static std::shared_ptr<FBQuestionDialog> unavailableNotice(std::weak_ptr<FBDialogDelegate> delegate);

    FBQuestionDialog(const std::string& title, const std::string& message, std::optional<std::string> detail,
                     std::vector<Answer> answers, std::weak_ptr<FBDialogDelegate> delegate);

    std::string className() const override { return "FBQuestionDialog"; }
    const std::string& message() const { return message_; }
    const std::optional<std::string>& detail() const { return detail_; }

    void drawRect(const CGRect& rect) override;

protected:
    void layOutPage() override;

private:
    void answer(bool succeeds);
    CGRect detailBoxRect() const;

    std::string message_;
    std::optional<std::string> detail_;
    std::vector<Answer> answers_;
    std::weak_ptr<FBDialogDelegate> delegate_;
};
