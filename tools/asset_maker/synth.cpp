/*
 * Renders a sound step into a mono float buffer and writes such buffers as WAV. The body lines run
 * in order on one shared buffer: tone and noise add to it, while echo repeats whatever has been
 * mixed in so far, so the order of lines changes the result. Scaling to the peak and the end fades
 * come last, over the whole mix.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

constexpr float kTwoPi = 6.2831853f;

struct Envelope {
    float at = 0, dur = 0.1f, attack = 0.005f, decay = 1e9f, release = 0.01f;

    // Gain at time t of the sound: smooth rise, exponential fall, linear fade before the end.
    float gain(float t, float decayScale = 1) const {
        float u = t - at;
        if (u < 0 || u >= dur) return 0;
        // The squared sine passes 0.5 halfway through the attack and meets the exponential at 1,
        // so there is no step between them. With attack 0 the first branch is never taken, which
        // avoids the division.
        float g = u < attack ? std::pow(std::sin(1.5707963f * u / attack), 2.0f)
                             : std::exp(-(u - attack) / (decay * decayScale));
        if (u > dur - release) g *= (dur - u) / release;
        return g;
    }
};

bool readNumber(const Step& s, const std::string& key, float def, float& out) {
    auto it = s.opts.find(key);
    if (it == s.opts.end()) {
        out = def;
        return true;
    }
    char* end = nullptr;
    out = std::strtof(it->second.c_str(), &end);
    if (it->second.empty() || *end != '\0') {
        report(s.where, key + ": not a number: " + it->second);
        return false;
    }
    return true;
}

bool readEnvelope(const Step& s, Envelope& e) {
    // The order matters: the default release is capped at half of dur, which must be read first. A
    // dur of 0.01 gives a release of 0.005.
    return readNumber(s, "at", 0, e.at) && readNumber(s, "dur", 0.1f, e.dur) &&
           readNumber(s, "attack", 0.005f, e.attack) && readNumber(s, "decay", 1e9f, e.decay) &&
           readNumber(s, "release", std::min(0.01f, e.dur / 2), e.release);
}

bool tone(const Step& s, std::vector<float>& out, int rate) {
    Envelope e;
    float amp = 0, hdecay = 0;
    if (!readEnvelope(s, e) || !readNumber(s, "amp", 0.5f, amp) ||
        !readNumber(s, "hdecay", 0, hdecay))
        return false;
    auto f = s.opts.find("f");
    float f0 = f == s.opts.end() ? 0 : noteFrequency(f->second);
    if (f0 <= 0) {
        report(s.where, "tone: f= needs a note (A4, C#5) or a frequency in Hz");
        return false;
    }
    float f1 = f0;
    if (s.opts.count("to")) f1 = noteFrequency(s.opts.at("to"));
    if (f1 <= 0) {
        report(s.where, "tone: to= needs a note or a frequency");
        return false;
    }
    // Partial k (h2= … h8=) sounds at k times the pitch and fades faster with hdecay=.
    std::vector<float> partials{1};
    // Index k in the vector holds harmonic k + 1, so the fundamental sits at 0 with a fixed weight
    // of 1.
    for (int k = 2; k <= 8; ++k) {
        float h = 0;
        if (!readNumber(s, "h" + std::to_string(k), 0, h)) return false;
        partials.push_back(h);
    }
    // Phase is accumulated sample by sample instead of computed as frequency times time, which
    // keeps the wave continuous while the pitch glides.
    double phase = 0;
    int first = static_cast<int>(e.at * rate), last = static_cast<int>((e.at + e.dur) * rate);
    for (int n = std::max(first, 0); n < std::min<int>(last, out.size()); ++n) {
        float t = float(n) / rate;
        float u = (t - e.at) / e.dur;
        // The glide is even in musical pitch, not in Hz: from 440 to 880 it passes about 622
        // halfway.
        float freq = f0 * std::pow(f1 / f0, u);
        phase += kTwoPi * freq / rate;
        float v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            // Partials near or above half the sample rate would fold back as false pitches; at
            // 44100 the limit is about 20045 Hz. The test runs per sample, so a rising glide drops
            // its upper partials on the way.
            if (partials[k] == 0 || freq * (k + 1) > rate / 2.2f) continue;
            v += partials[k] * std::sin(float(phase * (k + 1))) * e.gain(t, 1 / (1 + hdecay * k));
        }
        out[n] += amp * v;
    }
    return true;
}

bool noise(const Step& s, std::vector<float>& out, int rate, uint32_t& seed) {
    Envelope e;
    float amp = 0, low = 0, high = 0;
    if (!readEnvelope(s, e) || !readNumber(s, "amp", 0.5f, amp) || !readNumber(s, "low", 0, low) ||
        !readNumber(s, "high", 0, high))
        return false;
    // One-pole filters: a high-pass to thin the noise, two low-passes to soften it.
    float aLow = low > 0 ? 1 - std::exp(-kTwoPi * low / rate) : 1;
    float aHigh = high > 0 ? std::exp(-kTwoPi * high / rate) : 0;
    float lp1 = 0, lp2 = 0, hpIn = 0, hpOut = 0;
    int first = static_cast<int>(e.at * rate), last = static_cast<int>((e.at + e.dur) * rate);
    for (int n = std::max(first, 0); n < std::min<int>(last, out.size()); ++n) {
        // Xorshift generator. The seed is the caller's, so a later noise line continues the
        // sequence instead of repeating it.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        float white = (seed / 4294967295.0f) * 2 - 1;
        float x = white;
        if (high > 0) {
            hpOut = aHigh * (hpOut + x - hpIn);
            hpIn = x;
            x = hpOut;
        }
        lp1 += aLow * (x - lp1);
        lp2 += aLow * (lp1 - lp2);
        out[n] += amp * lp2 * e.gain(float(n) / rate);
    }
    return true;
}

bool echo(const Step& s, std::vector<float>& out, int rate) {
    float delay = 0, feedback = 0, amount = 0;
    if (!readNumber(s, "delay", 0.08f, delay) || !readNumber(s, "feedback", 0.3f, feedback) ||
        !readNumber(s, "mix", 0.3f, amount))
        return false;
    size_t d = static_cast<size_t>(delay * rate);
    if (d == 0) return true;
    // The repeats build up in a separate buffer, so out stays dry while it is being read. With
    // feedback 0.3 and mix 0.3 they come back at 0.3, 0.09, 0.027 and so on, cut off at the
    // buffer's end.
    std::vector<float> wet(out.size(), 0);
    for (size_t n = d; n < out.size(); ++n) wet[n] = out[n - d] + feedback * wet[n - d];
    for (size_t n = 0; n < out.size(); ++n) out[n] += amount * wet[n];
    return true;
}

void put16(std::ofstream& f, uint16_t v) {
    // WAV fields are little-endian; writing byte by byte gives that order on any host.
    char b[2] = {char(v & 255), char(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream& f, uint32_t v) {
    put16(f, uint16_t(v & 0xFFFF));
    put16(f, uint16_t(v >> 16));
}

}  // namespace

float noteFrequency(const std::string& t) {
    if (t.empty()) return 0;
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = t[0];
    if (letter >= 'A' && letter <= 'G') {
        // Semitones count from C, where the octave number changes. A4 gives 12 * 5 + 9 = 69, hence
        // 440 Hz; C#5 gives 73, about 554 Hz. Cb4 drops to 59, the same note as B3.
        int semi = kSemitone[letter - 'A'];
        size_t i = 1;
        if (i < t.size() && t[i] == '#')
            semi += 1, ++i;
        else if (i < t.size() && t[i] == 'b')
            semi -= 1, ++i;
        char* end = nullptr;
        long octave = std::strtol(t.c_str() + i, &end, 10);
        // A letter without an octave, or with trailing text, is rejected.
        if (i == t.size() || *end != '\0') return 0;
        int midi = 12 * (static_cast<int>(octave) + 1) + semi;
        return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
    }
    char* end = nullptr;
    float hz = std::strtof(t.c_str(), &end);
    return *end == '\0' ? hz : 0;
}

bool synthesise(const Step& sound, Samples& out) {
    float length = 0, peak = 0;
    if (!readNumber(sound, "length", 0.5f, length) || !readNumber(sound, "peak", 0.8f, peak))
        return false;
    out.v.assign(static_cast<size_t>(length * out.rate), 0.0f);
    uint32_t seed = 2463534242u;
    // Seeding from the sound's name gives the same noise on every run, and different names
    // normally get different noise. Zero is replaced because xorshift would stay at zero forever.
    for (char c : sound.args.empty() ? std::string() : sound.args[0]) seed = seed * 31 + c;
    if (seed == 0) seed = 1;
    for (const Step& s : sound.body) {
        bool ok = s.op == "tone"    ? tone(s, out.v, out.rate)
                  : s.op == "noise" ? noise(s, out.v, out.rate, seed)
                  : s.op == "echo"  ? echo(s, out.v, out.rate)
                                    : (report(s.where, "unknown sound step '" + s.op + "'"), false);
        if (!ok) return false;
    }
    float loudest = 0;
    for (float v : out.v) loudest = std::max(loudest, std::fabs(v));
    // This also catches an empty buffer, and keeps the division by loudest below valid.
    if (loudest <= 0) {
        report(sound.where, "the sound is silent");
        return false;
    }
    // Short fades at both ends keep the speaker from clicking.
    size_t fadeIn = out.rate / 1000, fadeOut = out.rate / 100;
    for (size_t n = 0; n < out.v.size(); ++n) {
        float g = peak / loudest;
        if (n < fadeIn) g *= float(n) / fadeIn;
        // Adding fadeOut to n, rather than subtracting it from the size, avoids unsigned
        // wrap-around when the sound is shorter than the fade. At 44100 the fades span 44 and 441
        // samples.
        if (n + fadeOut > out.v.size()) g *= float(out.v.size() - n) / fadeOut;
        out.v[n] *= g;
    }
    return true;
}

bool writeWav(const std::string& path, const Samples& s) {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        report(path, "cannot write the file");
        return false;
    }
    uint32_t bytes = static_cast<uint32_t>(s.v.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, s.rate);
    put32(f, s.rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float v : s.v) {
        // Clamping comes before the conversion because a peak above 1 would overflow 16 bits.
        auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        put16(f, static_cast<uint16_t>(q));
    }
    return static_cast<bool>(f);
}
