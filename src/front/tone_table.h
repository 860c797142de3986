#pragma once
// What each named clip sounds like in the window: content/sounds.json maps clip names to a waveform and
// a run of notes, from which the window synthesizes every sound at start.
#include <map>
#include <string>
#include <vector>

namespace front {

enum class Wave { sine, square, triangle, saw, noise };

struct Note {
  double frequency = 0.0;  // Hz; 0 is a rest (for noise: any value above 0 sounds)
  double seconds = 0.0;
};

struct ToneSpec {
  Wave wave = Wave::sine;
  std::vector<Note> notes;
  double volume = 0.3;  // 0..1
  bool decay = false;   // each note fades out (a pluck or a hit) instead of holding
};

class ToneTable {
 public:
  // Every clip is synthesized at start: their notes together may last this long (at 96 kHz, 16-bit mono,
  // about 115 MB of samples).
  static constexpr double kMaxTotalSeconds = 600.0;

  // Reads DIR/sounds.json; throws game::ContentError naming the file and the field on bad content.
  static ToneTable load(const std::string& dir);

  // The tone of a clip, or the table's fallback tone for a clip it does not list.
  const ToneSpec& tone(const std::string& clip) const;
  bool lists(const std::string& clip) const { return tones_.count(clip) != 0; }
  const std::map<std::string, ToneSpec>& tones() const { return tones_; }
  int sample_rate() const { return sample_rate_; }

 private:
  std::map<std::string, ToneSpec> tones_;
  ToneSpec fallback_;
  int sample_rate_ = 22050;
};

}  // namespace front
