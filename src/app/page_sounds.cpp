/*
 * Reads the sound recipe in the assets folder, synthesises its steps one by one and writes each
 * result as a WAV file. A step that fails costs a warning and its own sound, not the rest.
 */
#include "app/page_sounds.h"

#include <chrono>
#include <string>
#include <system_error>
#include <vector>

#include "recipe.h"
#include "synth.h"

namespace app {

void makePageSounds(const std::filesystem::path& assets, engine::Log& log) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<Step> steps;
    if (!readRecipe((assets / "sounds.txt").string(), steps)) {
        log.warning("No sound recipe in " + assets.string() + ": the game plays silent");
        return;
    }
    // With ec a failure does not throw, and a folder that is already there is no error.
    std::error_code ec;
    std::filesystem::create_directories(assets / "sounds", ec);
    int made = 0;
    for (const Step& sound : steps) {
        Samples samples;
        // Tested from left to right: args[0] is read only once there is exactly one argument.
        if (sound.op == "sound" && sound.args.size() == 1 && synthesise(sound, samples) &&
            writeWav((assets / "sounds" / (sound.args[0] + ".wav")).string(), samples))
            ++made;
        else
            log.warning("Cannot make the sound at " + sound.where);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    log.info("Made " + std::to_string(made) + " sounds in " + std::to_string(ms) + " ms");
}

}  // namespace app
