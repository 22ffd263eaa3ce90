#pragma once

// The learner's comfort settings from the options, as the preferences store keeps them: the text size and
// reduced motion (no pulsing, strobing or camera swings).
namespace accessibility {

bool ReducedMotion();
void SetReducedMotion(bool on);

// 100, 125 or 150.
int TextSizePercent();
// Stores the size and makes every text follow it.
void SetTextSizePercent(int percent);
// Makes every text follow the stored size (when the game starts).
void ApplyTextSize();

}  // namespace accessibility
