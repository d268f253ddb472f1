#pragma once
// How records keep what the server sent. A value the server may send as a text or as a number is kept
// in its text form, which every reader converts the same way the delivered value would convert; none
// means the key was absent (or null), which is not the same as zero.
#include <cstdint>
#include <optional>
#include <string>

#include "AbstractRestRequestedModel.h"
#include "platform/foundation/JsonFwd.h"

using Text = std::optional<std::string>;

class RecordFields {
public:
    RecordFields() = delete;

    static Text text(const Json& value);
    // Flags in server answers are true only for the text "1".
    static bool flag(const Json& value);

    // Readings of a kept value; none reads as 0.
    static int32_t int32(const Text& value);
    static int64_t int64(const Text& value);
    static double real(const Text& value);

    // None and the empty text both count as no value.
    static bool isEmpty(const Text& value);
};

// A record class whose plain fields are kept as the server sent them: its field map names these setters
// for every such field instead of a setter of its own per field.
template <class Record, class Base = AbstractRestRequestedModel>
class PlainFieldRecord : public FieldMappedRecord<Record, Base> {
public:
    template <Text Record::*field>
    void setText(const Json& value) {
        static_cast<Record*>(this)->*field = RecordFields::text(value);
    }
};
