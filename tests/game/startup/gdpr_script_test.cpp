/*
 * Runs the consent scene against a scripted consent library and checks that each answer leads on
 * to "AdsInitialization". A case sets the library's status, failures and form behaviour, launches
 * the scene, and then looks for one log line, a wait in real time and the scene change. The
 * library and the preference store outlive a single launch, so both are put back before each case.
 */
#include "game/startup/gdpr_script.h"

#include <gtest/gtest.h>

#include "engine/preference_store.h"
#include "support/startup_fixture.h"

namespace {

using engine::LogLevel;
using platform::ConsentLibrary;
using platform::ConsentStatus;
using platform::FormBehaviour;

class GDPRScriptTest : public test_support::StartupFixture {
 protected:
  // Lines of the consent step, whatever their level.
  int consent_lines() const {
    // Counts lines at any level that mention either word, so a second message from the same run
    // shows up even when its wording is unexpected.
    int n = 0;
    for (const auto& e : captured.entries())
      n += e.text.find("Consent") != std::string::npos || e.text.find("GDPR") != std::string::npos;
    return n;
  }
  // The shared instance the scene talks to: what is set here before a launch is what the scene
  // gets.
  ConsentLibrary& library = ConsentLibrary::instance();
};

TEST_F(GDPRScriptTest, EveryAnswerOfTheLibraryEndsInTheNextSceneAfterItsRealTimeWait) {
  struct Case {
    const char* name;
    ConsentStatus status;
    // Stands for a "ConsentGiven" of 1 left by an earlier run; the form is then not shown again.
    bool consent_given_before;
    bool update_fails;
    FormBehaviour form;
    LogLevel level;
    std::string line;
    // Seconds between the log line and the next scene.
    double wait;
    int forms_shown;
  };
  // Trouble with the form itself waits 4 seconds; the other outcomes, a failed update included,
  // wait 0.1. Obtained, not required and unknown share one path and store nothing.
  const Case cases[] = {
      {"required, first time", ConsentStatus::required, false, false, FormBehaviour::available,
       LogLevel::info, "Consent given. Proceeding...", 0.1, 1},
      {"required, given before", ConsentStatus::required, true, false, FormBehaviour::available,
       LogLevel::info, "Consent already given. Proceeding...", 0.1, 0},
      {"obtained", ConsentStatus::obtained, false, false, FormBehaviour::available, LogLevel::info,
       "GDPR not required. Proceeding...", 0.1, 0},
      {"not required", ConsentStatus::not_required, false, false, FormBehaviour::available, LogLevel::info,
       "GDPR not required. Proceeding...", 0.1, 0},
      {"not yet determined", ConsentStatus::unknown, false, false, FormBehaviour::available, LogLevel::info,
       "GDPR not required. Proceeding...", 0.1, 0},
      {"update error", ConsentStatus::required, false, true, FormBehaviour::available, LogLevel::error,
       "Consent Info Update Error: The consent service could not be reached.", 0.1, 0},
      {"no form", ConsentStatus::required, false, false, FormBehaviour::missing, LogLevel::warning,
       "Consent form not available. Proceeding...", 4.0, 0},
      {"form load error", ConsentStatus::required, false, false, FormBehaviour::load_error, LogLevel::error,
       "Consent Form Load Error: The consent form could not be loaded.", 4.0, 0},
      {"form show error", ConsentStatus::required, false, false, FormBehaviour::show_error, LogLevel::error,
       "Consent Form Show Error: The consent form could not be shown.", 4.0, 0},
      {"load without form or error", ConsentStatus::required, false, false, FormBehaviour::load_empty,
       LogLevel::warning, "Consent form not available. Proceeding...", 4.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before the setters, as a reset after them would undo the case's setup.
    library.reset();
    library.set_status(c.status);
    library.set_update_fails(c.update_fails);
    library.set_form(c.form);
    // The first case stores a 1, which would turn the later ones into "given before".
    store.delete_key("ConsentGiven");
    if (c.consent_given_before) store.set_int("ConsentGiven", 1);
    launch("GDPR");
    engine().time().set_time_scale(0.0);  // the waits count real time

    // Ten seconds leaves ample room for the longest wait of 4.
    const auto loaded = run_until_scene("AdsInitialization", 10.0);
    const auto line = logged(c.line, c.level);
    ASSERT_TRUE(loaded && line);
    // Both values are times on the same clock, so their difference is the wait. The tiny allowance
    // covers floating-point rounding.
    EXPECT_GE(*loaded - *line, c.wait - 1e-9);
    // The change must come on the first frame after the wait has run out, less than one frame
    // late.
    EXPECT_LT(*loaded - *line, c.wait + kFrame);
    EXPECT_EQ(library.forms_shown(), c.forms_shown);
    // Consent is recorded when a form was really shown or was there before. After a show error no
    // form counts as shown, and the key reads 0.
    EXPECT_EQ(store.get_int("ConsentGiven"), c.forms_shown == 1 || c.consent_given_before ? 1 : 0);
    EXPECT_EQ(consent_lines(), 1);  // that one and no other
  }
}

TEST_F(GDPRScriptTest, TheRequestAsksForTheEeaDebugGeographyOnTheConfiguredTestDevice) {
  launch("GDPR");
  engine().run_frame();
  // Has to stop the test when no request was made, because front() on an empty vector is
  // undefined.
  ASSERT_EQ(library.requests().size(), 1u);
  const platform::ConsentRequestParameters r = library.requests().front();
  EXPECT_FALSE(r.tag_for_under_age_of_consent);
  EXPECT_EQ(r.debug_settings.debug_geography, platform::DebugGeography::eea);
  EXPECT_EQ(r.debug_settings.test_device_hashed_ids,
            std::vector<std::string>{"6F2B9C41-8D3E-4A57-B1C0-2E9D74A5F318"});
  // Left to the library, a test device in the EEA needs consent.
  EXPECT_TRUE(run_until_scene("AdsInitialization", 1.0));
  EXPECT_TRUE(logged("Consent given. Proceeding..."));
}

TEST_F(GDPRScriptTest, AnAnswerThatArrivesAfterTheSceneHasGoneIsDropped) {
  launch("GDPR");
  engine().load_scene("Menu");  // at the end of the first frame, in which the update is asked for
  // Gives the pending answer time to arrive while another scene is active.
  engine().run_frames(30);
  EXPECT_EQ(engine().active_scene_name(), "Menu");
  EXPECT_FALSE(logged("Consent given. Proceeding..."));
  EXPECT_EQ(library.forms_shown(), 0);
}

}  // namespace
