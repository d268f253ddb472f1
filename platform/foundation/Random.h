#pragma once
// The platform's pseudo-random numbers, for the game's small choices (which sound variant plays, the
// attack style, where the pet walks). One shared source, seeded from the clock's whole seconds on first
// use; tests put in a source of their own so that the choices are known.
#include <cstdint>
#include <functional>

class Random {
public:
    Random() = delete;

    // A number in 0 ... 2^31 - 1.
    static uint32_t next();
    // A number in 0 ... bound - 1 (0 when the bound is not positive).
    static uint32_t below(uint32_t bound);

    // Tests: every later number comes from `source` (its values are taken modulo 2^31).
    static void setSourceForTesting(std::function<uint32_t()> source);
    // Back to the clock-seeded source, seeded anew on its next use.
    static void reset();
};
