#pragma once
// An achievement a pet can earn, as the achievement lists show it.
#include <memory>

#include "RecordFields.h"

class Achievement : public PlainFieldRecord<Achievement> {
public:
    static std::shared_ptr<Achievement> create(const Json& response);
    static const FieldMap<Achievement>& GetFieldMapHelper();

    Text achievementId;
    Text name;
    Text details;
    Text image;
    Text imageSquare25;
    Text imageSquare50;
    Text imageSquare75;
    Text numAwarded;
};
