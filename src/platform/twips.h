#pragma once
// Window layout is given in twips: 15 twips to a pixel at 96 dpi.
namespace platform {
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }
} // namespace platform
