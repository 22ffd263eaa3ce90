#pragma once

// Clips hold 16-bit samples, so a mixed value is exact only to a few steps of 1/32768.
inline constexpr float kSampleStep = 4.0f / 32768.0f;
