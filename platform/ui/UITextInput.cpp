/*
 * Builds edits at the end of a UTF-8 text, each measured twice: the range in UTF-16 units is what
 * a delegate sees, and the byte offsets are what applyTo uses.
 */
#include "platform/ui/UITextInput.h"

#include "platform/foundation/Conversions.h"

namespace {

// The byte where the text's last character starts: UTF-8 continuation bytes look like 10xxxxxx.
size_t lastCharacterStart(std::string_view text) {
    size_t start = text.size();
    while (start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
    }
    return start;
}

}  // namespace

TextEdit TextEdit::inserting(std::string_view text, std::string_view typed) {
    TextEdit edit;
    edit.range = NSMakeRange(utf16Length(text), 0);
    edit.replacement = std::string(typed);
    edit.byteStart = text.size();
    return edit;
}

TextEdit TextEdit::deletingBackward(std::string_view text) {
    TextEdit edit;
    edit.byteStart = lastCharacterStart(text);
    edit.byteLength = text.size() - edit.byteStart;
    const size_t removed = utf16Length(text.substr(edit.byteStart));
    // For "aé" the last character starts at byte 1 and takes 2 bytes but one UTF-16 unit, so the
    // range is {1, 1}.
    edit.range = NSMakeRange(utf16Length(text) - removed, removed);
    return edit;
}

void TextEdit::applyTo(std::string& text) const {
    text.replace(byteStart, byteLength, replacement);
}
