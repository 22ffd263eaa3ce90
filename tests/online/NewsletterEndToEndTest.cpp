// The newsletter invitation in the built game, run headless on the main menu with a real bowline-server:
// the installation's push subscription reaches the server, and a learner whose invitation is due sees it
// once past the start panel. Without the server the same run shows none.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/services/NewsletterSignup.h"
#include "support/RunningServer.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// A preferences file as an earlier run left it: the invitation's moment an hour ago.
void SeedDueInvitation(const testing_support::TempDir& folder) {
    const auto due = NewsletterSignup::Clock::now() - std::chrono::hours(1);
    const Json preferences = {
        {"format", "bowline-preferences"},
        {"version", 1},
        {"values", {{"time_for_next_popup", std::to_string(NewsletterSignup::Pack(due))}}}};
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "preferences.json") << preferences.dump();
}

// Four real seconds (--real-time): a headless run would otherwise outpace the clock many times over, while
// the push subscription's round trip to the server, which the invitation waits for, takes real time.
Json RunMenu(const testing_support::TempDir& folder, const std::string& serverOption,
             const std::string& name) {
    folder.Write("tap.txt", "0.5 click Canvas/StartPanel\n");
    const std::string dump = (folder / (name + ".json")).string();
    const std::string command = std::string(BOWLINE_EXECUTABLE) + " --headless --scene MainMenu --data-dir " +
                                (folder / "data").string() + serverOption + " --script " +
                                (folder / "tap.txt").string() + " --real-time --seconds 4 --dump " + dump +
                                " > " + (folder / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << folder.Read(name + ".log");
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

// The dumped object at `path`, inside `dump`; none when the run dumped no such object.
const Json* Object(const Json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("objects")) return nullptr;
    for (const Json& object : dump.at("objects"))
        if (object.value("path", "") == path) return &object;
    return nullptr;
}

TEST(NewsletterEndToEnd, WithTheServerSetADueInvitationShowsOverTheMenu) {
    testing_support::RunningServer server;
    testing_support::TempDir folder;
    SeedDueInvitation(folder);
    const Json dump = RunMenu(folder, " --server " + server.url(), "menu");
    const Json* signup = Object(dump, "Canvas/Newsletter");
    ASSERT_NE(signup, nullptr) << folder.Read("menu.log");
    const Json fields = (*signup)["fields"]["NewsletterSignup"];
    EXPECT_EQ(fields.value("popupShown", false), true) << folder.Read("menu.log");
    EXPECT_EQ(fields.value("checks", 0), 1);
    const Json* invitation = Object(dump, "Canvas/Newsletter/Invitation");
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ((*invitation)["fields"]["NewsletterInvitation"].value("stage", ""), "Form");

    std::ifstream in(folder / "data" / "preferences.json");
    const Json preferences = Json::parse(in, nullptr, false);
    const std::string installId = preferences["values"].value("install_id", "");
    ASSERT_FALSE(installId.empty());
    EXPECT_TRUE(server.storage().FindSubscription(installId).has_value()) << "subscribed on the server";
}

TEST(NewsletterEndToEnd, WithoutAServerTheMenuShowsNoInvitation) {
    testing_support::TempDir folder;
    SeedDueInvitation(folder);
    const Json dump = RunMenu(folder, "", "offline");
    ASSERT_TRUE(dump.is_object()) << folder.Read("offline.log");
    EXPECT_EQ(Object(dump, "Canvas/Newsletter"), nullptr);
    EXPECT_EQ(folder.Read("offline.log").find("Showing pop up!"), std::string::npos);
}

}  // namespace
