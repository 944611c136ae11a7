#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/KeptPictures.h"

namespace {

struct Picture {
    std::string drawn;
};

// What one request of a key ends in: copied from a kept picture, drawn into a new one, or
// drawn straight on the frame.
enum class Outcome { Copied, Made, Straight };

// A caller as every kept picture of the game is written: find, else admit and place, else
// draw straight.
Outcome Ask(KE::KeptPictures<std::string, Picture>& kept, const std::string& key) {
    if (Picture* picture = kept.Find(key)) {
        EXPECT_EQ(picture->drawn, key) << "a kept picture answered another key";
        return Outcome::Copied;
    }
    if (!kept.Admits(key)) return Outcome::Straight;
    kept.Place(key).drawn = key;
    return Outcome::Made;
}

using O = Outcome;

// The keys asked for, frame after frame, and what each must end in.
struct Case {
    const char* name;
    std::size_t capacity, admitAfter;
    std::vector<std::pair<std::string, Outcome>> requests;
};

TEST(KeptPicturesTest, PicturesAreMadeForKeysAskedForAgainAndTheLeastRecentlyUsedMakesRoom) {
    const Case cases[] = {
        {"a still key is drawn straight once, then made, then copied",
         1, 1, {{"a", O::Straight}, {"a", O::Made}, {"a", O::Copied}, {"a", O::Copied}}},
        {"a key that changes every frame never costs a picture",
         2, 1, {{"a", O::Straight}, {"b", O::Straight}, {"c", O::Straight}, {"d", O::Straight}}},
        {"a picture is kept while other keys come and go straight",
         1, 1, {{"a", O::Straight}, {"a", O::Made}, {"b", O::Straight}, {"c", O::Straight}, {"a", O::Copied}}},
        {"a key seen a few requests back is admitted when the memory reaches it",
         4, 3, {{"a", O::Straight}, {"b", O::Straight}, {"c", O::Straight}, {"a", O::Made}, {"b", O::Made}}},
        {"a memory of one forgets a key once another is drawn straight",
         4, 1, {{"a", O::Straight}, {"b", O::Straight}, {"a", O::Straight}, {"a", O::Made}}},
        {"with no admission rule a picture is made at first sight",
         2, 0, {{"a", O::Made}, {"b", O::Made}, {"a", O::Copied}, {"b", O::Copied}}},
        {"the least recently used picture makes room, not the oldest",
         2, 0, {{"a", O::Made}, {"b", O::Made}, {"a", O::Copied}, {"c", O::Made}, {"a", O::Copied}, {"b", O::Made}}},
    };
    for (const Case& c : cases) {
        KE::KeptPictures<std::string, Picture> kept(c.capacity, c.admitAfter);
        int step = 0;
        for (const auto& [key, outcome] : c.requests) {
            EXPECT_EQ(Ask(kept, key), outcome) << c.name << ", request " << step << " (" << key << ")";
            ++step;
        }
        EXPECT_LE(kept.Held(), c.capacity) << c.name;
    }
}

// A picture that could not be drawn (a texture the driver refused) is dropped: it answers no
// key, and its place is the first taken by the next picture.
TEST(KeptPicturesTest, ADroppedPictureAnswersNothingAndIsReusedFirst) {
    KE::KeptPictures<std::string, Picture> kept(2, 0);
    kept.Place("a").drawn = "a";
    Picture& failed = kept.Place("b");
    kept.Drop(failed);
    EXPECT_EQ(kept.Find("b"), nullptr);
    EXPECT_EQ(kept.Peek("b"), nullptr);
    EXPECT_EQ(kept.Held(), 1u);
    EXPECT_EQ(&kept.Place("c"), &failed) << "a held picture was given up while a dropped place stood free";
    EXPECT_NE(kept.Find("a"), nullptr);
}

}  // namespace
