#include "platform/vehicle/driving_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/vehicle_fixture.h"

namespace {

using platform::DrivingLine;
using V2 = glm::vec2;

// The plain search: every piece of the hinted neighbourhood measured in order, the first nearest kept,
// and every piece when that one is 30 m or more away.
DrivingLine::Station plain_locate(const DrivingLine& line, V2 pos, std::size_t hint) {
  const std::size_t m = line.pieces();
  auto search = [&](std::size_t first, std::size_t last) {
    DrivingLine::Station best;
    best.distance = std::numeric_limits<float>::max();
    for (std::size_t q = first; q <= last; ++q) {
      const float along = line.project(q, pos);
      const V2 p = line.piece_point(q, along);
      const float distance = glm::length(pos - p);
      if (distance < best.distance)
        best = {q, along, line.piece_start(q) + along,
                glm::dot(pos - p, DrivingLine::right_of(line.piece_tangent(q, along))), distance};
    }
    return best;
  };
  if (hint < m) {
    const auto near = search(hint > 3 ? hint - 3 : 0, std::min(hint + 3, m - 1));
    if (near.distance < 30.0f) return near;
  }
  return search(0, m - 1);
}

void expect_same(const DrivingLine::Station& got, const DrivingLine::Station& want) {
  EXPECT_EQ(got.piece, want.piece);
  EXPECT_EQ(got.along, want.along);
  EXPECT_EQ(got.s, want.s);
  EXPECT_EQ(got.d, want.d);
  EXPECT_EQ(got.distance, want.distance);
}

// A winding line with hairpins, gentle bends, a repeated waypoint and legs from 2 m to 60 m.
std::vector<glm::vec3> winding(std::mt19937& rng) {
  std::uniform_real_distribution<float> turn(-2.8f, 2.8f);
  std::uniform_real_distribution<float> leg(2.0f, 60.0f);
  std::vector<glm::vec3> pts{{0.0f, 0.0f, 0.0f}};
  float heading = 0.0f;
  for (int i = 0; i < 40; ++i) {
    heading += i % 7 == 3 ? 0.004f : turn(rng);
    const float l = leg(rng);
    pts.push_back(pts.back() + glm::vec3(l * std::sin(heading), 0.0f, l * std::cos(heading)));
    if (i == 20) pts.push_back(pts.back());
  }
  return pts;
}

TEST(DrivingLineLocate, GivesThePlainSearchsAnswerFromAnyPointAndHint) {
  std::mt19937 rng(7);
  const std::vector<std::vector<glm::vec3>> lines = {test_support::rounded_rectangle(300.0f, 160.0f, 40.0f),
                                                     winding(rng), winding(rng)};
  for (const auto& pts : lines) {
    DrivingLine line;
    line.build(pts);
    const std::size_t m = line.pieces();
    std::uniform_int_distribution<std::size_t> piece(0, m + 2);  // a few past the end, as a stale hint is
    std::uniform_real_distribution<float> off(-45.0f, 45.0f);
    std::uniform_real_distribution<float> station(-60.0f, line.length() + 60.0f);
    DrivingLine::Fix fix;
    for (int i = 0; i < 800; ++i) {
      const float s = station(rng);
      // Far off, anywhere up to 45 m aside, or on the road.
      const V2 pos = i % 50 == 0  ? V2(off(rng) * 20.0f, off(rng) * 20.0f)
                     : i % 2 == 0 ? line.at(s, off(rng))
                                  : line.at(s, off(rng) / 6.0f);
      // One point asked from several hints in a row, as the world and then the driver ask.
      // Also from its own piece, as a driver asks step after step, and from the pieces around it.
      const std::size_t own = line.locate(pos).piece;
      const auto before = [&](std::size_t k) { return own >= k ? own - k : own; };
      for (const std::size_t hint : {piece(rng), piece(rng), DrivingLine::kNoHint, piece(rng), own, own + 1,
                                     before(1), own + 2, before(2), own + 3, before(3)}) {
        SCOPED_TRACE(testing::Message()
                     << "point " << i << " (" << pos.x << ", " << pos.y << ") hint " << hint);
        const auto want = plain_locate(line, pos, hint);
        expect_same(line.locate(pos, hint), want);
        expect_same(line.locate(pos, hint, fix), want);
        // A hinted point at a station is the unhinted one.
        const V2 at = line.at(s, 2.5f, hint);
        const V2 plain = line.at(s, 2.5f);
        EXPECT_EQ(at.x, plain.x);
        EXPECT_EQ(at.y, plain.y);
      }
    }
    // At each piece's start (zero-length pieces share theirs), hinted from nearby or far off.
    for (std::size_t q = 0; q < m; ++q)
      for (const std::size_t hint : {q, q + 1, q > 2 ? q - 2 : 0, m - 1, std::size_t{0}}) {
        const V2 at = line.at(line.piece_start(q), -1.5f, hint);
        const V2 plain = line.at(line.piece_start(q), -1.5f);
        EXPECT_EQ(at.x, plain.x) << "piece " << q << " hint " << hint;
        EXPECT_EQ(at.y, plain.y) << "piece " << q << " hint " << hint;
      }
    // A fix from another build of the line is not used.
    const V2 pos = line.at(10.0f, 3.0f);
    line.locate(pos, 0, fix);
    std::vector<glm::vec3> moved = pts;
    for (auto& p : moved) p.x += 7.0f;
    line.build(moved);
    expect_same(line.locate(pos, 0, fix), plain_locate(line, pos, 0));
  }
}

}  // namespace
