#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class SoundFormat { Wav, Ogg };

// A sound file as data, with what its headers say: sample rate, channels and length. The
// sound backend decodes the bytes; headless runs only need the length.
class SoundClip {
 public:
  // Reads the headers of a WAV (RIFF PCM or float) or Ogg Vorbis file. Empty, with *error set,
  // when the bytes are not such a file.
  static std::shared_ptr<SoundClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                              SoundFormat format, std::string* error);

  const std::string& Name() const { return name; }
  SoundFormat Format() const { return format; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  int Frequency() const { return frequency; }  // samples per second
  int Channels() const { return channels; }
  std::int64_t SampleFrames() const { return sampleFrames; }  // samples per channel
  double Length() const { return frequency > 0 ? double(sampleFrames) / frequency : 0.0; }

 private:
  SoundClip() = default;
  bool ReadWav(std::string* error);
  bool ReadOgg(std::string* error);

  std::string name;
  SoundFormat format = SoundFormat::Wav;
  std::vector<std::uint8_t> bytes;
  int frequency = 0;
  int channels = 0;
  std::int64_t sampleFrames = 0;
};

}  // namespace engine
