#include "game/race/rank_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/race/game_manager.h"
#include "game/race/player_script.h"
#include "game/race/track_point.h"
#include "game/race/waypoints_manager.h"
#include "support/run_fixture.h"

namespace {

using game::Players;

// A ranking with three rank lines and a player car called "Player 3".
class RankManagerTest : public test_support::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    engine::Engine& e = engine();
    auto& gm = e.create_object("GameManager").add_component<game::GameManager>();
    gm.totalAiCars = 2;
    engine::SceneObject& player = e.create_object("Player 3");
    player_script = &player.add_component<game::PlayerScript>();
    gm.playerCar_inScene = &player;
    ranks = &e.create_object("RankManager").add_component<game::RankManager>();
    for (int i = 0; i < 3; ++i) {
      auto& line = e.create_object("Rank " + std::to_string(i + 1)).add_component<engine::Text>();
      ranks->txtRanks.push_back(&line);
    }
  }
  std::vector<std::string> order() const {
    std::vector<std::string> names;
    for (const Players& p : ranks->ranking()) names.push_back(p.name);
    return names;
  }

  game::RankManager* ranks = nullptr;
  game::PlayerScript* player_script = nullptr;
};

TEST_F(RankManagerTest, OrdersBySegmentThenDistanceThenFirstReport) {
  struct Case {
    const char* what;
    std::vector<Players> reports;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"same segment: nearer the end ranks higher",
       {{"Player 1", 2, 30.0f}, {"Player 2", 2, 10.0f}, {"Player 3", 2, 20.0f}},
       {"Player 2", "Player 3", "Player 1"}},
      {"one segment ahead beats any distance behind",
       {{"Player 1", 2, 0.01f}, {"Player 2", 3, 45.0f}, {"Player 3", 1, 0.0f}},
       {"Player 2", "Player 1", "Player 3"}},
      {"ties keep the order of first report",
       {{"Player 2", 4, 5.0f}, {"Player 1", 4, 5.0f}, {"Player 3", 4, 5.0f}},
       {"Player 2", "Player 1", "Player 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ranks = &engine().create_object("RankManager").add_component<game::RankManager>();  // a fresh dictionary
    for (const Players& p : c.reports) ranks->SetRank(p);
    EXPECT_EQ(order(), c.expected);
  }
}

TEST_F(RankManagerTest, ANewReportReplacesTheOldOneAndKeepsTheFirstReportTieOrder) {
  ranks->SetRank({"Player 1", 1, 5.0f});
  ranks->SetRank({"Player 2", 1, 5.0f});
  ranks->SetRank({"Player 3", 0, 50.0f});
  ranks->SetRank({"Player 3", 1, 5.0f});  // catches up to a tie: still behind the two that reported first
  EXPECT_EQ(order(), (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
  EXPECT_EQ(player_script->position, 3);
  EXPECT_EQ(ranks->txtRanks[0]->text, "1 . Player 1");
  EXPECT_EQ(ranks->txtRanks[2]->text, "3 . Player 3");
  ranks->SetRank({"Player 3", 2, 40.0f});
  EXPECT_EQ(player_script->position, 1);
  EXPECT_EQ(ranks->txtRanks[0]->text, "1 . Player 3");
  EXPECT_EQ(ranks->txtRanks[1]->text, "2 . Player 1");
}

// Lines that keep their car are not rewritten, yet a new player car (or the player car's first report)
// still recolours them as their cars report.
TEST_F(RankManagerTest, LinesFollowThePlayerCarAsTheirCarsReport) {
  const engine::Color gold{1.0f, 0.84f, 0.0f, 1.0f};
  const auto colours = [&] {
    std::vector<bool> mine;
    for (const engine::Text* line : ranks->txtRanks) mine.push_back(line->color == gold);
    return mine;
  };
  const auto report_all = [&] {
    ranks->SetRank({"Player 1", 1, 30.0f});
    ranks->SetRank({"Player 2", 1, 20.0f});
    ranks->SetRank({"Player 4", 1, 10.0f});
  };
  report_all();  // the player car "Player 3" has not reported: nobody's line is gold
  EXPECT_EQ(colours(), (std::vector<bool>{false, false, false}));
  ranks->SetRank({"Player 3", 0, 5.0f});  // joins, fourth, with no line of its own
  report_all();
  EXPECT_EQ(colours(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(player_script->position, 4);

  engine::SceneObject& other = *engine().find("Player 3");
  other.set_name("Player 2");  // the player car is now the one listed as Player 2
  report_all();
  EXPECT_EQ(colours(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(ranks->txtRanks[1]->text, "2 . Player 2");
  EXPECT_EQ(player_script->position, 2);
}

// Against a plain stable sort of the latest records after every report: cars overtaking several others
// at once, falling back, tying and joining late.
TEST_F(RankManagerTest, EveryReportLeavesTheOrderAPlainSortWouldGive) {
  for (int i = 3; i < 12; ++i) {
    auto& line = engine().create_object("Rank " + std::to_string(i + 1)).add_component<engine::Text>();
    ranks->txtRanks.push_back(&line);
  }
  std::minstd_rand draw(7);
  const auto below = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  std::vector<Players> latest;  // in order of first report
  for (int report = 0; report < 400; ++report) {
    // Few segments and distances, so that ties and jumps over several cars both happen.
    Players p{"Player " + std::to_string(below(12) + 1), below(5), static_cast<float>(below(4))};
    auto it = std::find_if(latest.begin(), latest.end(), [&](const Players& q) { return q.name == p.name; });
    if (it == latest.end())
      latest.push_back(p);
    else
      *it = p;
    ranks->SetRank(p);

    std::vector<Players> expected = latest;
    std::stable_sort(expected.begin(), expected.end(), [](const Players& a, const Players& b) {
      return a.distanceToWaypoint < b.distanceToWaypoint;
    });
    std::stable_sort(expected.begin(), expected.end(), [](const Players& a, const Players& b) {
      return a.activeWaypointIndex > b.activeWaypointIndex;
    });
    const std::vector<Players> got = ranks->ranking();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      ASSERT_EQ(got[k].name, expected[k].name) << "report " << report << ", rank " << k + 1;
      ASSERT_EQ(ranks->txtRanks[k]->text, std::to_string(k + 1) + " . " + expected[k].name);
      if (expected[k].name == "Player 3") {
        ASSERT_EQ(player_script->position, static_cast<int>(k + 1));
      }
    }
  }
}

// The cars' own reports wait for the frame's pass: whenever the order is read, and after the pass for the
// lines and the player's position, they stand as a plain stable sort of the latest reports would.
TEST_F(RankManagerTest, ReportsPlacedOncePerFrameStandAsAPlainSortOfTheLatest) {
  engine().run_frame();  // the manager's first frame starts it afresh
  std::minstd_rand draw(11);
  const auto below = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  std::vector<game::RankManager::Ticket> tickets(6);
  std::vector<Players> latest;  // in order of first report
  const auto expected = [&] {
    std::vector<Players> e = latest;
    std::stable_sort(e.begin(), e.end(), [](const Players& a, const Players& b) {
      if (a.activeWaypointIndex != b.activeWaypointIndex)
        return a.activeWaypointIndex > b.activeWaypointIndex;
      return a.distanceToWaypoint < b.distanceToWaypoint;
    });
    std::vector<std::string> names;
    for (const Players& p : e) names.push_back(p.name);
    return names;
  };
  for (int frame = 0; frame < 80; ++frame) {
    // Cars join over the first frames; each frame some report, in car order, a few segments apart.
    for (int car = 0; car < 6; ++car) {
      if (car > frame || below(4) == 0) continue;
      Players p{"Player " + std::to_string(car + 1), below(4), static_cast<float>(below(3))};
      auto it =
          std::find_if(latest.begin(), latest.end(), [&](const Players& q) { return q.name == p.name; });
      if (it == latest.end())
        latest.push_back(p);
      else
        *it = p;
      ranks->Report(tickets[static_cast<std::size_t>(car)], p.name, p.activeWaypointIndex,
                    p.distanceToWaypoint);
    }
    ASSERT_EQ(order(), expected()) << "read before the pass, frame " << frame;
    engine().run_frame();
    const std::vector<std::string> want = expected();
    ASSERT_EQ(order(), want) << "frame " << frame;
    for (std::size_t k = 0; k < ranks->txtRanks.size() && k < want.size(); ++k)
      ASSERT_EQ(ranks->txtRanks[k]->text, std::to_string(k + 1) + " . " + want[k]) << "frame " << frame;
    const auto mine = std::find(want.begin(), want.end(), "Player 3");
    if (mine != want.end()) {
      ASSERT_EQ(player_script->position, static_cast<int>(mine - want.begin()) + 1) << "frame " << frame;
    }
  }
}

// A manager whose late hook does not run (switched off) still places a frame's reports, at the first
// report of the next frame; a car renamed since its last report is listed under its new name.
TEST_F(RankManagerTest, ReportsAreNeverLeftUnplacedAndFollowARename) {
  engine().run_frame();
  game::RankManager::Ticket first, second;
  ranks->set_enabled(false);
  ranks->Report(first, "Player 1", 1, 30.0f);
  ranks->Report(second, "Player 3", 1, 10.0f);
  engine().run_frame();
  ranks->Report(first, "Player 1", 1, 29.0f);
  EXPECT_EQ(ranks->txtRanks[0]->text, "1 . Player 3");
  EXPECT_EQ(ranks->txtRanks[1]->text, "2 . Player 1");
  EXPECT_EQ(player_script->position, 1);

  ranks->set_enabled(true);
  ranks->Report(first, "Player 7", 2, 50.0f);  // the same car, renamed
  engine().run_frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"Player 7", "Player 3", "Player 1"}));
  EXPECT_EQ(player_script->position, 2);

  // A ticket holds only with the manager that issued it, before it starts afresh.
  game::RankManager::Ticket late;
  ranks->Report(late, "Player 9", 0, 1.0f);  // the fourth record
  ranks = &engine().create_object("RankManager 2").add_component<game::RankManager>();
  engine().run_frame();
  ranks->Report(late, "Player 9", 0, 1.0f);
  ranks->Report(second, "Player 3", 3, 1.0f);
  engine().run_frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"Player 3", "Player 9"}));
}

// A car on a straight chain of waypoints along +z, 10 m apart.
class TrackPointTest : public test_support::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    engine::Engine& e = engine();
    engine::SceneObject& chain = e.create_object("Waypoints Container");
    chain.add_component<game::WaypointsManager>();
    for (int i = 0; i < 4; ++i)
      e.create_object(std::string("W").append(std::to_string(i)), &chain)
          .transform()
          .set_position({0, 0, 10.0f * static_cast<float>(i)});
    car = &e.create_object("Player 1");
    tp = &car->add_component<game::TrackPoint>();
    e.run_frame();
  }
  void drive_to(float z, float y = 0.0f) {
    car->transform().set_position({0.5f, y, z});
    engine().run_frame();
  }

  engine::SceneObject* car = nullptr;
  game::TrackPoint* tp = nullptr;
};

TEST_F(TrackPointTest, StepsOneSegmentPerFrameForwardFirstAndBackNearTheStart) {
  drive_to(5.0f);
  EXPECT_EQ(tp->active_waypoint(), 0);
  drive_to(9.95f);  // within 0.1 of the segment's end: on to the next segment
  EXPECT_EQ(tp->active_waypoint(), 1);
  drive_to(25.0f);  // far ahead: still one segment per frame
  EXPECT_EQ(tp->active_waypoint(), 2);
  drive_to(25.0f);
  EXPECT_EQ(tp->active_waypoint(), 2);
  drive_to(19.95f);  // the marker clamps to the start of segment 2: back one segment
  EXPECT_EQ(tp->active_waypoint(), 1);
  EXPECT_NEAR(tp->marker()->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(TrackPointTest, TheChainFollowsWaypointsSwitchedOffAddedAndRemoved) {
  const auto& chain = game::WaypointsManager::instance->waypoints;
  const auto names = [&] {
    std::string out;
    for (const engine::SceneObject* w : chain) out += w->name() + " ";
    return out;
  };
  engine().run_frame();
  EXPECT_EQ(names(), "W0 W1 W2 W3 ");
  engine::SceneObject& w1 = *engine().find("W1");
  w1.set_active(false);
  engine().run_frame();
  EXPECT_EQ(names(), "W0 W2 W3 ");
  w1.set_active(true);
  engine().create_object("W2a", engine().find("W2"));  // a descendant joins after its parent
  engine().run_frame();
  EXPECT_EQ(names(), "W0 W1 W2 W2a W3 ");
  engine().destroy(*engine().find("W3"));
  engine().run_frames(2);
  EXPECT_EQ(names(), "W0 W1 W2 W2a ");
}

TEST_F(TrackPointTest, OnASlopeTheHeightOfTheMarkerIsNotClamped) {
  // Raise the next waypoint: beyond the end the marker keeps a height the car only reaches near the top.
  engine().find("W1")->transform().set_position({0, 4, 10});
  drive_to(12.0f, 0.0f);
  EXPECT_EQ(tp->active_waypoint(), 0);
  EXPECT_GT(tp->marker()->transform().position().y, 4.0f);
}

// A car's track point reports by its kept ticket, and under the car's new name once it is renamed: the
// ranking lists the new name, and the old record keeps its last numbers.
TEST_F(TrackPointTest, ReportsFollowTheCarsName) {
  auto& ranks = engine().create_object("RankManager").add_component<game::RankManager>();
  const auto listed = [&] {
    std::string out;
    for (const game::Players& p : ranks.ranking())
      out += p.name + "@" + std::to_string(p.activeWaypointIndex) + " ";
    return out;
  };
  drive_to(5.0f);
  drive_to(9.95f);
  EXPECT_EQ(listed(), "Player 1@1 ");
  car->set_name("Player 2");
  drive_to(19.95f);
  EXPECT_EQ(listed(), "Player 2@2 Player 1@1 ");
  drive_to(25.0f);
  EXPECT_EQ(listed(), "Player 2@2 Player 1@1 ");
}

}  // namespace
