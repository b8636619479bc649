// Short sound effects synthesised from recipe steps, written as 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

#include "recipe.h"

struct Samples {
    int rate = 44100;
    std::vector<float> v;  // mono, from -1 to 1
};

// Renders a `sound NAME length=S [peak=P] {` step (tone, noise and echo lines), normalised so
// that its loudest sample is `peak`; false after printing the bad line.
bool synthesise(const Step& sound, Samples& out);

// Writes mono 16-bit PCM WAV; false after printing why.
bool writeWav(const std::string& path, const Samples& s);

// Frequency of a note name such as "A4", "C#5" or "Eb6", or of a plain number in Hz; 0 if
// the text is neither.
float noteFrequency(const std::string& text);
