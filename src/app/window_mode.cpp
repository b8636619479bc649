/*
 * Declines to run in a window: it logs an error and returns 1, leaving the engine, adverts and
 * script untouched.
 */
#include "app/config.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/ads/local_ad_service.h"
#include "platform/engine/engine.h"

namespace app {

int runWindow(engine::Engine&, platform::LocalAdService&, const Config&, const Options&,
              ScriptPlayer*, engine::Log& log) {
    log.error("This build has no window yet: run with --headless");
    return 1;
}

}  // namespace app
