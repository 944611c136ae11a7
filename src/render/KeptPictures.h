#pragma once
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace KE {

// The one rule for every picture the game keeps instead of drawing it again: the backdrop
// with its corner lights and title, the gauges, outlined texts, the corner lights' layers.
//
// - A picture's key holds everything its pixels depend on; the target's size and view are
//   part of it (ViewKey), since a picture is laid on the window pixel for pixel.
// - A picture is made for a key only when the key was asked for, without a picture, among
//   the last `admitAfter` such requests: whatever changes every frame (a moving gauge, a
//   shaken view, a growing banner) is drawn straight and costs no picture. With 0 a picture is
//   made at first sight, for drawings that cost no less drawn straight.
// - At most `capacity` pictures are kept; a new one takes the place of the one used least
//   recently.
template <typename Key, typename Picture>
class KeptPictures {
public:
    KeptPictures(std::size_t capacity, std::size_t admitAfter) : mCapacity(capacity), mAdmitAfter(admitAfter) {}

    // The picture kept for key, marked as used now; null when there is none.
    Picture* Find(const Key& key) {
        ++mUses;
        for (Slot& slot : mSlots)
            if (slot.held && slot.key == key) {
                slot.lastUse = mUses;
                return slot.picture.get();
            }
        return nullptr;
    }
    // The first kept picture whose key passes `test`, marked as used now; null when none does.
    template <typename Test>
    Picture* FindIf(const Test& test) {
        ++mUses;
        for (Slot& slot : mSlots)
            if (slot.held && test(slot.key)) {
                slot.lastUse = mUses;
                return slot.picture.get();
            }
        return nullptr;
    }
    // The picture kept for key without marking it used.
    const Picture* Peek(const Key& key) const {
        for (const Slot& slot : mSlots)
            if (slot.held && slot.key == key) return slot.picture.get();
        return nullptr;
    }

    // Whether a picture may be made for a key that has none (see above). A key that may not is
    // remembered, so that asking again soon admits it.
    bool Admits(const Key& key) {
        if (mAdmitAfter == 0) return true;
        if (std::find(mRecent.begin(), mRecent.end(), key) != mRecent.end()) return true;
        if (mRecent.size() < mAdmitAfter)
            mRecent.push_back(key);
        else
            mRecent[mNextRecent] = key;
        mNextRecent = (mNextRecent + 1) % mAdmitAfter;
        return false;
    }

    // The picture to draw key's picture into: a new one while there is room, otherwise the one
    // used least recently, whose key is forgotten. It holds key from now on; a caller that
    // could not draw it calls Drop.
    Picture& Place(const Key& key) {
        Slot* slot = nullptr;
        if (mSlots.size() < mCapacity) {
            mSlots.push_back(Slot{key, std::make_unique<Picture>(), false, 0});
            slot = &mSlots.back();
        } else {
            slot = &mSlots.front();
            for (Slot& s : mSlots) {
                if (!s.held) {
                    slot = &s;
                    break;
                }
                if (s.lastUse < slot->lastUse) slot = &s;
            }
        }
        slot->key = key;
        slot->held = true;
        slot->lastUse = ++mUses;
        return *slot->picture;
    }
    void Drop(const Picture& picture) {
        for (Slot& slot : mSlots)
            if (slot.picture.get() == &picture) slot.held = false;
    }

    std::size_t Held() const {
        return static_cast<std::size_t>(std::count_if(mSlots.begin(), mSlots.end(), [](const Slot& s) { return s.held; }));
    }

private:
    struct Slot {
        Key key;
        std::unique_ptr<Picture> picture;
        bool held = false;
        std::uint64_t lastUse = 0;
    };
    const std::size_t mCapacity;
    const std::size_t mAdmitAfter;
    std::vector<Slot> mSlots;
    std::vector<Key> mRecent;
    std::size_t mNextRecent = 0;
    std::uint64_t mUses = 0;
};

// The part of every kept picture's key that the target gives: its size, and the view's
// centre, size, turn and viewport.
using ViewKey = std::array<float, 11>;
inline ViewKey ViewKeyOf(const sf::RenderTarget& target) {
    const sf::Vector2u size = target.getSize();
    const sf::View& view = target.getView();
    const sf::FloatRect port = view.getViewport();
    return {static_cast<float>(size.x), static_cast<float>(size.y), view.getCenter().x, view.getCenter().y,
            view.getSize().x, view.getSize().y, view.getRotation(), port.left, port.top, port.width, port.height};
}

}  // namespace KE
