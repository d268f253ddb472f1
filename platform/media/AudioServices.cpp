/*
 * Keeps a process-wide table of decoded sounds by id, together with the current player and
 * vibration handler, all behind one mutex. Creating a sound decodes its file and stores it under
 * the next id. Playing looks the id up under the lock, then hands the sound to the player once the
 * lock is released. The vibration id goes to both player and handler and needs no stored sound.
 */
#include "platform/media/AudioServices.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// Ids count up from above the vibration's, so a made sound can never be taken for it.
constexpr SystemSoundID kFirstSoundID = kSystemSoundID_Vibrate + 1;

struct Registry {
    std::mutex lock;
    std::map<SystemSoundID, std::shared_ptr<const SystemSound>> sounds;
    SystemSoundID nextID = kFirstSoundID;
    std::shared_ptr<SystemSoundPlayer> player;
    std::function<void()> vibrationHandler;
};

Registry& registry() {
    static Registry* instance = new Registry;  // never destroyed: sounds may play while the program exits
    return *instance;
}

}  // namespace

std::optional<SystemSoundID> AudioServices::createSystemSoundID(const std::string& path, std::string* error) {
    std::string why;
    // The file is read and decoded before the lock is taken, so slow disk work does not hold up
    // playback, and a failed read uses up no id.
    std::optional<SystemSound> sound = readSystemSound(path, why);
    if (!sound) {
        if (error) *error = why;
        return std::nullopt;
    }
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    const SystemSoundID id = r.nextID++;
    r.sounds.emplace(id, std::make_shared<const SystemSound>(std::move(*sound)));
    return id;
}

void AudioServices::playSystemSound(SystemSoundID id) {
    Registry& r = registry();
    std::shared_ptr<SystemSoundPlayer> player;
    std::shared_ptr<const SystemSound> sound;
    std::function<void()> vibrationHandler;
    {
        std::lock_guard guard(r.lock);
        player = r.player;
        vibrationHandler = r.vibrationHandler;
        if (auto found = r.sounds.find(id); found != r.sounds.end()) sound = found->second;
    }
    // The player and the handler run unlocked: a handler may well play or vibrate again.
    if (id == kSystemSoundID_Vibrate) {
        if (player) player->vibrate();
        if (vibrationHandler) vibrationHandler();
    } else if (sound && player) {
        player->play(sound);
    }
}

void AudioServices::setPlayer(std::shared_ptr<SystemSoundPlayer> player) {
    // Declared before the guard so that it is destroyed after it: the old player's destructor,
    // which may close an audio device, then runs with the registry unlocked.
    std::shared_ptr<SystemSoundPlayer> previous;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    previous = std::exchange(r.player, std::move(player));
}

std::shared_ptr<SystemSoundPlayer> AudioServices::player() {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return r.player;
}

void AudioServices::setVibrationHandler(std::function<void()> handler) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.vibrationHandler = std::move(handler);
}

void AudioServices::resetForTests() {
    setPlayer(nullptr);
    setVibrationHandler(nullptr);
    Registry& r = registry();
    // Locked only now, because both setters above take this same non-recursive mutex themselves.
    std::lock_guard guard(r.lock);
    r.sounds.clear();
    r.nextID = kFirstSoundID;
}
