// talymar_uiart <output data dir> <font file> [--preview <dir>] [--only <file>[,<file>...]]
//               [--verbose]
//
// Draws the interface and effect pictures of the game into the data folder. With
// --preview it also composes the pictures the way the game shows them (tinted, additive,
// at their screen positions) into PNGs in <dir>, for an artist to look at; --only redraws
// a few files while iterating on them; --verbose reports the time each file takes.
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "FontFace.h"
#include "Preview.h"
#include "UiArtJobs.h"
#include "UiText.h"

namespace {

int Usage() {
    std::cerr << "usage: talymar_uiart <output data dir> <font file> [--preview <dir>]"
                 " [--only <file>[,<file>...]] [--verbose]\n";
    return 2;
}

std::set<std::string> SplitList(const std::string& list) {
    std::set<std::string> names;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ','))
        if (!name.empty()) names.insert(name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string outDir = argv[1];
    const std::string fontPath = argv[2];
    std::string previewDir;
    std::set<std::string> only;
    bool verbose = false;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview" && i + 1 < argc) previewDir = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = SplitList(argv[++i]);
        else if (arg == "--verbose") verbose = true;
        else return Usage();
    }

    try {
        std::filesystem::create_directories(outDir);
        const ArtTools::FontFace face(fontPath);
        const UiArt::UiFont font(face, fontPath);
        const UiArt::ArtContext context{font};

        std::vector<UiArt::ArtJob> jobs;
        for (auto family : {UiArt::BackgroundJobs, UiArt::EffectsJobs, UiArt::HudJobs,
                            UiArt::MenuJobs, UiArt::BannerJobs}) {
            for (UiArt::ArtJob& job : family()) jobs.push_back(std::move(job));
        }
        for (const std::string& name : only) {
            bool known = false;
            for (const UiArt::ArtJob& job : jobs) known = known || job.file == name;
            if (!known) throw std::runtime_error("--only names an unknown file: " + name);
        }
        for (const UiArt::ArtJob& job : jobs) {
            if (!only.empty() && !only.count(job.file)) continue;
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            job.draw(context, ArtTools::JoinPath(outDir, job.file));
            if (verbose) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                const double cpu = 1000.0 * (std::clock() - cpuStart) / CLOCKS_PER_SEC;
                std::cerr << job.file << ": " << ms.count() << " ms (cpu " << static_cast<int>(cpu)
                          << " ms)\n";
            }
        }
        if (!previewDir.empty()) {
            std::filesystem::create_directories(previewDir);
            UiArt::WritePreviews(outDir, previewDir, context);
        }
    } catch (const std::exception& e) {
        std::cerr << "talymar_uiart: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
