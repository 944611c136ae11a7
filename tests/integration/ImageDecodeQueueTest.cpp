#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetFiles.h"
#include "assets/ImageDecodeQueue.h"
#include "TempGameDir.h"

// Images of known sizes and one missing file, taken in order (some skipped) with one worker
// and with more workers than files, at the smallest and a larger look-ahead.
TEST(ImageDecodeQueue, HandsOutEveryImageInOrderAndNullForOneThatCannotBeRead) {
    KETest::TempGameDir dir(false);
    std::vector<std::string> files;
    for (unsigned i = 0; i < 6; ++i) {
        const std::string file = "image" + std::to_string(i) + ".png";
        KETest::WriteImage(file, 10 + i, 20 + i);
        files.push_back(file);
    }
    files.insert(files.begin() + 3, "missing.png");
    struct Case {
        unsigned threads;
        std::size_t ahead;
        bool skipSome;
    };
    for (const Case& c : {Case{1, 1, false}, Case{8, 3, false}, Case{2, 1, true}}) {
        KE::ImageDecodeQueue queue(files, c.threads, c.ahead);
        ASSERT_EQ(queue.Size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (c.skipSome && (i == 1 || i == 4)) continue;
            const auto image = queue.Take(i);
            if (files[i] == "missing.png") {
                EXPECT_EQ(image, nullptr);
                continue;
            }
            ASSERT_NE(image, nullptr) << files[i];
            const unsigned k = static_cast<unsigned>(files[i][5] - '0');
            EXPECT_EQ(image->getSize(), sf::Vector2u(10 + k, 20 + k)) << files[i];
        }
        EXPECT_EQ(queue.Take(files.size()), nullptr);
    }
}
