/*
 * Fills a record from a JSON object in one merged walk over two sequences sorted by key: the
 * class's field table and the answer's entries. `initWithApiResponse` gets the table through the
 * virtual `fieldMapOfClass`, so this base code reaches a subclass's setters.
 */
#include "AbstractRestRequestedModel.h"

#include <algorithm>

#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"

FieldMapBase::FieldMapBase(std::vector<Field> fields) : fields_(std::move(fields)) {
    // The sort is stable, so rows that share a key keep their written order.
    std::stable_sort(fields_.begin(), fields_.end(),
                     [](const Field& a, const Field& b) { return a.key < b.key; });
}

void FieldMapBase::fill(AbstractRestRequestedModel& record, const Json& answer) const {
    if (!answer.is_object()) return;
    // The answer's keys come sorted like the table's: walk both together rather than look each key up.
    const auto& object = answer.get_ref<const Json::object_t&>();
    auto entry = object.begin();
    for (const Field& field : fields_) {
        while (entry != object.end() && entry->first < field.key) ++entry;
        if (entry == object.end()) return;
        // The entry is not advanced after a match, so a second row with the same key gets the
        // value too.
        if (entry->first != field.key || entry->second.is_null()) continue;
        (record.*field.setter)(entry->second);
    }
}

const FieldMap<AbstractRestRequestedModel>& AbstractRestRequestedModel::GetFieldMapHelper() {
    throw NamedException::methodNotDefined();
}

void AbstractRestRequestedModel::initWithApiResponse(const Json& response) {
    fieldMapOfClass().fill(*this, response);
}

const FieldMapBase& AbstractRestRequestedModel::fieldMapOfClass() const {
    return GetFieldMapHelper();
}
