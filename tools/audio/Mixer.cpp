/*
 * Turns an arrangement's notes and hits into one stereo mix, and brings a finished intro and loop
 * to their final level. RenderArrangement renders one part at a time into a scratch buffer and
 * hands it to a Bus, which applies level and adds the result to the dry mix and to two mono effect
 * sends. The scratch buffer has to be cleared before the next part, or the previous one would be
 * mixed in twice. Effects run once all parts are in: the echo first, because it also feeds the
 * reverb, then the reverb. MasterMusic is a separate, later step that needs both pieces at once.
 */
#include "Mixer.h"

#include "Instruments.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>

namespace SoundTools {
namespace {

// Levels of the band in dB before the master gain, with pans and effect sends. Tuned by
// measuring each part's loudness in the full sections.
struct PartMix {
    const char* name;
    double levelDb;
    double pan;
    // The gain is multiplied by 1 - duck * side chain, so the bass at 0.55 falls to 0.45 of its
    // level at the peak of a full-velocity kick.
    float duck;    // how deep the kick pumps this part (0..1)
    float reverb;  // send to the reverb
    float delay;   // send to the ping-pong echo
};
constexpr PartMix kKickMix{"kick", -4.5, 0.0, 0.0f, 0.0f, 0.0f};
constexpr PartMix kSnareMix{"snare", -3.0, 0.0, 0.0f, 0.4f, 0.0f};
constexpr PartMix kClapMix{"clap", -8.0, 0.0, 0.0f, 0.5f, 0.0f};
constexpr PartMix kHatMix{"hat", -15.0, 0.3, 0.0f, 0.08f, 0.0f};
constexpr PartMix kTomMix{"tom", -6.0, 0.0, 0.0f, 0.35f, 0.0f};
constexpr PartMix kCymbalMix{"cymbal", -8.0, 0.0, 0.0f, 0.25f, 0.0f};
constexpr PartMix kRiserMix{"riser", -16.0, 0.0, 0.0f, 0.3f, 0.0f};
constexpr PartMix kBassMix{"bass", -5.0, 0.0, 0.55f, 0.0f, 0.0f};
constexpr PartMix kPadMix{"pad", -13.5, 0.0, 0.5f, 0.35f, 0.0f};
constexpr PartMix kArpMix{"arp", -11.0, 0.0, 0.4f, 0.15f, 0.45f};
constexpr PartMix kLeadMix{"lead", -7.0, 0.0, 0.1f, 0.22f, 0.3f};
constexpr PartMix kLeadDoubleMix{"leaddouble", -11.0, 0.0, 0.1f, 0.2f, 0.2f};
constexpr PartMix kBellMix{"bell", -15.0, -0.25, 0.15f, 0.35f, 0.35f};

// Neutral settings: each drum's own level and sends were already applied on its way into the
// sub-bus, so anything set here would act on top of them.
constexpr PartMix kShellBusMix{"shells", 0.0, 0.0, 0.0f, 0.0f, 0.0f};
constexpr float kShellCeiling = 0.85f;

constexpr double kReverbRoom = 0.8;
constexpr double kReverbDamping = 0.5;
constexpr float kReverbWet = 1.0f;
constexpr double kDelayFeedback = 0.4;
constexpr double kDelayDampHz = 3200.0;
constexpr float kDelayWet = 0.5f;
constexpr float kDelayToReverb = 0.25f;

bool Verbose() {
    // The environment is read once, on the first call; the variable only has to exist, whatever
    // its value.
    static const bool verbose = std::getenv("TALYMAR_AUDIO_VERBOSE") != nullptr;
    return verbose;
}

// How far the kick pushes the pumping parts down over time, 0..1.
Buffer SideChain(const std::vector<Hit>& kicks, std::size_t frames) {
    // The dip grows linearly to 1 over 5 ms, then decays with a 90 ms time constant. After 0.45 s
    // only about 0.007 of it is left, so ending the shape there causes no real jump in level.
    Buffer shape(Samples(0.45));
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        shape[i] = static_cast<float>(t < 0.005 ? t / 0.005 : std::exp(-(t - 0.005) / 0.09));
    }
    Buffer amount(frames, 0.0f);
    for (const Hit& kick : kicks) {
        const std::size_t first = Samples(kick.time);
        // Kicks less than 0.45 s apart overlap. Keeping the larger value instead of the sum holds
        // the amount at or below the strongest velocity, so with velocities and duck depths in
        // 0..1 a part's gain cannot turn negative.
        for (std::size_t i = 0; i < shape.size() && first + i < frames; ++i)
            amount[first + i] = std::max(amount[first + i], kick.velocity * shape[i]);
    }
    return amount;
}

// Collects the dry mix and the effect sends. It keeps only a reference to the side chain, which
// must outlive it, and indexes without bounds checks, so a part may not be longer than `frames`.
class Bus {
public:
    Bus(std::size_t frames, const Buffer& sideChain)
        : mix(frames), reverbSend(frames, 0.0f), delaySend(frames, 0.0f), mSideChain(sideChain) {}

    void AddMono(const Buffer& part, const PartMix& m) {
        Report(m, part);
        float left, right;
        PanGains(m.pan, left, right);
        const float gain = DbToGain(m.levelDb);
        const float reverb = (left + right) * m.reverb;
        for (std::size_t i = 0; i < part.size(); ++i) {
            // Ducking is applied before the signal splits, so a part's echo and reverb sends dip
            // with the kick too. The reverb send follows the pan gains, while the delay send
            // ignores the pan.
            const float s = part[i] * gain * (1.0f - m.duck * mSideChain[i]);
            mix.left[i] += s * left;
            mix.right[i] += s * right;
            reverbSend[i] += s * reverb;
            delaySend[i] += s * m.delay;
        }
    }

    void AddStereo(const StereoBuffer& part, const PartMix& m) {
        const float gain = DbToGain(m.levelDb);
        Report(m, part.left);
        for (std::size_t i = 0; i < part.Frames(); ++i) {
            const float duck = gain * (1.0f - m.duck * mSideChain[i]);
            const float l = part.left[i] * duck, r = part.right[i] * duck;
            mix.left[i] += l;
            mix.right[i] += r;
            reverbSend[i] += (l + r) * m.reverb;
            // Halving the sum gives the echo the average of both channels, so a part with
            // identical channels feeds it at the level of one channel, not two.
            delaySend[i] += 0.5f * (l + r) * m.delay;
        }
    }

    // Feeds a part's effect sends and adds its dry signal, unpanned, into a sub-bus that is
    // processed before it joins the mix.
    void AddToSubBus(const Buffer& part, const PartMix& m, Buffer& subBus) {
        Report(m, part);
        const float gain = DbToGain(m.levelDb);
        for (std::size_t i = 0; i < part.size(); ++i) {
            const float s = part[i] * gain;
            subBus[i] += s;
            reverbSend[i] += 2.0f * s * m.reverb;
            delaySend[i] += s * m.delay;
        }
    }

    StereoBuffer mix;
    Buffer reverbSend;  // mono: the reverb spreads it back out
    Buffer delaySend;

private:
    // With TALYMAR_AUDIO_VERBOSE set, prints each part's level in the mix: the numbers the
    // band's levels were balanced by.
    static void Report(const PartMix& m, const Buffer& part) {
        if (!Verbose()) return;
        const double gain = DbToGain(m.levelDb);
        std::cerr << "  " << m.name << ": rms " << GainToDb(gain * Rms(part, 0, part.size()))
                  << " dB, peak " << GainToDb(gain * Peak(part)) << " dB\n";
    }
    const Buffer& mSideChain;
};

// Empties a reused part buffer. The parts share two scratch buffers instead of each taking
// its own song-long allocation.
void Clear(Buffer& buffer) { std::fill(buffer.begin(), buffer.end(), 0.0f); }
void Clear(StereoBuffer& buffer) {
    Clear(buffer.left);
    Clear(buffer.right);
}

// Cycles through the variants so that neighbouring hits differ: with three variants the fourth hit
// uses the first again. `variants` must not be empty when there are hits, as its size is the
// divisor.
void PlaceHits(const std::vector<Hit>& hits, const std::vector<Buffer>& variants, Buffer& part) {
    for (std::size_t k = 0; k < hits.size(); ++k)
        Place(variants[k % variants.size()], part, hits[k].time, hits[k].velocity);
}

}  // namespace

StereoBuffer RenderArrangement(const Arrangement& a) {
    const std::size_t frames = Samples(a.musicLength + a.tail);
    const Buffer sideChain = SideChain(a.kick, frames);
    Bus bus(frames, sideChain);
    Buffer mono(frames, 0.0f);
    StereoBuffer stereo(frames);

    // Drum shells share a saturating sub-bus: where the kick and the snare land together
    // it rounds the peak off instead of leaving it to the master limiter, and it thickens
    // the kick a little.
    Buffer& shells = stereo.left;
    PlaceHits(a.kick, {MakeKick()}, mono);
    bus.AddToSubBus(mono, kKickMix, shells);
    Clear(mono);
    PlaceHits(a.snare, {MakeSnare()}, mono);
    bus.AddToSubBus(mono, kSnareMix, shells);
    Clear(mono);
    PlaceHits(a.clap, {MakeClap()}, mono);
    bus.AddToSubBus(mono, kClapMix, shells);
    Clear(mono);
    std::map<int, Buffer> tomByPitch;
    for (const Note& note : a.toms) {
        // Each tom is rendered once per rounded pitch, and the first note to use a key decides the
        // exact tuning: 45.2 followed by 45.4 plays the 45.2 drum twice.
        const int key = static_cast<int>(std::lround(note.midi));
        auto it = tomByPitch.find(key);
        if (it == tomByPitch.end()) it = tomByPitch.emplace(key, MakeTom(MidiToHz(note.midi))).first;
        Place(it->second, mono, note.start, note.velocity);
    }
    bus.AddToSubBus(mono, kTomMix, shells);
    Clear(mono);
    // Dividing first and multiplying back afterwards scales the clipping curve to the ceiling: a
    // sample of 0.85 meets the curve at 1.0.
    for (float& x : shells) x = kShellCeiling * SoftClip(x / kShellCeiling);
    bus.AddMono(shells, kShellBusMix);
    // `shells` is the left channel of this buffer, so no stereo part may be rendered before the
    // drums are in the mix and this has run.
    Clear(stereo);

    PlaceHits(a.closedHat, {MakeHat(0.028, 61), MakeHat(0.03, 62), MakeHat(0.026, 63)}, mono);
    PlaceHits(a.openHat, {MakeHat(0.2, 64), MakeHat(0.22, 65)}, mono);
    bus.AddMono(mono, kHatMix);
    Clear(mono);

    const StereoBuffer crashes[2] = {MakeCrash(71), MakeCrash(73)};
    for (std::size_t k = 0; k < a.crash.size(); ++k)
        Place(crashes[k % 2], stereo, a.crash[k].time, a.crash[k].velocity);
    // The swell lasts two beats and a hit's time marks its end, so it is placed earlier by its own
    // length. At 0.5 s per beat, a hit at 8.0 s starts the sound at about 7.0 s.
    const StereoBuffer reverse = MakeReverseCrash(2.0 * a.secondsPerBeat, 75);
    for (const Hit& hit : a.reverseCrash)
        Place(reverse, stereo, hit.time - static_cast<double>(reverse.Frames()) / kSampleRate, hit.velocity);
    bus.AddStereo(stereo, kCymbalMix);
    Clear(stereo);

    for (std::size_t k = 0; k < a.risers.size(); ++k) {
        const Riser& r = a.risers[k];
        Place(MakeRiser(r.length, 81 + k), stereo, r.start, r.velocity);
    }
    bus.AddStereo(stereo, kRiserMix);
    Clear(stereo);

    // Pitched parts.
    for (const Note& note : a.bass) PlayBass(note, a.bassCutoff, mono);
    bus.AddMono(mono, kBassMix);
    Clear(mono);
    // The seed depends only on the note's index, so it differs from note to note but repeats from
    // one render to the next.
    for (std::size_t k = 0; k < a.pad.size(); ++k) PlayPad(a.pad[k], a.padCutoff, 1000 + k, stereo);
    bus.AddStereo(stereo, kPadMix);
    Clear(stereo);
    for (const Note& note : a.arp) PlayArp(note, a.arpCutoff, mono);
    bus.AddMono(mono, kArpMix);
    Clear(mono);
    auto playLine = [&](const std::vector<Note>& notes, const PartMix& m) {
        for (std::size_t k = 0; k < notes.size(); ++k) {
            // -1 stands for no previous note to glide from. A gap of up to 10 ms still counts as
            // touching: after a note ending at 1.5 s, one starting at 1.505 s glides and one at
            // 1.52 s does not.
            double previous = -1.0;
            if (k > 0 && notes[k - 1].start + notes[k - 1].length >= notes[k].start - 0.01)
                previous = notes[k - 1].midi;
            PlayLead(notes[k], previous, a.leadCutoff, mono);
        }
        bus.AddMono(mono, m);
        Clear(mono);
    };
    playLine(a.lead, kLeadMix);
    playLine(a.leadDouble, kLeadDoubleMix);
    for (const Note& note : a.bell) PlayBell(note, mono);
    bus.AddMono(mono, kBellMix);

    // Echoes (dotted eighths), which also feed the reverb a little.
    Clear(stereo);
    // The echoes go into their own buffer because they are needed twice, in the mix and in the
    // reverb send. At 0.5 s per beat they are 0.375 s apart.
    PingPongDelay(bus.delaySend, stereo, 0.75 * a.secondsPerBeat, kDelayFeedback, kDelayDampHz, kDelayWet);
    for (std::size_t i = 0; i < frames; ++i) {
        bus.mix.left[i] += stereo.left[i];
        bus.mix.right[i] += stereo.right[i];
        bus.reverbSend[i] += kDelayToReverb * (stereo.left[i] + stereo.right[i]);
    }

    // The reverb hears no bass, so the low end stays tight.
    Svf highPass;
    // Filtering has to wait until the echoes have joined the send, otherwise their low end would
    // reach the reverb.
    highPass.Set(220.0, 0.7);
    for (float& x : bus.reverbSend) x = highPass.High(x);
    Reverb(kReverbRoom, kReverbDamping).Process(bus.reverbSend, bus.mix, kReverbWet);

    RemoveDc(bus.mix.left, 18.0);
    RemoveDc(bus.mix.right, 18.0);
    // `mix` is a member of a local object, so without the explicit move the return would copy the
    // whole song.
    return std::move(bus.mix);
}

void MasterMusic(StereoBuffer& intro, StereoBuffer& loop) {
    // Averages the power of both channels, not their levels: 0.1 and 0.2 give sqrt(0.5 * (0.01 +
    // 0.04)), about 0.158.
    const double rms = std::sqrt(0.5 * (std::pow(Rms(loop.left, 0, loop.Frames()), 2.0) +
                                        std::pow(Rms(loop.right, 0, loop.Frames()), 2.0)));
    // A silent loop would make the gain below a division by zero. The intro is not measured and
    // may be silent.
    if (rms <= 0.0) throw std::runtime_error("the music rendered silent");
    const float gain = static_cast<float>(DbToGain(kMusicRmsDb) / rms);
    const float ceiling = DbToGain(kMusicCeilingDb);
    for (StereoBuffer* piece : {&intro, &loop}) {
        Scale(*piece, gain);
        if (Verbose())
            std::cerr << "music gain " << GainToDb(gain) << " dB, peak before limiting "
                      << GainToDb(Peak(*piece)) << " dBFS\n";
        // The ceiling is an absolute level, so limiting must come after the gain. Limiter and
        // fades can leave the loop somewhat below the rms target.
        Limit(*piece, ceiling, 0.003, 0.08);
        ApplyFades(*piece, 0.002, 0.5);
    }
}

}  // namespace SoundTools
