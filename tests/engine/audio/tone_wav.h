#pragma once
// The bytes of a 16-bit PCM mono WAV file holding a 440 Hz tone, seconds
// long, at 44.1 kHz.

#include <cmath>
#include <cstdint>
#include <string>

inline std::string toneWav(double seconds) {
    auto appendLittleEndian = [](std::string& bytes, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    constexpr uint32_t rate = 44100;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string bytes = "RIFF";
    appendLittleEndian(bytes, 36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4);  // format chunk size
    appendLittleEndian(bytes, 1, 2);   // PCM
    appendLittleEndian(bytes, 1, 2);   // mono
    appendLittleEndian(bytes, rate, 4);
    appendLittleEndian(bytes, rate * 2, 4);  // bytes per second
    appendLittleEndian(bytes, 2, 2);         // bytes per frame
    appendLittleEndian(bytes, 16, 2);        // bits per sample
    bytes += "data";
    appendLittleEndian(bytes, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double sample = 12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate);
        appendLittleEndian(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample))), 2);
    }
    return bytes;
}
