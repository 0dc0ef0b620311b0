#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace tessaline {

// A small map that iterates in the order keys were first added. The duel's category maps need
// it: the bot walks its pools in offer order. Lookups are linear; these maps hold a few dozen
// categories at most.
template <typename K, typename V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The value of key, added (default-constructed) at the end when missing.
    V& operator[](const K& key) {
        if (auto it = find(key); it != entries_.end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    // Sets the value of key, keeping its place when present.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != entries_.end(); }
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

  private:
    std::vector<value_type> entries_;
};

}  // namespace tessaline
