/*
 * Decodes a WAV file into 16-bit mono samples. readSystemSound loads the whole file, checks its
 * RIFF/WAVE header and walks the chunks. readFormat checks the format chunk, and the first data
 * chunk after it goes through monoSamples and ends the walk; chunks of other kinds are stepped
 * over. A failure leaves its reason, with the path, in the caller's error string.
 */
#include "platform/media/SystemSound.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Puts the value together byte by byte, so the host's byte order and the pointer's alignment do
// not matter.
uint32_t readLittle32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint16_t readLittle16(const unsigned char* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

std::optional<Format> readFormat(const unsigned char* chunk, uint32_t size, std::string& error) {
    if (size < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    const uint16_t encoding = readLittle16(chunk);
    // The last field read, the bits per sample, takes bytes 14 and 15, hence the check for 16
    // bytes above.
    Format format{readLittle16(chunk + 2), int(readLittle32(chunk + 4)), readLittle16(chunk + 14)};
    if (encoding != 1) {
        error = "it is not plain PCM";
    } else if (format.channels < 1 || format.channels > 2) {
        error = "it has " + std::to_string(format.channels) + " channels (1 or 2 are played)";
    } else if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        error = "it has " + std::to_string(format.bitsPerSample) + "-bit samples (8 or 16 are played)";
    } else if (format.sampleRate <= 0) {
        error = "its sample rate is 0";
    } else {
        return format;
    }
    return std::nullopt;
}

// Brings both widths to the 16-bit scale: an 8-bit 0 becomes -32768, 128 becomes 0 and 255 becomes
// 32512.
int16_t sampleAt(const unsigned char* frame, int bitsPerSample) {
    // 8-bit WAV samples are unsigned around 128; 16-bit ones are signed.
    if (bitsPerSample == 8) return int16_t((int(frame[0]) - 128) << 8);
    return int16_t(readLittle16(frame));
}

std::vector<int16_t> monoSamples(const unsigned char* data, uint32_t size, const Format& format) {
    const int bytesPerSample = format.bitsPerSample / 8;
    const size_t frameSize = size_t(bytesPerSample) * format.channels;
    std::vector<int16_t> samples;
    samples.reserve(size / frameSize);
    // Only whole frames are read: 10 bytes of 16-bit stereo hold two 4-byte frames, and the last 2
    // bytes are left out.
    for (size_t offset = 0; offset + frameSize <= size; offset += frameSize) {
        int sum = 0;
        for (int channel = 0; channel < format.channels; ++channel) {
            sum += sampleAt(data + offset + size_t(channel) * bytesPerSample, format.bitsPerSample);
        }
        // The average always fits again: two channels at -32768 sum to -65536 and give -32768.
        samples.push_back(int16_t(sum / format.channels));
    }
    return samples;
}

}  // namespace

std::optional<SystemSound> readSystemSound(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file");
    }
    std::optional<Format> format;
    // Chunks follow one another, each padded to an even length; a truncated last chunk keeps what is there.
    for (size_t offset = 12; offset + 8 <= bytes.size();) {
        const unsigned char* header = bytes.data() + offset;
        // The size the file states is cut to the bytes that are left, so the chunk's readers stay
        // inside the buffer. The loop's condition leaves room for the 8-byte header, so the
        // subtraction cannot wrap.
        const uint32_t size = uint32_t(std::min<size_t>(readLittle32(header + 4), bytes.size() - offset - 8));
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::string why;
            format = readFormat(header + 8, size, why);
            if (!format) return fail(why);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!format) return fail("its samples come before their format");
            SystemSound sound;
            sound.name = std::filesystem::path(path).stem().string();
            sound.path = path;
            sound.sampleRate = format->sampleRate;
            sound.samples = monoSamples(header + 8, size, *format);
            return sound;
        }
        // The padding byte is not counted in size: a 5-byte chunk at offset 12 puts the next one
        // at 12 + 8 + 5 + 1 = 26.
        offset += 8 + size_t(size) + (size & 1);
    }
    return fail("it holds no samples");
}
