#pragma once

#include <SDL.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace sdl {

// Drops the entries of a texture cache that no frame used for more than `maxAge` frames.
// Entries carry `lastUsed` (the frame they were last drawn in); destroyTextures(entry) frees
// what they hold.
template <class Map>
void dropUnusedTextures(Map& entries, long frame, long maxAge) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            destroyTextures(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Which entries each element shows now, on screen and in the layer that a frame copies. A
// frame that redraws only a part of the screen, or nothing, still counts what stays on screen
// as used.
class ShownEntries {
public:
    ShownEntries() = default;
    ShownEntries(const ShownEntries&) = delete;
    ShownEntries& operator=(const ShownEntries&) = delete;
    // Whether what is drawn from now on goes into the layer.
    void drawInLayer(bool on) { current_ = on ? &layer_ : &screen_; }
    void show(const void* element, long frame, const std::string& key) {
        if (!element) return;
        Shown& s = (*current_)[element];
        if (s.frame != frame) {
            s.frame = frame;
            s.keys.clear();
        }
        if (std::find(s.keys.begin(), s.keys.end(), key) == s.keys.end()) s.keys.push_back(key);
    }
    // Everything (on screen, or in the layer) is about to be drawn again.
    void clear() { current_->clear(); }
    // The layer is made of what the screen shows, which may hold some of the layer before.
    void screenToLayer() {
        for (const auto& [element, s] : screen_) layer_[element] = s;
    }
    // What an element drew on screen after it was drawn in the layer covers what the layer
    // holds of it, which no longer counts.
    template <class Map>
    void markUsed(Map& entries, long frame) const {
        auto mark = [&](const Shown& s) {
            for (const std::string& key : s.keys)
                if (auto it = entries.find(key); it != entries.end()) it->second.lastUsed = frame;
        };
        for (const auto& [element, s] : screen_) mark(s);
        for (const auto& [element, s] : layer_)
            if (auto on = screen_.find(element); on == screen_.end() || on->second.frame < s.frame)
                mark(s);
    }

private:
    struct Shown {
        long frame = -1;
        std::vector<std::string> keys;
    };
    using Map = std::unordered_map<const void*, Shown>;
    Map screen_, layer_;
    Map* current_ = &screen_;
};

}  // namespace sdl
