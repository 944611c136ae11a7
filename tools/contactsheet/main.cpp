// talymar_contactsheet <data dir> <out dir>
// Renders every image of a data folder (sheets cut into their frames, with names and sizes)
// and every shader's effect on a test picture into PNG pages, for looking at the art and
// the shaders side by side. Needs a display: run it under xvfb-run.
#include "ImagePages.h"
#include "PageBuilder.h"
#include "ShaderPages.h"

#include <boost/filesystem.hpp>

#include <exception>
#include <iostream>

namespace {
const char* const kFallbackFont = "/usr/share/fonts/opentype/ferrite-core/FerriteCoreDX-Black.otf";
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: talymar_contactsheet <data dir> <out dir>\n";
        return 2;
    }
    const std::string dataDir = argv[1];
    const std::string outDir = argv[2];
    try {
        if (!boost::filesystem::is_directory(dataDir))
            throw std::runtime_error("no data folder at " + dataDir);
        boost::filesystem::create_directories(outDir);

        sf::Font font;
        const std::string gameFont = dataDir + "/upheaval.ttf";
        if (!(boost::filesystem::exists(gameFont) && font.loadFromFile(gameFont)) && !font.loadFromFile(kFallbackFont))
            throw std::runtime_error("no font for the labels");

        ContactSheet::PageBuilder imagePages(font, outDir, "images");
        const int images = ContactSheet::AddImagePages(imagePages, dataDir, font);
        std::vector<std::string> written = imagePages.Finish();

        ContactSheet::PageBuilder shaderPages(font, outDir, "shaders");
        ContactSheet::AddShaderPages(shaderPages, dataDir, font);
        for (const std::string& page : shaderPages.Finish())
            written.push_back(page);

        std::cout << images << " images; pages:\n";
        for (const std::string& page : written)
            std::cout << "  " << page << "\n";
    } catch (const std::exception& e) {
        std::cerr << "talymar_contactsheet: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
