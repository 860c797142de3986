/*
 * Draws the report's charts by writing gnuplot scripts and running gnuplot on them. Each chart
 * function composes the script's body, and draw adds the common settings, saves the script and
 * runs it inside the report folder. coins_over_time and win_rate refer to CSV files by name, so
 * those must be in the folder beforehand, while wheel carries its data in the script. When gnuplot
 * cannot be run or fails, the result is an empty name and the cause is in `problem`.
 */
#include "runner/balance/balance_plots.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/output_file.h"
#include "runner/balance/balance_table.h"

extern char** environ;

namespace runner {

namespace fs = std::filesystem;

namespace {
// Comes before each body, so a body can override it, as win_rate does with the terminal size. The
// comma separator is needed to read the CSV files and the wheel's inline data.
const char* const kTerminal =
    "set terminal svg size 800,480 dynamic enhanced font 'sans,12' background '#ffffff'\n"
    "set datafile separator ','\n"
    "set grid\n";

// gnuplot's word(S, i) splits the result at spaces again, so an item must not hold a space itself.
std::string words(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : " ") + s;
  return out;
}
}  // namespace

// Returns the SVG's file name relative to `dir`. `name` is used for the script and the picture
// alike, so two charts need different names.
std::string BalancePlots::draw(const std::string& dir, const std::string& name, const std::string& body,
                               std::string& problem) {
  const fs::path root = fs::absolute(dir);
  // The path goes between single quotes in the cd command below, where a quote would end it early.
  // This is checked before anything is written.
  if (root.string().find('\'') != std::string::npos) {
    problem = "the output folder's name holds a quote, which gnuplot's cd cannot take";
    return {};
  }
  fs::create_directories(root / "gnuplot");
  const fs::path script = root / "gnuplot" / (name + ".gp");
  engine::OutputFile::write_whole(script.string(), "# Run from the report folder: gnuplot gnuplot/" + name +
                                                       ".gp\n" + kTerminal + "set output '" + name +
                                                       ".svg'\n" + body);
  // gnuplot runs this -e command before the script, so the relative names in the script, of data
  // files and picture, are found in the report folder. The script's own path is absolute and
  // unaffected.
  std::string cd = "cd '" + root.string() + "'";
  std::string gnuplot = "gnuplot";
  std::string e = "-e";
  std::string path = script.string();
  // The entries point into the local strings above, which have to outlive the spawn. No shell is
  // involved, so spaces in the path need no quoting.
  char* argv[] = {gnuplot.data(), e.data(), cd.data(), path.data(), nullptr};
  pid_t pid = -1;
  // Looks gnuplot up in PATH and returns the error number itself instead of setting errno.
  const int rc = posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    problem =
        std::string("cannot start gnuplot (") + std::strerror(rc) + "); install gnuplot-nox (tools/setup.sh)";
    return {};
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    problem = "gnuplot failed on " + script.string();
    return {};
  }
  return name + ".svg";
}

std::string BalancePlots::coins_over_time(const std::string& dir, const std::vector<std::string>& skills,
                                          const std::vector<Line>& prices, double top,
                                          double seconds_per_race, std::string& problem) {
  // The y axis ends 8% above `top` to leave headroom: 5000 coins give a range up to 5400.
  std::string body =
      "set title 'Coins earned by racing: buying each car when it can (solid), the starting car only "
      "(dashed)' font 'sans,11'\n"
      "set xlabel 'hours of play (race clock + " +
      BalanceTable::fixed(seconds_per_race, 0) +
      " s of menus, intro and interstitial per race)'\n"
      "set ylabel 'coins earned'\n"
      "set yrange [0:" +
      BalanceTable::fixed(top * 1.08, 0) +
      "]\n"
      "set key left top\n";
  // "graph" positions are fractions of the plot area and "first" ones are axis values, so each
  // line spans the full width at the height of its price.
  for (const Line& p : prices)
    body += "set arrow from graph 0, first " + BalanceTable::fixed(p.y, 0) + " to graph 1, first " +
            BalanceTable::fixed(p.y, 0) + " nohead dashtype 3 linecolor rgb '#999999'\n" + "set label '" +
            p.label + "' at graph 0.99, first " + BalanceTable::fixed(p.y, 0) +
            " right offset 0,0.5 textcolor rgb '#666666' font 'sans,9'\n";
  // curve.csv: 1 skill, 2 profile, 4 hours, 5 coins.
  auto pick = [](const char* profile, const char* column) {
    return std::string("(strcol(1) eq word(S, i) && strcol(2) eq '") + profile + "' ? " + column + " : NaN)";
  };
  // "skip 1" passes over the header row, and the empty file name '' reads the file before it
  // again.
  body += "S = '" + words(skills) + "'\nplot for [i=1:words(S)] 'curve.csv' skip 1 using " +
          pick("bought", "$4") + ":" + pick("bought", "$5") +
          " with linespoints linecolor i pointtype 7 pointsize 0.4 title 'skill '.word(S, i), "
          "for [i=1:words(S)] '' skip 1 using " +
          pick("fixed", "$4") + ":" + pick("fixed", "$5") + " with lines linecolor i dashtype 2 notitle\n";
  return draw(dir, "coins_over_time", body, problem);
}

std::string BalancePlots::win_rate(const std::string& dir, const std::vector<std::string>& kinds,
                                   const std::vector<std::string>& skills, std::string& problem) {
  const std::size_t columns = kinds.size() > 1 ? 2 : 1;
  // Rounds up: three kinds in two columns need (3 + 2 - 1) / 2 = 2 rows.
  const std::size_t rows = (kinds.size() + columns - 1) / columns;
  const std::string n = std::to_string(skills.size());
  // levels.csv: 1 kind, 2 level, 3 skill, 4 profile, 8 win_rate, 9 and 10 its 95% interval.
  auto pick = [&](const std::string& kind, const char* profile, const std::string& column) {
    return "(strcol(1) eq '" + kind + "' && strcol(3) eq word(S, i) && strcol(4) eq '" + profile + "' ? " +
           column + " : NaN)";
  };
  // Spreads the skills sideways around the level so that their error bars do not overlap: with
  // three skills the shifts are -0.14, 0 and 0.14.
  const std::string dodge = "($2 + (i - (" + n + " + 1) / 2.0) * 0.14)";
  // A sweep checked against targets (targets.csv: 1 skill, 2 kind, 3 level, 5 target) shows them dotted.
  const bool targets = fs::exists(fs::path(dir) / "targets.csv");
  // The text continues a plot command, hence the leading comma; without targets it is empty and
  // the command ends as it stands.
  auto target_lines = [&](const std::string& kind) -> std::string {
    if (!targets) return "";
    return ", for [i=1:words(S)] 'targets.csv' skip 1 using (strcol(1) eq word(S, i) && strcol(2) eq '" +
           kind + "' ? $3 : NaN):5 with lines linecolor i dashtype 3 linewidth 1.5 notitle";
  };
  // The dashed lines are lifted a hair apart as well, so equal rates along a run of levels stay visible.
  const std::string lift = "($8 + (i - (" + n + " + 1) / 2.0) * 0.012)";
  // Sets the terminal again because the height grows with the rows, 700 for two of them, and then
  // the output, which draw had set under the old terminal. The y range goes a little past 0 and 1
  // so that lifted lines and markers at the edges stay in view.
  std::string body =
      "set terminal svg size 900," + std::to_string(320 * rows + 60) +
      " dynamic enhanced font 'sans,11' background '#ffffff'\n"
      "set output 'win_rate.svg'\n"
      "S = '" +
      words(skills) +
      "'\n"
      "set yrange [-0.04:1.04]\nset xrange [-0.5:9.5]\nset xtics 1\n"
      "set xlabel 'level (index from 0)' offset 0,0.4\nset ylabel 'win rate'\n"
      "set key below horizontal font 'sans,9' samplen 2 spacing 0.8\nset bmargin 5\n"
      "set multiplot layout " +
      std::to_string(rows) + "," + std::to_string(columns) +
      " title 'Win rate per level and kind: buy-as-you-go (bars: 95% interval), starting car (dashed)" +
      (targets ? ", targets (dotted)" : "") + "'\n";
  // Draws one panel per kind. yerrorlines takes four values here: position, rate, and the low and
  // high ends of the interval.
  for (const std::string& kind : kinds)
    body += "set title '" + kind + "'\nplot for [i=1:words(S)] 'levels.csv' skip 1 using " +
            pick(kind, "bought", dodge) + ":" + pick(kind, "bought", "$8") + ":" +
            pick(kind, "bought", "$9") + ":" + pick(kind, "bought", "$10") +
            " with yerrorlines linecolor i pointtype 7 pointsize 0.5 title 'skill '.word(S, i), "
            "for [i=1:words(S)] '' skip 1 using " +
            pick(kind, "fixed", dodge) + ":" + pick(kind, "fixed", lift) +
            " with lines linecolor i dashtype 2 notitle" + target_lines(kind) + "\n";
  body += "unset multiplot\n";
  return draw(dir, "win_rate", body, problem);
}

std::string BalancePlots::wheel(const std::string& dir, std::vector<Slice> slices, double mean_prize,
                                std::string& problem) {
  // Sorts the function's own copy; slices with equal prizes keep the order they came in.
  std::stable_sort(slices.begin(), slices.end(),
                   [](const Slice& a, const Slice& b) { return a.coins < b.coins; });
  std::string data = "$slices << EOD\n";
  double mark = 0.0;  // where the mean prize falls between the slices, in slice positions
  for (std::size_t i = 0; i < slices.size(); ++i) {
    const Slice& s = slices[i];
    // A slice without text gets a dash as its axis label. A label holding a comma would shift the
    // chance into another column.
    const std::string label = s.text.empty() ? "-" : s.text;
    data += std::to_string(i) + "," + label + "," + BalanceTable::fixed(s.probability, 4) + "\n";
    // Interpolates between neighbours: for prizes 10, 50 and 100 and a mean of 30 the mark is 0 +
    // (30 - 10) / (50 - 10) = 0.5, halfway between the first two. Requiring a higher prize than
    // the previous slice's avoids dividing by zero.
    if (i > 0 && slices[i - 1].coins <= mean_prize && mean_prize <= s.coins && s.coins > slices[i - 1].coins)
      mark =
          static_cast<double>(i - 1) + (mean_prize - slices[i - 1].coins) / (s.coins - slices[i - 1].coins);
  }
  // A mean above the highest prize is pinned to the last slice; one below the lowest leaves the
  // mark at 0.
  if (!slices.empty() && mean_prize > slices.back().coins) mark = static_cast<double>(slices.size() - 1);
  data += "EOD\n";
  const std::string at = BalanceTable::fixed(mark, 3);
  // The data block has to come before the plot command that reads it. A log axis cannot start at
  // zero, hence the small lower bound, and the second column supplies the tick labels.
  const std::string body =
      data +
      "set title \"The reward wheel: each slice's chance, slices in order of prize\"\n"
      "set style fill solid 0.7 border -1\n"
      "set boxwidth 0.6\n"
      "set logscale y\nset yrange [0.0005:1]\n"
      "set xlabel 'slice (coins)'\nset ylabel 'chance of the slice (log scale)'\n"
      "set xtics rotate by -40\nset key off\n"
      "set arrow from " +
      at + ", graph 0 to " + at +
      ", graph 1 nohead dashtype 2 linewidth 2 linecolor rgb '#c0392b'\n"
      "set label 'mean prize " +
      BalanceTable::fixed(mean_prize, 1) + " coins' at " + at +
      ", graph 0.95 left offset 0.5,0 textcolor rgb '#c0392b'\n"
      "plot $slices using 1:3:xtic(stringcolumn(2)) with boxes linecolor rgb '#2e86c1', "
      "'' using 1:3:(sprintf('%.1f%%', $3 * 100)) with labels offset 0,0.7 font 'sans,9'\n";
  return draw(dir, "wheel", body, problem);
}

}  // namespace runner
