/*
 * Builds one shared JSON object from a literal on first use and hands it out by const reference,
 * so that its users measure and check the same input without parsing it again.
 */
#pragma once
// A pet as the server sends it, with every key the record reads (and one it does not): the one answer
// the record tests and the record benchmarks share.
#include "platform/foundation/Json.h"

inline const Json& fullPetAnswer() {
    // The static is initialised once, even with several threads calling. The values mix forms on
    // purpose of coverage: most numbers are strings, but "hospital_cost" and "invite_count" are
    // bare. "money" at 3000000000 exceeds a signed 32-bit integer and "bank_funds" at 9000000000
    // an unsigned one, so narrowing either would show. "hp" is above "hp_max", and "armor" lacks
    // the name that "weapon" has. Changing a value changes the input of all callers.
    static const Json answer = Json::parse(R"({
        "id": "501", "animal_type_id": "3", "animal_type_name": "Fox", "user_id": "77", "created": "2009-06-01",
        "name": "Rusty", "level": "12", "posse_size": "8", "hp": "140", "hp_max": "100", "hp_max_boost": "20",
        "energy": "9", "energy_max": "10", "energy_max_boost": "5", "energy_refresh_seconds": "300",
        "mood": "55", "mood_string": "Happy", "atk": "14", "atk_boost": "3", "def": "11", "def_boost": "2",
        "exp": "420", "exp_next_level": "500", "exp_total": "9000", "money": "3000000000",
        "bank_funds": "9000000000", "image": "http://pics/501.png", "image_square_50": "s50",
        "image_square_75": "s75", "image_square_100": "s100", "image_square_150": "s150",
        "respect_points": "6", "auto_revive_total_seconds": 900, "hospital_cost": 250,
        "friend_code": "FOX123", "pet_energy_cost": "1", "forage_energy_cost": "2", "wins": "30",
        "losses": "4", "passive_wins": "7", "passive_losses": "1", "run_away_times": "2",
        "achievements": "5", "energy_initial_seconds_to_refresh": "120", "rank": "1034",
        "hp_refresh_seconds": "60", "hp_initial_seconds_to_refresh": "45",
        "money_initial_seconds_to_refresh": "30", "income": "40", "money_refresh_seconds": "3600",
        "bank_deposit_percentage": "10", "bank_withdrawal_percentage": "0",
        "weapon": {"id": "w1", "name": "Stick", "category_key": "weapon"},
        "armor": {"id": "a1", "category_key": "armor"},
        "accessory_1": {"id": "c1"}, "accessory_2": {"id": "c2"},
        "background": {"id": "b1", "iphone_background_image": "http://pics/bg.png"},
        "invite_count": 3, "is_boss": "1", "ignored_key": "anything"
    })");
    return answer;
}
