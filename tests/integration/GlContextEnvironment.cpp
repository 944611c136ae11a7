#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <memory>

#include "assets/DecodedImages.h"

namespace {

// SFML tears its shared GL context down whenever its last resource goes, and each rebuild
// leaves an X connection open inside Mesa; after a few hundred the display refuses more and
// SFML aborts. One context kept for the whole run stops the churn (and saves time).
class KeepGlContext : public ::testing::Environment {
public:
    void SetUp() override { mContext = std::make_unique<sf::Context>(); }
    void TearDown() override { mContext.reset(); }

private:
    std::unique_ptr<sf::Context> mContext;
};

::testing::Environment* const kKeepGlContext = ::testing::AddGlobalTestEnvironment(new KeepGlContext);

// Every case builds a fresh game on a fresh copy of the data: the pictures' decodes are shared
// across the binary's cases (a picture of the same bytes is decoded once), which was most of
// a case's time.
class ShareDecodes : public ::testing::Environment {
public:
    void SetUp() override { KE::DecodedImages::ShareDecodes(true); }
};

::testing::Environment* const kShareDecodes = ::testing::AddGlobalTestEnvironment(new ShareDecodes);

}  // namespace
