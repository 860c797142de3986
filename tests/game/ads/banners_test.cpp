/*
 * Runs the ads controller against a simulated ad network and checks its banners. A test boots the
 * game, lets simulated time pass so that load callbacks arrive, then reads the controller's view
 * pointers, the network's record of views and the log. The main rule checked is that a slot holds
 * one live view: asking for a new banner destroys the one before, while hiding leaves it in place.
 * The last tests drive the controller from screen components and compare the drawn backgrounds
 * with its anchors.
 */
#include <gtest/gtest.h>

#include "game/ads/banner_bg_manager.h"
#include "game/ads/primary_big_banner_ad.h"
#include "game/ads/topadap.h"
#include "support/ads_fixture.h"

namespace {

using platform::AdPosition;
using platform::BannerView;

class BannersTest : public test_support::AdsFixture {
 protected:
  // Views of the run that are not destroyed.
  std::size_t live_views() {
    // Destroyed views stay in the network's list, so its length alone would not show a leak; the
    // negated flag adds 1 for a view still alive.
    std::size_t n = 0;
    for (const auto& v : networks().primary().banners()) n += !v->destroyed();
    return n;
  }
};

TEST_F(BannersTest, StartUpLoadsAVisibleAdaptiveBannerAndAHiddenBigOne) {
  boot();
  // Visibility, impression and load texts depend on callbacks, which need simulated time after
  // boot.
  run_for(1.5);
  game::AdsManager& a = ads();
  EXPECT_EQ(a.adpbannerView->unit(), asset.primaryAdeptiveBannerID);  // read from the asset itself
  EXPECT_EQ(a.adpbannerView->size(), platform::AdSize::anchored_adaptive(360, 640));
  EXPECT_EQ(a.adpbannerView->position(), a.adeptiveBanneradPosition);
  EXPECT_TRUE(a.adpbannerView->visible());
  EXPECT_EQ(a.bigbannerview->size(), platform::AdSize::medium_rectangle());
  EXPECT_EQ(a.bigbannerview->position(), AdPosition::BottomLeft);
  EXPECT_FALSE(a.bigbannerview->visible());
  EXPECT_TRUE(logged_prefix("Adeptive Banner view loaded an ad with response : Response sim-"));
  EXPECT_TRUE(logged_prefix("Banner view loaded an ad with response : Response sim-"));
  EXPECT_TRUE(logged("Adeptive Banner view recorded an impression."));
  EXPECT_TRUE(logged("Banner view paid 450 USD."));
}

TEST_F(BannersTest, EachRecreationLeavesOneBannerPerSlot) {
  boot();
  run_for(1.5);
  game::AdsManager& a = ads();
  // Copied before the calls below, because the member points at another view once the slot is
  // refilled.
  const auto first_adaptive = a.adpbannerView;
  a.TopAdeptiveBanner();
  a.TopAdeptiveBanner();  // two screens in a row
  EXPECT_TRUE(first_adaptive->destroyed());
  a.DestoryadpBanner();
  a.TopAdeptiveBanner();  // after an explicit destroy, too
  const auto first_big = a.bigbannerview;
  a.RequestBigBanner();  // replaced views are destroyed, so none is left on screen out of reach
  a.RequestTopBannerPrimarysmallnew();
  a.RequestTopBannerPrimarysmallnew();
  run_for(1.5);
  EXPECT_TRUE(first_big->destroyed());
  // One adaptive, one big and one small view. The adaptive slot was refilled three times, the big
  // one once, and the small one was requested twice, so a missed destroy would raise the count.
  EXPECT_EQ(live_views(), 3u);
  EXPECT_TRUE(a.adpbannerView->visible());
  EXPECT_FALSE(a.smallbannerviewnew->visible());  // hidden until asked for
  a.TopBannerPrimarysmallnew();
  EXPECT_TRUE(a.smallbannerviewnew->visible());
  a.DestorySmallBanner();  // the plain slot is empty: nothing changes
  a.DestoryBanner();
  EXPECT_TRUE(a.smallbannerviewnew->visible());
  a.DestoryBannersmallnew();
  // This call hides the view and keeps it alive; it is destroyed further down, together with the
  // controller.
  EXPECT_EQ(a.smallbannerviewnew->state_name(), "hidden");

  // The controller takes its banners with it.
  const auto adaptive = a.adpbannerView, big = a.bigbannerview, small = a.smallbannerviewnew;
  // The three pointers are copied out first, because the controller's members must not be read
  // once its object is gone.
  engine().destroy(*engine().find("AdsManager"));
  engine().run_frame();
  EXPECT_TRUE(adaptive->destroyed() && big->destroyed() && small->destroyed());
}

TEST_F(BannersTest, ThePlainTopBannerTakesTheAdaptiveSlotAndItsTexts) {
  boot();
  ads().TopBannerPrimary();  // before the first frame: no adaptive banner was ever created
  EXPECT_EQ(ads().adpbannerView->unit(), asset.primaryBannerID);
  EXPECT_EQ(ads().adpbannerView->size(), platform::AdSize::banner());
  EXPECT_EQ(ads().adpbannerView->position(), AdPosition::TopRight);
  run_for(1.5);
  set([](auto& s) { s.clicks = true; });
  // The second request creates a view that loads with clicks switched on; the log is then cleared
  // so that texts from the first view cannot satisfy the checks.
  ads().TopBannerPrimary();
  const auto view = ads().adpbannerView;
  captured.clear();
  run_for(1.5);
  EXPECT_TRUE(logged_prefix("Adeptive Banner view loaded an ad with response : "));
  for (const char* line :
       {"Adeptive Banner view was clicked.", "Adeptive Banner view full screen content opened.",
        "Adeptive Banner view full screen content closed."})
    EXPECT_TRUE(logged(line)) << line;
  EXPECT_TRUE(view->visible());

  set([](auto& s) { s.primary_fill = 0.0; });
  // With a fill of 0 the new request fails, and the failure carries the adaptive slot's text at
  // error level.
  ads().TopAdeptiveBanner();
  run_for(1.5);
  EXPECT_TRUE(logged("Adeptive Banner view failed to load an ad with error : Code 3: No fill.",
                     engine::LogLevel::error));
}

TEST_F(BannersTest, TheBigBannerShowsExactlyWhileAScreenWithThePlacementIsEnabled) {
  boot();
  // A screen enabled before the big banner has loaded: the loaded handler hides it again.
  engine::SceneObject& screen = engine().create_object("BigBannerScreen");
  // Switched off before the component is added, so that adPosition is already set when the
  // placement is first enabled.
  screen.set_active(false);
  auto& placement = screen.add_component<game::PrimaryBigBannerAd>();
  placement.adPosition = AdPosition::Top;
  screen.set_active(true);
  engine().run_frame();
  EXPECT_EQ(game::PrimaryBigBannerAd::instance, &placement);
  EXPECT_EQ(ads().bigBanneradPosition, AdPosition::Top);
  run_for(1.5);
  EXPECT_FALSE(ads().bigbannerview->visible());
  EXPECT_EQ(ads().bigbannerview->position(), AdPosition::BottomLeft);  // recorded, not moved

  // The order of the cases matters: style 7 comes straight after style 2 and expects the medium
  // rectangle left by it.
  struct Case {
    int bannerstyle;
    platform::AdSize size;
  };
  for (const Case& c :
       {Case{0, platform::AdSize::banner()}, Case{1, platform::AdSize::smart_banner(360)},
        Case{2, platform::AdSize::medium_rectangle()}, Case{7, platform::AdSize::medium_rectangle()}}) {
    SCOPED_TRACE(c.bannerstyle);
    screen.set_active(false);
    EXPECT_FALSE(ads().bigbannerview->visible());
    // Set while the screen is off, since the style takes effect on the next enable.
    placement.bannerstyle = c.bannerstyle;
    screen.set_active(true);
    EXPECT_TRUE(ads().bigbannerview->visible());
    EXPECT_EQ(placement.size, c.size);  // style 7 keeps the size of the style before
  }
  // Despite its name this call leaves a view that can be shown again at once, with no new load
  // time in between.
  ads().DestorybIGBanner();
  EXPECT_FALSE(ads().bigbannerview->visible());
  ads().Show_Big_Banner();
  EXPECT_TRUE(ads().bigbannerview->visible());
}

TEST_F(BannersTest, AScreenWithTopadapAsksForAFreshAdaptiveBannerWhenItStarts) {
  boot();
  run_for(1.5);
  const auto before = ads().adpbannerView;
  engine().create_object("Screen").add_component<game::topadap>();
  engine().run_frame();
  // A single frame after creation is enough for the component to start and have the slot refilled.
  EXPECT_NE(ads().adpbannerView, before);
  EXPECT_TRUE(before->destroyed());
}

TEST_F(BannersTest, ThePainterDrawsLabelledBackgroundsAtTheControllersAnchorsOnlyWhenAllowed) {
  boot();
  auto& painter = engine().create_object("Painter").add_component<game::BannerBgManager>();
  painter.SetDefaultBannerSize();
  painter.SetDefaultNativeSize();
  engine().run_frame();
  EXPECT_TRUE(painter.drawn().empty());
  ads().showBannerBackground = true;
  ads().smallBanneradPosition = AdPosition::Bottom;
  // The label box of 990x170 belongs to a 960x150 banner. At x 45 it is centred on a width of 1080
  // (45 + 990 + 45), and 1750 + 170 puts its lower edge at 1920. The 930x620 box at (75, 650) is
  // centred both ways.
  engine().run_frame();
  // 30 wider and 20 taller than each banner; no adaptive size, no adaptive background.
  EXPECT_EQ(painter.drawn(),
            (std::vector<std::string>{"AD 990x170 at (45, 1750)", "ADVERTISEMENT 930x620 at (75, 650)"}));
  EXPECT_TRUE(painter.showBannerBG);
  EXPECT_FALSE(painter.showAdaptiveBG);
  run_for(1.5);
  painter.SetAdaptivBannerSize(*ads().adpbannerView);
  ads().adeptiveBanneradPosition = AdPosition::TopRight;
  engine().run_frame();
  // The list is rebuilt for a frame, with the adaptive box now second. Its right edge meets the
  // screen's: 1080 - 1110 = -30, so the extra width hangs over on the left.
  EXPECT_EQ(painter.drawn().at(1), "AD 1110x182 at (-30, 0)");
}

}  // namespace
