#include "ui/MenuManager.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "ui/ScreenHost.h"
#include "platform/InputManager.h"
#include "world/GameEvent.h"
#include "ui/TScreen.h"

namespace KE {

namespace {
// The widget's look and feel in one place.
struct MenuTuning {
    float selectedOffset = 20.0f;      // how far a selected label slides right
    float slideDivisor = 30.0f;        // per update, the slide covers 1/30 of the way left
    int mouseModeTravel = 49;          // mouse travel (units) beyond which the mouse takes over
    float hoverPad = 6.0f;             // hover rectangles reach this far around a label
    float sliderHoverLeft = 80.0f;     // a slider's own hover area starts this far left of its column
    float sliderHoverTop = 4.0f;
    float sliderHoverWidth = 350.0f;
    float sliderHoverHeight = 43.0f;
    float sliderRange = 250.0f;        // units of bar per full value
    float sliderKnobInset = 10.0f;     // the knob at 0 sits this far into the bar
    float sliderStep = 0.1f;           // one key press of a slider
    float transitionDivisor = 30.0f;
    // Ends the slow tail of a fade. At speed 1 the first step is 100 / 30 = 3.33, and from
    // progress 76 on, where (100 - 76) / 30 = 0.8, each step is this fixed size.
    float transitionMinStep = 0.8f;
    float shadowShift = 4.0f;
    float shadowAlpha = 0.58f;
    // The bar is the 250 units of slider range plus the knob's inset of 10 at both ends, so the
    // knob's centre stays 10 units inside the bar at 0 and at 1.
    float barWidth = 270.0f, barHeight = 6.0f, barDrop = 16.0f;
    float knobWidth = 6.0f, knobHeight = 40.0f;
    float percentColumn = 295.0f;
};
constexpr MenuTuning kTuning{};

const sf::Color kLabelSelected(116, 183, 251);
const sf::Color kValueSelected(216, 232, 249);

sf::Color WithAlpha(sf::Color c, int alpha) {
    c.a = static_cast<sf::Uint8>(std::clamp(alpha, 0, 255));
    return c;
}

// The key, pad button and stick direction that step a value one way, named for the log.
struct StepInputs {
    sf::Keyboard::Key key;
    std::uint16_t padButton;
    int stick;
    const char* names[3];
};
constexpr StepInputs kRaise{sf::Keyboard::Right, GamePad::kDpadRight, InputManager::kLeftRight,
                            {"Right", "pad right", "stick right"}};
constexpr StepInputs kLower{sf::Keyboard::Left, GamePad::kDpadLeft, InputManager::kLeftLeft,
                            {"Left", "pad left", "stick left"}};

// The first of them pressed this frame (used up), or null.
const char* Pressed(InputManager& in, const StepInputs& inputs) {
    if (in.ConsumeKey(inputs.key)) return inputs.names[0];
    if (in.ConsumePadButton(inputs.padButton)) return inputs.names[1];
    if (in.IsPadDirection(inputs.stick)) return inputs.names[2];
    return nullptr;
}

bool Contains(const sf::FloatRect& area, sf::Vector2i p) {
    // The 1 x 1 rectangle at the mouse overlaps the area with a positive surface.
    return area.intersects(sf::FloatRect(static_cast<float>(p.x), static_cast<float>(p.y), 1.0f, 1.0f));
}
}  // namespace

MenuManager::MenuManager() {
    mLayout.valueOffset = 400.0f;
    mLayout.lineSpacing = 40.0f;
    mLayout.characterSize = 40;
}

MenuManager::~MenuManager() = default;

void MenuManager::SetHost(ScreenHost* host) {
    mHost = host;
    if (!host) return;
    mTarget = &host->Window();
    mInput = host->InputDevices();
    // A pointer the owner gave before (a test's, resting where it says) is kept.
    if (!mMouse) mMouse = [host] { return host->GetMousePosition(); };
    mPostEvent = [host](GameEvent event) { host->PostGameEvent(event); };
    mMeasure = [](const std::string& text, const sf::Font* font, unsigned size) {
        if (!font) return sf::FloatRect();
        sf::Text t(sf::String::fromUtf8(text.begin(), text.end()), *font, size);
        return t.getLocalBounds();
    };
}

// Ids are not checked for duplicates: a second page with the same id is kept beside the first, and
// SetMenu then finds the later one. The working layout and the selection are not touched here.
void MenuManager::AddMenu(const std::string& pageId) {
    mPages.push_back(Page{pageId, {}, PageLayout{}});
    mCurrentPageIndex = static_cast<int>(mPages.size()) - 1;
    mCurrentPageId = pageId;
    // Re-taken on every AddMenu and SetMenu, the only calls that change the page list.
    mCurrentItems = &mPages.back().items;
}

// Writes the current page's stored layout and the working copy mLayout together, as drawing and
// hover tests read only the copy. The new layout is built without a detail column, so
// SetDetailColumn has to come after this call.
void MenuManager::SetPageLayout(float x, float y, float valueOffset, float lineSpacing, const sf::Font* font,
                                unsigned characterSize) {
    if (mCurrentPageIndex < 0) return;
    PageLayout layout{x, y, valueOffset, lineSpacing, font, characterSize};
    mPages[static_cast<std::size_t>(mCurrentPageIndex)].layout = layout;
    mLayout = layout;
}

void MenuManager::SetDetailColumn(float offset) {
    if (mCurrentPageIndex < 0) return;
    mPages[static_cast<std::size_t>(mCurrentPageIndex)].layout.detailOffset = offset;
    mLayout.detailOffset = offset;
}

void MenuManager::AddMenuItem(std::unique_ptr<MenuItem> item) {
    KE_ASSERT(item != nullptr && "MenuManager::AddMenuItem() Menu item is null");
    if (!mCurrentItems) return;  // no page yet: nothing to hold it
    mCurrentItems->push_back(std::move(item));
}

// An unknown id changes nothing. Otherwise the first item is selected, and the restarted clock
// makes Update hold back key, pad and click actions until kPageGuardMillis have passed, so a press
// made right at the change does not act on the new page.
void MenuManager::SetMenu(const std::string& pageId) {
    int found = -1;
    for (std::size_t i = 0; i < mPages.size(); ++i)
        if (mPages[i].id == pageId) found = static_cast<int>(i);  // the last page of that id
    if (found < 0) return;
    Page& page = mPages[static_cast<std::size_t>(found)];
    mCurrentPageIndex = found;
    mCurrentPageId = page.id;
    mCurrentItems = &page.items;
    mSelection = 0;
    mLayout = page.layout;
    mPageClock.Restart();
}

// Searches from the back so that, with duplicate ids, it changes the same page SetMenu would open.
// The old items are destroyed here, so no reference to them may be kept across the call.
void MenuManager::ReplaceItems(const std::string& pageId, std::vector<std::unique_ptr<MenuItem>> items) {
    for (auto it = mPages.rbegin(); it != mPages.rend(); ++it) {
        if (it->id != pageId) continue;
        it->items = std::move(items);  // the same vector: a current page's item pointer stays valid
        if (&it->items == mCurrentItems) mSelection = 0;
        return;
    }
}

// Moves every page with this id, unlike SetMenu, which settles on one. The working copy follows
// only if the current page is among them.
void MenuManager::SetPagePosition(const std::string& pageId, float x, float y) {
    for (std::size_t i = 0; i < mPages.size(); ++i) {
        if (mPages[i].id != pageId) continue;
        mPages[i].layout.x = x;
        mPages[i].layout.y = y;
        if (static_cast<int>(i) == mCurrentPageIndex) {
            mLayout.x = x;
            mLayout.y = y;
        }
    }
}

void MenuManager::Post(GameEvent event) {
    if (mPostEvent) mPostEvent(event);
}

void MenuManager::SelectNext(const char* input) { MoveSelection(+1, "MenuManager::SelectNext()", input); }

void MenuManager::SelectPrevious(const char* input) { MoveSelection(-1, "MenuManager::SelectPrevious()", input); }

void MenuManager::MoveSelection(int step, const char* function, const char* input) {
    if (mTransition != kNoTransition) return;
    mMouseMode = false;
    Post(GameEvent::MenuSelectionMoved);
    if (mCurrentItems && !mCurrentItems->empty()) {
        const int n = static_cast<int>(mCurrentItems->size());
        // From "nothing", the first step down lands on the first item, the first step up on the last.
        int i = mSelection >= 0 ? mSelection : step > 0 ? -1 : n;
        for (int tries = 0; tries < n; ++tries) {
            i = (i + step + n) % n;
            if (!(*mCurrentItems)[static_cast<std::size_t>(i)]->IsSpacer()) {
                mSelection = i;
                break;
            }
        }
    }
    LogTaken(function, input, Describe(mSelection));
}

std::string MenuManager::Describe(int index) const {
    if (!mCurrentItems || index < 0 || index >= static_cast<int>(mCurrentItems->size())) return "nothing selected";
    const MenuItem& item = *(*mCurrentItems)[static_cast<std::size_t>(index)];
    std::string text = std::to_string(index) + " \"" + item.mLabel + "\"";
    if (item.mKind == MenuItem::Kind::Slider && item.mSliderTarget)
        text += " = " + std::to_string(static_cast<int>(*item.mSliderTarget * 100.0f + 0.5f));
    else if (item.mKind == MenuItem::Kind::Toggle || item.mKind == MenuItem::Kind::Choice)
        text += " = " + item.ValueText();
    return text;
}

void MenuManager::LogTaken(const char* function, const char* input, const std::string& result) const {
    if (mHost) mHost->Log() << function << " " << mCurrentPageId << " took " << input << ": " << result << std::endl;
}

void MenuManager::NotePointerRest(bool moved) {
    if (moved) {
        mPointerMoving = true;
        mPointerStill.Restart();
    } else if (mPointerMoving && mPointerStill.ElapsedMillis() >= kPointerRestMillis) {
        mPointerMoving = false;
        if (mHost)
            mHost->Log() << "MenuManager::Update() " << mCurrentPageId << " pointer at rest: " << Describe(mSelection)
                         << std::endl;
    }
}

// Includes the item's current slide, so the result moves while a label slides out or back. With y
// = 100 and a spacing of 40, item 2 sits at y = 180.
sf::Vector2f MenuManager::LabelPosition(int index) const {
    float offset = 0.0f;
    if (mCurrentItems && index >= 0 && index < static_cast<int>(mCurrentItems->size()))
        offset = (*mCurrentItems)[static_cast<std::size_t>(index)]->mXOffset;
    return {mLayout.x + offset, mLayout.y + mLayout.lineSpacing * static_cast<float>(index)};
}

bool MenuManager::Hovers(const MenuItem& item, int index) const {
    const sf::Vector2f label = LabelPosition(index);
    const float pad = kTuning.hoverPad;
    const sf::FloatRect bounds =
        mMeasure ? mMeasure(item.mLabel, mLayout.font, mLayout.characterSize) : sf::FloatRect();
    // Starts at the label's resting place and widens by the slide, so a label moving right does
    // not slip out from under the pointer. With x = 100, a width of 80 and a slide of 20, the area
    // runs from 94 to 206.
    const sf::FloatRect labelArea(mLayout.x - pad, label.y - pad, bounds.width + 2 * pad + item.mXOffset,
                                  bounds.height + 2 * pad);
    if (Contains(labelArea, mMousePos)) return true;
    if (item.mKind == MenuItem::Kind::Slider) {
        // Uses the resting column, as the bar is drawn without the slide. With x = 100 and a value
        // offset of 400 the area runs from 420 to 770, which is the bar's right end.
        const sf::FloatRect bar(mLayout.x + mLayout.valueOffset - kTuning.sliderHoverLeft,
                                label.y - kTuning.sliderHoverTop, kTuning.sliderHoverWidth,
                                kTuning.sliderHoverHeight);
        return Contains(bar, mMousePos);
    }
    const std::string value = item.ValueText();
    if (!value.empty()) {
        const sf::FloatRect v = mMeasure ? mMeasure(value, mLayout.font, mLayout.characterSize) : sf::FloatRect();
        const sf::FloatRect valueArea(mLayout.x + mLayout.valueOffset - pad, label.y - pad,
                                      v.width + 2 * pad + item.mXOffset, v.height + 2 * pad);
        return Contains(valueArea, mMousePos);
    }
    return false;
}

bool MenuManager::OwnerAcceptsInput() const { return !mOwner || mOwner->mAcceptsInput; }

void MenuManager::Update() {
    mPreviousMouse = mMousePos;
    if (mMouse) mMousePos = mMouse();
    const std::uint64_t moves = mInput ? mInput->PointerMoves() : 0;
    const bool moved = moves != mSeenPointerMoves;
    mSeenPointerMoves = moves;

    if (mMouseMode) {
        mMouseTravel = 0;
    } else {
        mMouseTravel += std::abs(mMousePos.x - mPreviousMouse.x) + std::abs(mMousePos.y - mPreviousMouse.y);
        if (mMouseTravel > kTuning.mouseModeTravel) mMouseMode = true;
    }

    const bool held = mInput && mInput->IsMouseButtonDown(sf::Mouse::Left);
    if (mMouseMode && mDragging && held && mDraggedIndex == mSelection && mCurrentItems && mSelection >= 0 &&
        mSelection < static_cast<int>(mCurrentItems->size())) {
        const int d = mDrag.x - mMousePos.x;
        mDrag = mMousePos;
        MenuItem& item = *(*mCurrentItems)[static_cast<std::size_t>(mSelection)];
        if (item.mSliderTarget)
            *item.mSliderTarget =
                std::clamp(*item.mSliderTarget - static_cast<float>(d) / kTuning.sliderRange, 0.0f, 1.0f);
    } else {
        mDragging = false;
        mDraggedIndex = -1;
    }

    const int previous = mSelection;
    if (mMouseMode) mSelection = -1;

    if (mCurrentItems) {
        for (std::size_t i = 0; i < mCurrentItems->size(); ++i) {
            MenuItem& item = *(*mCurrentItems)[i];
            const int index = static_cast<int>(i);
            if (mMouseMode && mSelection == -1 && mTransition == kNoTransition && Hovers(item, index)) {
                if (index != previous) Post(GameEvent::MenuSelectionMoved);
                mSelection = index;
            }
            if (index == mSelection && item.mXOffset < kTuning.selectedOffset)
                item.mXOffset += (kTuning.selectedOffset - item.mXOffset) / kTuning.slideDivisor;
            else if (index != mSelection && item.mXOffset > 0.0f)
                item.mXOffset -= item.mXOffset / kTuning.slideDivisor;
        }
    }

    NotePointerRest(moved);

    if (!OwnerAcceptsInput()) return;
    if (!PageGuardOver()) return;
    PadSelection();
    SelectionKeys();
}

void MenuManager::PadSelection() {
    // A page without items leaves the presses for the owner, as the keys do.
    if (!mInput || !mCurrentItems || mCurrentItems->empty() || mTransition != kNoTransition) return;
    InputManager& in = *mInput;
    const bool up = in.ConsumePadButton(GamePad::kDpadUp) || in.IsPadDirection(InputManager::kLeftUp);
    const bool down = in.ConsumePadButton(GamePad::kDpadDown) || in.IsPadDirection(InputManager::kLeftDown);
    if (up == down) return;
    // With nothing selected (or the mouse pointing), the first press of either way picks the
    // first item: a pad has no pointer to start from.
    const char* input = up ? "pad up" : "pad down";
    if (mSelection < 0 || mMouseMode) {
        mSelection = -1;
        SelectNext(input);
    } else if (up) {
        SelectPrevious(input);
    } else {
        SelectNext(input);
    }
}

void MenuManager::SelectionKeys() {
    // A page without items (or a selection that is gone) has nothing for the keys to act on;
    // the presses are left for the owner.
    if (!mCurrentItems || mSelection < 0 || mSelection >= static_cast<int>(mCurrentItems->size()) || !mInput)
        return;
    InputManager& in = *mInput;
    // The first input of the frame that confirms, raises or lowers, by name for the log.
    const char* confirm = nullptr;
    if (mMouseMode && in.ConsumeMouseButton(sf::Mouse::Left))
        confirm = "click";
    else if (in.ConsumePadButton(GamePad::kButtonA))
        confirm = "pad A";
    else if (in.ConsumeKey(sf::Keyboard::Return))
        confirm = "Return";
    const char* increase = confirm ? confirm : Pressed(in, kRaise);
    const char* decrease = Pressed(in, kLower);

    const MenuItem& item = *(*mCurrentItems)[static_cast<std::size_t>(mSelection)];
    if (item.mKind == MenuItem::Kind::Toggle || item.mKind == MenuItem::Kind::Slider ||
        item.mKind == MenuItem::Kind::Choice) {
        if (increase)
            Activate(+1, increase);
        else if (decrease)
            Activate(-1, decrease);
    } else if (confirm) {
        Activate(+1, confirm);
    }
}

void MenuManager::Activate(int direction, const char* input) {
    MenuItem& item = *(*mCurrentItems)[static_cast<std::size_t>(mSelection)];
    if (std::find(mActivated.begin(), mActivated.end(), item.mId) == mActivated.end()) mActivated.push_back(item.mId);

    if (item.mKind == MenuItem::Kind::PageLink) {
        const std::string target = item.mLinkTarget;  // SetMenu changes the current items
        LogTaken("MenuManager::Activate()", input, Describe(mSelection) + ", on to " + target);
        SetMenu(target);
        return;
    }
    if (item.mKind == MenuItem::Kind::Slider && item.mSliderTarget) {
        if (mMouseMode && !mDragging) {
            mDragging = true;
            mDrag = mMouse ? mMouse() : mMousePos;
            mDraggedIndex = mSelection;
            const float start = mLayout.x + mLayout.valueOffset + kTuning.sliderKnobInset;
            *item.mSliderTarget =
                std::clamp(static_cast<float>(mDrag.x) - start, 0.0f, kTuning.sliderRange) / kTuning.sliderRange;
        } else {
            const float step = direction < 0 ? -kTuning.sliderStep : kTuning.sliderStep;
            *item.mSliderTarget = std::clamp(*item.mSliderTarget + step, 0.0f, 1.0f);
        }
    } else if (item.mKind == MenuItem::Kind::Toggle && item.mToggleTarget) {
        *item.mToggleTarget = !*item.mToggleTarget;
    } else if (item.mKind == MenuItem::Kind::Choice) {
        item.StepChoice(direction);
    }
    const bool chosen = item.mKind == MenuItem::Kind::Button;
    LogTaken("MenuManager::Activate()", input, Describe(mSelection) + (chosen ? " chosen" : ""));
}

void MenuManager::Show(float speed) {
    mTransitionProgress = 0.0f;
    mTransitionSpeed = speed;
    mTransition = kShowing;
    mSelection = -1;
    mMouseMode = true;
    mAlpha = 0;
    mVisible = true;
    if (mInput) mSeenPointerMoves = mInput->PointerMoves();  // moves made while away are past
    mPointerMoving = false;
}

// mVisible stays set until the fade ends, or the page would vanish at once. UpdateTransition
// clears it and posts MenuHidden.
void MenuManager::Hide(float speed) {
    mTransitionProgress = 0.0f;
    mTransitionSpeed = speed;
    mTransition = kHiding;
    mAlpha = 255;
    mSelection = -1;
    mMouseMode = true;
}

void MenuManager::UpdateTransition() {
    if (mTransition == kNoTransition) return;
    if (mTransitionProgress < 100.0f) {
        // The step is a share of what is left, so the fade starts fast and slows down. Without the
        // minimum it would only creep towards 100, and the transition would hardly end.
        float d = (100.0f - mTransitionProgress) / kTuning.transitionDivisor * mTransitionSpeed;
        if (d <= kTuning.transitionMinStep) d = kTuning.transitionMinStep;
        mTransitionProgress += d;
    }
    // The last step can overshoot 100, so progress is capped before it becomes an alpha. Halfway,
    // 0.5 * 255 is cut to 127 in either direction.
    const float fraction = std::min(mTransitionProgress, 100.0f) / 100.0f;
    mAlpha = static_cast<int>((mTransition == kShowing ? fraction : 1.0f - fraction) * 255.0f);
    if (mTransitionProgress < 100.0f) return;
    if (mTransition == kShowing) {
        mAlpha = 255;
        mVisible = true;
    } else {
        mAlpha = 0;
        mVisible = false;
        Post(GameEvent::MenuHidden);
    }
    mTransition = kNoTransition;
}

// Asking takes the id away, so one activation is reported to one caller, once. Ids nobody asks for
// stay until Clear.
bool MenuManager::WasActivated(const std::string& itemId) {
    const auto it = std::find(mActivated.begin(), mActivated.end(), itemId);
    if (it == mActivated.end()) return false;
    mActivated.erase(it);
    return true;
}

// Visits the items of every page with this id. The visitor may change an item but must not add or
// remove items or pages, as the loops hold iterators into both lists.
void MenuManager::ForEachItem(const std::string& pageId, const std::function<void(MenuItem&)>& visit) {
    for (Page& page : mPages)
        if (page.id == pageId)
            for (auto& item : page.items) visit(*item);
}

// mCurrentItems pointed into the pages just destroyed, so it has to be reset with them. The layout
// and any running fade are left alone; AddMenu can start a new set of pages straight away.
void MenuManager::Clear() {
    mPages.clear();
    mActivated.clear();
    mCurrentItems = nullptr;
    mCurrentPageIndex = -1;
    mCurrentPageId.clear();
    mSelection = -1;
}

void MenuManager::DrawShadowedText(const std::string& string, const sf::Color& colour, const sf::Color& shadow,
                                   float x, float y) {
    if (!mTarget || !mLayout.font) return;
    sf::Text text(sf::String::fromUtf8(string.begin(), string.end()), *mLayout.font, mLayout.characterSize);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setFillColor(shadow);
    // SFML's text bounds usually start a little off the text's origin. Subtracting left and top
    // puts the visible corner of the glyphs exactly at x and y, and the shadow 4 units right and
    // down from it. The shadow is drawn first so that the text covers it.
    text.setPosition(x + kTuning.shadowShift - bounds.left, y + kTuning.shadowShift - bounds.top);
    mTarget->draw(text);
    text.setFillColor(colour);
    text.setPosition(x - bounds.left, y - bounds.top);
    mTarget->draw(text);
}

void MenuManager::Draw() {
    if (!mVisible || !mCurrentItems || !mTarget) return;
    const int a = mAlpha;
    // The shadow fades with the page: at full alpha it is 255 * 0.58, cut to 147.
    const sf::Color shadow(0, 0, 0, static_cast<sf::Uint8>(static_cast<int>(a * kTuning.shadowAlpha)));
    for (std::size_t i = 0; i < mCurrentItems->size(); ++i) {
        const MenuItem& item = *(*mCurrentItems)[i];
        const bool selected = static_cast<int>(i) == mSelection;
        const sf::Color labelColour = WithAlpha(selected ? kLabelSelected : sf::Color::White, a);
        const sf::Color valueColour = WithAlpha(selected ? kValueSelected : sf::Color::White, a);
        const sf::Vector2f label = LabelPosition(static_cast<int>(i));
        // Built on the slid label position, so values and details move along with a selected
        // label.
        const sf::Vector2f value = label + sf::Vector2f(mLayout.valueOffset, 0.0f);

        if (!item.IsSpacer()) DrawShadowedText(item.mLabel, labelColour, shadow, label.x, label.y);
        if (mLayout.detailOffset > 0.0f && !item.mDetail.empty())
            DrawShadowedText(item.mDetail, valueColour, shadow, label.x + mLayout.detailOffset, label.y);
        const std::string valueText = item.ValueText();
        if (!valueText.empty()) {
            DrawShadowedText(valueText, valueColour, shadow, value.x, value.y);
        } else if (item.mKind == MenuItem::Kind::Slider && item.mSliderTarget) {
            const float v = *item.mSliderTarget;
            // Takes the slide back out, so the bar stays still when its item is selected. Hovers
            // and Activate reckon from the same resting column, and the knob would miss the
            // pointer if this one moved.
            const float vx = value.x - item.mXOffset;
            const float vy = value.y;
            sf::RectangleShape bar({kTuning.barWidth, kTuning.barHeight});
            bar.setOrigin(0.0f, kTuning.barHeight / 2.0f);
            sf::RectangleShape knob({kTuning.knobWidth, kTuning.knobHeight});
            knob.setOrigin(kTuning.knobWidth / 2.0f, kTuning.knobHeight / 2.0f);
            // The reverse of the sum in Activate: with vx = 500 and a value of 0.5 the knob is
            // centred at 500 + 125 + 10 = 635.
            const float knobX = vx + v * kTuning.sliderRange + kTuning.sliderKnobInset;
            for (int pass = 0; pass < 2; ++pass) {
                const float shift = pass == 0 ? kTuning.shadowShift - 1.0f : 0.0f;  // 3 units right, 3 down
                const sf::Color c = pass == 0 ? shadow : valueColour;
                bar.setFillColor(c);
                bar.setPosition(vx + shift, vy + kTuning.barDrop + shift);
                mTarget->draw(bar);
                knob.setFillColor(c);
                knob.setPosition(knobX + shift, vy + kTuning.barDrop + shift);
                mTarget->draw(knob);
            }
            // Adding 0.5 before the cut rounds to the nearest whole percent, so a value a hair
            // under 0.7 still reads 70.
            DrawShadowedText(std::to_string(static_cast<int>(v * 100.0f + 0.5f)), valueColour, shadow,
                             vx + kTuning.percentColumn, vy);
        }
    }
}

}  // namespace KE
