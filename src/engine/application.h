#pragma once
// The operating system as the game sees it: quitting, opening addresses, sharing, reachability, going
// to and coming back from the background, and the local clock. What the game asked for is recorded.
#include <functional>
#include <string>
#include <vector>

#include "engine/local_clock.h"

namespace engine {

enum class Reachability { none, carrier, wifi };

struct ShareIntent {
  std::string subject;
  std::string text;
};

class Application {
 public:
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  void open_url(std::string url) { opened_urls_.push_back(std::move(url)); }
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }

  void share(ShareIntent intent) { shares_.push_back(std::move(intent)); }
  const std::vector<ShareIntent>& shares() const { return shares_; }

  Reachability internet_reachability() const { return reachability_; }
  void set_internet_reachability(Reachability r) { reachability_ = r; }

  bool in_background() const { return in_background_; }

  // Platform code listens here for foreground/background changes (true = went to the background).
  // Components get on_application_pause instead.
  int add_pause_listener(std::function<void(bool)> listener);
  void remove_pause_listener(int id);

  LocalClock& clock() { return clock_; }
  const LocalClock& clock() const { return clock_; }

 private:
  friend class Engine;
  void notify_pause(bool paused);

  bool quit_requested_ = false;
  std::vector<std::string> opened_urls_;
  std::vector<ShareIntent> shares_;
  Reachability reachability_ = Reachability::wifi;
  bool in_background_ = false;
  std::vector<std::pair<int, std::function<void(bool)>>> pause_listeners_;
  int next_listener_ = 1;
  LocalClock clock_;
};

}  // namespace engine
