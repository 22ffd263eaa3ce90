#pragma once

// Phones and tablets are told apart by their shape: phones are 16:9 or longer, tablets 4:3 to 16:10. A
// phone held upright is too narrow for the game's layouts at a size a finger can use, so phones play on
// their side; a tablet is wide enough either way up.
namespace DeviceShape {

inline constexpr float phoneAspect = 1.7f;  // long side over short side, at least

inline bool IsPhoneShaped(int width, int height) {
    const int longSide = width > height ? width : height;
    const int shortSide = width > height ? height : width;
    return shortSide > 0 && static_cast<float>(longSide) >= phoneAspect * static_cast<float>(shortSide);
}

}  // namespace DeviceShape
