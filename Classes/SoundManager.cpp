/*
 * Makes every listed sound when the one manager is first used, and plays them by name. A name goes
 * through fileFor, which picks a file, then soundIdOf, which finds its id, then playSoundID, which
 * asks the player's switches. An id of 0 means silence, so an unknown file or one that could not
 * be made ends quietly there. The switches are held weakly and looked up again at each play.
 */
#include "SoundManager.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/foundation/Random.h"
#include "platform/foundation/Resources.h"

namespace {

// The game's sounds, each a "wav" resource of the bundle, made in this order at start.
constexpr std::array<const char*, 23> kSoundFiles = {
    "pet",        "buy",        "sell",       "close", "popup",    "itemfound", "powerup", "startup",
    "battlelost", "battlewon",  "battlerun",  "hit0",  "hit1",     "hit2",      "hit3",    "hit4",
    "flyattack0", "flyattack1", "flyattack2", "spell", "spellhit", "levelup0",  "levelup1"};

// Names that stand for a group of variants: the name followed by 0 ... count - 1.
struct VariantGroup {
    std::string_view name;
    uint32_t count;
};
// Each count must match the files listed above: "hit" with 5 draws from hit0 to hit4, and a larger
// count would make some draws silent.
constexpr std::array<VariantGroup, 3> kVariantGroups = {{{"hit", 5}, {"flyattack", 3}, {"levelup", 2}}};

// Names that play the file of the same name.
constexpr std::array<std::string_view, 13> kPlainNames = {
    "spell", "spellhit", "battlelost", "battlerun", "battlewon", "buy",    "sell",
    "close", "popup",    "pet",        "itemfound", "startup",   "powerup"};

std::mutex& creationLock() {
    static std::mutex lock;
    return lock;
}

// Returns the pointer by reference so that creating and resetting change the same slot; both do so
// while holding creationLock.
SoundManager*& sharedInstance() {
    static SoundManager* instance = nullptr;
    return instance;
}

}  // namespace

SoundManager& SoundManager::sharedManager() {
    std::lock_guard guard(creationLock());
    auto*& instance = sharedInstance();
    if (!instance) instance = new SoundManager();
    return *instance;
}

// Destroys the current manager, so a reference taken earlier from sharedManager must not be used
// afterwards.
void SoundManager::resetForTests() {
    std::lock_guard guard(creationLock());
    delete sharedInstance();
    sharedInstance() = nullptr;
}

SoundManager::SoundManager() {
    for (const char* file : kSoundFiles) {
        Sound sound{file, pathForResource(file, "wav", "sounds"), 0};
        // A file the bundle lacks or cannot play stays silent rather than stopping the game.
        if (!sound.url.empty()) sound.id = AudioServices::createSystemSoundID(sound.url).value_or(0);
        // Kept even when the id is 0, so urlOf can still name a file that was found but could not
        // be made into a sound.
        sounds_.push_back(std::move(sound));
    }
}

void SoundManager::playSoundWithType(std::string_view type, bool vibrate) {
    const std::string file = fileFor(type);
    if (!file.empty()) playSoundID(soundIdOf(file));
    if (vibrate) this->vibrate();
}

// Groups are tried first: "levelup" with a draw of 1 gives "levelup1". A variant's own name such
// as "hit3" is in neither table and gives an empty text, although soundIdOf accepts it.
std::string SoundManager::fileFor(std::string_view type) const {
    for (const auto& group : kVariantGroups) {
        if (type == group.name) return std::string(type) + std::to_string(Random::below(group.count));
    }
    if (std::find(kPlainNames.begin(), kPlainNames.end(), type) != kPlainNames.end())
        return std::string(type);
    return {};
}

void SoundManager::playSoundID(SystemSoundID id) {
    const auto switches = switches_.lock();
    if (id != 0 && switches && switches->canPlaySounds()) AudioServices::playSystemSound(id);
}

// Has a switch of its own, so the phone can still vibrate when sounds are turned off.
void SoundManager::vibrate() {
    const auto switches = switches_.lock();
    if (switches && switches->canPlayVibration()) AudioServices::playSystemSound(kSystemSoundID_Vibrate);
}

const SoundManager::Sound* SoundManager::find(std::string_view file) const {
    const auto found =
        std::find_if(sounds_.begin(), sounds_.end(), [&](const Sound& sound) { return sound.file == file; });
    // Points into sounds_, which only the constructor fills, so the pointer holds for as long as
    // the manager lives.
    return found == sounds_.end() ? nullptr : &*found;
}

SystemSoundID SoundManager::soundIdOf(std::string_view file) const {
    const Sound* sound = find(file);
    return sound ? sound->id : 0;
}

std::string SoundManager::urlOf(std::string_view file) const {
    const Sound* sound = find(file);
    return sound ? sound->url : std::string();
}
