#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The resource registered under name, or null when there is none: the game draws or plays
// nothing for a name whose file did not load.
template <typename Resource>
Resource* Lookup(const std::map<std::string, Resource*, std::less<>>& registry,
                 std::string_view name) {
    const auto entry = registry.find(name);
    return entry == registry.end() ? nullptr : entry->second;
}
