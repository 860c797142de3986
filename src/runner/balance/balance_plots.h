#pragma once
// The report's pictures, drawn by gnuplot from the report's own CSV files. Each script is kept in the
// output folder (gnuplot/NAME.gp) so that a picture can be redrawn or restyled by hand.
#include <string>
#include <vector>

namespace runner {

class BalancePlots {
 public:
  struct Line {
    double y = 0.0;
    std::string label;
  };

  // Each returns the picture's file name within `dir`, or an empty string (with the reason in `problem`)
  // when gnuplot could not draw it.
  // From curve.csv, up to `top` coins (at least the dearest price, so every price line shows).
  static std::string coins_over_time(const std::string& dir, const std::vector<std::string>& skills,
                                     const std::vector<Line>& prices, double top, double seconds_per_race,
                                     std::string& problem);
  // From levels.csv: each skill's win rates with their 95% intervals, each skill's points set a little
  // apart so that equal rates (zeros above all) do not hide one another.
  static std::string win_rate(const std::string& dir, const std::vector<std::string>& kinds,
                              const std::vector<std::string>& skills, std::string& problem);
  struct Slice {
    std::string text;
    double coins = 0.0;
    double probability = 0.0;
  };
  // The slices' chances on a log scale, in order of prize, with the mean prize marked.
  static std::string wheel(const std::string& dir, std::vector<Slice> slices, double mean_prize,
                           std::string& problem);

 private:
  static std::string draw(const std::string& dir, const std::string& name, const std::string& body,
                          std::string& problem);
};

}  // namespace runner
