#pragma once
// The small synthesis toolkit every sound and the music are built from: band-limited
// oscillators, envelopes, filters, noise, a reverb, a ping-pong delay and the buffer helpers
// (fades, DC removal, normalising, limiting). Everything is plain per-sample code on float
// buffers so the whole generator stays fast and gives the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundTools {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Allocates song-long buffers from transparent huge pages where the system allows it: the
// music's buffers run to tens of megabytes each, and faulting them in 4 KiB at a time costs
// more than a good share of the synthesis. Small blocks come from the usual heap.
template <class T>
struct BigAllocator {
    using value_type = T;
    BigAllocator() = default;
    template <class U>
    BigAllocator(const BigAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBig(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreeBig(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BigAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const BigAllocator<U>&) const { return false; }

private:
    static void* AllocateBig(std::size_t bytes);
    static void FreeBig(void* p, std::size_t bytes);
};

using Buffer = std::vector<float, BigAllocator<float>>;

struct StereoBuffer {
    Buffer left;
    Buffer right;
    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
};

inline std::size_t Samples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}
inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline float DbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }
inline double GainToDb(double gain) { return 20.0 * std::log10(gain); }

// sin(2 pi cycles) from a folded Taylor polynomial: accurate to about 1e-7, several times
// cheaper than std::sin in the voices' inner loops.
inline double FastSin(double cycles) {
    double x = cycles - std::floor(cycles + 0.5);  // [-0.5, 0.5)
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double y = x * kTwoPi;  // [-pi/2, pi/2]
    const double y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6.0 + y2 * (1.0 / 120.0 + y2 * (-1.0 / 5040.0 +
                y2 * (1.0 / 362880.0 + y2 * (-1.0 / 39916800.0))))));
}

// A linear rise over `attack` seconds into an exponential fall with time constant `decay`:
// the envelope of every struck, fired or exploding sound.
inline double AttackDecay(double t, double attack, double decay) {
    return std::min(1.0, t / attack) * std::exp(-t / decay);
}

// A cheap, smooth saturator (a rational tanh approximation, exact enough below |x| = 3).
inline float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Equal-power pan: -1 is hard left, +1 hard right.
inline void PanGains(double pan, float& left, float& right) {
    const double a = (pan + 1.0) * 0.25 * kPi;
    left = static_cast<float>(std::cos(a) * std::sqrt(2.0));
    right = static_cast<float>(std::sin(a) * std::sqrt(2.0));
}

// White noise from a xorshift generator seeded through ArtTools::ToolRandom.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    float White() {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return static_cast<float>(static_cast<std::int64_t>(mState) >> 40) * (1.0f / 8388608.0f);
    }
    // Uniform in [0, 1).
    double Unit() { return 0.5 * (White() + 1.0f); }

private:
    std::uint64_t mState;
};

enum class Wave { Sine, Saw, Square, Triangle };

// A phase-accumulating oscillator; saw and square are band-limited with PolyBLEP so high
// notes and fast sweeps do not alias into a metallic fizz. Inline so the wave switch folds
// away in the voices' inner loops.
class Oscillator {
public:
    void SetFrequency(double hz) { mIncrement = hz / kSampleRate; }
    void SetPhase(double phase) { mPhase = phase - std::floor(phase); }
    void SetPulseWidth(double width) { mWidth = width; }
    float Next(Wave wave) {
        double value = 0.0;
        switch (wave) {
        case Wave::Sine:
            value = FastSin(mPhase);
            break;
        case Wave::Saw:
            value = 2.0 * mPhase - 1.0 - PolyBlep(mPhase, mIncrement);
            break;
        case Wave::Square: {
            value = mPhase < mWidth ? 1.0 : -1.0;
            value += PolyBlep(mPhase, mIncrement);
            double shifted = mPhase + 1.0 - mWidth;
            if (shifted >= 1.0) shifted -= 1.0;
            value -= PolyBlep(shifted, mIncrement);
            break;
        }
        case Wave::Triangle:
            value = 4.0 * std::fabs(mPhase - 0.5) - 1.0;
            break;
        }
        mPhase += mIncrement;
        if (mPhase >= 1.0) mPhase -= std::floor(mPhase);
        return static_cast<float>(value);
    }

private:
    // The correction that rounds off a naive waveform's jump over one sample.
    static double PolyBlep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double mPhase = 0.0;
    double mIncrement = 0.0;
    double mWidth = 0.5;
};

// ADSR envelope stepped one sample at a time. Attack is linear, decay and release are
// exponential; the release is started explicitly with Release().
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release);
    void Release() { mStage = Stage::Release; }
    float Next();

private:
    enum class Stage { Attack, Decay, Release };
    Stage mStage = Stage::Attack;
    float mLevel = 0.0f;
    float mAttackStep;
    float mDecayCoef;
    float mSustain;
    float mReleaseCoef;
};

// Coefficient of a one-pole smoother with time constant `seconds`.
inline float DecayCoef(double seconds) {
    return seconds <= 0.0 ? 0.0f : static_cast<float>(std::exp(-1.0 / (seconds * kSampleRate)));
}

// Topology-preserving state-variable filter: low, band and high pass from one state, stable
// under fast cutoff modulation.
class Svf {
public:
    void Set(double cutoffHz, double q);
    struct Out {
        float low;
        float band;
        float high;
    };
    Out Process(float x) {
        const float v3 = x - mIc2;
        const float v1 = mA1 * mIc1 + mA2 * v3;
        const float v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
        mIc1 = 2.0f * v1 - mIc1;
        mIc2 = 2.0f * v2 - mIc2;
        return {v2, v1, x - mK * v1 - v2};
    }
    float Low(float x) { return Process(x).low; }
    float Band(float x) { return Process(x).band; }
    float High(float x) { return Process(x).high; }

private:
    float mK = 1.0f;
    float mA1 = 1.0f;
    float mA2 = 0.0f;
    float mA3 = 0.0f;
    float mIc1 = 0.0f;
    float mIc2 = 0.0f;
};

// One-pole low pass (and its complementary high pass).
class OnePole {
public:
    void Set(double cutoffHz) {
        mA = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate));
    }
    float Low(float x) { return mY += mA * (x - mY); }
    float High(float x) { return x - Low(x); }

private:
    float mA = 1.0f;
    float mY = 0.0f;
};

// A Schroeder-Moorer reverb (parallel damped combs into series all-passes), one tank per
// channel with slightly different delays, so a mono send comes back wide.
class Reverb {
public:
    Reverb(double roomSize, double damping);
    // Adds the reverberated mono `input` into both channels of `out`, scaled by `wet`.
    void Process(const Buffer& input, StereoBuffer& out, float wet) const;

private:
    float mFeedback;
    float mDamping;
};

// Stereo ping-pong echo: the first repeat on the left, the next on the right, and so on,
// each repeat darker than the last.
void PingPongDelay(const Buffer& input, StereoBuffer& out, double delaySeconds,
                   double feedback, double dampHz, float wet);

// Buffer helpers.
void AddInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain);
float Peak(const Buffer& buffer);
float Peak(const StereoBuffer& buffer);
double Rms(const Buffer& buffer, std::size_t begin, std::size_t end);
void Scale(Buffer& buffer, float gain);
void Scale(StereoBuffer& buffer, float gain);
// Raised-cosine fades at both ends, so a sound never starts or stops on a jump.
void ApplyFades(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
void ApplyFades(StereoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);
// Second-order high pass at `hz` that takes out DC and sub-sonic rumble.
void RemoveDc(Buffer& buffer, double hz);
void NormalisePeak(Buffer& buffer, float peak);
// Look-ahead peak limiter: no sample leaves above `ceiling`; gain recovers over `release`.
void Limit(StereoBuffer& buffer, float ceiling, double lookaheadSeconds, double releaseSeconds);

}  // namespace SoundTools
