/*
 * Supplies block memory for long buffers, the per-sample building blocks of a voice, and effects
 * that run over whole buffers. Noise, Envelope and Svf carry state from one call to the next, so
 * an object belongs to one signal and its samples are drawn in order. The reverb and the delay add
 * only their wet signal to an existing stereo buffer and never lengthen it, while fades, DC
 * removal, scaling and limiting rewrite a finished buffer in place.
 */
#include "Dsp.h"

#include "ToolRandom.h"

#include <algorithm>
#include <array>
#include <deque>

#include <sys/mman.h>

#include <new>

namespace SoundTools {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// AllocateBig and FreeBig must test the same limit, or a mapped block would reach operator delete.
// 4 MiB is 1,048,576 floats, about 23.8 s of one channel.
constexpr std::size_t kBigBlock = std::size_t(4) << 20;

std::size_t RoundToHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
}  // namespace

template <class T>
void* BigAllocator<T>::AllocateBig(std::size_t bytes) {
    if (bytes < kBigBlock) {
        void* p = ::operator new(bytes);
        return p;
    }
    const std::size_t size = RoundToHugePages(bytes);
    // Over-allocate by one huge page so the block can start on a huge-page boundary.
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    // Unmaps the slack on both sides, so exactly `size` bytes remain and FreeBig can work out the
    // length from the byte count alone.
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + size + kHugePage;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);  // a hint only; plain pages work the same
    return block;
}

template <class T>
void BigAllocator<T>::FreeBig(void* p, std::size_t bytes) {
    if (bytes < kBigBlock)
        ::operator delete(p);
    else
        munmap(p, RoundToHugePages(bytes));
}

// The bodies above are not in the header, so another element type would compile elsewhere but fail
// to link without its own line here.
template struct BigAllocator<float>;

Noise::Noise(std::uint64_t seed) {
    ArtTools::ToolRandom random(seed);
    mState = random.Next() | 1u;  // xorshift must never hold zero
}

// An attack of 0.01 s gives a step of 1/441. A zero attack reaches full level on the first Next();
// a zero decay or release gives coefficient 0, an immediate jump.
Envelope::Envelope(double attack, double decay, double sustain, double release)
    : mAttackStep(attack <= 0.0 ? 1.0f : static_cast<float>(1.0 / (attack * kSampleRate))),
      mDecayCoef(DecayCoef(decay)),
      mSustain(static_cast<float>(sustain)),
      mReleaseCoef(DecayCoef(release)) {}

// Decay lasts until Release() is called. Release scales whatever level was reached, so a key let
// go during the attack fades from there without a jump.
float Envelope::Next() {
    switch (mStage) {
    case Stage::Attack:
        mLevel += mAttackStep;
        if (mLevel >= 1.0f) {
            mLevel = 1.0f;
            mStage = Stage::Decay;
        }
        break;
    case Stage::Decay:
        mLevel = mSustain + (mLevel - mSustain) * mDecayCoef;
        break;
    case Stage::Release:
        mLevel *= mReleaseCoef;
        break;
    }
    return mLevel;
}

void Svf::Set(double cutoffHz, double q) {
    // The cutoff stays within 10 to 19,845 Hz because the tangent below grows without bound
    // towards half the sample rate. The filter's memory is untouched, so Set may be called
    // mid-note.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    mK = static_cast<float>(k);
    mA1 = static_cast<float>(a1);
    mA2 = static_cast<float>(g * a1);
    mA3 = static_cast<float>(g * g * a1);
}

// roomSize 0 to 1 gives a feedback of 0.7 to 0.98; it must stay below 1 for the tail to die away.
Reverb::Reverb(double roomSize, double damping)
    : mFeedback(static_cast<float>(0.7 + 0.28 * roomSize)), mDamping(static_cast<float>(0.4 * damping)) {}

namespace {

// Feedback comb with a one-pole low pass in its loop, run over a whole buffer at once.
void CombInto(const Buffer& in, Buffer& out, int length, float feedback, float damp) {
    std::vector<float> line(static_cast<std::size_t>(length), 0.0f);
    float store = 0.0f;
    std::size_t pos = 0;
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float y = line[pos];
        // The low pass sits inside the loop, so an echo loses more treble on each trip round the
        // line.
        store = y * (1.0f - damp) + store * damp;
        line[pos] = in[i] + store * feedback;
        out[i] += y;
        if (++pos == line.size()) pos = 0;
    }
}

void AllPass(Buffer& data, int length) {
    std::vector<float> line(static_cast<std::size_t>(length), 0.0f);
    std::size_t pos = 0;
    for (float& x : data) {
        const float delayed = line[pos];
        line[pos] = x + delayed * 0.5f;
        x = delayed - x;
        if (++pos == line.size()) pos = 0;
    }
}

}  // namespace

// The combs each read the dry input and sum into the tank, then the all-passes run on that sum in
// turn. Output stops with the shorter buffer, so the input needs trailing silence for the tail to
// ring out.
void Reverb::Process(const Buffer& input, StereoBuffer& out, float wet) const {
    // Lengths are in samples and so tied to 44.1 kHz: 1116 is about 25 ms. Their uneven spacing
    // keeps the combs' echoes from falling together.
    static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
    static constexpr int kSpread = 23;
    const std::size_t n = std::min(input.size(), out.Frames());
    Buffer tank(n);
    for (int channel = 0; channel < 2; ++channel) {
        std::fill(tank.begin(), tank.end(), 0.0f);
        const int spread = channel * kSpread;
        for (int length : kCombs) CombInto(input, tank, length + spread, mFeedback, mDamping);
        for (int length : kAllPasses) AllPass(tank, length + spread);
        Buffer& side = channel == 0 ? out.left : out.right;
        const float gain = 0.015f * wet;
        for (std::size_t i = 0; i < n; ++i) side[i] += gain * tank[i];
    }
}

void PingPongDelay(const Buffer& input, StereoBuffer& out, double delaySeconds,
                   double feedback, double dampHz, float wet) {
    const std::size_t length = std::max<std::size_t>(1, Samples(delaySeconds));
    std::vector<float> lineLeft(length, 0.0f), lineRight(length, 0.0f);
    OnePole dampLeft, dampRight;
    dampLeft.Set(dampHz);
    dampRight.Set(dampHz);
    const float fb = static_cast<float>(feedback);
    std::size_t pos = 0;
    const std::size_t n = std::min(input.size(), out.Frames());
    for (std::size_t i = 0; i < n; ++i) {
        const float echoLeft = lineLeft[pos];
        const float echoRight = lineRight[pos];
        out.left[i] += wet * echoLeft;
        out.right[i] += wet * echoRight;
        // The lines feed each other: input enters on the left only, and feedback applies only on
        // the way to the right. With feedback 0.5, the repeats before damping are 1, 0.5, 0.5,
        // 0.25, on alternating sides.
        lineLeft[pos] = input[i] + dampLeft.Low(echoRight);
        lineRight[pos] = fb * dampRight.Low(echoLeft);
        if (++pos == length) pos = 0;
    }
}

void AddInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
    // Past the end, the unsigned subtraction below would wrap. A source that overruns dst is cut
    // off.
    if (offset >= dst.size()) return;
    const std::size_t n = std::min(src.size(), dst.size() - offset);
    float* d = dst.data() + offset;
    const float* s = src.data();
    for (std::size_t i = 0; i < n; ++i) d[i] += gain * s[i];
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float x : buffer) peak = std::max(peak, std::fabs(x));
    return peak;
}

float Peak(const StereoBuffer& buffer) { return std::max(Peak(buffer.left), Peak(buffer.right)); }

double Rms(const Buffer& buffer, std::size_t begin, std::size_t end) {
    end = std::min(end, buffer.size());
    if (end <= begin) return 0.0;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(buffer[i]) * buffer[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

void Scale(Buffer& buffer, float gain) {
    for (float& x : buffer) x *= gain;
}

void Scale(StereoBuffer& buffer, float gain) {
    Scale(buffer.left, gain);
    Scale(buffer.right, gain);
}

void ApplyFades(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = buffer.size();
    const std::size_t in = std::min(n, Samples(fadeInSeconds));
    const std::size_t out = std::min(n, Samples(fadeOutSeconds));
    // The outermost sample gets gain 0 and the midpoint 0.5. A zero length skips the loop and its
    // division; overlapping fades multiply.
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
    for (std::size_t i = 0; i < out; ++i)
        buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
}

void ApplyFades(StereoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    ApplyFades(buffer.left, fadeInSeconds, fadeOutSeconds);
    ApplyFades(buffer.right, fadeInSeconds, fadeOutSeconds);
}

void RemoveDc(Buffer& buffer, double hz) {
    // RBJ high-pass biquad, Butterworth Q.
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double cosw = std::cos(w);
    const double a0 = 1.0 + alpha;
    // The three b terms sum to zero, which is what cancels a constant offset. Double precision
    // limits the rounding error fed back through y1 and y2.
    const double b0 = (1.0 + cosw) * 0.5 / a0, b1 = -(1.0 + cosw) / a0, b2 = b0;
    const double a1 = -2.0 * cosw / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (float& sample : buffer) {
        const double x = sample;
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        sample = static_cast<float>(y);
    }
}

void NormalisePeak(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    if (current > 0.0f) Scale(buffer, peak / current);
}

void Limit(StereoBuffer& buffer, float ceiling, double lookaheadSeconds, double releaseSeconds) {
    const std::size_t n = buffer.Frames();
    if (n == 0) return;
    const std::size_t la = std::max<std::size_t>(1, Samples(lookaheadSeconds));

    // The gain each sample needs on its own.
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        need[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    // Minimum over [i - la, i + la] (monotonic queue), then averaged over [i - la, i]: every
    // value in the average already covers sample i, so the smoothed gain still holds it under
    // the ceiling while ramping down over the look-ahead instead of jumping.
    std::vector<float> windowMin(n);
    std::deque<std::size_t> queue;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t hi = std::min(n - 1, i + la);
        // The queue keeps indices whose needs rise from front to back, so the front is the
        // window's minimum. The newest index is never below i, so the queue cannot run empty in
        // the loop after this one.
        while (next <= hi) {
            while (!queue.empty() && need[queue.back()] >= need[next]) queue.pop_back();
            queue.push_back(next++);
        }
        while (queue.front() + la < i) queue.pop_front();
        windowMin[i] = need[queue.front()];
    }
    double sum = 0.0;
    const float releaseCoef = DecayCoef(releaseSeconds);
    float gain = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        sum += windowMin[i];
        if (i >= la + 1) sum -= windowMin[i - la - 1];
        const std::size_t count = std::min(i + 1, la + 1);
        const float smooth = static_cast<float>(sum / static_cast<double>(count));
        // The lower gain wins: falls follow the look-ahead ramp, rises wait for the release. A
        // peak of 1.8 under a ceiling of 0.9 needs 0.5, and one release time later the gain is at
        // most about 0.82.
        const float released = 1.0f - (1.0f - gain) * releaseCoef;
        gain = std::min(smooth, released);
        buffer.left[i] *= gain;
        buffer.right[i] *= gain;
    }
}

}  // namespace SoundTools
