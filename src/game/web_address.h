#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one rule for which web addresses the game hands to a browser.
namespace pairs {

// True for a plain https address with a host name and at most a simple path: no user, query,
// fragment, space, quote or control character.
bool isSafeWebAddress(std::string_view address);

// `address` joined with `path` (which starts with "/"), or nullopt when either is unsafe to
// hand to a browser; the caller logs the refusal.
std::optional<std::string> webPageUrl(std::string_view address, std::string_view path);

}  // namespace pairs
