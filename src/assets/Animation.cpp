/*
 * Moves a sprite through the frames of its sheet by elapsed clock time. Starting a range puts it
 * on the first frame, Update turns the time since the last step into a fractional advance, and
 * UpdateFrameRect maps the whole part of that position to a texture rectangle. At the end of a
 * range a named successor wins over looping, and without either the last position stays.
 */
#include "assets/Animation.h"

#include <cmath>

#include "base/Assert.h"

namespace KE {

Animation::Animation(const sf::Texture& texture) : mFrameStart(Clock::Real().NowMicros()) {
    const sf::Vector2u size = texture.getSize();
    mFrameRect = sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    setTexture(texture, false);
    setTextureRect(mFrameRect);
}

void Animation::SetFrameSize(std::uint16_t width, std::uint16_t height) {
    KE_ASSERT(width != 0 && "Animation::SetFrameSize() Frame width is zero");
    mCurrentFrame = 0.0;
    mFrameRect.width = width;
    mFrameRect.height = height;
    const unsigned textureWidth = getTexture() ? getTexture()->getSize().x : 0;
    // A 512 wide sheet with 128 wide frames gives 4 per row; a 500 wide one does not divide evenly
    // and gives 1, so its frames are read downwards.
    mFramesPerRow = (textureWidth % width == 0 && textureWidth >= width) ? static_cast<std::uint16_t>(textureWidth / width) : 1;
    UpdateFrameRect();
}

void Animation::AddAnimation(const std::string& name, std::uint16_t first, std::uint16_t last,
                             std::uint16_t durationMs, bool loop, const std::string& next) {
    // emplace keeps the first definition of a name; adding it again changes nothing.
    mAnimations.emplace(name, Definition{first, last, loop, durationMs, next});
}

void Animation::PlayFrames(std::uint16_t first, std::uint16_t last, bool loop, std::uint16_t durationMs) {
    mFirst = first;
    mLast = last;
    mLoop = loop;
    mDuration = durationMs;
    mPlaying = true;
    mCurrentFrame = first;
    UpdateFrameRect();
    RestartFrame();
}

void Animation::PlayAnimation(const std::string& name) {
    const auto it = mAnimations.find(name);
    if (it == mAnimations.end()) {
        mPlaying = false;
        return;
    }
    const Definition def = it->second;  // a copy: the successor may be this very name
    mNext = def.next;
    PlayFrames(def.first, def.last, def.loop, def.duration);
}

void Animation::SetClock(const Clock& clock) {
    // Carries the time already spent over to the new clock: 20000 elapsed with the new clock at
    // 100000 gives a start of 80000.
    const std::int64_t elapsed = mClock->NowMicros() - mFrameStart;
    mClock = &clock;
    mFrameStart = mClock->NowMicros() - elapsed;
}

void Animation::Update() {
    if (mDuration == 0) return;
    // The fraction is kept in mCurrentFrame: 100 ms at 40 ms per frame advances by 2.5.
    const double steps = static_cast<double>(FrameMillis()) / mDuration;
    if (steps < 1.0) return;
    if (mFirst < mLast) mCurrentFrame += steps;
    if (mCurrentFrame >= mLast) {
        if (!mNext.empty())
            PlayAnimation(mNext);
        else if (mLoop)
            mCurrentFrame = mFirst;
        else
            mPlaying = false;
    }
    UpdateFrameRect();
    RestartFrame();
}

void Animation::UpdateFrameRect() {
    if (mFramesPerRow == 0) return;
    const long f = static_cast<long>(std::floor(mCurrentFrame));
    mFrameRect.top = static_cast<int>(f / mFramesPerRow) * mFrameRect.height;
    mFrameRect.left = static_cast<int>(f % mFramesPerRow) * mFrameRect.width;
    setTextureRect(mFrameRect);
}

}  // namespace KE
