#pragma once
// A map that enumerates its entries in the order they were first added, so
// that saves, menus and traces come out the same on every run and platform.
// Erasing keeps the order of the rest; a key added again goes to the end.
// References to values stay valid until their entry is erased.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace sortie {

template <class Key, class Value, class Hash = std::hash<Key>>
class Ordered_Map {
  using Entries = std::list<std::pair<const Key, Value>>;

 public:
  using value_type = typename Entries::value_type;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  Ordered_Map() = default;
  Ordered_Map(std::initializer_list<value_type> init) {
    for (const auto& [key, value] : init) (*this)[key] = value;
  }
  Ordered_Map(const Ordered_Map& other) : entries(other.entries) { Rebuild_Index(); }
  Ordered_Map& operator=(const Ordered_Map& other) {
    if (this != &other) *this = Ordered_Map(other);
    return *this;
  }
  // Moving a list keeps its iterators valid, so the index moves along with it.
  Ordered_Map(Ordered_Map&&) noexcept = default;
  Ordered_Map& operator=(Ordered_Map&&) noexcept = default;

  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  void clear() {
    index.clear();
    entries.clear();
  }

  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }

  iterator find(const Key& key) {
    auto found = index.find(key);
    return found == index.end() ? entries.end() : found->second;
  }
  const_iterator find(const Key& key) const {
    auto found = index.find(key);
    return found == index.end() ? entries.end() : const_iterator(found->second);
  }
  bool contains(const Key& key) const { return index.count(key) != 0; }

  // The value under `key`, added at the end with Value's defaults if missing.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  // Adds (key, Value(args...)) at the end unless the key is present; the bool
  // tells whether it was added.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    auto found = index.find(key);
    if (found != index.end()) return {found->second, false};
    entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple(std::forward<Args>(args)...));
    auto added = std::prev(entries.end());
    index.emplace(key, added);
    return {added, true};
  }

  size_t erase(const Key& key) {
    auto found = index.find(key);
    if (found == index.end()) return 0;
    entries.erase(found->second);
    index.erase(found);
    return 1;
  }
  iterator erase(const_iterator position) {
    index.erase(position->first);
    return entries.erase(position);
  }

  // Same entries in the same order.
  bool operator==(const Ordered_Map& other) const { return entries == other.entries; }

 private:
  void Rebuild_Index() {
    index.clear();
    for (auto it = entries.begin(); it != entries.end(); ++it) index.emplace(it->first, it);
  }

  Entries entries;
  std::unordered_map<Key, iterator, Hash> index;
};

}  // namespace sortie
