/*
 * Builds WAV files in memory: the fields feed formatChunk() and bytes(), chunk() and riff() add
 * the headers, and write() puts the result on disk. The defaults describe 16-bit mono PCM at 22050
 * Hz, so a test sets only what it is about. The static helpers can also be combined by hand into
 * incomplete or misordered files.
 */
#pragma once
// Small WAV files written by the tests, so each case shows exactly what the reader is given.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct WavFixture {
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bitsPerSample = 16;
    std::string samples;  // raw bytes of the data chunk

    // Low byte first, as RIFF requires: 0x1234 becomes the bytes 34 12.
    static std::string little16(uint16_t value) { return {char(value & 0xff), char(value >> 8)}; }
    static std::string little32(uint32_t value) {
        return little16(uint16_t(value)) + little16(uint16_t(value >> 16));
    }
    static std::string chunk(const std::string& id, const std::string& body) {
        // The size field leaves out the padding byte: a body of "abc" is stored as size 3 followed
        // by 4 bytes.
        return id + little32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
    }
    static std::string pcm16(const std::vector<int16_t>& values) {
        std::string bytes;
        for (int16_t value : values) bytes += little16(uint16_t(value));
        return bytes;
    }

    std::string formatChunk() const {
        // Bytes per frame across all channels: 2 channels of 16 bits give 4, and 88200 bytes per
        // second at 22050 Hz.
        const uint16_t blockAlign = uint16_t(channels * bitsPerSample / 8);
        return chunk("fmt ", little16(encoding) + little16(channels) + little32(sampleRate) +
                                 little32(sampleRate * blockAlign) + little16(blockAlign) +
                                 little16(bitsPerSample));
    }
    std::string bytes() const { return riff(formatChunk() + chunk("data", samples)); }
    static std::string riff(const std::string& chunks) {
        // The extra 4 counts the "WAVE" tag, which belongs to the RIFF body.
        return "RIFF" + little32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
    }

    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};
