// The world's explosion system under a heavy load: 20,000 live particles (10,000 explosions),
// one fixed step and the vertices of one frame. Textures are used when a display is there
// (run under xvfb-run); without one the quads are built the same way on no texture.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/Random.h"
#include "base/TimeSource.h"
#include "world/particles/EnemyExplosionSystem.h"

namespace {

constexpr int kExplosions = 10000;  // two particles each
// Embers fade out on their 128th step; restore the load well before that.
constexpr int kStepsPerLoad = 100;

struct Textures {
    std::unique_ptr<sf::Texture> ember, spark;
};

Textures MakeTextures() {
    Textures t;
    if (!std::getenv("DISPLAY")) return t;
    sf::Image image;
    image.create(32, 32, sf::Color::White);
    t.ember = std::make_unique<sf::Texture>();
    t.ember->loadFromImage(image);
    image.create(16, 16, sf::Color::White);
    t.spark = std::make_unique<sf::Texture>();
    t.spark->loadFromImage(image);
    return t;
}

// The explosion system with 20,000 particles spread over the arena, on the manual clock so
// no particle reaches its lifetime while the benchmark runs.
struct Load {
    Load() : textures(MakeTextures()) {
        KE::TimeSource::SetManual(true);
        system.SpawnRandom().Seed(1u);
        system.PlacementRandom().Seed(2u);
        KE::Random where(3u);
        for (int i = 0; i < kExplosions; ++i) {
            system.SetEmitterPosition(where.RandomFloat(0.0f, 1600.0f), where.RandomFloat(0.0f, 900.0f));
            system.Emit(1);
        }
        auto& particles = system.Particles();
        for (std::size_t i = 0; i < particles.size(); ++i)
            particles[i].mTexture = (i % 2 == 0) ? textures.ember.get() : textures.spark.get();
        snapshot = particles;
    }
    ~Load() { KE::TimeSource::SetManual(false); }

    // One fixed step. Every kStepsPerLoad steps the particles are put back first, off the
    // clock, so the load never thins out.
    void Step(benchmark::State& state) {
        if (++steps == kStepsPerLoad) {
            state.PauseTiming();
            system.Particles() = snapshot;
            steps = 0;
            state.ResumeTiming();
        }
        system.UpdateParticles();
    }

    Textures textures;
    KE::EnemyExplosionSystem system;
    std::vector<KE::Particle> snapshot;
    int steps = 0;
};

void Report(benchmark::State& state, std::size_t particles) {
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(particles) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ExplosionStep20k(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        load.Step(state);
        benchmark::DoNotOptimize(load.system.Particles().data());
    }
    Report(state, load.snapshot.size());
}
BENCHMARK(BM_ExplosionStep20k)->Unit(benchmark::kMicrosecond);

void BM_ExplosionVertices20k(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        load.system.BuildBatches();
        benchmark::DoNotOptimize(load.system.Batches()[0].vertices.data());
        benchmark::ClobberMemory();
    }
    Report(state, load.snapshot.size());
    state.counters["batches"] = static_cast<double>(load.system.BatchCount());
}
BENCHMARK(BM_ExplosionVertices20k)->Unit(benchmark::kMicrosecond);

// What a frame costs the explosion system at 120 steps a second: one step and one build.
void BM_ExplosionStepAndVertices20k(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        load.Step(state);
        load.system.BuildBatches();
        benchmark::DoNotOptimize(load.system.Batches()[0].vertices.data());
        benchmark::ClobberMemory();
    }
    Report(state, load.snapshot.size());
}
BENCHMARK(BM_ExplosionStepAndVertices20k)->Unit(benchmark::kMicrosecond);

}  // namespace
