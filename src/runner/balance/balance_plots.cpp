#include "runner/balance/balance_plots.h"

#include <spawn.h>
#include <sys/wait.h>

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
const char* const kTerminal =
    "set terminal svg size 800,480 dynamic enhanced font 'sans,12' background '#ffffff'\n"
    "set datafile separator ','\n"
    "set grid\n";

std::string words(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : " ") + s;
  return out;
}
}  // namespace

std::string BalancePlots::draw(const std::string& dir, const std::string& name, const std::string& body,
                               std::string& problem) {
  const fs::path root = fs::absolute(dir);
  if (root.string().find('\'') != std::string::npos) {
    problem = "the output folder's name holds a quote, which gnuplot's cd cannot take";
    return {};
  }
  fs::create_directories(root / "gnuplot");
  const fs::path script = root / "gnuplot" / (name + ".gp");
  engine::OutputFile::write_whole(script.string(), "# Run from the report folder: gnuplot gnuplot/" + name +
                                                       ".gp\n" + kTerminal + "set output '" + name +
                                                       ".svg'\n" + body);
  std::string cd = "cd '" + root.string() + "'";
  std::string gnuplot = "gnuplot";
  std::string e = "-e";
  std::string path = script.string();
  char* argv[] = {gnuplot.data(), e.data(), cd.data(), path.data(), nullptr};
  pid_t pid = -1;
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
                                          const std::vector<Line>& prices, double flow_time,
                                          std::string& problem) {
  std::string body =
      "set title 'Coins from races over play time, by autopilot skill'\n"
      "set xlabel 'hours of play (race clock + " +
      BalanceTable::fixed(flow_time, 0) +
      " s of menus and intro per race)'\n"
      "set ylabel 'coins earned'\n"
      "set key left top\n";
  for (const Line& p : prices)
    body += "set arrow from graph 0, first " + BalanceTable::fixed(p.y, 0) + " to graph 1, first " +
            BalanceTable::fixed(p.y, 0) + " nohead dashtype 3 linecolor rgb '#999999'\n" + "set label '" +
            p.label + "' at graph 0.99, first " + BalanceTable::fixed(p.y, 0) +
            " right offset 0,0.5 textcolor rgb '#666666' font 'sans,9'\n";
  body += "plot for [s in '" + words(skills) +
          "'] 'curve.csv' skip 1 using (strcol(1) eq s ? $3 : NaN):(strcol(1) eq s ? $4 : NaN) "
          "with linespoints pointsize 0.5 title 'skill '.s\n";
  return draw(dir, "coins_over_time", body, problem);
}

std::string BalancePlots::win_rate(const std::string& dir, const std::vector<std::string>& kinds,
                                   const std::vector<std::string>& skills, std::string& problem) {
  const std::size_t columns = kinds.size() > 1 ? 2 : 1;
  const std::size_t rows = (kinds.size() + columns - 1) / columns;
  std::string body =
      "set terminal svg size 900," + std::to_string(300 * rows + 40) +
      " dynamic enhanced font 'sans,11' background '#ffffff'\n"
      "set output 'win_rate.svg'\n"
      "set yrange [0:1.05]\nset xrange [-0.5:9.5]\nset xtics 1\n"
      "set xlabel 'level (index from 0)'\nset ylabel 'win rate'\nset key bottom left font 'sans,9'\n"
      "set multiplot layout " +
      std::to_string(rows) + "," + std::to_string(columns) + " title 'Win rate per level and kind'\n";
  for (const std::string& kind : kinds)
    body += "set title '" + kind + "'\nplot for [s in '" + words(skills) +
            "'] 'levels.csv' skip 1 using (strcol(1) eq '" + kind +
            "' && strcol(3) eq s ? $2 : NaN):(strcol(1) eq '" + kind +
            "' && strcol(3) eq s ? $6 : NaN) with linespoints title 'skill '.s\n";
  body += "unset multiplot\n";
  return draw(dir, "win_rate", body, problem);
}

std::string BalancePlots::wheel(const std::string& dir, std::string& problem) {
  const std::string body =
      "set title \"The reward wheel: each slice's chance and its share of a spin's expected coins\"\n"
      "set style fill solid 0.7 border -1\n"
      "set boxwidth 0.4\n"
      "set xlabel 'slice (coins)'\n"
      "set ylabel 'chance of the slice'\n"
      "set y2label 'expected coins per spin from the slice'\n"
      "set ytics nomirror\nset y2tics\nset yrange [0:*]\nset y2range [0:*]\nset offsets 0, 0, graph 0.08, 0\n"
      "set xtics rotate by -40\n"
      "set key below horizontal\n"
      "plot 'wheel.csv' skip 1 using ($0 - 0.2):6:xtic(stringcolumn(2)) with boxes title 'chance', "
      "'' skip 1 using ($0 + 0.2):7 axes x1y2 with boxes title 'expected coins'\n";
  return draw(dir, "wheel", body, problem);
}

}  // namespace runner
