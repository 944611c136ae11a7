// A kept full-window picture (the background) put on a 1280x720 window: drawn as a sprite with
// blending off, against the framebuffer blit the background cache uses. CPU time is the whole
// process's, the driver's drawing threads included; each copy is waited for. Run under
// xvfb-run at 1280x720 or larger.
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <string>

#include "render/BlitCopy.h"
#include "render/OpaqueDraw.h"

namespace {

void BM_FullWindowCopy(benchmark::State& state) {
    const bool blit = state.range(0) == 1;
    sf::RenderWindow window(sf::VideoMode(1280, 720), "window copy bench", sf::Style::None);
    sf::Texture background;
    if (!background.loadFromFile(std::string(TALYMAR_BENCH_DATA) + "/background.png")) {
        state.SkipWithError("no background.png");
        return;
    }
    sf::Sprite scaled(background);
    scaled.setScale(1280.0f / static_cast<float>(background.getSize().x),
                    720.0f / static_cast<float>(background.getSize().y));
    sf::RenderTexture scratch;
    sf::Texture kept;
    if (!scratch.create(1280, 720) || !kept.create(1280, 720)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    scratch.draw(scaled);
    scratch.display();
    window.setActive(true);
    KE::BlitCopy::PrepareLayout(kept);
    kept.update(scratch.getTexture());
    KE::BlitCopy copy;
    const sf::Sprite sprite(kept);
    for (auto _ : state) {
        if (!blit || !copy.Draw(window, kept)) KE::OpaqueDraw::Draw(window, sprite);
        window.setActive(true);
        glFinish();
        state.PauseTiming();
        window.display();
        state.ResumeTiming();
    }
    state.SetLabel(blit ? "blit" : "sprite, blending off");
}
BENCHMARK(BM_FullWindowCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The other way, as the glare's passes need it: the window's 1280x720 pixels taken into a
// texture, by the ordinary copy (sf::Texture::update) against the blit into a texture laid
// out like the window, rows top first.
void BM_WindowIntoTexture(benchmark::State& state) {
    const bool blit = state.range(0) == 1;
    sf::RenderWindow window(sf::VideoMode(1280, 720), "window copy bench", sf::Style::None);
    sf::Texture copy;
    if (!copy.create(1600, 900)) {
        state.SkipWithError("no texture");
        return;
    }
    window.setActive(true);
    if (blit) KE::BlitCopy::PrepareLayout(copy);
    window.clear(sf::Color(20, 40, 60));
    KE::BlitCopy taker;
    for (auto _ : state) {
        if (!blit || !taker.TakeFrom(window, copy)) copy.update(window);
        window.setActive(true);
        glFinish();
    }
    state.SetLabel(blit ? "blit, rows top first" : "sf::Texture::update");
}
BENCHMARK(BM_WindowIntoTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
