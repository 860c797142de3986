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
  static std::string coins_over_time(const std::string& dir, const std::vector<std::string>& skills,
                                     const std::vector<Line>& prices, double flow_time, std::string& problem);
  static std::string win_rate(const std::string& dir, const std::vector<std::string>& kinds,
                              const std::vector<std::string>& skills, std::string& problem);
  static std::string wheel(const std::string& dir, std::string& problem);

 private:
  static std::string draw(const std::string& dir, const std::string& name, const std::string& body,
                          std::string& problem);
};

}  // namespace runner
