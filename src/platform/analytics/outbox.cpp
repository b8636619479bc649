/*
 * Picks the events to keep when an outbox must shrink. trimOutbox gets its events from
 * wholeEvents, which splits the text at line breaks and passes each line through JsonCheck, then
 * walks back from the newest until a limit is met. The lists in between hold views into the
 * caller's text, so that text must stay alive and unchanged while they are used; the result of
 * trimOutbox owns its bytes.
 */
#include "platform/analytics/outbox.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// A small JSON syntax check, enough to tell a whole event line from a cut one.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    // The top level must be an object with nothing but space around it: {"a": 1} passes, while
    // {"a": 1 and {"a": 1}x fail.
    bool wholeObject() {
        space();
        if (!object(0)) return false;
        space();
        return at_ == text_.size();
    }

private:
    // Bounds the recursion through value, object and array, so a deeply nested line is refused
    // instead of using up the stack. The outermost object is depth 0.
    static constexpr int kDeepest = 32;

    bool more() const { return at_ < text_.size(); }
    char peek() const { return more() ? text_[at_] : '\0'; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    void space() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n'))
            ++at_;
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }
    bool digits() {
        const std::size_t start = at_;
        while (more() && peek() >= '0' && peek() <= '9') ++at_;
        return at_ > start;
    }
    bool number() {
        eat('-');
        // A leading 0 ends the integer part, so in 01 the 1 is left over and the caller, expecting
        // a comma or closing bracket, fails.
        if (!eat('0') && !digits()) return false;
        if (eat('.') && !digits()) return false;
        if (eat('e') || eat('E')) {
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        return true;
    }
    bool string() {
        if (!eat('"')) return false;
        while (more()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up are not mistaken for control characters,
            // which JSON forbids unescaped.
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (!more()) return false;
            const char e = text_[at_++];
            if (e == 'u') {
                for (int i = 0; i < 4; ++i) {
                    if (!more() || !std::isxdigit(static_cast<unsigned char>(text_[at_++])))
                        return false;
                }
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }
    bool value(int depth) {
        space();
        bool ok = false;
        switch (peek()) {
            case '{':
                ok = object(depth + 1);
                break;
            case '[':
                ok = array(depth + 1);
                break;
            case '"':
                ok = string();
                break;
            case 't':
                ok = word("true");
                break;
            case 'f':
                ok = word("false");
                break;
            case 'n':
                ok = word("null");
                break;
            default:
                ok = number();
        }
        space();
        return ok;
    }
    bool object(int depth) {
        if (depth > kDeepest || !eat('{')) return false;
        space();
        if (eat('}')) return true;
        do {
            space();
            if (!string()) return false;
            space();
            if (!eat(':') || !value(depth)) return false;
        } while (eat(','));
        return eat('}');
    }
    bool array(int depth) {
        if (depth > kDeepest || !eat('[')) return false;
        space();
        if (eat(']')) return true;
        do {
            if (!value(depth)) return false;
        } while (eat(','));
        return eat(']');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Every line of `text` with its line break; a last line without one is left out (it is still
// being written, or was cut).
std::vector<std::string_view> closedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) break;
        lines.push_back(text.substr(0, end + 1));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view withoutBreak(std::string_view line) {
    return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

bool isWholeEvent(std::string_view line) {
    return JsonCheck(line).wholeObject();
}

std::vector<std::string_view> wholeEvents(std::string_view text) {
    std::vector<std::string_view> events;
    for (std::string_view line : closedLines(text)) {
        line = withoutBreak(line);
        // Blank and damaged lines fall out here, so trimOutbox neither keeps them nor counts them
        // as dropped.
        if (isWholeEvent(line)) events.push_back(line);
    }
    return events;
}

TrimmedOutbox trimOutbox(std::string_view text, std::size_t incoming, OutboxLimits limits) {
    // Trimming to about nine tenths leaves slack, so the next event does not force another trim: a
    // limit of 100 gives 90. Below 10 the division yields 0 and no slack is left.
    const std::size_t roomEvents = limits.events - limits.events / 10;
    const std::size_t roomBytes = limits.bytes - limits.bytes / 10;
    const std::vector<std::string_view> events = wholeEvents(text);
    // Newest first, while the incoming line still fits beside them.
    std::size_t keep = 0, bytes = incoming;
    // The 2 covers the event about to be kept and the incoming one: with room for 90, at most 89
    // are kept.
    while (keep < events.size() && keep + 2 <= roomEvents) {
        const std::size_t size = events[events.size() - 1 - keep].size() + 1;
        // Stopping here, rather than trying smaller older events, keeps the result an unbroken run
        // of the newest.
        if (bytes + size > roomBytes) break;
        bytes += size;
        ++keep;
    }
    TrimmedOutbox out;
    out.dropped = events.size() - keep;
    out.kept.reserve(bytes);
    for (std::size_t i = events.size() - keep; i < events.size(); ++i) {
        out.kept.append(events[i]);
        out.kept += '\n';
    }
    return out;
}

}  // namespace platform
