/*
 * Mixes 16-bit mono sounds in software and feeds them to one SDL audio device. play converts a
 * sound to the device's rate on the caller's thread and adds it as a voice. SDL's audio thread
 * calls fill for each buffer, which sums the voices, moves them on and drops the finished ones.
 * Both threads share the voice list, so code outside the callback touches it only while holding
 * the device's lock.
 */
#include "platform/media/SDLSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

struct SDLSoundPlayer::Mixer {
    struct Voice {
        std::shared_ptr<const std::vector<int16_t>> samples;
        size_t position = 0;
    };

    SDL_AudioDeviceID device = 0;
    std::vector<Voice> voices;  // guarded by the device's lock: the audio thread reads them

    // SDL holds the device's lock while this runs, so nothing is locked here. With buffers of 512,
    // a voice of 1200 samples gives 512, 512 and 176, then is erased; where no voice adds anything
    // the sum stays 0, which is silence.
    static void fill(void* userdata, Uint8* stream, int length) {
        auto* mixer = static_cast<Mixer*>(userdata);
        auto* out = reinterpret_cast<int16_t*>(stream);
        const size_t count = size_t(length) / sizeof(int16_t);
        std::vector<int> sum(count, 0);
        for (Voice& voice : mixer->voices) {
            const size_t take = std::min(count, voice.samples->size() - voice.position);
            for (size_t i = 0; i < take; ++i) sum[i] += (*voice.samples)[voice.position + i];
            voice.position += take;
        }
        std::erase_if(mixer->voices,
                      [](const Voice& voice) { return voice.position >= voice.samples->size(); });
        // Overlapping sounds can add up past full scale: clip rather than wrap around.
        for (size_t i = 0; i < count; ++i) out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
};

namespace {

// Sounds made at another rate are brought to the device's by linear interpolation.
std::vector<int16_t> atRate(const SystemSound& sound, int rate) {
    if (sound.sampleRate == rate || sound.samples.empty()) return sound.samples;
    // A sound at 11025 Hz brought to 22050 has step 0.5, so 100 samples become 200. Output 3 sits
    // at 1.5, halfway between samples 1 and 2; output 199 sits at 99.5, where right is held at the
    // last sample, 99.
    const double step = double(sound.sampleRate) / rate;
    const size_t count = size_t(double(sound.samples.size()) / step);
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const size_t left = std::min(size_t(at), sound.samples.size() - 1);
        const size_t right = std::min(left + 1, sound.samples.size() - 1);
        const double weight = at - double(left);
        out[i] = int16_t(sound.samples[left] * (1 - weight) + sound.samples[right] * weight);
    }
    return out;
}

}  // namespace

std::shared_ptr<SDLSoundPlayer> SDLSoundPlayer::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto mixer = std::make_unique<Mixer>();
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 23 ms: a tap's sound must follow the tap at once
    wanted.callback = &Mixer::fill;
    // SDL keeps this bare pointer. Moving the unique_ptr into the player later leaves the Mixer at
    // the same address.
    wanted.userdata = mixer.get();
    // No changes allowed: SDL converts to whatever the device really takes.
    mixer->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (mixer->device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(mixer->device, 0);
    return std::shared_ptr<SDLSoundPlayer>(new SDLSoundPlayer(std::move(mixer)));
}

SDLSoundPlayer::SDLSoundPlayer(std::unique_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

SDLSoundPlayer::~SDLSoundPlayer() {
    // Closing the device ends the callbacks, so it must come before mixer_ is destroyed.
    SDL_CloseAudioDevice(mixer_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLSoundPlayer::play(const std::shared_ptr<const SystemSound>& sound) {
    auto samples = std::make_shared<const std::vector<int16_t>>(atRate(*sound, kSampleRate));
    if (samples->empty()) return;
    SDL_LockAudioDevice(mixer_->device);
    mixer_->voices.push_back({std::move(samples), 0});
    SDL_UnlockAudioDevice(mixer_->device);
}

size_t SDLSoundPlayer::playingCount() const {
    SDL_LockAudioDevice(mixer_->device);
    const size_t count = mixer_->voices.size();
    SDL_UnlockAudioDevice(mixer_->device);
    return count;
}
