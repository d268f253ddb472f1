#pragma once
// What text fields and text views share: the keyboard hints their owners set, and the editing the
// shell's typing turns into. Typing always happens at the end of the text, where the caret stays, so
// an edit replaces a range at the end; ranges count UTF-16 units, as the owners' checks of lengths do.
#include <cstddef>
#include <string>
#include <string_view>

struct NSRange {
    size_t location = 0;
    size_t length = 0;
    friend bool operator==(const NSRange&, const NSRange&) = default;
};
inline NSRange NSMakeRange(size_t location, size_t length) {
    return {location, length};
}

// Hints only: the desktop's keyboard is the same whatever they say.
enum class UIKeyboardType {
    defaultType,
    asciiCapable,
    numbersAndPunctuation,
    url,
    numberPad,
    phonePad,
    emailAddress
};
enum class UIReturnKeyType {
    defaultKey,
    go,
    google,
    join,
    next,
    route,
    search,
    send,
    yahoo,
    done,
    emergencyCall
};
enum class UITextAutocorrectionType { defaultType, no, yes };

struct UITextInputTraits {
    UIKeyboardType keyboardType = UIKeyboardType::defaultType;
    UIReturnKeyType returnKeyType = UIReturnKeyType::defaultKey;
    UITextAutocorrectionType autocorrectionType = UITextAutocorrectionType::defaultType;
};

// One change of a text: `replacement` takes the place of `range`.
struct TextEdit {
    NSRange range;
    std::string replacement;
    // Where `range` starts and how long it is in the UTF-8 text.
    size_t byteStart = 0;
    size_t byteLength = 0;

    // Typing `typed` after the text.
    static TextEdit inserting(std::string_view text, std::string_view typed);
    // The delete key: the text's last character, or nothing when the text is empty.
    static TextEdit deletingBackward(std::string_view text);
    bool changesNothing() const { return byteLength == 0 && replacement.empty(); }
    void applyTo(std::string& text) const;
};
