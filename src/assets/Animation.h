#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdint>
#include <map>
#include <string>

#include "base/Clock.h"

namespace KE {

// A sprite that shows one frame of a sheet at a time. Frames are numbered row by row; the
// last frame of a range is an end mark (a loop 0-36 shows 0..35, then 0 again).
class Animation : public sf::Sprite {
public:
    struct Definition {
        std::uint16_t first;
        std::uint16_t last;
        bool loop;
        std::uint16_t duration;
        std::string next;
    };

    explicit Animation(const sf::Texture& texture);

    void SetFrameSize(std::uint16_t width, std::uint16_t height);
    void AddAnimation(const std::string& name, std::uint16_t first, std::uint16_t last, std::uint16_t durationMs,
                      bool loop, const std::string& next = std::string());
    void PlayAnimation(const std::string& name);
    void PlayFrames(std::uint16_t first, std::uint16_t last, bool loop, std::uint16_t durationMs);
    void Update();
    // The clock the frames advance on (the real clock unless told otherwise); the frame in
    // progress keeps its place.
    void SetClock(const Clock& clock);

    double CurrentFrame() const { return mCurrentFrame; }
    bool IsPlaying() const { return mPlaying; }
    std::uint16_t FramesPerRow() const { return mFramesPerRow; }

private:
    void UpdateFrameRect();

    std::int64_t FrameMillis() const { return (mClock->NowMicros() - mFrameStart) / 1000; }
    void RestartFrame() { mFrameStart = mClock->NowMicros(); }

    const Clock* mClock = &Clock::Real();
    std::int64_t mFrameStart = 0;
    sf::IntRect mFrameRect;
    double mCurrentFrame = 0.0;
    bool mLoop = false;
    bool mPlaying = false;
    std::uint16_t mFirst = 0;
    std::uint16_t mLast = 0;
    std::uint16_t mFramesPerRow = 1;
    std::uint16_t mDuration = 0;
    std::string mNext;
    std::map<std::string, Definition> mAnimations;
};

}  // namespace KE
