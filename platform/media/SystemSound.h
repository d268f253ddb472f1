#pragma once
// A short sound made from a WAV file of the bundle, kept decoded for the whole run, and the players
// that make it heard: the desktop's audio device, or a recorder in tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SystemSound {
    std::string name;  // the file's name without folder and extension, "popup" for ".../popup.wav"
    std::string path;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // mono
};

// Reads a PCM WAV file (8 or 16 bits, mono or stereo; stereo is mixed down). Answers nullopt with the
// reason in `error` when the file cannot be read or is no such WAV.
std::optional<SystemSound> readSystemSound(const std::string& path, std::string& error);

// Where played sounds go. Called on the main thread.
class SystemSoundPlayer {
public:
    virtual ~SystemSoundPlayer() = default;
    virtual void play(const std::shared_ptr<const SystemSound>& sound) = 0;
    virtual void vibrate() = 0;
};

// Lists what was played, in order: the sound's name, or "vibrate" for the vibration.
class RecordingSoundPlayer : public SystemSoundPlayer {
public:
    static constexpr const char* kVibration = "vibrate";

    void play(const std::shared_ptr<const SystemSound>& sound) override { played_.push_back(sound->name); }
    void vibrate() override { played_.emplace_back(kVibration); }

    const std::vector<std::string>& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    std::vector<std::string> played_;
};
