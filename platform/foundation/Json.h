#pragma once
// JSON values as the server's answers deliver them: numbers stay numbers, texts stay texts, and a
// JSON null is a value of its own, distinct from an absent key.
#include <nlohmann/json.hpp>

using Json = nlohmann::json;
