#pragma once

#include <string_view>

#include "platform/ads/ad_texts.h"
#include "platform/engine/engine.h"

namespace pairs {

// The test adverts' words in one of the six interface languages (English for any other code).
platform::AdTexts advertTexts(std::string_view code);

// Tells the adverts the interface language, once it is settled and at every change.
void setAdvertLanguage(engine::Engine& engine, std::string_view code);

}  // namespace pairs
