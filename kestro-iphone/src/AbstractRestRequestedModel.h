#pragma once
// The base of every record read from a server answer. A record class says how it is read in one table
// (its `GetFieldMapHelper`, a FieldMap of JSON key -> setter); filling walks that table:
//
//     class Item : public FieldMappedRecord<Item> {
//     public:
//         static const FieldMap<Item>& GetFieldMapHelper();
//         void setName(const Json& value);
//     };
//
// A subclass of a record class that declares no table of its own is read by its parent's table; one
// that declares its own derives from FieldMappedRecord<Subclass, Parent>.
#include <memory>

#include "FieldMap.h"
#include "platform/foundation/JsonFwd.h"

class AbstractRestRequestedModel {
public:
    virtual ~AbstractRestRequestedModel() = default;

    // The base has no table: a record class that forgot its own raises "Method Not Defined Exception".
    static const FieldMap<AbstractRestRequestedModel>& GetFieldMapHelper();

    // Fills the record from one object of an answer. Keys the table does not name are ignored, absent
    // keys and JSON null leave their fields as they are, and an answer that is no object leaves the whole
    // record unfilled: malformed data never raises. A record class that needs more overrides this and
    // calls the base first.
    virtual void initWithApiResponse(const Json& response);

    // A new record of class R filled from the answer.
    template <class R>
    static std::shared_ptr<R> createWithApiResponse(const Json& response) {
        auto record = std::make_shared<R>();
        record->initWithApiResponse(response);
        return record;
    }

protected:
    // The table of the record's own class (FieldMappedRecord supplies it).
    virtual const FieldMapBase& fieldMapOfClass() const;
};

// Gives a record class the table of its own class. `Base` is the parent record class.
template <class Derived, class Base = AbstractRestRequestedModel>
class FieldMappedRecord : public Base {
public:
    using Base::Base;

    // The table the class's records are filled by.
    static const FieldMapBase& GetFieldMap() { return Derived::GetFieldMapHelper(); }

protected:
    const FieldMapBase& fieldMapOfClass() const override { return GetFieldMap(); }
};
