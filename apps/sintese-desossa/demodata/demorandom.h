#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace demodata {

// Random numbers that come out the same on every platform and library
// version: std::mt19937's output is fixed by the standard, the standard
// distributions are not, so the distributions are our own.
class DemoRandom {
public:
    explicit DemoRandom(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    // Uniform in [low, high], both inclusive; rejection keeps it unbiased.
    int between(int low, int high)
    {
        const std::uint64_t span = std::uint64_t(std::int64_t(high) - low) + 1;
        const std::uint64_t limit = (std::uint64_t(1) << 32) / span * span;
        std::uint64_t draw;
        do {
            draw = m_engine();
        } while (draw >= limit);
        return int(std::int64_t(low) + std::int64_t(draw % span));
    }

    // Uniform in [0, 1) with 53 random bits.
    double unit()
    {
        const std::uint64_t high = m_engine() >> 5;
        const std::uint64_t low = m_engine() >> 6;
        return double((high << 26) | low) / double(std::uint64_t(1) << 53);
    }

    double between(double low, double high) { return low + (high - low) * unit(); }

    bool chance(double probability) { return unit() < probability; }

    // Approximately normal (Irwin-Hall sum of twelve uniforms), clamped to
    // mean +- 6 standard deviations by construction.
    double normal(double mean, double deviation)
    {
        double sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += unit();
        return mean + (sum - 6.0) * deviation;
    }

    // Index into a table of weights, chosen in proportion to them.
    template <typename Weights> std::size_t weighted(const Weights &weights)
    {
        double total = 0;
        for (double w : weights)
            total += w;
        double point = unit() * total;
        std::size_t index = 0;
        for (double w : weights) {
            if (point < w)
                return index;
            point -= w;
            ++index;
        }
        return index - 1;
    }

    template <typename T> const T &element(const std::vector<T> &items)
    {
        return items[std::size_t(between(0, int(items.size()) - 1))];
    }

    template <typename T> void shuffle(std::vector<T> &items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[std::size_t(between(0, int(i) - 1))]);
    }

private:
    std::mt19937 m_engine;
};

} // namespace demodata
