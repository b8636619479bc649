#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The outbox file of the local analytics sink: one JSON object a line, oldest first.
namespace platform {

// How much the outbox may hold; past either bound the oldest events go first.
struct OutboxLimits {
    std::size_t events = 10'000;
    std::size_t bytes = 4 * 1024 * 1024;
};

// True when `line` (without its line break) is one whole JSON object. A line cut short by a
// kill, and closed later, is not one.
bool isWholeEvent(std::string_view line);

// The whole events in an outbox's text, oldest first; torn lines are skipped.
std::vector<std::string_view> wholeEvents(std::string_view text);

// What stays of an outbox when a line of `incoming` bytes must be added within `limits`.
struct TrimmedOutbox {
    std::string kept;         // the newest whole events, each with its line break
    std::size_t dropped = 0;  // whole events that did not stay
};

// Keeps the newest whole events so that, with the incoming line, the outbox fills at most nine
// tenths of either bound: a full outbox is then trimmed once in a while, not at every event.
TrimmedOutbox trimOutbox(std::string_view text, std::size_t incoming, OutboxLimits limits);

}  // namespace platform
