#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the browser build's page does for the program; on a desktop these do nothing.
namespace sdl {

// True in the browser build.
bool inPage();

// Browser: `frame` runs on the page's animation frames. It returns how long the page may wait
// before the next one (0: none; input ends a wait early), or a negative number to stop. The
// page keeps `keep` alive as long as frames run. Returns at once. Desktop: false, nothing runs.
bool runInPage(std::function<int()> frame, std::shared_ptr<void> keep);

// A line for the page's script (and its tests): "pairs-first-frame", "pairs-rects {...}".
void tellPage(std::string_view line);

// Browser: the page, not SDL, handles its unloading (SDL would end the game at the first sign
// of a navigation). Call once the window is open.
void leaveUnloadToPage();

// Browser: opens `url` in a new tab. Desktop: false.
bool openInNewTab(const std::string& url);

}  // namespace sdl
