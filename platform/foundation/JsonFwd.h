#pragma once
// The JSON value type without the cost of its full header, for headers that only pass values on.
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::json;
