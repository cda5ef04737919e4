#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Wall-clock milliseconds that `work` takes.
inline double elapsedMs(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A figure against its target, as the benchmark prints it.
inline const char *verdict(bool met)
{
    return met ? "PASS" : "MISS";
}
