// The preload's image decoding: every image file of its tables read into memory, on one
// thread as before, and on the decode queue's workers (the taker dropping each image as it
// comes, as the preload does after the upload). Needs the generated data, no display
// (TALYMAR_BENCH_DATA overrides where it is).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/ImageDecodeQueue.h"
#include "ui/PreloadAssets.h"

namespace {

std::vector<std::string> Files() {
    const char* env = std::getenv("TALYMAR_BENCH_DATA");
    const std::string data = env ? env : TALYMAR_BENCH_DATA;
    std::vector<std::string> files;
    for (const std::string& file : KE::PreloadAssets::TextureFiles()) files.push_back(data + file.substr(4));
    return files;
}

void BM_DecodePreloadImagesSerial(benchmark::State& state) {
    const std::vector<std::string> files = Files();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& file : files) {
            sf::Image image;
            if (!image.loadFromFile(file)) state.SkipWithError(file.c_str());
            bytes += image.getSize().x * image.getSize().y * 4;
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_DecodePreloadImagesSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodePreloadImagesParallel(benchmark::State& state) {
    const std::vector<std::string> files = Files();
    for (auto _ : state) {
        KE::ImageDecodeQueue queue(files, static_cast<unsigned>(state.range(0)), 6);
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < queue.Size(); ++i) {
            const auto image = queue.Take(i);
            if (!image) state.SkipWithError(files[i].c_str());
            else bytes += image->getSize().x * image->getSize().y * 4;
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_DecodePreloadImagesParallel)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
