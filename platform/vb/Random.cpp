// A process-wide generator behind Rnd; guarded, as services may retry on
// several threads.
#include "Random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace vb {

namespace {

// Draws random numbers from one 64-bit Mersenne Twister shared by the whole process and seeded on
// first use. Each draw and each reseed holds the mutex, because both change the engine's state.
struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

Generator& Shared() {
    static Generator g;
    return g;
}

}  // namespace

double Rnd() {
    Generator& g = Shared();
    std::lock_guard<std::mutex> lock(g.mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(g.engine);
}

void Randomize() {
    Generator& g = Shared();
    std::lock_guard<std::mutex> lock(g.mutex);
    // The random device yields an unsigned int; the clock count can also fill the upper bits of
    // the 64-bit seed.
    g.engine.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                  std::random_device{}());
}

void Randomize(double seed) {
    Generator& g = Shared();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(static_cast<std::uint64_t>(seed * 1000003.0));
}

}  // namespace vb
