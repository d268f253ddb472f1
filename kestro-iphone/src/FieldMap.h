#pragma once
// The table a record class is read by: JSON key -> the setter that takes that key's value. One table per
// record class, built once, walked by `AbstractRestRequestedModel::initWithApiResponse`.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/JsonFwd.h"

class AbstractRestRequestedModel;

// What the walk needs of any record class's table; the setters are kept as setters of the base, which
// is exact for the records of the class that declared them.
class FieldMapBase {
public:
    using Setter = void (AbstractRestRequestedModel::*)(const Json&);
    struct Field {
        std::string key;
        Setter setter;
    };

    // Sets every field whose key the answer holds with a value other than JSON null.
    void fill(AbstractRestRequestedModel& record, const Json& answer) const;
    const std::vector<Field>& fields() const { return fields_; }

protected:
    explicit FieldMapBase(std::vector<Field> fields);

private:
    // Sorted by key, the order the answer's object keeps its keys in, so one pass over both suffices.
    std::vector<Field> fields_;
};

template <class Record>
class FieldMap : public FieldMapBase {
public:
    using RecordSetter = void (Record::*)(const Json&);

    FieldMap(std::initializer_list<std::pair<const char*, RecordSetter>> rows)
        : FieldMapBase(fieldsOf(rows)) {}

private:
    static std::vector<Field> fieldsOf(std::initializer_list<std::pair<const char*, RecordSetter>> rows) {
        std::vector<Field> fields;
        fields.reserve(rows.size());
        for (const auto& [key, setter] : rows) fields.push_back({key, static_cast<Setter>(setter)});
        return fields;
    }
};
