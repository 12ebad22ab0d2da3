// Settings for people who build the program and its packaged previews.
#pragma once

namespace lumora {

class Defaults;

namespace DeveloperSetting {

// The width in pixels of effect thumbnails: "thumbnailPixels" as a number, 400 when absent
// or not a number.
double thumbnailPixels(const Defaults& defaults);

}  // namespace DeveloperSetting

}  // namespace lumora
