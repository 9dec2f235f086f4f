#pragma once

#include <string>

namespace orvella {

inline constexpr const char* kRecommendCaption = "Enter friend's e-mail address";
inline constexpr const char* kRecommendPrompt = "E-mail address of friend";
inline constexpr const char* kRecommendDefault = "e-mail of friend";

// The "mailto:" address of a recommendation to `friendAddress`, which goes in as typed (not
// encoded), with its subject and body.
std::string recommendationAddress(const std::string& friendAddress);

} // namespace orvella
