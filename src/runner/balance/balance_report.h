#pragma once
// Turns a sweep's races into the balance report: one CSV per table, gnuplot pictures, a one-page
// report.md that embeds them, and a short summary for the terminal.
#include <optional>
#include <string>
#include <vector>

#include "game/rewards/spin_item.h"
#include "runner/balance/balance_fit.h"
#include "runner/balance/balance_merge.h"
#include "runner/balance/balance_offers.h"
#include "runner/balance/economy_model.h"

namespace runner {

class BalanceReport {
 public:
  // `content_dir` must hold the content the races were played with (checked by its fingerprint).
  BalanceReport(BalanceMerge::Merged sweep, EconomyOptions options, const std::string& content_dir);

  // Writes everything into `dir`; returns the summary. Throws std::runtime_error when a file cannot be
  // written.
  std::string write(const std::string& dir) const;

  BalanceTable levels_table() const;
  BalanceTable profiles_table() const;
  BalanceTable cars_table() const;
  BalanceTable modes_table() const;
  BalanceTable wheel_table() const;
  BalanceTable wheel_summary_table() const;
  BalanceTable offers_table() const;
  BalanceTable curve_table() const;
  BalanceTable path_table() const;
  // Each level's buy-as-you-go win rate against the targets of the skills both name.
  BalanceTable targets_table(const BalanceTargets& targets) const;
  // Writes targets.csv into `dir`; returns the levels measured below their target by more than the
  // targets' tolerance.
  std::vector<std::string> check(const BalanceTargets& targets, const std::string& dir) const;

 private:
  struct Car {
    std::string name;
    int price = 0;
    int spent = 0;  // all prices up to this car's: what buying as you go has paid when it buys it
  };

  std::string markdown(const std::string& dir, const std::vector<std::string>& pictures,
                       const std::vector<std::string>& problems) const;
  std::string summary() const;
  // The mean of `value` over the races that `counts`; 0 when none does.
  double mean(bool (*counts)(const RaceOutcome&), double (*value)(const RaceOutcome&)) const;
  double first_kind_won_race() const;  // mean payout of a won race of the first kind
  double first_kind_race() const;      // mean payout of any race of the first kind
  double double_payout_extra() const;  // mean coins the double-payout choice adds to a won race

  BalanceMerge::Merged sweep_;
  EconomyOptions options_;
  std::string content_dir_;
  std::vector<Car> cars_;
  std::vector<game::SpinItem> wheel_items_;
  std::vector<BalanceOffers::Offer> offers_;
  double spin_coins_ = 0.0;
  double extras_per_day_ = 0.0;
  std::optional<EconomyModel> model_;
};

}  // namespace runner
