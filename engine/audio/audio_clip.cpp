/*
 * Turns WAV bytes into interleaved float samples. Load fetches the bytes and hands them to
 * FromWav, which walks the chunks, checks the layout, converts sample by sample and passes the
 * result to Create. A parse failure comes back as null with a reason, which Load logs.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// WAV numbers are little-endian; building them byte by byte works at any alignment and host byte
// order. The cast keeps the top byte from being shifted into the sign bit of an int.
uint32_t U32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::shared_ptr<const AudioClip> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    // Values of zero or below fall back to mono and 44100, so the clip's length can be divided
    // out.
    clip->channels = channels > 0 ? channels : 1;
    clip->frequency = frequency > 0 ? frequency : 44100;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                                    std::string* error) {
    const size_t size = bytes.size();
    const uint8_t* d = bytes.data();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Chunks may come in any order; a length running past the end is cut to what is there.
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t length = U32(d + at + 4);
        size_t body = at + 8;
        size_t available = std::min<size_t>(length, size - body);
        if (std::memcmp(d + at, "fmt ", 4) == 0) {
            if (available < 16) return Fail(error, "the fmt chunk is too short");
            format = U16(d + body);
            channels = U16(d + body + 2);
            rate = static_cast<int>(U32(d + body + 4));
            bits = U16(d + body + 14);
            // The extensible header keeps the real format code in the first two bytes of its
            // sub-format field, at offset 24, hence the 26 bytes needed.
            if (format == 0xFFFE && available >= 26) format = U16(d + body + 24); // extensible
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            data = d + body;
            dataSize = available;
        }
        // Chunks are padded to an even size: length 5 with its body at 20 puts the next chunk at
        // 26. Using the full length, not `available`, makes a cut chunk end the loop.
        at = body + length + (length & 1);
    }
    if (!format) return Fail(error, "no fmt chunk");
    if (!data) return Fail(error, "no data chunk");
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return Fail(error, fmt::format("unsupported layout ({} channels at {} Hz)", channels, rate));
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floats = format == 3 && bits == 32;
    if (!pcm && !floats) return Fail(error, fmt::format("unsupported sample format {} with {} bits", format, bits));
    const size_t step = static_cast<size_t>(bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo hold 5 samples, cut to 4. The checks above rule
    // out a zero step or channel count.
    const size_t count = dataSize / step / channels * channels;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * step;
        float v = 0.f;
        if (floats) {
            uint32_t raw = U32(p);
            std::memcpy(&v, &raw, 4);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(U16(p)) / 32768.f;
        } else if (bits == 24) {
            // Places the three bytes at the top of the word so that the shift back down copies the
            // sign: FF FF FF becomes -1, not 16777215.
            int32_t s = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            v = s / 8388608.f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
        }
        samples[i] = v;
    }
    return Create(std::move(name), std::move(samples), channels, rate);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourceName) {
    std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(resourceName);
    if (!bytes) return nullptr; // Resources has logged what is missing
    std::string error;
    auto clip = FromWav(std::string(resourceName), *bytes, &error);
    if (!clip) Log::Error(fmt::format("cannot read the sound '{}': {}; it stays silent", resourceName, error));
    return clip;
}

} // namespace engine
