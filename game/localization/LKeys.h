#pragma once

#include <array>
#include <string_view>

// The phrase keys that code looks up with LocalizationManager::GetPhrase. Code always passes one of these and
// never spells a key out itself; texts placed in scenes name their keys through LocalizableText (TextKeys).
// The key equals the field name except for gReturnToMain and the five course names.
struct LKeys {
    // Points of sail and tacks; a point of sail and a tack are shown joined by one space.
    static constexpr std::string_view gInIrons = "gInIrons";
    static constexpr std::string_view gCloseHauled = "gCloseHauled";
    static constexpr std::string_view gCloseReach = "gCloseReach";
    static constexpr std::string_view gBeamReach = "gBeamReach";
    static constexpr std::string_view gBroadReach = "gBroadReach";
    static constexpr std::string_view gRun = "gRun";
    static constexpr std::string_view gPortTack = "gPortTack";
    static constexpr std::string_view gStarboardTack = "gStarboardTack";

    // General menus: language labels and the questions asked before quitting, leaving or restarting.
    static constexpr std::string_view gLanguage = "gLanguage";
    static constexpr std::string_view gSelLanguage = "gSelLanguage";
    static constexpr std::string_view gExitApplication = "gExitApplication";
    static constexpr std::string_view gReturnToMain = "gReturntoMain";
    static constexpr std::string_view gRestartModule = "gRestartModule";

    // Point-of-sail picker: description and auxiliary line of each of the ten zones.
    static constexpr std::string_view awah001 = "awah001";  // in irons
    static constexpr std::string_view awah002 = "awah002";  // port close hauled
    static constexpr std::string_view awah003 = "awah003";
    static constexpr std::string_view awah004 = "awah004";  // port close reach
    static constexpr std::string_view awah005 = "awah005";
    static constexpr std::string_view awah006 = "awah006";  // port beam reach
    static constexpr std::string_view awah007 = "awah007";
    static constexpr std::string_view awah008 = "awah008";  // port broad reach
    static constexpr std::string_view awah009 = "awah009";
    static constexpr std::string_view awah010 = "awah010";  // run
    static constexpr std::string_view awah011 = "awah011";  // starboard broad reach
    static constexpr std::string_view awah012 = "awah012";
    static constexpr std::string_view awah013 = "awah013";  // starboard beam reach
    static constexpr std::string_view awah014 = "awah014";
    static constexpr std::string_view awah015 = "awah015";  // starboard close reach
    static constexpr std::string_view awah016 = "awah016";
    static constexpr std::string_view awah017 = "awah017";  // starboard close hauled
    static constexpr std::string_view awah018 = "awah018";
    static constexpr std::string_view awah019 = "awah019";

    // Apparent wind panels; awgm001 is the unit shown after wind speeds.
    static constexpr std::string_view awgm001 = "awgm001";
    static constexpr std::string_view awgm002 = "awgm002";
    static constexpr std::string_view awgm003 = "awgm003";
    static constexpr std::string_view awgm004 = "awgm004";

    // Points of sail quiz: posmm002 opens a question, posmm003 opens the wrong-answer feedback.
    static constexpr std::string_view posmm001 = "posmm001";
    static constexpr std::string_view posmm002 = "posmm002";
    static constexpr std::string_view posmm003 = "posmm003";

    // Right of way hints: rowm001 opens the hint, rowm002 to rowm004 end it.
    static constexpr std::string_view rowm001 = "rowm001";
    static constexpr std::string_view rowm002 = "rowm002";  // stand-on
    static constexpr std::string_view rowm003 = "rowm003";  // give-way
    static constexpr std::string_view rowm004 = "rowm004";  // powerboat
    static constexpr std::string_view rowm005 = "rowm005";

    // Navigation course names on certificates and share texts.
    static constexpr std::string_view HarborTour = "Harbor Tour";
    static constexpr std::string_view NightCourse = "Night Course";
    static constexpr std::string_view IslandTour = "Island Tour";
    static constexpr std::string_view BVITour = "BVI Tour";
    static constexpr std::string_view TackingMasterCourse = "TackingMasterCourse";

    // Certificate and congratulations: sc001 {0} course; sc002 {0} lesson; sc003 {0} course, {1} boat.
    static constexpr std::string_view sc001 = "sc001";
    static constexpr std::string_view sc002 = "sc002";
    static constexpr std::string_view sc003 = "sc003";

    // Sharing: saved, saving, not saved; share text templates ({0} course, {1} time, {2} boat).
    static constexpr std::string_view sh001 = "sh001";
    static constexpr std::string_view sh002 = "sh002";
    static constexpr std::string_view sh003 = "sh003";
    static constexpr std::string_view sh004 = "sh004";
    static constexpr std::string_view sh005 = "sh005";

    static constexpr std::string_view tkm001 = "tkm001";

    struct Entry {
        std::string_view field;
        std::string_view key;
    };
    // Every field with its key, in declaration order.
    static const std::array<Entry, 58>& All();
};
