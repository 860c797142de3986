#include "front/picture_rate.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureRateTest, OneLineASecondWithThePicturesAndTheCpuTimeOfEach) {
  double wall = 50.0, cpu = 3.0;
  front::PictureRate rate([&] { return wall; }, [&] { return cpu; });
  // 32 pictures in the first second, each 10 ms of CPU: no line until the second is over.
  for (int i = 0; i < 31; ++i) {
    wall += 1.0 / 32.0;
    cpu += 0.010;
    EXPECT_FALSE(rate.shown()) << "picture " << i;
  }
  wall += 1.0 / 32.0;
  cpu += 0.010;
  EXPECT_EQ(rate.shown(), "rate 32.0 10.00");
  // The next second counts from there: two pictures that took 1.25 s between them are 1.6 a second.
  wall += 0.5;
  cpu += 0.004;
  EXPECT_FALSE(rate.shown());
  wall += 0.75;
  cpu += 0.004;
  EXPECT_EQ(rate.shown(), "rate 1.6 4.00");
}

}  // namespace
