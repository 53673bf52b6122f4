/*
 * Builds WAV and Ogg Vorbis files as bytes in memory and checks the length, rate and channel count
 * that SoundClip::FromBytes reads from them, or that it refuses them with a reason. WAV files come
 * from a WavShape, whose unnamed fields keep their defaults. Ogg files are put together page by
 * page from the small Put helpers. The bodies hold filler, not real audio, so these tests depend
 * on headers and page positions alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/SoundClip.h"
#include "tests/support/Wav.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// GCC 12 at -O3 takes the growth of an empty vector in insert() for a copy out of its bounds
// (-Warray-bounds, -Wstringop-overflow, -Wstringop-overread, as inlining falls): a known false
// alarm about the library's own code, silenced where it is raised.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
void Put(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
// The low byte goes first, as WAV and Ogg store numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
void Put32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}
void Put64(Bytes& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

using testing_support::WavShape;

Bytes MakeWav(const WavShape& shape) { return testing_support::WavBytes(shape); }

TEST(SoundClip, WavLengthComesFromItsHeaders) {
  struct Case {
    const char* what;
    WavShape shape;
    double length;
  };
  // The length is frames divided by rate: 12000 / 8000 = 1.5. In the cut case the 400 missing
  // bytes are 100 frames of 4 bytes, which leaves 900 of 1000 frames, or 0.9 seconds, although the
  // header still promises a full second.
  const Case cases[] = {
      {"16-bit stereo", {}, 0.5},
      {"8-bit mono", {.channels = 1, .rate = 8000, .bits = 8, .frames = 12000}, 1.5},
      {"float", {.encoding = 3, .channels = 1, .rate = 48000, .bits = 32, .frames = 4800}, 0.1},
      {"padded chunk before the data", {.oddChunkFirst = true}, 0.5},
      {"data cut short", {.rate = 1000, .frames = 1000, .cutBytes = 400}, 0.9},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = SoundClip::FromBytes("Audio/Click", MakeWav(c.shape), SoundFormat::Wav, &error);
    ASSERT_NE(clip, nullptr) << c.what << ": " << error;
    EXPECT_DOUBLE_EQ(clip->Length(), c.length) << c.what;
    EXPECT_EQ(clip->Frequency(), static_cast<int>(c.shape.rate)) << c.what;
    EXPECT_EQ(clip->Channels(), static_cast<int>(c.shape.channels)) << c.what;
  }
}

TEST(SoundClip, RefusesWhatIsNoSound) {
  // The size 4 covers just the word WAVE, so the file is well formed but has neither a format nor
  // a data chunk.
  Bytes noFormat;
  Put(noFormat, "RIFF");
  Put32(noFormat, 4);
  Put(noFormat, "WAVE");
  Bytes compressed = MakeWav({.encoding = 2});
  Bytes zeroRate = MakeWav({.rate = 0});
  for (const Bytes& bytes : {Bytes{}, Bytes{'R', 'I', 'F', 'F'}, noFormat, compressed, zeroRate}) {
    std::string error;
    EXPECT_EQ(SoundClip::FromBytes("x", bytes, SoundFormat::Wav, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // A good WAV file offered as Ogg is refused: the format argument decides how the bytes are read,
  // not their content.
  EXPECT_EQ(SoundClip::FromBytes("x", MakeWav({}), SoundFormat::Ogg, &error), nullptr);
  EXPECT_EQ(error, "not an Ogg Vorbis file");
}

// Writes one page whose body is a single packet. The segment table holds 255 for each full segment
// and then the remainder: 300 bytes give 255, 45, and an exact multiple of 255 ends with 0. The
// segment count is one byte, so a body may have at most 65024 bytes.
void PutOggPage(Bytes& out, std::uint64_t granule, std::uint32_t serial, const Bytes& body) {
  Put(out, "OggS");
  out.push_back(0);
  out.push_back(0);
  Put64(out, granule);
  Put32(out, serial);
  Put32(out, 0);  // sequence
  Put32(out, 0);  // checksum: not checked for the length
  size_t segments = body.size() / 255 + 1;
  out.push_back(std::uint8_t(segments));
  for (size_t i = 0; i + 1 < segments; ++i) out.push_back(255);
  out.push_back(std::uint8_t(body.size() % 255));
  out.insert(out.end(), body.begin(), body.end());
}

TEST(SoundClip, OggVorbisLengthIsTheLastGranulePosition) {
  // The Vorbis identification packet: type 1, the name, version 0, two channels and the rate. The
  // fields after these stay zero up to the packet's 30 bytes.
  Bytes identification = {1};
  Put(identification, "vorbis");
  Put32(identification, 0);
  identification.push_back(2);
  Put32(identification, 44100);
  identification.resize(30, 0);

  Bytes ogg;
  PutOggPage(ogg, 0, 7, identification);
  PutOggPage(ogg, ~0ull, 7, Bytes(300, 9));  // a page no packet ends on
  PutOggPage(ogg, 44100, 7, Bytes(600, 1));
  // Counted by mistake, this position would give 999999 / 44100, about 22.7 seconds. Serial 8 is
  // what sets the page apart from the stream that began with serial 7.
  PutOggPage(ogg, 999999, 8, Bytes(10, 1));  // another stream's page
  PutOggPage(ogg, 66150, 7, Bytes(100, 1));
  Bytes cut = ogg;
  PutOggPage(ogg, 88200, 7, Bytes(200, 1));
  // Here cut still ends before the last page, so its size is the offset where that page begins in
  // ogg. The page is added without its final 50 bytes: its header with position 88200 is readable,
  // but its body is short.
  cut.insert(cut.end(), ogg.begin() + static_cast<long>(cut.size()), ogg.end() - 50);

  std::string error;
  auto clip = SoundClip::FromBytes("Audio/ZurkaMusic", ogg, SoundFormat::Ogg, &error);
  ASSERT_NE(clip, nullptr) << error;
  // 88200 / 44100 = 2.0. In the shortened file the last whole page of the stream stands at 66150,
  // which gives 1.5.
  EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 44100);

  auto shortened = SoundClip::FromBytes("Audio/ZurkaMusic", cut, SoundFormat::Ogg, &error);
  ASSERT_NE(shortened, nullptr) << error;
  EXPECT_DOUBLE_EQ(shortened->Length(), 1.5) << "a page cut short does not count";
}

}  // namespace
}  // namespace engine
