#include "SoundEffects.h"

#include <algorithm>
#include <iterator>

namespace SoundTools {
namespace {

// ---------------------------------------------------------------------------------------
// Building blocks shared by the effects. Each adds into a buffer that is already sized.

// Adds `voice(n, t, env)` into `out` from `start` on, n samples and t seconds after it, under
// an attack / exponential-decay envelope, until the envelope has died away.
template <typename Voice>
void AddDecaying(Buffer& out, double start, double attack, double ampTau, Voice&& voice) {
    const std::size_t first = Samples(start);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        const double env = AttackDecay(t, attack, ampTau);
        if (env < 1e-5 && t > attack) break;
        out[i] += voice(i - first, t, env);
    }
}

// A sine whose pitch falls exponentially from f0 towards f1: the body of every boom, thump
// and kick-like hit.
void AddDrop(Buffer& out, double start, double f0, double f1, double pitchTau, double ampTau,
             float gain, double attack = 0.002) {
    double phase = 0.0;
    AddDecaying(out, start, attack, ampTau, [&](std::size_t, double t, double env) {
        phase += (f1 + (f0 - f1) * std::exp(-t / pitchTau)) / kSampleRate;
        return gain * static_cast<float>(env * std::sin(kTwoPi * phase));
    });
}

// Noise through a low pass whose cutoff glides from lpStart to lpEnd (time constant lpTau),
// with a high pass at hpHz, under an attack/exponential-decay envelope.
void AddNoise(Buffer& out, std::uint64_t seed, double start, double lpStart, double lpEnd,
              double lpTau, double hpHz, double attack, double ampTau, float gain, double q = 0.7) {
    Noise noise(seed);
    Svf lowPass, highPass;
    highPass.Set(hpHz, 0.7);
    AddDecaying(out, start, attack, ampTau, [&](std::size_t n, double t, double env) {
        if ((n & 15) == 0) lowPass.Set(lpEnd + (lpStart - lpEnd) * std::exp(-t / lpTau), q);
        const float x = highPass.High(lowPass.Low(noise.White()));
        return gain * static_cast<float>(env) * x;
    });
}

// Noise through a band pass, for cracks and whooshes with a clear colour.
void AddBandNoise(Buffer& out, std::uint64_t seed, double start, double centre, double q,
                  double attack, double ampTau, float gain) {
    Noise noise(seed);
    Svf band;
    band.Set(centre, q);
    AddDecaying(out, start, attack, ampTau, [&](std::size_t, double, double env) {
        return gain * static_cast<float>(env) * band.Band(noise.White());
    });
}

// Sparse random clicks that thin out over `length`: the debris and sparks of a blast.
void AddCrackle(Buffer& out, std::uint64_t seed, double start, double length, double perSecond,
                double centre, float gain) {
    Noise noise(seed);
    Noise grain(seed * 7 + 3);
    Svf band;
    band.Set(centre, 1.2);
    const std::size_t first = Samples(start);
    const std::size_t count = std::min(out.size() - first, Samples(length));
    float pop = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double density = perSecond * std::exp(-t / (0.35 * length)) / kSampleRate;
        if (noise.Unit() < density) pop = (noise.Unit() < 0.5 ? -1.0f : 1.0f) * static_cast<float>(0.5 + noise.Unit());
        pop *= 0.995f;
        out[first + i] += gain * band.Band(pop * std::fabs(grain.White()) * 4.0f);
    }
}

// A struck bell: a few inharmonic partials, the upper ones dying faster.
void AddBell(Buffer& out, double start, double hz, double decay, float gain) {
    struct Partial {
        double ratio;
        double level;
        double decayScale;
    };
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.16, 0.4}, {4.17, 0.08, 0.25}};
    for (const Partial& p : kPartials) {
        const double f = hz * p.ratio;
        if (f > 0.45 * kSampleRate) continue;
        AddDecaying(out, start, 0.002, decay * p.decayScale, [&](std::size_t, double t, double env) {
            return gain * static_cast<float>(p.level * env * std::sin(kTwoPi * f * t));
        });
    }
}

void Saturate(Buffer& out, float drive) {
    for (float& x : out) x = SoftClip(x * drive);
}

Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }

// ---------------------------------------------------------------------------------------
// The effects.

// Menu cursor: a short, soft sine blip that leans upwards.
Buffer MenuSelect() {
    Buffer out = Silence(0.09);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 1046.5 * (1.0 - 0.06 * std::exp(-t / 0.012));
        phase += f / kSampleRate;
        const double env = AttackDecay(t, 0.003, 0.022);
        out[i] = static_cast<float>(env * (std::sin(kTwoPi * phase) + 0.18 * std::sin(2.0 * kTwoPi * phase)));
    }
    return out;
}

// Menu confirm: two bell notes a fifth apart, the second ringing longer.
Buffer MenuConfirm() {
    Buffer out = Silence(0.6);
    AddBell(out, 0.0, 880.0, 0.12, 0.8f);
    AddBell(out, 0.075, 1318.5, 0.22, 0.9f);
    return out;
}

// Player laser: a bright, dense zap whose pitch dives in the first 80 ms (the next shot
// cuts it there while firing).
Buffer PlayerLaser() {
    Buffer out = Silence(0.17);
    Oscillator square, saw;
    square.SetPulseWidth(0.3);
    Svf filter;
    Noise noise(101);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 320.0 + 2300.0 * std::exp(-t / 0.028);
        square.SetFrequency(f);
        saw.SetFrequency(f * 1.503);
        if ((i & 15) == 0) filter.Set(std::min(14000.0, f * 4.0), 1.4);
        const double env = std::min(1.0, t / 0.001) * (0.25 + 0.75 * std::exp(-t / 0.05));
        float x = 0.7f * square.Next(Wave::Square) + 0.35f * saw.Next(Wave::Saw);
        x = filter.Low(x);
        x += 0.4f * noise.White() * static_cast<float>(std::exp(-t / 0.004));
        out[i] = static_cast<float>(env) * x;
    }
    Saturate(out, 2.2f);
    return out;
}

// Mini nova throw: a noisy crack with a small thump and a short fizz of sparks.
Buffer Flak() {
    Buffer out = Silence(0.45);
    AddBandNoise(out, 201, 0.0, 2600.0, 0.8, 0.0005, 0.018, 2.2f);
    AddNoise(out, 202, 0.0, 5000.0, 700.0, 0.03, 120.0, 0.001, 0.07, 0.9f);
    AddDrop(out, 0.0, 140.0, 55.0, 0.03, 0.06, 0.7f);
    AddCrackle(out, 203, 0.01, 0.3, 900.0, 3500.0, 0.5f);
    Saturate(out, 1.6f);
    return out;
}

// Boss 1 gatling: a heavy, barking shot whose weight is all in the first 70 ms.
Buffer Boss1Gatling() {
    Buffer out = Silence(0.22);
    AddDrop(out, 0.0, 190.0, 55.0, 0.025, 0.06, 1.0f);
    AddBandNoise(out, 301, 0.0, 1300.0, 0.7, 0.0005, 0.025, 2.0f);
    AddNoise(out, 302, 0.0, 6000.0, 900.0, 0.02, 200.0, 0.0005, 0.04, 0.7f);
    Oscillator bark;
    bark.SetPulseWidth(0.4);
    Svf filter;
    filter.Set(900.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        bark.SetFrequency(95.0 + 120.0 * std::exp(-t / 0.02));
        out[i] += 0.45f * static_cast<float>(std::exp(-t / 0.035)) * filter.Low(bark.Next(Wave::Square));
    }
    Saturate(out, 1.8f);
    return out;
}

// Boss 2 winding up its ram: a detuned engine roar rising in pitch and brightness.
Buffer Boss2Charge() {
    const double length = 1.1;
    Buffer out = Silence(length);
    Oscillator a, b, sub;
    Svf filter, whoosh;
    Noise noise(401);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double u = t / length;
        const double f = 55.0 * std::pow(3.2, u * u * 0.6 + u * 0.4);
        a.SetFrequency(f);
        b.SetFrequency(f * 1.013);
        sub.SetFrequency(f * 0.5);
        if ((i & 15) == 0) {
            filter.Set(250.0 + 3200.0 * u * u, 2.2);
            whoosh.Set(500.0 + 4500.0 * u, 1.5);
        }
        const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * (14.0 * t + 10.0 * t * t));
        const double swell = (0.35 + 0.65 * u) * std::min(1.0, t / 0.05);
        float x = filter.Low(0.5f * a.Next(Wave::Saw) + 0.5f * b.Next(Wave::Saw) + 0.6f * sub.Next(Wave::Sine));
        x += static_cast<float>(0.5 * u) * whoosh.Band(noise.White());
        out[i] = static_cast<float>(swell * tremolo) * x;
    }
    Saturate(out, 1.5f);
    ApplyFades(out, 0.0, 0.09);
    return out;
}

// Boss 2's ram landing on the ship: a deep slam with a metallic clang.
Buffer Boss2ChargeHit() {
    Buffer out = Silence(0.85);
    AddDrop(out, 0.0, 130.0, 38.0, 0.06, 0.22, 1.3f);
    AddNoise(out, 501, 0.0, 3500.0, 300.0, 0.06, 40.0, 0.0005, 0.12, 1.2f);
    static constexpr double kClang[] = {317.0, 513.0, 781.0, 1129.0, 1687.0};
    for (std::size_t k = 0; k < std::size(kClang); ++k) {
        const double f = kClang[k];
        const double tau = 0.22 / (1.0 + 0.5 * static_cast<double>(k));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out[i] += 0.22f * static_cast<float>(std::exp(-t / tau) * std::sin(kTwoPi * f * t));
        }
    }
    AddCrackle(out, 502, 0.0, 0.4, 500.0, 2500.0, 0.4f);
    Saturate(out, 1.7f);
    return out;
}

// Boss 3 (and the homing launchers) firing: a deep cannon thump with a short blast of air.
Buffer Boss3Cannon() {
    Buffer out = Silence(0.5);
    AddDrop(out, 0.0, 210.0, 45.0, 0.035, 0.14, 1.3f);
    AddNoise(out, 601, 0.0, 5000.0, 600.0, 0.03, 80.0, 0.0005, 0.06, 1.3f);
    AddBandNoise(out, 602, 0.0, 1800.0, 1.0, 0.0005, 0.012, 1.4f);
    Saturate(out, 1.8f);
    return out;
}

// Boss 4's spiral cannon: an energy bolt, a ring-modulated dive over a sub-bass punch.
Buffer Boss4Cannon() {
    Buffer out = Silence(0.55);
    Oscillator saw, square;
    square.SetPulseWidth(0.5);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 110.0 + 950.0 * std::exp(-t / 0.06);
        saw.SetFrequency(f);
        square.SetFrequency(f * 0.497);
        if ((i & 15) == 0) filter.Set(600.0 + 5000.0 * std::exp(-t / 0.05), 2.5);
        const double ring = std::sin(kTwoPi * 43.0 * t);
        const double env = AttackDecay(t, 0.001, 0.12);
        const float x = filter.Low(0.6f * saw.Next(Wave::Saw) + 0.5f * square.Next(Wave::Square));
        out[i] = static_cast<float>(env * (0.6 + 0.4 * ring)) * x;
    }
    AddDrop(out, 0.0, 150.0, 48.0, 0.04, 0.16, 1.0f);
    Saturate(out, 1.7f);
    return out;
}

// Boss 4 gathering itself for a charge: a whine that climbs and trembles, over a rising
// rush of air, cut off at the top.
Buffer Boss4Charge() {
    const double length = 1.3;
    Buffer out = Silence(length);
    Oscillator a, b;
    Svf whoosh;
    Noise noise(801);
    double phaseA = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double u = t / length;
        const double vibrato = 1.0 + (0.01 + 0.04 * u) * std::sin(kTwoPi * (6.0 + 14.0 * u) * t);
        const double f = 180.0 * std::pow(8.0, u * u) * vibrato;
        phaseA += f / kSampleRate;
        a.SetFrequency(f * 1.5);
        b.SetFrequency(f * 0.5);
        if ((i & 15) == 0) whoosh.Set(300.0 + 6000.0 * u * u, 2.0);
        const double swell = (0.2 + 0.8 * u * u) * std::min(1.0, t / 0.08);
        float x = 0.6f * static_cast<float>(std::sin(kTwoPi * phaseA));
        x += 0.18f * a.Next(Wave::Triangle) + 0.35f * b.Next(Wave::Saw);
        x += static_cast<float>(0.9 * u) * whoosh.Band(noise.White());
        out[i] = static_cast<float>(swell) * x;
    }
    Saturate(out, 1.4f);
    ApplyFades(out, 0.0, 0.06);
    return out;
}

// A boss blowing apart (also the ship's arrival and death): a long, heavy blast with
// aftershocks, rumble and debris.
Buffer BossDeath() {
    Buffer out = Silence(2.8);
    AddDrop(out, 0.0, 95.0, 28.0, 0.12, 0.65, 1.4f);
    AddNoise(out, 901, 0.0, 5000.0, 250.0, 0.35, 30.0, 0.001, 0.8, 1.1f);
    AddNoise(out, 902, 0.0, 180.0, 120.0, 1.0, 20.0, 0.05, 1.1, 1.6f);
    AddDrop(out, 0.32, 80.0, 32.0, 0.08, 0.35, 0.9f);
    AddNoise(out, 903, 0.32, 3000.0, 300.0, 0.15, 40.0, 0.002, 0.35, 0.7f);
    AddDrop(out, 0.78, 70.0, 30.0, 0.08, 0.4, 0.7f);
    AddNoise(out, 904, 0.78, 2500.0, 250.0, 0.2, 40.0, 0.002, 0.45, 0.55f);
    AddCrackle(out, 905, 0.02, 1.8, 700.0, 3000.0, 0.6f);
    Saturate(out, 1.5f);
    return out;
}

// The player's nova: a deep whump and a bright wave of air sweeping down as the ring grows.
Buffer BigNova() {
    const double length = 2.0;
    Buffer out = Silence(length);
    AddDrop(out, 0.0, 110.0, 32.0, 0.15, 0.5, 1.3f);
    Noise noise(1001);
    Svf sweep;
    Oscillator shimmerA, shimmerB;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if ((i & 15) == 0) sweep.Set(250.0 + 7000.0 * std::exp(-t / 0.45), 1.3);
        const double env = AttackDecay(t, 0.015, 0.6);
        const double f = 400.0 + 1800.0 * std::exp(-t / 0.35);
        shimmerA.SetFrequency(f);
        shimmerB.SetFrequency(f * 1.5 * 1.004);
        const float shimmer = 0.5f * shimmerA.Next(Wave::Triangle) + 0.35f * shimmerB.Next(Wave::Triangle);
        out[i] += static_cast<float>(env) * (1.1f * sweep.Band(noise.White()) +
                                             static_cast<float>(0.3 * std::exp(-t / 0.3)) * shimmer);
    }
    AddCrackle(out, 1002, 0.05, 1.0, 400.0, 4500.0, 0.3f);
    Saturate(out, 1.4f);
    return out;
}

// A homing bomb going off: a mid-weight blast.
Buffer HomingExplosion() {
    Buffer out = Silence(1.0);
    AddDrop(out, 0.0, 120.0, 40.0, 0.05, 0.22, 1.2f);
    AddNoise(out, 1101, 0.0, 4500.0, 350.0, 0.15, 50.0, 0.001, 0.3, 1.2f);
    AddCrackle(out, 1102, 0.01, 0.7, 800.0, 3200.0, 0.5f);
    Saturate(out, 1.6f);
    return out;
}

// A sniper's shot: a sharp crack and a high, thin ring that falls away.
Buffer Sniper() {
    Buffer out = Silence(0.5);
    AddBandNoise(out, 1201, 0.0, 4500.0, 0.9, 0.0003, 0.008, 2.5f);
    Oscillator zap;
    double ringPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        zap.SetFrequency(700.0 + 3800.0 * std::exp(-t / 0.018));
        const double ringHz = 1750.0 * (1.0 - 0.08 * t);
        ringPhase += ringHz / kSampleRate;
        out[i] += 0.5f * static_cast<float>(std::exp(-t / 0.03)) * zap.Next(Wave::Saw);
        out[i] += 0.25f * static_cast<float>(AttackDecay(t, 0.004, 0.12) *
                                             std::sin(kTwoPi * ringPhase));
    }
    AddDrop(out, 0.0, 220.0, 80.0, 0.02, 0.05, 0.8f);
    Saturate(out, 1.5f);
    return out;
}

// Shield item: a quick rising major arpeggio of bells.
Buffer ItemPickup() {
    Buffer out = Silence(0.65);
    static constexpr double kNotes[] = {880.0, 1108.7, 1318.5, 1760.0};
    for (std::size_t k = 0; k < std::size(kNotes); ++k)
        AddBell(out, 0.045 * static_cast<double>(k), kNotes[k], 0.09 + 0.05 * static_cast<double>(k), 0.55f);
    return out;
}

// Explosion 1: a round, low boom under a falling wash of filtered noise.
Buffer Explosion1() {
    Buffer out = Silence(1.1);
    AddDrop(out, 0.0, 100.0, 36.0, 0.07, 0.28, 1.3f);
    AddNoise(out, 1301, 0.0, 4000.0, 220.0, 0.22, 40.0, 0.001, 0.33, 1.25f);
    AddCrackle(out, 1302, 0.0, 0.6, 500.0, 2800.0, 0.35f);
    Saturate(out, 1.6f);
    return out;
}

// Explosion 2: a harder, crunchier double blast: two quick hits and grainy mid-range noise.
Buffer Explosion2() {
    Buffer out = Silence(0.9);
    AddDrop(out, 0.0, 140.0, 48.0, 0.04, 0.16, 1.1f);
    AddDrop(out, 0.055, 110.0, 42.0, 0.05, 0.22, 0.9f);
    Buffer grit = Silence(0.9);
    AddNoise(grit, 1401, 0.0, 2600.0, 500.0, 0.2, 150.0, 0.0008, 0.22, 1.6f, 1.6);
    // Sample-and-hold at about 7 kHz roughens the noise into a crunch.
    float held = 0.0f;
    for (std::size_t i = 0; i < grit.size(); ++i) {
        if (i % 6 == 0) held = grit[i];
        out[i] += 0.6f * held + 0.4f * grit[i];
    }
    AddCrackle(out, 1402, 0.03, 0.55, 1100.0, 2000.0, 0.5f);
    Saturate(out, 2.0f);
    return out;
}

}  // namespace

std::vector<SoundEffect> MakeSoundEffects() {
    struct Recipe {
        const char* fileName;
        Buffer (*make)();
        double fadeOut;
    };
    static const Recipe kRecipes[] = {
        {"menuSelect.wav", MenuSelect, 0.015},
        {"menuConfirm.wav", MenuConfirm, 0.05},
        {"flak.wav", Flak, 0.05},
        {"playerlaser.wav", PlayerLaser, 0.03},
        {"boss1_gatling.wav", Boss1Gatling, 0.04},
        {"boss2_charge.wav", Boss2Charge, 0.02},
        {"boss2_chargehit.wav", Boss2ChargeHit, 0.1},
        {"boss3_cannon.wav", Boss3Cannon, 0.08},
        {"boss4_cannon.wav", Boss4Cannon, 0.08},
        {"boss4_charge.wav", Boss4Charge, 0.02},
        {"boss_death.wav", BossDeath, 0.3},
        {"bignova.wav", BigNova, 0.25},
        {"homing_explosion.wav", HomingExplosion, 0.15},
        {"sniper.wav", Sniper, 0.08},
        {"itempickup.wav", ItemPickup, 0.08},
        {"explosion1.wav", Explosion1, 0.15},
        {"explosion2.wav", Explosion2, 0.15},
    };
    std::vector<SoundEffect> effects;
    const float peak = DbToGain(kEffectPeakDb);
    for (const Recipe& recipe : kRecipes) {
        Buffer samples = recipe.make();
        RemoveDc(samples, 25.0);
        ApplyFades(samples, 0.0015, recipe.fadeOut);
        NormalisePeak(samples, peak);
        effects.push_back({recipe.fileName, std::move(samples)});
    }
    return effects;
}

}  // namespace SoundTools
