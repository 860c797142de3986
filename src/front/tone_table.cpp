/*
 * Reads DIR/sounds.json into a table of tones that are looked up by clip name. `load` takes the
 * sample rate, then the fallback tone, then each entry of "sounds", passing every tone through
 * `read_tone` and adding up the lengths as it goes. The checks rely on `r.fail` not returning: the
 * code after each one uses the value as if it had passed.
 */
#include "front/tone_table.h"

#include "game/content/content_reader.h"

namespace front {

namespace {

Wave wave_named(const game::ContentReader& r, const std::string& name, const std::string& where) {
  static const std::map<std::string, Wave> waves = {{"sine", Wave::sine},
                                                    {"square", Wave::square},
                                                    {"triangle", Wave::triangle},
                                                    {"saw", Wave::saw},
                                                    {"noise", Wave::noise}};
  auto it = waves.find(name);
  // Past this line `it` is dereferenced, so `fail` has to throw for an unknown name. Names match
  // exactly: "Sine" is refused.
  if (it == waves.end()) r.fail(where, "\"" + name + "\" is not sine, square, triangle, saw or noise");
  return it->second;
}

// Rests count like sounding notes, since they take up samples too.
double seconds_of(const ToneSpec& t) {
  double sum = 0;
  for (const Note& n : t.notes) sum += n.seconds;
  return sum;
}

ToneSpec read_tone(const game::ContentReader& r, const nlohmann::json& j, const std::string& where) {
  ToneSpec t;
  t.wave = wave_named(r, r.string_at(j, "wave", where), where + ".wave");
  t.volume = r.number_at(j, "volume", where);
  if (t.volume < 0 || t.volume > 1) r.fail(where + ".volume", "must be from 0 to 1");
  // May be left out: the tone then keeps ToneSpec's default and holds its notes.
  if (j.contains("decay")) t.decay = r.bool_at(j, "decay", where);
  const auto& notes = r.array_at(j, "notes", where);
  if (notes.empty()) r.fail(where + ".notes", "needs at least one note");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string at = where + ".notes[" + std::to_string(i) + "]";
    // The size is tested before the elements are indexed, and their types before they are
    // converted.
    if (!notes[i].is_array() || notes[i].size() != 2 || !notes[i][0].is_number() || !notes[i][1].is_number())
      r.fail(at, "is [frequency in Hz, seconds]");
    Note n{notes[i][0].get<double>(), notes[i][1].get<double>()};
    if (n.frequency < 0 || n.frequency > 20000) r.fail(at, "frequency must be from 0 to 20000 Hz");
    if (n.seconds <= 0 || n.seconds > 60) r.fail(at, "length must be above 0 and at most 60 seconds");
    t.notes.push_back(n);
  }
  return t;
}

}  // namespace

ToneTable ToneTable::load(const std::string& dir) {
  const game::ContentReader r = game::ContentReader::open(dir + "/sounds.json");
  ToneTable table;
  table.sample_rate_ = r.int_at(r.root(), "sample_rate", "");
  if (table.sample_rate_ < 8000 || table.sample_rate_ > 96000)
    r.fail("sample_rate", "must be from 8000 to 96000");
  table.fallback_ = read_tone(r, r.require(r.root(), "fallback", ""), "fallback");
  const auto& sounds = r.require(r.root(), "sounds", "");
  if (!sounds.is_object()) r.fail("sounds", "is an object of clip name -> tone");
  // The fallback uses up part of the limit: at 2 seconds it leaves 598 for the listed clips, and a
  // total of exactly 600 still passes.
  double total = seconds_of(table.fallback_);
  for (const auto& [name, j] : sounds.items()) {
    const ToneSpec& tone = table.tones_.emplace(name, read_tone(r, j, "sounds." + name)).first->second;
    total += seconds_of(tone);
    if (total > kMaxTotalSeconds)
      r.fail("sounds." + name, "the clips add up to more than " + std::to_string(int(kMaxTotalSeconds)) +
                                   " seconds of sound with this one");
  }
  return table;
}

// The reference points into this table, so it must not outlive it.
const ToneSpec& ToneTable::tone(const std::string& clip) const {
  auto it = tones_.find(clip);
  return it == tones_.end() ? fallback_ : it->second;
}

}  // namespace front
