#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <string>

#include "AssetFiles.h"
#include "TempGameDir.h"
#include "assets/DecodedImages.h"

using KE::DecodedImages;

namespace {

// Shared decoding is a switch for the whole process: each case leaves it off.
class DecodedImagesTest : public ::testing::Test {
protected:
    void TearDown() override { DecodedImages::ShareDecodes(false); }
    KETest::TempGameDir dir{false};
};

// A file of the same bytes gives the same picture wherever it lies; a file whose bytes
// changed under the same name is decoded anew; a missing, empty or damaged file fails, shared
// or not, and fails again after a good file of the same name was shared.
TEST_F(DecodedImagesTest, SharedDecodesFollowTheBytesAndFailuresStayFailures) {
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "not shared");
        DecodedImages::ShareDecodes(shared);
        KETest::WriteImage("red.png", 3, 2, sf::Color::Red);
        KETest::WriteImage("copy.png", 3, 2, sf::Color::Red);
        sf::Image a, b;
        ASSERT_TRUE(DecodedImages::Load("red.png", a));
        ASSERT_TRUE(DecodedImages::Load("copy.png", b));
        EXPECT_EQ(a.getSize(), sf::Vector2u(3, 2));
        EXPECT_EQ(b.getPixel(2, 1), sf::Color::Red);

        KETest::WriteImage("red.png", 4, 4, sf::Color::Blue);  // same name, other bytes
        ASSERT_TRUE(DecodedImages::Load("red.png", a));
        EXPECT_EQ(a.getSize(), sf::Vector2u(4, 4));
        EXPECT_EQ(a.getPixel(3, 3), sf::Color::Blue);
        // The copy handed out is the caller's own: changing it changes no later load.
        a.setPixel(0, 0, sf::Color::Green);
        sf::Image again;
        ASSERT_TRUE(DecodedImages::Load("red.png", again));
        EXPECT_EQ(again.getPixel(0, 0), sf::Color::Blue);

        const std::string png = KETest::ReadFile("copy.png");
        KETest::WriteFile("half.png", png.substr(0, png.size() / 2));
        KETest::WriteFile("empty.png", "");
        for (const char* bad : {"gone.png", "empty.png", "half.png"}) {
            sf::Image image;
            EXPECT_FALSE(DecodedImages::Load(bad, image)) << bad;
        }
        KETest::WriteFile("copy.png", png.substr(0, png.size() / 2));  // damaged where it was good
        sf::Image damaged;
        EXPECT_FALSE(DecodedImages::Load("copy.png", damaged));
    }
}

}  // namespace
