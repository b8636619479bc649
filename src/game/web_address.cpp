/*
 * Decides whether an address is plain enough to hand to a browser, and joins one with a page path.
 * The check peels the text from the left: the scheme, then the host up to the first slash, then
 * the path, with each part held against a short list of allowed characters. webPageUrl runs the
 * same check first and relies on its result when it trims and joins.
 */
#include "game/web_address.h"

namespace pairs {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isPort(std::string_view port) {
    // At most five digits keep the value at 99999 or below, so it cannot overflow before the range
    // test.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Host labels of letters, digits and inner hyphens, with an optional port.
bool isHost(std::string_view host) {
    // Cuts at the first colon; a second one lands in the port and fails the digit test there.
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        if (!isPort(host.substr(colon + 1))) return false;
        host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    std::size_t start = 0;
    // The "<=" gives a trailing dot one more pass: for "a." the start becomes 2, equal to the
    // size, and the empty label is refused.
    while (start <= host.size()) {
        auto end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const auto label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            if (!isAlnum(c) && c != '-') return false;
        }
        start = end + 1;
    }
    return true;
}

bool isSafePath(std::string_view path) {
    for (char c : path) {
        if (!isAlnum(c) && std::string_view("-._~/%").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool startsWithHttps(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    if (text.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

}  // namespace

bool isSafeWebAddress(std::string_view address) {
    if (!startsWithHttps(address)) return false;
    const auto rest = address.substr(8);
    const auto slash = rest.find('/');
    // Without a slash the count is npos, which makes substr take the whole rest as the host.
    if (!isHost(rest.substr(0, slash))) return false;
    return slash == std::string_view::npos || isSafePath(rest.substr(slash));
}

std::optional<std::string> webPageUrl(std::string_view address, std::string_view path) {
    if (!isSafeWebAddress(address)) return std::nullopt;
    if (path.empty() || path.front() != '/' || !isSafePath(path)) return std::nullopt;
    while (address.back() == '/') address.remove_suffix(1);
    return std::string(address) + std::string(path);
}

}  // namespace pairs
