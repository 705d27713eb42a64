#pragma once

#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// What the tests know of the test game (tests/testgame/game, art/).
namespace testgame {

// The backdrops' flat colours and the sliding marker's.
constexpr testsupport::Rgb kDepartureColour{200, 80, 40};
constexpr testsupport::Rgb kArrivalColour{40, 80, 200};
constexpr testsupport::Rgb kWhite{255, 255, 255};

// The game's updates a second ("Max FPS" of its configuration).
constexpr int kFramesPerSecond = 50;

// Whether got is want within tolerance in each channel: for counting pixels,
// where isColour would write a message for every pixel that is not.
inline bool nearColour(const testsupport::Rgb& got, const testsupport::Rgb& want, int tolerance = 3)
{
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

inline ::testing::AssertionResult isColour(const testsupport::Rgb& got, const testsupport::Rgb& want,
                                           int tolerance = 3)
{
    if (nearColour(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") is not (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

// The log line of a scene whose fade-in begins, and the scripts' line once
// it is on screen (the fade-in over).
inline std::string comingLine(const std::string& scene)
{
    return "Scene::startComing - scene <" + scene + ">";
}

inline std::string leavingLine(const std::string& scene)
{
    return "Scene::startLeaving - scene <" + scene + ">";
}

inline std::string onScreenLine(const std::string& scene)
{
    return "scene " + scene + " on screen";
}

// A player who has made a profile in the first slot; saved is the body of
// its saved state.
inline void givePlayer(const testsupport::GameHarness& harness, const std::string& saved)
{
    harness.writeSavedFile("profiles/profiles.xml",
                           "<Profiles activeProfileIndex=\"0\">\n"
                           "    <Profile name=\"Ada\" initialized=\"1\" hasSavedState=\"1\" />\n"
                           "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
                           "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
                           "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
                           "</Profiles>\n");
    harness.writeSavedFile("profiles/profile0.xml", "<SavedState>\n" + saved + "</SavedState>\n");
}

// A saved trip whose player was last at the arrival.
inline void givePlayerAtTheArrival(const testsupport::GameHarness& harness)
{
    givePlayer(harness,
               "    <State name=\"Stories\" currentStory=\"1\">\n"
               "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
               "        <Trip action=\"showArrival\" nextAction=\"showDeparture\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
               "    </State>\n"
               "    <State name=\"Arrival\">\n"
               "        <Scene startDialogShown=\"0\" finishDialogShown=\"0\" sceneTime=\"12.5\" />\n"
               "    </State>\n");
}

}  // namespace testgame
