#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WebLauncher.h"

using KE::WebLauncher;

namespace {

TEST(WebLauncher, OpensOnlyPlainHttpsAddressesWithAnArgumentVector) {
    std::vector<std::vector<std::string>> spawned;
    // The lambda refers to the local vector, so the spawner must be reset before this test
    // returns.
    WebLauncher::SetSpawner([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    const struct {
        std::string address;
        bool opens;
    } cases[] = {
        {"https://talymar.example.org/", true},
        {"https://example.org/a?b=c&d=e;f", true},  // shell characters are harmless without a shell
        {"http://example.org/", false},
        {"https://", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\x7f"), false},
        {"file:///etc/passwd", false},
        {"-https://example.org", false},
        {"HTTPS://example.org", false},
    };
    for (const auto& c : cases) {
        spawned.clear();
        EXPECT_EQ(WebLauncher::Open(c.address), c.opens) << c.address;
        if (c.opens) {
            ASSERT_EQ(spawned.size(), 1u) << c.address;
            // The address stays one argument of its own, characters like & and ; included.
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(spawned.empty()) << c.address;
        }
    }
    WebLauncher::SetSpawner({});
}

TEST(WebLauncher, FailedStartIsReported) {
    // The address is good here, so the false can only come from the spawner.
    WebLauncher::SetSpawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(WebLauncher::Open("https://example.org/"));
    WebLauncher::SetSpawner({});
}

}  // namespace
