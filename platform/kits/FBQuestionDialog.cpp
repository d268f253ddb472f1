/*
 * Asks the user something in a dialog with a message, an optional boxed detail and a row of answer
 * buttons, then reports the choice to a delegate. The factories supply wording and answers for a
 * story, a permission and a plain notice. The page height is measured before the dialog exists,
 * and layOutPage() and detailBoxRect() later measure the same texts again, so fonts, widths and
 * gaps must stay the same in all of them. A tap ends in answer(), which closes the dialog before
 * it calls the delegate.
 */
#include "platform/kits/FBQuestionDialog.h"

#include "platform/foundation/Json.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/kits/FBDialogButton.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr double kPadding = 10;
constexpr double kGap = 12;
constexpr double kDetailPadding = 8;
constexpr double kLongestDetail = 120;
constexpr double kButtonHeight = 28;
constexpr double kButtonWidth = 92;

// 300 - 2 * 10 - 2 * 10 = 260 points, the width shared by the message and the detail box.
double textWidth() {
    return FBDialogView::kPanelWidth - 2 * FBDialogView::kRing - 2 * kPadding;
}

double heightOf(const std::string& text, const UIFont& font, double width, double longest = 1000) {
    return sizeWithFont(text, font, CGSizeMake(width, longest), UILineBreakModeWordWrap).height;
}

// The text is measured 260 - 16 = 244 points wide and at most 120 high; the padding is then added
// back, so the box grows no taller than 136.
double detailHeight(const std::optional<std::string>& detail) {
    if (!detail) return 0;
    return heightOf(*detail, fblook::kDetailFont, textWidth() - 2 * kDetailPadding, kLongestDetail) +
           2 * kDetailPadding;
}

// Adds up the page from top to bottom. A message 32 high with a detail box 46 high gives 10 + 32 +
// (12 + 46) + 12 + 28 + 10 = 150; without a detail its gap goes too, leaving 92.
double pageHeightFor(const std::string& message, const std::optional<std::string>& detail) {
    const double messageHeight = heightOf(message, fblook::kMessageFont, textWidth());
    const double detailPart = detail ? kGap + detailHeight(detail) : 0;
    return kPadding + messageHeight + detailPart + kGap + kButtonHeight + kPadding;
}

// What the story says, as far as it can be read without its template: the data's texts and numbers, a
// line each in the order the server gave them, else the data as it came.
std::string storyPreview(const std::string& templateData) {
    // The ordered type keeps the keys as they came, where the plain one would sort them; text that
    // fails to parse yields no object instead of an exception.
    const auto data = nlohmann::ordered_json::parse(templateData, nullptr, false);
    if (!data.is_object()) return templateData;
    std::string lines;
    for (const auto& [key, value] : data.items()) {
        std::string line;
        if (value.is_string()) {
            line = value.get<std::string>();
        } else if (value.is_number()) {
            line = value.dump();
        }
        // Lists, nested objects, booleans, nulls and empty texts leave the line empty and are
        // passed over: a name "Oak", a score of 12 and a list give two lines, "Oak" and "12".
        if (line.empty()) continue;
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    return lines.empty() ? templateData : lines;
}

}  // namespace

std::shared_ptr<FBQuestionDialog> FBQuestionDialog::create(const std::string& title,
                                                           const std::string& message,
                                                           const std::optional<std::string>& detail,
                                                           std::vector<Answer> answers,
                                                           std::weak_ptr<FBDialogDelegate> delegate) {
    return std::make_shared<FBQuestionDialog>(title, message, detail, std::move(answers),
                                              std::move(delegate));
}

std::shared_ptr<FBQuestionDialog> FBQuestionDialog::feedStory(const std::string& templateData,
                                                              std::weak_ptr<FBDialogDelegate> delegate) {
    return create("Publish Story", "Share this story with your friends on your Facebook Wall?",
                  storyPreview(templateData),
                  {{"Skip", FBButtonLook::decline, false}, {"Publish", FBButtonLook::confirm, true}},
                  std::move(delegate));
}

std::shared_ptr<FBQuestionDialog> FBQuestionDialog::permissionRequest(
    const std::string& permission, std::weak_ptr<FBDialogDelegate> delegate) {
    return create("Request for Permission",
                  "Fernwhistle asks for this permission on your Facebook account:", permission,
                  {{"Don't Allow", FBButtonLook::decline, false}, {"Allow", FBButtonLook::confirm, true}},
                  std::move(delegate));
}

std::shared_ptr<FBQuestionDialog> FBQuestionDialog::unavailableNotice(
    std::weak_ptr<FBDialogDelegate> delegate) {
    // OK does not count as success, so a delegate, if there is one, hears dialogDidCancel().
    return create("Facebook", "Facebook is not available here.", std::nullopt,
                  {{"OK", FBButtonLook::confirm, false}}, std::move(delegate));
}

// The base class is initialised first, so the height has to come from the parameters: message_ and
// detail_ are not set yet, and detail is moved from only afterwards.
FBQuestionDialog::FBQuestionDialog(const std::string& title, const std::string& message,
                                   std::optional<std::string> detail, std::vector<Answer> answers,
                                   std::weak_ptr<FBDialogDelegate> delegate)
    : FBDialogView(title, pageHeightFor(message, detail)),
      message_(message),
      detail_(std::move(detail)),
      answers_(std::move(answers)),
      delegate_(std::move(delegate)) {}

void FBQuestionDialog::layOutPage() {
    const CGRect page = pageRect();
    auto messageLabel =
        std::make_shared<UILabel>(CGRectMake(page.minX() + kPadding, page.minY() + kPadding, textWidth(),
                                             heightOf(message_, fblook::kMessageFont, textWidth())));
    messageLabel->setText(message_);
    messageLabel->setFont(fblook::kMessageFont);
    messageLabel->setTextColor(fblook::kInk);
    // Zero means no limit on lines, in keeping with the wrapped height measured for the frame.
    messageLabel->setNumberOfLines(0);
    addSubview(messageLabel);

    if (detail_) {
        // The inset takes off the padding that detailHeight() added, so the label gets the size
        // its text was measured for.
        auto detailLabel =
            std::make_shared<UILabel>(CGRectInset(detailBoxRect(), kDetailPadding, kDetailPadding));
        detailLabel->setText(*detail_);
        detailLabel->setFont(fblook::kDetailFont);
        detailLabel->setTextColor(fblook::kGreyText);
        detailLabel->setNumberOfLines(0);
        // Text beyond the 120 point limit ends in an ellipsis.
        detailLabel->setLineBreakMode(UILineBreakModeTailTruncation);
        // The box is painted by drawRect() underneath this label and would be hidden by an opaque
        // background.
        detailLabel->setBackgroundColor(UIColor::clearColor());
        addSubview(detailLabel);
    }

    // The answers line up at the page's bottom right, the one that goes ahead last.
    double right = page.maxX() - kPadding;
    const double top = page.maxY() - kPadding - kButtonHeight;
    // The buttons belong to the dialog, so their actions must not own it in return.
    std::weak_ptr<FBQuestionDialog> weak = std::static_pointer_cast<FBQuestionDialog>(sharedView());
    // Goes through the answers backwards, placing buttons from right to left. In a 320 point wide
    // window the page ends at 300, so the last answer starts at 290 - 92 = 198 and the one before
    // it at 98. A third would start at -2, outside the page, so the row has room for two.
    for (auto answer = answers_.rbegin(); answer != answers_.rend(); ++answer) {
        const CGRect frame = CGRectMake(right - kButtonWidth, top, kButtonWidth, kButtonHeight);
        auto button = FBDialogButton::create(answer->title, answer->look, frame);
        const bool succeeds = answer->succeeds;
        button->addTarget(UIControlAction::unbound([weak, succeeds](UIControl&) {
                              if (auto dialog = weak.lock()) dialog->answer(succeeds);
                          }),
                          UIControlEventTouchUpInside);
        addSubview(button);
        right -= kButtonWidth + 8;
    }
}

void FBQuestionDialog::drawRect(const CGRect& rect) {
    // The frame comes first, because its white page would otherwise cover the box.
    FBDialogView::drawRect(rect);
    if (!detail_) return;
    CGContext* context = UIGraphicsGetCurrentContext();
    const CGRect box = detailBoxRect();
    context->setFillColor(fblook::kPreviewFill);
    context->fillRect(box);
    context->setStrokeColor(fblook::kPreviewBorder);
    context->setLineWidth(1);
    context->strokeRect(CGRectInset(box, 0.5, 0.5));
}

CGRect FBQuestionDialog::detailBoxRect() const {
    const CGRect page = pageRect();
    // Follows the same steps as pageHeightFor(): padding, message, gap. A change to one needs the
    // same change in the other, or the box runs into the buttons.
    const double top = page.minY() + kPadding + heightOf(message_, fblook::kMessageFont, textWidth()) + kGap;
    return CGRectMake(page.minX() + kPadding, top, textWidth(), detailHeight(detail_));
}

void FBQuestionDialog::answer(bool succeeds) {
    // The delegate may show the next dialog at once (one story after another): this one goes first.
    auto self = std::static_pointer_cast<FBQuestionDialog>(sharedView());
    // self keeps the dialog alive past this point, as the delegate is still handed a reference to
    // it.
    dismiss();
    const auto delegate = delegate_.lock();
    // The delegate is not owned and may be gone by now; the dialog has closed all the same and the
    // answer is dropped.
    if (!delegate) return;
    if (succeeds) {
        delegate->dialogDidSucceed(*this);
    } else {
        delegate->dialogDidCancel(*this);
    }
}
