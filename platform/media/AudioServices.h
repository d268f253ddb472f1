#pragma once
// System sounds: short sounds made once from the bundle's WAV files and then played by their id, and the
// vibration, which is a system sound of its own. Sounds are never disposed: the game makes its handful
// at start and keeps them for the run.
//
// Where the sounds go is chosen at start: the program installs the audio device's player, tests a
// recorder; with none installed (or no sound device) everything plays in silence.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/SystemSound.h"

using SystemSoundID = uint32_t;

// The vibration: playing it shakes the phone instead of making a sound.
constexpr SystemSoundID kSystemSoundID_Vibrate = 4095;

class AudioServices {
public:
    AudioServices() = delete;

    // Makes a system sound from a WAV file. Answers nullopt, with the reason in `error`, when the file
    // cannot be played; nothing is made then.
    static std::optional<SystemSoundID> createSystemSoundID(const std::string& path,
                                                            std::string* error = nullptr);
    // Plays a sound made before, or vibrates for kSystemSoundID_Vibrate. Unknown ids play nothing.
    static void playSystemSound(SystemSoundID id);

    // Held; nullptr plays in silence.
    static void setPlayer(std::shared_ptr<SystemSoundPlayer> player);
    static std::shared_ptr<SystemSoundPlayer> player();
    // The desktop has no motor: the window may shake instead. Runs on every vibration, beside the player.
    static void setVibrationHandler(std::function<void()> handler);

    // Tests: no sounds made, no player, no vibration handler.
    static void resetForTests();
};
