/*
 * Writes the places of the interface's active elements as one line of JSON, built by hand into a
 * single string. The engine's walk over active objects drives it: each named object with a
 * rectangle has its canvas corners mapped by the caller's function and is appended in the order
 * visited.
 */
#include "app/element_rects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/rect_transform.h"
#include "platform/engine/ui.h"

namespace app {
namespace {

// Names are the game's own, but quoted as JSON wants them whatever they hold.
void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string pathOf(const engine::Object& object) {
    std::string path = object.name();
    // Climbs to the root and puts each parent in front, so a button in a panel reads
    // "Canvas/Panel/Button".
    for (const engine::Object* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string elementRectsJson(engine::Engine& engine,
                             const std::function<engine::Vec2(engine::Vec2)>& toScreen) {
    std::string out = "{\"frame\":" + std::to_string(engine.time().frameCount()) + ",\"scene\":";
    appendQuoted(out, engine.activeSceneName());
    out += ",\"rects\":[";
    bool first = true;
    engine.forEachActive([&](engine::Object& object) {
        const auto* rect = object.getComponent<engine::RectTransform>();
        if (!rect || object.name().empty()) return;
        const engine::Rect box = rect->canvasBounds();
        const engine::Vec2 a = toScreen(box.min());
        const engine::Vec2 b = toScreen(box.max());
        if (!first) out += ',';
        // Cleared only past the skip above, so a skipped object leaves no stray comma.
        first = false;
        out += "{\"name\":";
        appendQuoted(out, object.name());
        out += ",\"path\":";
        appendQuoted(out, pathOf(object));
        // The mapping may turn y over, so either corner can be the upper one. A box from y 20 to
        // 60 on a canvas 100 high maps to 80 and 40: the top is the smaller, 40, and the height is
        // the distance, 40.
        out += ",\"x\":" + number(std::min(a.x, b.x)) + ",\"y\":" + number(std::min(a.y, b.y)) +
               ",\"w\":" + number(std::fabs(b.x - a.x)) + ",\"h\":" + number(std::fabs(b.y - a.y));
        if (const auto* label = object.getComponent<engine::Text>()) {
            out += ",\"text\":";
            appendQuoted(out, label->text);
        }
        out += '}';
    });
    out += "]}";
    return out;
}

}  // namespace app
