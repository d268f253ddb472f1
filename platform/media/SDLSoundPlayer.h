#pragma once
// Plays system sounds through the desktop's audio device: every sound that plays joins the mix on SDL's
// audio thread, so sounds overlap as they do on the phone.
#include <memory>
#include <string>

#include "platform/media/SystemSound.h"

class SDLSoundPlayer : public SystemSoundPlayer {
public:
    static constexpr int kSampleRate = 22050;

    // The player on the default audio device, or nullptr (with the reason in `error`) when there is no
    // device: the program then goes on in silence.
    static std::shared_ptr<SDLSoundPlayer> open(std::string* error = nullptr);
    ~SDLSoundPlayer() override;

    void play(const std::shared_ptr<const SystemSound>& sound) override;
    // No motor on a desktop; the vibration handler of AudioServices may shake the window.
    void vibrate() override {}

    // Sounds still being heard.
    size_t playingCount() const;

    struct Mixer;

private:
    explicit SDLSoundPlayer(std::unique_ptr<Mixer> mixer);
    std::unique_ptr<Mixer> mixer_;
};
