#pragma once

// Registers the stored template "GameManager": the game manager on the root of the overlay canvas that sits
// over every scene, with its pause, options and language menus, the loading screen, the confirmation
// pop-up, the award notices, the lesson summary and the on-screen pause button.
//
// Object names (paths from the root "GameManager") are stable for scripts and tests:
//   MenuButton, PauseMenu/Panel/{ResumeButton, RestartButton, MainMenuButton, OptionsButton, HelpButton,
//   FeedbackButton, QuitButton}, OptionsMenu/Panel/{MusicVolumeSlider, SoundsVolumeSlider, WheelButton,
//   TillerButton, LanguageButton, BackButton}, SelectLanguageMenu/Panel/{LanguageDropdown, ConfirmButton},
//   ConfirmationPopUp/ConfirmationPanel/Panel/{Title, Description, YesButton, NoButton},
//   LoadingScreen/Bar/LoadingBar, ModuleSummary, AwardNotificationScreen.
void RegisterGameManagerTemplate();
