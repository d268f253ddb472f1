#pragma once
// The game's short sound effects, played by name, and the vibration, each behind the player's own switch.
// Three names stand for groups of variants, of which one is drawn at random.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/AudioServices.h"

// Whoever holds the player's two switches (the game session).
class SoundSwitches {
public:
    virtual ~SoundSwitches() = default;
    virtual bool canPlaySounds() const = 0;
    virtual bool canPlayVibration() const = 0;
};

class SoundManager {
public:
    // The one manager of the run, made on first use; its sounds are never disposed.
    static SoundManager& sharedManager();
    // Tests: the next `sharedManager` makes its sounds anew (after AudioServices::resetForTests).
    static void resetForTests();

    // Not held: with no switches (before the session is made) everything is silent.
    void setSwitches(std::weak_ptr<const SoundSwitches> switches) { switches_ = std::move(switches); }

    // Plays the named sound (exact, case-sensitive names), then vibrates when asked, even after a name
    // that plays nothing.
    void playSoundWithType(std::string_view type, bool vibrate);
    void playSoundID(SystemSoundID id);
    void vibrate();

    // A sound by its file's name ("hit3"); 0 for a file that is not one of the game's or could not be read.
    SystemSoundID soundIdOf(std::string_view file) const;
    // The file a sound was made from; empty when the bundle lacks it.
    std::string urlOf(std::string_view file) const;

private:
    struct Sound {
        std::string file;
        std::string url;
        SystemSoundID id = 0;
    };

    SoundManager();
    const Sound* find(std::string_view file) const;
    // The file to play for a name: the name itself, or one variant of a group.
    std::string fileFor(std::string_view type) const;

    std::vector<Sound> sounds_;
    std::weak_ptr<const SoundSwitches> switches_;
};
