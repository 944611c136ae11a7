// Copying a kept picture onto a target by a framebuffer blit: the picture lands at the
// target's top-left the right way up, on a window as on an offscreen target, replaces the
// pixels under it and nothing else, and leaves SFML's own drawing as it was.
#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include "render/BlitCopy.h"

namespace {

const sf::Color kUnder(200, 40, 10, 255);
constexpr unsigned kPictureW = 96, kPictureH = 64, kTargetW = 160, kTargetH = 120;

// Every pixel different, and no symmetry a flip or a shift could hide behind.
sf::Image Picture() {
    sf::Image image;
    image.create(kPictureW, kPictureH);
    for (unsigned y = 0; y < kPictureH; ++y)
        for (unsigned x = 0; x < kPictureW; ++x)
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 2 + 20), static_cast<sf::Uint8>(y * 3 + 10),
                                           static_cast<sf::Uint8>((x * 7 + y * 13) % 256), 255));
    return image;
}

// The kept copy as the game makes it: painted on an offscreen target, then taken into a texture
// laid out for the blit.
struct KeptCopy {
    sf::Texture source;
    sf::RenderTexture scratch;
    sf::Texture copy;
    bool laidOut = false;

    KeptCopy() {
        EXPECT_TRUE(source.loadFromImage(Picture()));
        EXPECT_TRUE(scratch.create(kPictureW, kPictureH));
        scratch.clear(sf::Color::Black);
        scratch.draw(sf::Sprite(source));
        scratch.display();
        EXPECT_TRUE(copy.create(kPictureW, kPictureH));
        EXPECT_TRUE(scratch.setActive(true));
        laidOut = KE::BlitCopy::PrepareLayout(copy);
        copy.update(scratch.getTexture());
    }
};

void ExpectPictureAtTopLeft(const sf::Image& frame, const char* where) {
    const sf::Image picture = Picture();
    int wrong = 0;
    for (unsigned y = 0; y < kTargetH; ++y)
        for (unsigned x = 0; x < kTargetW; ++x) {
            const sf::Color expected = x < kPictureW && y < kPictureH ? picture.getPixel(x, y) : kUnder;
            const sf::Color got = frame.getPixel(x, y);
            // A window's alpha is whatever its visual keeps: colours only.
            if (got.r != expected.r || got.g != expected.g || got.b != expected.b) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << where << ": first row " << int(frame.getPixel(0, 0).g) << ", last picture row "
                        << int(frame.getPixel(0, kPictureH - 1).g);
}

TEST(BlitCopyTest, PictureLandsAtTheTopLeftTheRightWayUpOnAnOffscreenTargetWhateverItsView) {
    KeptCopy kept;
    EXPECT_TRUE(kept.laidOut);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(kTargetW, kTargetH));
    // A zoomed, moved view: the blit works in the target's pixels regardless.
    target.setView(sf::View(sf::FloatRect(30, -20, 400, 300)));
    target.clear(kUnder);
    KE::BlitCopy blit;
    ASSERT_TRUE(blit.Draw(target, kept.copy));
    target.display();
    const sf::Image frame = target.getTexture().copyToImage();
    ExpectPictureAtTopLeft(frame, "offscreen");
    EXPECT_EQ(frame.getPixel(5, 5).a, 255);
}

TEST(BlitCopyTest, PictureLandsAtTheTopLeftTheRightWayUpOnAWindowAndSfmlDrawsOnAsBefore) {
    sf::RenderWindow window(sf::VideoMode(kTargetW, kTargetH), "blit copy test");
    KeptCopy kept;
    sf::Texture marker;
    sf::Image red;
    red.create(4, 4, sf::Color(255, 0, 0));
    ASSERT_TRUE(marker.loadFromImage(red));

    KE::BlitCopy blit;
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        window.clear(kUnder);
        // SFML remembers the texture it bound last; laying out another texture in between must
        // not leave that one bound in its place.
        sf::Sprite before(marker);
        before.setPosition(150, 110);
        window.draw(before);
        sf::Texture other;
        ASSERT_TRUE(other.create(8, 8));
        KE::BlitCopy::PrepareLayout(other);
        ASSERT_TRUE(blit.Draw(window, kept.copy));
        sf::Sprite after(marker);
        after.setPosition(120, 100);
        window.draw(after);

        sf::Texture shot;
        ASSERT_TRUE(shot.create(kTargetW, kTargetH));
        shot.update(window);
        sf::Image frame = shot.copyToImage();
        EXPECT_EQ(frame.getPixel(121, 101), sf::Color(255, 0, 0)) << "the sprite after the blit drew wrong";
        EXPECT_EQ(frame.getPixel(151, 111), sf::Color(255, 0, 0));
        // Paint the markers over with the colour under them to compare the rest.
        for (unsigned y = 100; y < kTargetH; ++y)
            for (unsigned x = 120; x < kTargetW; ++x) frame.setPixel(x, y, kUnder);
        ExpectPictureAtTopLeft(frame, "window");
        window.display();
    }
}

// A rectangle of the picture lands on the same rectangle of the target, clipped to the picture
// and the target, and every other pixel keeps what it had.
TEST(BlitCopyTest, RectangleOfThePictureLandsOnTheSameRectangleAndNowhereElse) {
    sf::RenderWindow window(sf::VideoMode(kTargetW, kTargetH), "blit copy test");
    KeptCopy kept;
    const sf::Image picture = Picture();
    struct Case {
        sf::IntRect area;
        const char* what;
    };
    const Case cases[] = {
        {sf::IntRect(10, 7, 30, 20), "inside"},
        {sf::IntRect(-5, 50, 40, 40), "over the picture's bottom and the target's left"},
        {sf::IntRect(80, -3, 50, 10), "over the picture's right and the target's top"},
        {sf::IntRect(200, 10, 10, 10), "outside the picture"},
    };
    KE::BlitCopy blit;
    for (const Case& c : cases) {
        sf::RenderTexture offscreen;
        ASSERT_TRUE(offscreen.create(kTargetW, kTargetH));
        for (sf::RenderTarget* target : {static_cast<sf::RenderTarget*>(&offscreen), static_cast<sf::RenderTarget*>(&window)}) {
            target->clear(kUnder);
            ASSERT_TRUE(blit.Draw(*target, kept.copy, c.area));
            sf::Image frame;
            if (target == &offscreen) {
                offscreen.display();
                frame = offscreen.getTexture().copyToImage();
            } else {
                sf::Texture shot;
                ASSERT_TRUE(shot.create(kTargetW, kTargetH));
                shot.update(window);
                frame = shot.copyToImage();
            }
            int wrong = 0;
            for (unsigned y = 0; y < kTargetH; ++y)
                for (unsigned x = 0; x < kTargetW; ++x) {
                    const bool in = c.area.contains(static_cast<int>(x), static_cast<int>(y)) && x < kPictureW &&
                                    y < kPictureH;
                    const sf::Color expected = in ? picture.getPixel(x, y) : kUnder;
                    const sf::Color got = frame.getPixel(x, y);
                    if (got.r != expected.r || got.g != expected.g || got.b != expected.b) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << c.what << (target == &offscreen ? ", offscreen" : ", window");
            if (target == &window) window.display();
        }
    }
}

// The other way: a target's pixels taken into a texture, the target's top row as the texture's
// first, from a window and from an offscreen target, into a texture larger than the target.
TEST(BlitCopyTest, TargetTakenIntoATextureTopRowFirst) {
    sf::RenderWindow window(sf::VideoMode(kTargetW, kTargetH), "blit copy test");
    sf::RenderTexture offscreen;
    ASSERT_TRUE(offscreen.create(kTargetW, kTargetH));
    sf::Texture source;
    ASSERT_TRUE(source.loadFromImage(Picture()));
    KE::BlitCopy blit;
    for (sf::RenderTarget* target : {static_cast<sf::RenderTarget*>(&window), static_cast<sf::RenderTarget*>(&offscreen)}) {
        const char* where = target == &window ? "window" : "offscreen";
        target->setView(target->getDefaultView());
        target->clear(kUnder);
        target->draw(sf::Sprite(source));
        sf::Texture taken;
        ASSERT_TRUE(taken.create(kTargetW + 40, kTargetH + 24));
        ASSERT_TRUE(target->setActive(true));
        EXPECT_TRUE(KE::BlitCopy::PrepareLayout(taken));
        ASSERT_TRUE(blit.TakeFrom(*target, taken)) << where;
        // Too small a texture takes nothing.
        sf::Texture small;
        ASSERT_TRUE(small.create(kTargetW - 1, kTargetH));
        EXPECT_FALSE(blit.TakeFrom(*target, small)) << where;
        // The texture's rows as stored: the first one is the target's top.
        const sf::Image image = taken.copyToImage();
        sf::Image frame;
        frame.create(kTargetW, kTargetH);
        frame.copy(image, 0, 0, sf::IntRect(0, 0, kTargetW, kTargetH));
        ExpectPictureAtTopLeft(frame, where);
        // The target itself is still drawn on as before.
        sf::RectangleShape mark({4.0f, 4.0f});
        mark.setPosition(150.0f, 110.0f);
        mark.setFillColor(sf::Color(0, 255, 0));
        target->draw(mark);
        sf::Texture shot;
        ASSERT_TRUE(shot.create(kTargetW, kTargetH));
        if (target == &window) {
            shot.update(window);
        } else {
            offscreen.display();
            shot = offscreen.getTexture();
        }
        const sf::Image after = shot.copyToImage();
        EXPECT_EQ(after.getPixel(151, 111), sf::Color(0, 255, 0)) << where;
        if (target == &window) window.display();
    }
}

}  // namespace
