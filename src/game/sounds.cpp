/*
 * Plays a one-shot clip unless the stored sound setting is something other than "on"; a missing
 * key counts as on.
 */
#include "game/sounds.h"

#include "game/pref_keys.h"
#include "game/services.h"

namespace pairs {

void playIfSoundOn(engine::Engine& engine, const engine::Sound& clip) {
    platform::PrefStore& store = prefs(engine);
    if (store.hasKey(keys::sonido) && store.getString(keys::sonido) != "on") return;
    engine.playOneShot(clip);
}

}  // namespace pairs
