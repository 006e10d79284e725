#pragma once

#include <filesystem>
#include <vector>

namespace loom::test {

// A sound file as the game's mixer decodes it (44.1 kHz stereo, 16-bit), in −1 … 1.
struct DecodedSound {
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
    bool empty() const { return left.empty(); }
};

// Opens SDL's audio on the dummy driver and the mixer at the game's format for as long as
// it lives, so that files can be decoded with the same library the game plays them with.
class SoundDecoder {
public:
    static constexpr int kRate = 44100;

    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    bool isOpen() const { return open_; }
    // Empty when the file does not decode.
    DecodedSound decode(const std::filesystem::path& file) const;

private:
    bool open_ = false;
};

}  // namespace loom::test
