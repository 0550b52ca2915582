#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Makes room for one more item in a history kept to its newest `limit` items.
// At the limit the oldest quarter goes at once, so that a full history does
// not move every item at every new one. Returns how many items went.
template <typename T>
size_t KeepNewest(std::vector<T>& history, size_t limit) {
    if (history.size() < limit) return 0;
    const size_t drop = history.size() - limit + std::max(limit / 4, size_t{1});
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(drop));
    return drop;
}

}  // namespace engine
