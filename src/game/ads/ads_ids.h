#pragma once
// The ad configuration asset "Ad ids": the networks' identifiers and switches, from content/ads.json.
// Each run holds its own copy among the run's resources; the copy registers itself when loaded.
#include <span>
#include <string>

namespace engine {
class Resources;
}

namespace game {

class AdsIDS {
 public:
  static constexpr const char* databaseName = "Ad ids";
  static AdsIDS* instance;  // the registered asset of the run, or nullptr

  bool adsEnabled = true;  // not consulted: the controller enables ads whenever the asset exists
  bool TestAds = true;     // the primary network's published test units; the secondary network's test mode
  bool OpenApp = true;     // app-open ads on return to the foreground
  std::string primaryAppID;
  std::string primaryBannerID;
  std::string primaryBannerIDsmallnew;
  std::string primaryBigBannerID;
  std::string primaryAdeptiveBannerID;
  std::string primaryIntertestialID;
  std::string primaryIntertestialIDForPp;
  std::string primaryIntertestialMmID;
  std::string primaryIntertestialIDForLs;
  std::string primaryRewadedAdId;
  std::string primaryRewardedIntersitialID;
  std::string appOpenID;
  std::string secondaryGameID;
  std::string InterstialPlaceMentID;
  std::string RewardedPlacementId;
  std::string placementIdBanner = "Banner_Android";
  std::string _adUnitId;                        // read by no rule
  bool primarySingelInterstialRequest = false;  // the main interstitial slot is not reloaded after it closes

  // The primary network's published test units, used instead of the identifiers above under TestAds.
  std::string testAppID;
  std::string testBannerID;
  std::string testInterstitialID;
  std::string testRewardedID;
  std::string testAppOpenID;
  std::string testRewardedInterstitialID;

  // The switches, identifiers and test units by field name, for readers that set them by name (the
  // content file, scripts). Test units are named as in the content file's "testUnits".
  template <class T>
  struct Field {
    const char* name;
    T AdsIDS::*member;
  };
  static std::span<const Field<bool>> switch_fields();
  static std::span<const Field<std::string>> id_fields();
  static std::span<const Field<std::string>> test_unit_fields();

  // The registered asset; when none is, loads "Ad ids" from the running engine's resources and
  // registers it. nullptr when there is no such resource.
  static AdsIDS* Instance();
  // Loads "Ad ids" from `resources` and registers it; nullptr (and nothing registered) when absent.
  static AdsIDS* Load(engine::Resources& resources);
};

}  // namespace game
