/*
 * Holds phrase keys as compile-time string views to be passed to LocalizationManager::GetPhrase.
 * The fields carry no wording: the words come from the current language's phrases at the moment of
 * the call, so one constant gives other words after a language change. A mistyped field name fails
 * to compile, whereas a mistyped literal compiles and ends in an empty text and a logged error.
 * The members are static and constexpr, hence implicitly inline, so many sources can include the
 * header without separate definitions. A new key also has to enter the list that All() returns, at
 * the matching place.
 */
#pragma once

#include <span>
#include <string_view>

// The phrase keys of texts that scenes and panels show through LocalizableText (and the few panels that
// write a localized text themselves). Scene builders name these constants instead of spelling keys out, so
// the test of the language files sees every key a scene uses. The key equals the field name.
struct TextKeys {
    // Buttons and words every panel uses.
    static constexpr std::string_view uiYes = "uiYes";
    // Renaming a key means changing the field, its literal and the entry in the language files
    // together. The compiler does not compare the first two: a field uiNo holding "uiNO" would
    // build and then ask for a different phrase.
    static constexpr std::string_view uiNo = "uiNo";
    static constexpr std::string_view uiOk = "uiOk";
    static constexpr std::string_view uiAreYouSure = "uiAreYouSure";
    static constexpr std::string_view uiLoading = "uiLoading";
    static constexpr std::string_view uiBack = "uiBack";
    static constexpr std::string_view uiNext = "uiNext";
    static constexpr std::string_view uiDone = "uiDone";
    static constexpr std::string_view uiSkip = "uiSkip";
    static constexpr std::string_view uiStart = "uiStart";
    // The newsletter group has its own nlSubmit, so a new wording under this key leaves that
    // phrase as it was.
    static constexpr std::string_view uiSubmit = "uiSubmit";
    static constexpr std::string_view uiConfirm = "uiConfirm";
    static constexpr std::string_view uiTryAgain = "uiTryAgain";
    static constexpr std::string_view uiContinue = "uiContinue";
    static constexpr std::string_view uiMainMenu = "uiMainMenu";
    static constexpr std::string_view uiClose = "uiClose";
    static constexpr std::string_view uiCorrect = "uiCorrect";
    static constexpr std::string_view uiWellDone = "uiWellDone";
    static constexpr std::string_view uiCrashed = "uiCrashed";
    // The notice when progress could not be written, by what stood in the way.
    static constexpr std::string_view uiSaveFailed = "uiSaveFailed";
    // The plain uiSaveFailed names no cause, while this key and the two below name one each, so a
    // failure that is none of the three needs the plain key. Compare whole keys when telling them
    // apart: a test for the prefix "uiSaveFailed" matches all four.
    static constexpr std::string_view uiSaveFailedDiskFull = "uiSaveFailedDiskFull";
    static constexpr std::string_view uiSaveFailedReadOnly = "uiSaveFailedReadOnly";
    static constexpr std::string_view uiSaveFailedInUse = "uiSaveFailedInUse";
    static constexpr std::string_view uiBoatView = "uiBoatView";
    static constexpr std::string_view uiTopView = "uiTopView";
    static constexpr std::string_view uiLoadLevel = "uiLoadLevel";
    static constexpr std::string_view uiResetAwards = "uiResetAwards";
    static constexpr std::string_view uiHoldToReset = "uiHoldToReset";
    static constexpr std::string_view uiWrongWay = "uiWrongWay";

    // Pause and options menus and the first-run language scene.
    static constexpr std::string_view uiPaused = "uiPaused";
    static constexpr std::string_view uiTextSize = "uiTextSize";
    static constexpr std::string_view uiReducedMotion = "uiReducedMotion";
    static constexpr std::string_view uiOn = "uiOn";
    static constexpr std::string_view uiOff = "uiOff";
    static constexpr std::string_view uiResume = "uiResume";
    static constexpr std::string_view uiRestart = "uiRestart";
    static constexpr std::string_view uiOptions = "uiOptions";
    static constexpr std::string_view uiHelp = "uiHelp";
    static constexpr std::string_view uiQuit = "uiQuit";
    static constexpr std::string_view uiMusic = "uiMusic";
    static constexpr std::string_view uiSoundEffects = "uiSoundEffects";
    static constexpr std::string_view uiSteering = "uiSteering";
    // uiWheel, tackSteeringWheel and pbWheel are separate keys. Each has its own phrase, so
    // rewording one in a language file does not carry over to the others.
    static constexpr std::string_view uiWheel = "uiWheel";
    static constexpr std::string_view uiTiller = "uiTiller";
    static constexpr std::string_view uiFullScreen = "uiFullScreen";
    static constexpr std::string_view uiWelcome = "uiWelcome";

    // Rate-the-app dialog: a title and two buttons per step.
    static constexpr std::string_view uiWhatDoYouThink = "uiWhatDoYouThink";
    // Not a variant that falls back on uiOk: the two keys are looked up independently, and a
    // language file needs a phrase for each.
    static constexpr std::string_view uiOkApp = "uiOkApp";
    static constexpr std::string_view uiLoveApp = "uiLoveApp";
    static constexpr std::string_view uiMakeBetter = "uiMakeBetter";
    static constexpr std::string_view uiNoThanks = "uiNoThanks";
    static constexpr std::string_view uiFeedback = "uiFeedback";
    static constexpr std::string_view uiPleaseTellWhy = "uiPleaseTellWhy";
    static constexpr std::string_view uiReview = "uiReview";

    // Main menu.
    static constexpr std::string_view mmTapToStart = "mmTapToStart";
    // The key above also has a desktop wording under "mmTapToStartDesktop", formed with
    // LocalizationManager::desktopSuffix. That longer key has no field in this struct, so a search
    // for its name among the constants finds nothing. For the same reason a new key should not end
    // in "Desktop" unless it is meant as such a wording.
    static constexpr std::string_view mmChooseLesson = "mmChooseLesson";
    static constexpr std::string_view mmLessons = "mmLessons";
    static constexpr std::string_view mmCourses = "mmCourses";
    static constexpr std::string_view mmAwards = "mmAwards";
    static constexpr std::string_view mmAwardsCompleted = "mmAwardsCompleted";
    static constexpr std::string_view mmChooseBoat = "mmChooseBoat";
    static constexpr std::string_view mmFastestTime = "mmFastestTime";
    // The course group has a key of its own for this, navNoTimeYet. Changing the wording for both
    // places means editing two phrases.
    static constexpr std::string_view mmNoTimeYet = "mmNoTimeYet";
    static constexpr std::string_view mmRace = "mmRace";

    // Lesson names and the lines that introduce them on the main menu.
    static constexpr std::string_view lessonPointsOfSail = "lessonPointsOfSail";
    // Each of the nine lessons has a name key followed by the same key with "Desc" added, as in
    // lessonDocking and lessonDockingDesc. A new lesson needs both; asking for one that the
    // language file lacks gives an empty text and a logged error.
    static constexpr std::string_view lessonPointsOfSailDesc = "lessonPointsOfSailDesc";
    static constexpr std::string_view lessonSailTrim = "lessonSailTrim";
    static constexpr std::string_view lessonSailTrimDesc = "lessonSailTrimDesc";
    static constexpr std::string_view lessonTackJibe = "lessonTackJibe";
    static constexpr std::string_view lessonTackJibeDesc = "lessonTackJibeDesc";
    static constexpr std::string_view lessonRightOfWay = "lessonRightOfWay";
    static constexpr std::string_view lessonRightOfWayDesc = "lessonRightOfWayDesc";
    static constexpr std::string_view lessonApparentWind = "lessonApparentWind";
    static constexpr std::string_view lessonApparentWindDesc = "lessonApparentWindDesc";
    static constexpr std::string_view lessonDocking = "lessonDocking";
    static constexpr std::string_view lessonDockingDesc = "lessonDockingDesc";
    static constexpr std::string_view lessonManOverboard = "lessonManOverboard";
    static constexpr std::string_view lessonManOverboardDesc = "lessonManOverboardDesc";
    static constexpr std::string_view lessonPowerboat = "lessonPowerboat";
    static constexpr std::string_view lessonPowerboatDesc = "lessonPowerboatDesc";
    static constexpr std::string_view lessonFreeSailing = "lessonFreeSailing";
    static constexpr std::string_view lessonFreeSailingDesc = "lessonFreeSailingDesc";

    // Lesson modes.
    static constexpr std::string_view modeChoose = "modeChoose";
    static constexpr std::string_view modeLearn = "modeLearn";
    static constexpr std::string_view modeEasy = "modeEasy";
    static constexpr std::string_view modeAdvanced = "modeAdvanced";
    static constexpr std::string_view modeTest = "modeTest";
    // Tacking and jibing have separate keys wherever the wording depends on the manoeuvre:
    // modeTack and modeJibe here, sumTack and sumJibe in the summary, tackGoal and jibeGoal in the
    // lesson. Code that chooses by manoeuvre has to switch all of them together, or the mode shown
    // and the goal shown would disagree.
    static constexpr std::string_view modeTack = "modeTack";
    static constexpr std::string_view modeJibe = "modeJibe";

    // Heads-up display.
    static constexpr std::string_view hudSpeed = "hudSpeed";
    // The right of way lesson has its own rowWind, and the sail trim lesson has trimEfficiency
    // beside hudSailEfficiency below. The prefix tells which group a phrase belongs to, so take
    // the key from the group of the screen being built.
    static constexpr std::string_view hudWind = "hudWind";
    static constexpr std::string_view hudHeading = "hudHeading";
    static constexpr std::string_view hudPointOfSail = "hudPointOfSail";
    static constexpr std::string_view hudMastery = "hudMastery";
    static constexpr std::string_view hudTime = "hudTime";
    static constexpr std::string_view hudMainsheet = "hudMainsheet";
    static constexpr std::string_view hudRudder = "hudRudder";
    static constexpr std::string_view hudScore = "hudScore";
    static constexpr std::string_view hudSailEfficiency = "hudSailEfficiency";

    // The sailboats' names, the compass's letters and the decimal separator of numbers shown.
    static constexpr std::string_view boatDaySailor = "boatDaySailor";
    static constexpr std::string_view boatCatamaran = "boatCatamaran";
    static constexpr std::string_view boatCruisingMonohull = "boatCruisingMonohull";
    // The eight letters run clockwise from north in steps of 45 degrees. Counting from 0, compassE
    // is at position 2, or 90 degrees, and compassSW at position 5, or 225 degrees. Keep this
    // order if the keys are ever read as a table, since moving one would shift the bearings after
    // it.
    static constexpr std::string_view compassN = "compassN";
    static constexpr std::string_view compassNE = "compassNE";
    static constexpr std::string_view compassE = "compassE";
    static constexpr std::string_view compassSE = "compassSE";
    static constexpr std::string_view compassS = "compassS";
    static constexpr std::string_view compassSW = "compassSW";
    static constexpr std::string_view compassW = "compassW";
    static constexpr std::string_view compassNW = "compassNW";
    // LocalizedDecimal asks for this phrase each time it formats a number. An empty phrase or "."
    // leaves the printed point alone, and other text replaces it whole: with "," the number 12.50
    // becomes 12,50. A separator longer than one character works too, because the replacement is
    // done on a std::string.
    static constexpr std::string_view numDecimalSeparator = "numDecimalSeparator";

    // Lesson summary: labels and the result message of each lesson (sumNavCourse: {0} = course, {1} = boat).
    static constexpr std::string_view sumYourTime = "sumYourTime";
    // The time labels of the summary are separate from navYourTime and navNewFastestTime in the
    // course group, so the two sets can be worded differently.
    static constexpr std::string_view sumBestTime = "sumBestTime";
    static constexpr std::string_view sumAccuracy = "sumAccuracy";
    static constexpr std::string_view sumBestAccuracy = "sumBestAccuracy";
    static constexpr std::string_view sumNewBest = "sumNewBest";
    static constexpr std::string_view sumShare = "sumShare";
    static constexpr std::string_view sumPosLearn = "sumPosLearn";
    static constexpr std::string_view sumPosBasic = "sumPosBasic";
    static constexpr std::string_view sumPosAdvanced = "sumPosAdvanced";
    static constexpr std::string_view sumTrimLearn = "sumTrimLearn";
    static constexpr std::string_view sumTrimTest = "sumTrimTest";
    static constexpr std::string_view sumTack = "sumTack";
    static constexpr std::string_view sumJibe = "sumJibe";
    // The five sumRow keys have the same endings, in the same order, as the scenario names
    // rowLeewardStandOn to rowPowerboat and the rowGfx keys. A scenario added to one set needs its
    // counterpart in the other two.
    static constexpr std::string_view sumRowLeewardStandOn = "sumRowLeewardStandOn";
    static constexpr std::string_view sumRowLeewardGiveWay = "sumRowLeewardGiveWay";
    static constexpr std::string_view sumRowStarboardGiveWay = "sumRowStarboardGiveWay";
    static constexpr std::string_view sumRowStarboardStandOn = "sumRowStarboardStandOn";
    // This one belongs to the right of way scenario with a powerboat; the powerboat lesson has
    // sumPowerboat below. The names differ only by "Row", and either compiles in place of the
    // other.
    static constexpr std::string_view sumRowPowerboat = "sumRowPowerboat";
    static constexpr std::string_view sumApparentWind = "sumApparentWind";
    // Give FillPhrase the course first and the boat second, since it takes values by position. A
    // translation may turn the placeholders round: "{1}, {0}" filled with the values A and B gives
    // "B, A". With only one value given, "{1}" would stay visible in the text.
    static constexpr std::string_view sumNavCourse = "sumNavCourse";
    static constexpr std::string_view sumDockWindward = "sumDockWindward";
    static constexpr std::string_view sumDockCrosswind = "sumDockCrosswind";
    static constexpr std::string_view sumPowerboat = "sumPowerboat";

    // Points of sail lesson.
    static constexpr std::string_view posIntro1 = "posIntro1";
    // Intro keys are numbered from 1, unlike the award keys, which start at 00. The number of
    // steps differs by lesson: four here, three for sail trim, two each for tacking and jibing,
    // three for apparent wind. Code that builds a key from a step counter has to know its lesson's
    // last number.
    static constexpr std::string_view posIntro2 = "posIntro2";
    static constexpr std::string_view posIntro3 = "posIntro3";
    static constexpr std::string_view posIntro4 = "posIntro4";
    static constexpr std::string_view posLearnHint = "posLearnHint";
    static constexpr std::string_view posLearnMore = "posLearnMore";
    // The four points of sail go from the one closest to the wind to the one furthest off it:
    // close hauled, close reach, beam reach, broad reach.
    static constexpr std::string_view posLmCloseHauled = "posLmCloseHauled";
    static constexpr std::string_view posLmCloseReach = "posLmCloseReach";
    static constexpr std::string_view posLmBeamReach = "posLmBeamReach";
    static constexpr std::string_view posLmBroadReach = "posLmBroadReach";

    // Sail trim lesson.
    static constexpr std::string_view trimIntro1 = "trimIntro1";
    static constexpr std::string_view trimIntro2 = "trimIntro2";
    static constexpr std::string_view trimIntro3 = "trimIntro3";
    static constexpr std::string_view trimWrong = "trimWrong";
    static constexpr std::string_view trimEfficiency = "trimEfficiency";
    static constexpr std::string_view trimGoodJob = "trimGoodJob";
    static constexpr std::string_view trimLearnHint = "trimLearnHint";
    static constexpr std::string_view trimTestHint = "trimTestHint";
    static constexpr std::string_view trimTelltales = "trimTelltales";

    // Tacking and jibing lesson.
    static constexpr std::string_view tackIntro1 = "tackIntro1";
    static constexpr std::string_view tackIntro2 = "tackIntro2";
    static constexpr std::string_view tackGoal = "tackGoal";
    static constexpr std::string_view jibeIntro1 = "jibeIntro1";
    static constexpr std::string_view jibeIntro2 = "jibeIntro2";
    static constexpr std::string_view jibeGoal = "jibeGoal";
    static constexpr std::string_view tackSteeringTitle = "tackSteeringTitle";
    // A tiller is moved away from the side the boat should turn to, a wheel towards it. An
    // instruction written for one misleads a learner using the other, so these two keys must not
    // be swapped.
    static constexpr std::string_view tackSteeringTiller = "tackSteeringTiller";
    static constexpr std::string_view tackSteeringWheel = "tackSteeringWheel";
    static constexpr std::string_view tackSteering = "tackSteering";
    static constexpr std::string_view tackFinished = "tackFinished";
    static constexpr std::string_view tackCrashed = "tackCrashed";

    // Right of way lesson: scenario names and the graphic shown before each one.
    static constexpr std::string_view rowBriefing = "rowBriefing";
    static constexpr std::string_view rowInstructions = "rowInstructions";
    static constexpr std::string_view rowChooseScenario = "rowChooseScenario";
    static constexpr std::string_view rowTapToSail = "rowTapToSail";
    // The boat that stands on keeps its course and speed while the one that gives way keeps clear,
    // so the ending of the key changes the meaning entirely. The order is not regular: the leeward
    // pair begins with standing on, the starboard pair with giving way. A role therefore cannot be
    // worked out from an odd or even position.
    static constexpr std::string_view rowLeewardStandOn = "rowLeewardStandOn";
    static constexpr std::string_view rowLeewardGiveWay = "rowLeewardGiveWay";
    static constexpr std::string_view rowStarboardGiveWay = "rowStarboardGiveWay";
    static constexpr std::string_view rowStarboardStandOn = "rowStarboardStandOn";
    static constexpr std::string_view rowPowerboat = "rowPowerboat";
    // These share the prefix "row" with the scenario names, and "Gfx" comes between prefix and
    // scenario: rowPowerboat becomes rowGfxPowerboat. Appending something to the name would not
    // produce the right key.
    static constexpr std::string_view rowGfxLeewardStandOn = "rowGfxLeewardStandOn";
    static constexpr std::string_view rowGfxLeewardGiveWay = "rowGfxLeewardGiveWay";
    static constexpr std::string_view rowGfxStarboardGiveWay = "rowGfxStarboardGiveWay";
    static constexpr std::string_view rowGfxStarboardStandOn = "rowGfxStarboardStandOn";
    static constexpr std::string_view rowGfxPowerboat = "rowGfxPowerboat";
    static constexpr std::string_view rowYou = "rowYou";
    static constexpr std::string_view rowWind = "rowWind";
    static constexpr std::string_view rowScenarios = "rowScenarios";
    static constexpr std::string_view rowSuccess = "rowSuccess";
    static constexpr std::string_view rowFailure = "rowFailure";

    // Apparent wind lesson.
    static constexpr std::string_view awIntro1 = "awIntro1";
    static constexpr std::string_view awIntro2 = "awIntro2";
    static constexpr std::string_view awIntro3 = "awIntro3";
    static constexpr std::string_view awLightWind = "awLightWind";
    static constexpr std::string_view awStrongWind = "awStrongWind";

    // Navigation courses.
    static constexpr std::string_view navInstructions = "navInstructions";
    static constexpr std::string_view navNightInstructions = "navNightInstructions";
    static constexpr std::string_view navYourTime = "navYourTime";
    static constexpr std::string_view navNewFastestTime = "navNewFastestTime";
    // The course descriptions cannot be turned into the course award keys by exchanging prefixes.
    // IslandTour, BviTour and TackMaster appear in both sets, but HarborTour and NightCourse stand
    // here while MarinaTour and NightSailing stand among the awards.
    static constexpr std::string_view navHarborTourDesc = "navHarborTourDesc";
    static constexpr std::string_view navNightCourseDesc = "navNightCourseDesc";
    static constexpr std::string_view navIslandTourDesc = "navIslandTourDesc";
    static constexpr std::string_view navBviTourDesc = "navBviTourDesc";
    static constexpr std::string_view navTackMasterDesc = "navTackMasterDesc";
    // Course menu, certificate notice ({0} = the folder).
    static constexpr std::string_view navChooseCourse = "navChooseCourse";
    static constexpr std::string_view navNoTimeYet = "navNoTimeYet";
    // The folder goes in for "{0}" exactly as given. FillPhrase does not read inserted values
    // again, so a folder whose name contains braces is shown unchanged.
    static constexpr std::string_view certSavedIn = "certSavedIn";
    static constexpr std::string_view certNotSaved = "certNotSaved";

    // Docking under sail and man overboard.
    static constexpr std::string_view dockBriefing = "dockBriefing";
    static constexpr std::string_view dockWindward = "dockWindward";
    static constexpr std::string_view dockCrosswind = "dockCrosswind";
    // The two instruction keys are the approach names with "Instructions" added, dockWindward and
    // dockWindwardInstructions for example. Whoever picks an approach should take both keys from
    // the same one.
    static constexpr std::string_view dockWindwardInstructions = "dockWindwardInstructions";
    static constexpr std::string_view dockCrosswindInstructions = "dockCrosswindInstructions";
    static constexpr std::string_view dockParallel = "dockParallel";
    static constexpr std::string_view dockPerpendicular = "dockPerpendicular";
    static constexpr std::string_view dockStayInZone = "dockStayInZone";
    static constexpr std::string_view mobBriefing = "mobBriefing";
    static constexpr std::string_view mobSetup1 = "mobSetup1";
    static constexpr std::string_view mobSetup2 = "mobSetup2";
    static constexpr std::string_view mobFail = "mobFail";
    static constexpr std::string_view mobPickedUp = "mobPickedUp";
    static constexpr std::string_view mobHint = "mobHint";

    // Free sailing.
    static constexpr std::string_view freeInstructions = "freeInstructions";

    // Powerboat lesson: instructions, warnings and controls.
    static constexpr std::string_view pbIntro = "pbIntro";
    // Seven task keys, in the same order as the seven exercise titles near the end of the struct.
    // The stems differ in places, such as pbStandingTurnTask with pbTurnTitle and pbSlowSpeedTask
    // with pbSlowTitle, so pair them explicitly and not by replacing "Task" with "Title".
    static constexpr std::string_view pbThrottleTask = "pbThrottleTask";
    static constexpr std::string_view pbStandingTurnTask = "pbStandingTurnTask";
    static constexpr std::string_view pbAsternTask = "pbAsternTask";
    static constexpr std::string_view pbCurveTask = "pbCurveTask";
    static constexpr std::string_view pbSlowSpeedTask = "pbSlowSpeedTask";
    static constexpr std::string_view pbDockingTask = "pbDockingTask";
    static constexpr std::string_view pbMooringTask = "pbMooringTask";
    static constexpr std::string_view pbScoreFail = "pbScoreFail";
    static constexpr std::string_view pbBoundaryFail = "pbBoundaryFail";
    static constexpr std::string_view pbPortEngine = "pbPortEngine";
    static constexpr std::string_view pbStarboardEngine = "pbStarboardEngine";
    static constexpr std::string_view pbThrottle = "pbThrottle";
    static constexpr std::string_view pbAhead = "pbAhead";
    static constexpr std::string_view pbAstern = "pbAstern";

    // Awards: the names and descriptions of the award table, by index.
    static constexpr std::string_view awardEarned = "awardEarned";
    // These keys also begin with "award", as does awardEarned above. Only the numbered ones
    // further down follow the table index, so a test for the prefix alone does not pick out table
    // entries.
    static constexpr std::string_view awardCoursePointsOfSail = "awardCoursePointsOfSail";
    static constexpr std::string_view awardCourseApparentWind = "awardCourseApparentWind";
    static constexpr std::string_view awardCourseTrimming = "awardCourseTrimming";
    static constexpr std::string_view awardCourseTackingJibing = "awardCourseTackingJibing";
    static constexpr std::string_view awardCourseRightOfWay = "awardCourseRightOfWay";
    static constexpr std::string_view awardCourseDocking = "awardCourseDocking";
    static constexpr std::string_view awardCourseMarinaTour = "awardCourseMarinaTour";
    static constexpr std::string_view awardCourseNightSailing = "awardCourseNightSailing";
    static constexpr std::string_view awardCourseIslandTour = "awardCourseIslandTour";
    static constexpr std::string_view awardCourseBviTour = "awardCourseBviTour";
    static constexpr std::string_view awardCourseTackMaster = "awardCourseTackMaster";
    // The number in the key is the table index, starting at 0. Inserting an award in the middle of
    // the table would make every later key point to its neighbour's wording, so a new one is best
    // added at the end.
    static constexpr std::string_view award00 = "award00";
    static constexpr std::string_view award01 = "award01";
    static constexpr std::string_view award02 = "award02";
    static constexpr std::string_view award03 = "award03";
    static constexpr std::string_view award04 = "award04";
    static constexpr std::string_view award05 = "award05";
    static constexpr std::string_view award06 = "award06";
    static constexpr std::string_view award07 = "award07";
    static constexpr std::string_view award08 = "award08";
    // Indexes below ten are padded to two digits: index 9 is "award09", and "award9" is not a key
    // here. The padding also makes alphabetical order match the number, since "award09" sorts
    // before "award10" while "award9" would sort after it.
    static constexpr std::string_view award09 = "award09";
    static constexpr std::string_view award10 = "award10";
    static constexpr std::string_view award11 = "award11";
    static constexpr std::string_view award12 = "award12";
    static constexpr std::string_view award13 = "award13";
    static constexpr std::string_view award14 = "award14";
    static constexpr std::string_view award15 = "award15";
    static constexpr std::string_view award16 = "award16";
    static constexpr std::string_view award17 = "award17";
    static constexpr std::string_view award18 = "award18";
    static constexpr std::string_view award19 = "award19";
    static constexpr std::string_view award20 = "award20";
    static constexpr std::string_view award21 = "award21";
    static constexpr std::string_view award22 = "award22";
    static constexpr std::string_view award23 = "award23";
    static constexpr std::string_view award24 = "award24";
    static constexpr std::string_view award25 = "award25";
    static constexpr std::string_view award26 = "award26";
    static constexpr std::string_view award27 = "award27";
    static constexpr std::string_view award28 = "award28";
    static constexpr std::string_view award29 = "award29";
    static constexpr std::string_view award30 = "award30";
    static constexpr std::string_view award31 = "award31";
    static constexpr std::string_view award32 = "award32";
    static constexpr std::string_view award33 = "award33";
    static constexpr std::string_view award34 = "award34";
    // The last of 36 numbered keys. A loop over the indexes must stop before 36, because "award36"
    // is not declared.
    static constexpr std::string_view award35 = "award35";

    // Congratulations panel, certificate and sharing.
    static constexpr std::string_view congratsTitle = "congratsTitle";
    static constexpr std::string_view shareTitle = "shareTitle";
    static constexpr std::string_view shareChoose = "shareChoose";
    static constexpr std::string_view shareInstagramNotInstalled = "shareInstagramNotInstalled";
    static constexpr std::string_view shareInstagramError = "shareInstagramError";
    // The other two certificate keys, certSavedIn and certNotSaved, stand with the navigation
    // courses, so look in both places when changing certificate wording.
    static constexpr std::string_view certTitle = "certTitle";

    // Newsletter sign-up.
    static constexpr std::string_view nlTitle = "nlTitle";
    static constexpr std::string_view nlText = "nlText";
    static constexpr std::string_view nlFirstName = "nlFirstName";
    static constexpr std::string_view nlLastName = "nlLastName";
    static constexpr std::string_view nlEmail = "nlEmail";
    static constexpr std::string_view nlEmailError = "nlEmailError";
    static constexpr std::string_view nlSubmit = "nlSubmit";
    static constexpr std::string_view nlNotNow = "nlNotNow";
    static constexpr std::string_view nlThanks = "nlThanks";
    static constexpr std::string_view nlFailed = "nlFailed";

    // One-time hints.
    static constexpr std::string_view hintSwipe = "hintSwipe";
    static constexpr std::string_view hintSliders = "hintSliders";
    static constexpr std::string_view hintKeyboard = "hintKeyboard";
    static constexpr std::string_view hintCamera = "hintCamera";

    // Networked race.
    static constexpr std::string_view raceHost = "raceHost";
    static constexpr std::string_view raceJoin = "raceJoin";
    static constexpr std::string_view raceYourName = "raceYourName";
    static constexpr std::string_view raceBoatColor = "raceBoatColor";
    static constexpr std::string_view raceWaiting = "raceWaiting";
    static constexpr std::string_view raceRankings = "raceRankings";
    // A longer key than raceWaiting and a different phrase. Neither stands in for the other when
    // one is absent from a language file.
    static constexpr std::string_view raceWaitingForReady = "raceWaitingForReady";
    static constexpr std::string_view raceReady = "raceReady";
    static constexpr std::string_view raceConnecting = "raceConnecting";
    static constexpr std::string_view raceConnectionLost = "raceConnectionLost";
    static constexpr std::string_view raceStartsIn = "raceStartsIn";
    // pbGo in the powerboat group is a different key, so the start of a race and that exercise
    // menu can use different words.
    static constexpr std::string_view raceGo = "raceGo";
    static constexpr std::string_view raceLobby = "raceLobby";
    static constexpr std::string_view raceAddress = "raceAddress";
    static constexpr std::string_view raceSearchLan = "raceSearchLan";
    static constexpr std::string_view raceNoHostsFound = "raceNoHostsFound";

    // The learner's first hour: tack names, turning the phone, crashes, controls, awards to come.
    static constexpr std::string_view posPortTack = "posPortTack";
    // This key and posPortTack carry the prefix of the points of sail lesson but are declared in
    // this later group. All() follows declaration order, so they come long after posLmBroadReach
    // there, and keys with the same prefix cannot be taken as one unbroken run.
    static constexpr std::string_view posStarboardTack = "posStarboardTack";
    static constexpr std::string_view uiTurnDevice = "uiTurnDevice";
    // In this group the ending "Text" marks the longer companion of a heading, as in uiTurnDevice
    // and uiTurnDeviceText or ctlTouch and ctlTouchText. Lesson names use "Desc" for their
    // companions instead.
    static constexpr std::string_view uiTurnDeviceText = "uiTurnDeviceText";
    static constexpr std::string_view crashAground = "crashAground";
    // The crash keys tell apart what was hit: the ground, another boat or some other object. They
    // exist beside the general uiCrashed and the tacking lesson's tackCrashed, so choose the one
    // that fits what the caller knows about the crash.
    static constexpr std::string_view crashHitBoat = "crashHitBoat";
    static constexpr std::string_view crashHitObject = "crashHitObject";
    static constexpr std::string_view uiControls = "uiControls";
    static constexpr std::string_view ctlKeyboard = "ctlKeyboard";
    static constexpr std::string_view ctlKeyboardText = "ctlKeyboardText";
    static constexpr std::string_view ctlTouch = "ctlTouch";
    static constexpr std::string_view ctlTouchText = "ctlTouchText";
    static constexpr std::string_view ctlController = "ctlController";
    static constexpr std::string_view ctlControllerText = "ctlControllerText";
    // Despite the prefix shared with awIntro1 and the other apparent wind keys, this one is
    // declared among the texts on awards to come. A search for "aw" also finds every key beginning
    // with "award", so use the full name.
    static constexpr std::string_view awLessonComing = "awLessonComing";

    // Powerboat lesson: the exercise titles, the menu and the levers' buttons.
    static constexpr std::string_view pbExercises = "pbExercises";
    static constexpr std::string_view pbGo = "pbGo";
    static constexpr std::string_view pbWheel = "pbWheel";
    static constexpr std::string_view pbStop = "pbStop";
    static constexpr std::string_view pbEven = "pbEven";
    // The titles keep the order of the task keys, from the throttles to the mooring. Here the
    // first stem is plural, pbThrottlesTitle against pbThrottleTask, another reason to pair them
    // by hand.
    static constexpr std::string_view pbThrottlesTitle = "pbThrottlesTitle";
    static constexpr std::string_view pbTurnTitle = "pbTurnTitle";
    static constexpr std::string_view pbAsternTitle = "pbAsternTitle";
    static constexpr std::string_view pbCurveTitle = "pbCurveTitle";
    static constexpr std::string_view pbSlowTitle = "pbSlowTitle";
    static constexpr std::string_view pbDockTitle = "pbDockTitle";
    // The last field and so the last entry of All(), whose span views the keys without owning them
    // and gives callers read-only access. A key appended below has to go at the end of that list
    // as well; one left out would be missed by the test of the language files.
    static constexpr std::string_view pbMooringTitle = "pbMooringTitle";

    // Every key, in declaration order.
    static std::span<const std::string_view> All();
};
