/*
 * Synthesises the drums, effects and pitched voices of the music. The Make functions render a
 * one-shot sound into its own buffer, which Place can then mix into a part at any number of times;
 * the Play functions render one note straight into the part. Both routes add to what is there, so
 * sounds may overlap, and both cut off at the end of the part. Bass, lead and arp share RunVoice,
 * while the pad and the bell run their own loops. Noise comes from fixed or passed-in seeds, so a
 * render repeats exactly.
 */
#include "Instruments.h"

#include <algorithm>
#include <iterator>

namespace SoundTools {
namespace {

// Multiplier that takes the last few milliseconds of a voice down to exact zero, so a
// voice cut after its release never leaves a step behind.
inline float EndRamp(std::size_t i, std::size_t total) {
    // 256 samples are about 5.8 ms. The gain falls in steps of 1/256, down to 1/256 on the last
    // sample; i must not exceed total, or the unsigned subtraction wraps and returns 1.
    constexpr std::size_t kRamp = 256;
    const std::size_t left = total - i;
    return left >= kRamp ? 1.0f : static_cast<float>(left) / kRamp;
}

// Where a voice sounds, in samples: its first sample, how long the key is held and how long
// it sounds in all, the held part plus a release tail of `tailSeconds`.
struct NoteSpan {
    std::size_t first;
    std::size_t gate;
    std::size_t total;
};

NoteSpan SpanOf(const Note& note, double tailSeconds) {
    // Even a zero-length note is held for one sample. A 0.25 s note with a 0.09 s tail has gate
    // 11025 and total 14994.
    const std::size_t gate = std::max<std::size_t>(1, Samples(note.length));
    return {Samples(note.start), gate, gate + Samples(tailSeconds)};
}

// Plays a mono voice over its span into `out`: `control(t)` sets the slow parameters every
// 16 samples (t seconds into the note), `sample()` gives each sample, which the envelope
// shapes; the envelope is released when the key is let go.
template <typename Control, typename Sample>
void RunVoice(const Note& note, double tailSeconds, Envelope amp, Buffer& out, Control&& control,
              Sample&& sample) {
    // The tail should cover several release time constants, so that little is left for EndRamp to
    // cut: the bass pairs 0.09 s with 0.015 s, leaving e^-6, about 0.25 %.
    const auto [first, gate, total] = SpanOf(note, tailSeconds);
    for (std::size_t i = 0; i < total && first + i < out.size(); ++i) {
        if (i == gate) amp.Release();
        // Must come before sample(): at i = 0 it gives the filter, and for the lead also the
        // oscillators, their first settings. Every 16 samples, about 0.36 ms, spares the costly
        // tangent and power functions.
        if ((i & 15) == 0) control(static_cast<double>(i) / kSampleRate);
        const float x = sample();
        out[first + i] += note.velocity * amp.Next() * x * EndRamp(i, total);
    }
}

// A cluster of square waves at unrelated frequencies: the metallic core of hats and cymbals.
class Metal {
public:
    explicit Metal(double scale) {
        static constexpr double kRatios[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        for (std::size_t k = 0; k < std::size(kRatios); ++k) mOsc[k].SetFrequency(kRatios[k] * scale);
    }
    float Next() {
        float sum = 0.0f;
        for (Oscillator& osc : mOsc) sum += osc.Next(Wave::Square);
        // Dividing by the six oscillators brings the sum back to roughly the range of one.
        return sum * (1.0f / 6.0f);
    }

private:
    Oscillator mOsc[6];
};

}  // namespace

Buffer MakeKick() {
    Buffer out(Samples(0.8), 0.0f);
    Noise noise(11);
    OnePole clickFilter;
    clickFilter.Set(3000.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 237 Hz to about 95 Hz after 28 ms and settles at 47 Hz. Phase is
        // accumulated because the frequency changes with every sample; sin(f * t) would not follow
        // the sweep.
        const double f = 47.0 + 130.0 * std::exp(-t / 0.028) + 60.0 * std::exp(-t / 0.006);
        phase += f / kSampleRate;
        const double body = AttackDecay(t, 0.0006, 0.26);
        float x = static_cast<float>(body * FastSin(phase));
        x += 0.35f * static_cast<float>(std::exp(-t / 0.003)) * clickFilter.High(noise.White());
        out[i] = SoftClip(1.6f * x);
    }
    // The body is still ringing at the end of the sample: let it out gently.
    ApplyFades(out, 0.0, 0.25);
    return out;
}

Buffer MakeSnare() {
    Buffer out(Samples(0.45), 0.0f);
    Noise noise(21);
    Svf highPass, lowPass;
    highPass.Set(1100.0, 0.7);
    lowPass.Set(9000.0, 0.7);
    double phaseA = 0.0, phaseB = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phaseA += (185.0 + 60.0 * std::exp(-t / 0.015)) / kSampleRate;
        phaseB += (330.0 + 80.0 * std::exp(-t / 0.015)) / kSampleRate;
        const double attack = std::min(1.0, t / 0.0008);
        float tone = static_cast<float>(attack * (0.75 * std::exp(-t / 0.07) * FastSin(phaseA) +
                                                  0.3 * std::exp(-t / 0.04) * FastSin(phaseB)));
        // The noise is kept between about 1.1 and 9 kHz and decays more slowly than both tones, so
        // the rattle outlasts the drum's pitch.
        float rattle = static_cast<float>(attack * std::exp(-t / 0.13)) *
                       lowPass.Low(highPass.High(noise.White()));
        out[i] = SoftClip(1.3f * (tone + 1.1f * rattle)) * EndRamp(i, out.size());
    }
    return out;
}

Buffer MakeClap() {
    Buffer out(Samples(0.4), 0.0f);
    Noise noise(31);
    Svf band;
    band.Set(1300.0, 1.1);
    static constexpr double kBursts[] = {0.0, 0.011, 0.021, 0.032};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Takes the loudest burst instead of the sum, so overlapping bursts never pile up. At 11
        // ms the first has fallen to 0.16 and the second jumps to 1; the last one decays slowly as
        // the clap's tail.
        double env = 0.0;
        for (double b : kBursts)
            if (t >= b) env = std::max(env, std::exp(-(t - b) / (b == kBursts[3] ? 0.11 : 0.006)));
        out[i] = 2.2f * static_cast<float>(env) * band.Band(noise.White()) * EndRamp(i, out.size());
    }
    return out;
}

Buffer MakeHat(double decaySeconds, std::uint64_t seed) {
    // Five time constants bring the envelope down to about 0.7 % before the buffer ends; a decay
    // of 0.04 s gives 0.21 s.
    Buffer out(Samples(decaySeconds * 5.0 + 0.01), 0.0f);
    Noise noise(seed);
    Metal metal(1.75);
    Svf band, highPass;
    band.Set(10000.0, 1.2);
    highPass.Set(7000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = AttackDecay(t, 0.0005, decaySeconds);
        // The squares' fundamentals lie between 359 and 1400 Hz, far below both filters, so mostly
        // their upper harmonics and the noise get through.
        const float x = highPass.High(band.Band(0.7f * metal.Next() + 0.5f * noise.White()));
        out[i] = 3.0f * static_cast<float>(env) * x * EndRamp(i, out.size());
    }
    return out;
}

Buffer MakeTom(double hz) {
    Buffer out(Samples(0.7), 0.0f);
    Noise noise(41);
    Svf band;
    band.Set(hz * 6.0, 1.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Starts at 1.6 times the pitch and sinks to it: a 100 Hz tom begins at 160 Hz.
        phase += hz * (1.0 + 0.6 * std::exp(-t / 0.04)) / kSampleRate;
        const double env = AttackDecay(t, 0.001, 0.22);
        float x = static_cast<float>(env * FastSin(phase));
        x += 0.4f * static_cast<float>(std::exp(-t / 0.02)) * band.Band(noise.White());
        out[i] = SoftClip(1.4f * x) * EndRamp(i, out.size());
    }
    return out;
}

StereoBuffer MakeCrash(std::uint64_t seed) {
    StereoBuffer out(Samples(2.6));
    for (int channel = 0; channel < 2; ++channel) {
        Buffer& side = channel == 0 ? out.left : out.right;
        // Different noise and metal tuning per side make the crash wide. The right side uses seed
        // + 1, so crashes with adjacent seeds share a noise sequence.
        Noise noise(seed + static_cast<std::uint64_t>(channel));
        Metal metal(channel == 0 ? 2.9 : 3.07);
        Svf highPass, lowPass;
        highPass.Set(3800.0, 0.7);
        lowPass.Set(12000.0, 0.7);
        for (std::size_t i = 0; i < side.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A fast splash of 80 ms lies over a slow wash of 0.8 s; after 0.3 s the wash is
            // nearly all that remains.
            const double env = std::min(1.0, t / 0.001) * (0.6 * std::exp(-t / 0.08) + 0.4 * std::exp(-t / 0.8));
            const float x = lowPass.Low(highPass.High(0.6f * metal.Next() + 0.8f * noise.White()));
            side[i] = 1.6f * static_cast<float>(env) * x * EndRamp(i, side.size());
        }
    }
    return out;
}

StereoBuffer MakeReverseCrash(double seconds, std::uint64_t seed) {
    StereoBuffer crash = MakeCrash(seed);
    // Only the crash's first n frames are reversed, so its strike lands at the very end. Requests
    // beyond 2.6 s return 2.6 s, which matters when placing the swell ahead of a beat.
    const std::size_t n = std::min(crash.Frames(), Samples(seconds));
    StereoBuffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.left[i] = crash.left[n - 1 - i];
        out.right[i] = crash.right[n - 1 - i];
    }
    ApplyFades(out, 0.2, 0.004);
    return out;
}

StereoBuffer MakeRiser(double seconds, std::uint64_t seed) {
    StereoBuffer out(Samples(seconds));
    for (int channel = 0; channel < 2; ++channel) {
        Buffer& side = channel == 0 ? out.left : out.right;
        Noise noise(seed + static_cast<std::uint64_t>(channel) * 101);
        Svf band;
        for (std::size_t i = 0; i < side.size(); ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(side.size());
            // Climbs from 350 to 10,500 Hz in equal musical steps, with about 1917 Hz halfway. The
            // first pass sets the filter before it is used.
            if ((i & 31) == 0) band.Set(350.0 * std::pow(30.0, u), 2.5);
            side[i] = static_cast<float>(u * u) * band.Band(noise.White()) * EndRamp(i, side.size());
        }
    }
    ApplyFades(out, 0.1, 0.01);
    return out;
}

// A negative time lands on the first sample, because Samples returns 0 for it.
void Place(const Buffer& sample, Buffer& part, double seconds, float gain) {
    AddInto(part, sample, Samples(seconds), gain);
}

void Place(const StereoBuffer& sample, StereoBuffer& part, double seconds, float gain) {
    AddInto(part.left, sample.left, Samples(seconds), gain);
    AddInto(part.right, sample.right, Samples(seconds), gain);
}

void PlayBass(const Note& note, const Curve& cutoff, Buffer& out) {
    const double hz = MidiToHz(note.midi);
    Oscillator saw, pulse;
    saw.SetFrequency(hz);
    pulse.SetFrequency(hz * 1.0045);
    pulse.SetPulseWidth(0.42);
    Svf filter;
    // The curve is read once, at the note's start, so later movement does not reach a held note.
    // The filter opens at four times this value and closes on it: 200 gives 800 Hz, then about 421
    // Hz after 60 ms.
    const double base = cutoff.At(note.start);
    RunVoice(
        note, 0.09, Envelope(0.003, 0.3, 0.78, 0.015), out,
        [&](double t) { filter.Set(base * (1.0 + 3.0 * std::exp(-t / 0.06)), 1.15); },
        [&] {
            const float x = 0.55f * saw.Next(Wave::Saw) + 0.45f * pulse.Next(Wave::Square);
            return SoftClip(1.4f * filter.Low(x));
        });
}

void PlayLead(const Note& note, double previousMidi, const Curve& cutoff, Buffer& out) {
    Oscillator sawA, sawB, sub;
    sawA.SetPhase(0.0);
    sawB.SetPhase(0.37);
    Svf filter;
    const double base = cutoff.At(note.start);
    // A previousMidi of zero or less means there is no note to glide from.
    const double glideFrom = previousMidi > 0.0 ? previousMidi : note.midi;
    RunVoice(
        note, 0.6, Envelope(0.01, 0.6, 0.72, 0.1), out,
        [&](double t) {
            const double depth = 0.2 * std::clamp((t - 0.22) / 0.35, 0.0, 1.0);
            // Glide and vibrato are added in semitones, so they sound equally wide at any pitch.
            // Going from 57 to 60, the pitch is about 58.9 after 22 ms. Vibrato sets in at 0.22 s
            // and reaches 0.2 semitones at 0.57 s, so short notes stay straight.
            const double midi = note.midi + (glideFrom - note.midi) * std::exp(-t / 0.022) +
                                depth * std::sin(kTwoPi * 5.4 * t);
            const double hz = MidiToHz(midi);
            sawA.SetFrequency(hz * 1.0035);
            sawB.SetFrequency(hz / 1.0035);
            sub.SetFrequency(hz * 0.5);
            filter.Set(base * (1.0 + 1.3 * std::exp(-t / 0.18)), 0.9);
        },
        [&] {
            return filter.Low(0.5f * sawA.Next(Wave::Saw) + 0.5f * sawB.Next(Wave::Saw) +
                              0.28f * sub.Next(Wave::Square));
        });
}

void PlayPad(const Note& note, const Curve& cutoff, std::uint64_t seed, StereoBuffer& out) {
    static constexpr double kDetuneCents[] = {-13.0, -4.5, 4.0, 12.5};
    static constexpr double kPans[] = {-0.9, -0.3, 0.35, 0.9};
    const auto [first, gate, total] = SpanOf(note, 3.2);
    const double hz = MidiToHz(note.midi);
    Noise noise(seed);
    Oscillator saws[4];
    float gainLeft[4], gainRight[4];
    for (int k = 0; k < 4; ++k) {
        saws[k].SetFrequency(hz * std::pow(2.0, kDetuneCents[k] / 1200.0));
        // Random phases keep the four saws from starting in step and adding up to one sharp peak.
        saws[k].SetPhase(noise.Unit());
        PanGains(kPans[k], gainLeft[k], gainRight[k]);
    }
    Envelope amp(0.45, 1.5, 0.78, 0.5);
    Svf filterLeft, filterRight;
    // A note starting past the end gives 0 here instead of a wrapped subtraction.
    const std::size_t n = std::min(total, out.Frames() > first ? out.Frames() - first : 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i == gate) amp.Release();
        if ((i & 31) == 0) {
            // Uses song time, not note time: long notes follow the cutoff curve as it moves, and
            // the notes of a chord share one slow sweep.
            const double songTime = note.start + static_cast<double>(i) / kSampleRate;
            const double c = cutoff.At(songTime) * (1.0 + 0.15 * std::sin(kTwoPi * 0.13 * songTime));
            filterLeft.Set(c, 0.8);
            filterRight.Set(c * 1.03, 0.8);
        }
        float left = 0.0f, right = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float s = saws[k].Next(Wave::Saw);
            left += gainLeft[k] * s;
            right += gainRight[k] * s;
        }
        const float env = note.velocity * amp.Next() * EndRamp(i, total) * 0.3f;
        out.left[first + i] += env * filterLeft.Low(left);
        out.right[first + i] += env * filterRight.Low(right);
    }
}

void PlayArp(const Note& note, const Curve& cutoff, Buffer& out) {
    const double hz = MidiToHz(note.midi);
    Oscillator pulse, saw;
    pulse.SetFrequency(hz);
    pulse.SetPulseWidth(0.25);
    saw.SetFrequency(hz * 1.003);
    Svf filter;
    // The filter snaps from three times this value down to half of it, which gives the pluck.
    const double base = cutoff.At(note.start);
    RunVoice(
        note, 0.25, Envelope(0.002, 0.1, 0.3, 0.05), out,
        [&](double t) { filter.Set(base * (0.5 + 2.5 * std::exp(-t / 0.045)), 1.5); },
        [&] { return filter.Low(0.7f * pulse.Next(Wave::Square) + 0.3f * saw.Next(Wave::Saw)); });
}

void PlayBell(const Note& note, Buffer& out) {
    const auto [first, gate, total] = SpanOf(note, 1.5);
    const double hz = MidiToHz(note.midi);
    for (std::size_t i = 0; i < total && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double index = 0.3 + 2.0 * std::exp(-t / 0.2);
        // The index falls from 2.3 to 0.3, so the strike is bright and the ring purer. It is in
        // radians, hence the division by kTwoPi below, as FastSin takes cycles.
        const double mod = index * FastSin(hz * 2.0 * t);
        double env = AttackDecay(t, 0.002, 0.9);
        // Extra damping once the key is up. It starts from a factor of 1 at the gate, so there is
        // no jump, and env is computed afresh for each sample, so the factor does not compound.
        if (i > gate) env *= std::exp(-static_cast<double>(i - gate) / (0.25 * kSampleRate));
        const double x = FastSin(hz * t + mod / kTwoPi) + 0.2 * FastSin(hz * 4.0 * t);
        out[first + i] += note.velocity * static_cast<float>(env * x) * EndRamp(i, total);
    }
}

}  // namespace SoundTools
