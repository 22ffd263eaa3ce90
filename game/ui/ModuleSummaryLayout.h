#pragma once

class ModuleSummary;

// The game's standard look of the lesson summary, built under the summary's own object (which should
// stretch over its canvas):
//
//   Cover                                   the dimmed screen behind the panel
//   Panel/Message                           messageText
//   Panel/NewPersonalBest                   the badge
//   Panel/StatsPanel/{TimeText, FastestTimeText, Divider, AccuracyText, HighestAccuracyText}
//                                           each value text holds its caption ("Caption")
//   Panel/ShareButtons                      where the certificate's share buttons go
//   Panel/Buttons/{TryAgainButton, ContinueButton, MainMenuButton}
//
// The stats and the buttons sit in centred rows, so whatever a lesson hides closes up. Every button is 88
// canvas units high: at least 9 mm on a phone. The main-menu button takes the learner back to the main menu.
namespace ModuleSummaryLayout {

void Build(ModuleSummary& summary);

}  // namespace ModuleSummaryLayout
