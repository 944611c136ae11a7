#pragma once
#include <SFML/Graphics.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/MenuItem.h"
#include "world/GameEvent.h"
#include "base/TimeSource.h"

namespace KE {

class ScreenHost;
class InputManager;
class TScreen;

// The menu widget of the main menu and the pause menu: named pages of items drawn as
// shadowed text, a selection moved by the owner's keys, by the pad or by hovering, toggles,
// sliders, choices and page links, a fade of the whole menu, and the activated item ids for
// the owner to take.
class MenuManager {
public:
    enum Transition { kNoTransition = 0, kHiding = 1, kShowing = 2 };

    struct PageLayout {
        float x = 0.0f, y = 0.0f;
        float valueOffset = 0.0f;
        float lineSpacing = 0.0f;
        const sf::Font* font = nullptr;
        unsigned characterSize = 0;
        float detailOffset = 0.0f;  // where the items' mDetail column starts; 0: the page has none
    };

    // Seams, so the menu's logic runs in tests without a window: the text measure (local
    // bounds of a string in a font and size), the mouse in logical units, and where the
    // game events go. SetCore installs the real ones.
    using TextMeasure = std::function<sf::FloatRect(const std::string& text, const sf::Font* font, unsigned size)>;
    using MouseSource = std::function<sf::Vector2i()>;
    using EventSink = std::function<void(GameEvent event)>;

    MenuManager();
    ~MenuManager();
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // The core gives the window, the input manager, the mouse, the event queue and a text
    // measure through SFML; each can be replaced afterwards.
    void SetHost(ScreenHost* host);
    void SetOwner(TScreen* owner) { mOwner = owner; }

    void AddMenu(const std::string& pageId);
    void SetPageLayout(float x, float y, float valueOffset, float lineSpacing, const sf::Font* font,
                       unsigned characterSize);
    // Gives the page being built a second value column, `offset` right of the labels.
    void SetDetailColumn(float offset);
    void AddMenuItem(std::unique_ptr<MenuItem> item);
    void SetMenu(const std::string& pageId);
    // Gives a page new items, so a page whose items change (the best games) is filled anew.
    void ReplaceItems(const std::string& pageId, std::vector<std::unique_ptr<MenuItem>> items);
    // Moves the position of a page in its layout record and, when it is shown, in the
    // current layout (the pause menu slides its page aside for its dialog).
    void SetPagePosition(const std::string& pageId, float x, float y);

    // `input` names what moved the selection in the log line each move writes.
    void SelectNext(const char* input = "Down");
    void SelectPrevious(const char* input = "Up");
    void Update();
    void UpdateTransition();
    void Draw();
    void Show(float speed);
    void Hide(float speed);
    bool WasActivated(const std::string& itemId);
    // Visits the items of a page, shown or not (their values change while another page shows).
    void ForEachItem(const std::string& pageId, const std::function<void(MenuItem&)>& visit);
    void Clear();

    int Selection() const { return mSelection; }
    const std::string& CurrentPage() const { return mCurrentPageId; }
    // Null when no page exists.
    const std::vector<std::unique_ptr<MenuItem>>* CurrentItems() const { return mCurrentItems; }
    const PageLayout& CurrentLayout() const { return mLayout; }
    Transition TransitionState() const { return mTransition; }
    bool IsTransitioning() const { return mTransition != kNoTransition; }
    int Alpha() const { return mAlpha; }
    bool IsVisible() const { return mVisible; }
    bool IsMouseMode() const { return mMouseMode; }
    bool IsDragging() const { return mDragging; }
    sf::Vector2f LabelPosition(int index) const;

    // Milliseconds a freshly shown page ignores confirm and Left/Right.
    static constexpr std::int64_t kPageGuardMillis = 60;
    // Whether the page shown has been up long enough to take confirm and Left/Right.
    bool PageGuardOver() const { return mPageClock.ElapsedMillis() >= kPageGuardMillis; }
    // How long the pointer stays still before the menu logs where it came to rest.
    static constexpr std::int64_t kPointerRestMillis = 100;

    TextMeasure mMeasure;
    MouseSource mMouse;
    EventSink mPostEvent;
    InputManager* mInput = nullptr;
    sf::RenderTarget* mTarget = nullptr;

private:
    struct Page {
        std::string id;
        std::vector<std::unique_ptr<MenuItem>> items;
        PageLayout layout;
    };

    void Post(GameEvent event);
    void MoveSelection(int step, const char* function, const char* input);
    void Activate(int direction, const char* input);
    // The item at `index` as the log names it (index, label, and the value of a toggle, slider
    // or choice), or "nothing selected".
    std::string Describe(int index) const;
    // One line per input the menu took, with what it left: the scripts that drive the game
    // wait on these lines rather than on the clock.
    void LogTaken(const char* function, const char* input, const std::string& result) const;
    // Logs where the pointer came to rest once it has stayed still a moment after moving.
    void NotePointerRest(bool moved);
    bool OwnerAcceptsInput() const;
    bool Hovers(const MenuItem& item, int index) const;
    void SelectionKeys();
    // The pad's D-pad and left stick move the selection up and down.
    void PadSelection();
    void DrawShadowedText(const std::string& text, const sf::Color& colour, const sf::Color& shadow, float x,
                          float y);

    ScreenHost* mHost = nullptr;
    TScreen* mOwner = nullptr;
    std::vector<std::string> mActivated;
    std::vector<Page> mPages;
    int mCurrentPageIndex = -1;
    std::string mCurrentPageId;
    std::vector<std::unique_ptr<MenuItem>>* mCurrentItems = nullptr;
    Transition mTransition = kNoTransition;
    float mTransitionProgress = 0.0f;
    float mTransitionSpeed = 1.0f;
    int mAlpha = 255;
    bool mVisible = true;
    PageLayout mLayout;
    bool mDragging = false;
    sf::Vector2i mDrag{0, 0};
    int mDraggedIndex = -1;
    int mMouseTravel = 0;
    sf::Vector2i mPreviousMouse{0, 0};
    sf::Vector2i mMousePos{0, 0};
    bool mMouseMode = false;
    int mSelection = -1;
    GameClock mPageClock;
    // The input manager's count of pointer moves as last seen: moves made while the menu
    // was away are none of its business.
    std::uint64_t mSeenPointerMoves = 0;
    bool mPointerMoving = false;
    GameClock mPointerStill;
};

}  // namespace KE
