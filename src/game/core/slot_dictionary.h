#pragma once
// A dictionary kept in slots and walked in slot order. Erasing frees a slot
// and adding reuses the slot freed last, so entries come out in the order
// they were added except where a newcomer filled a hole. The target searches
// break ties by this order, so it is part of the game's behaviour.
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sortie {

template <class Key, class Value, class Hash = std::hash<Key>>
class Slot_Dictionary {
 public:
  using Entry = std::pair<Key, Value>;

  size_t size() const { return index.size(); }
  bool empty() const { return index.empty(); }
  bool contains(const Key& key) const { return index.count(key) != 0; }

  // Adds or replaces; a new key takes the most recently freed slot, if any.
  Value& Add(const Key& key, Value value) {
    if (auto it = index.find(key); it != index.end()) return slots[it->second]->second = std::move(value);
    size_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
      slots[slot].emplace(key, std::move(value));
    } else {
      slot = slots.size();
      slots.emplace_back(std::in_place, key, std::move(value));
    }
    index.emplace(key, slot);
    return slots[slot]->second;
  }

  bool Remove(const Key& key) {
    auto it = index.find(key);
    if (it == index.end()) return false;
    slots[it->second].reset();
    freeSlots.push_back(it->second);
    index.erase(it);
    return true;
  }

  Value* Find(const Key& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &slots[it->second]->second;
  }
  const Value* Find(const Key& key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &slots[it->second]->second;
  }

  void clear() {
    slots.clear();
    freeSlots.clear();
    index.clear();
  }

  // Calls fn(key, value) for every entry in enumeration order. Entries added
  // or removed by fn are not visited in this walk only if their slot lies behind.
  template <class Fn>
  void For_Each(Fn&& fn) {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i]) fn(slots[i]->first, slots[i]->second);
  }
  template <class Fn>
  void For_Each(Fn&& fn) const {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i]) fn(slots[i]->first, slots[i]->second);
  }
  // The entries in enumeration order (a snapshot).
  std::vector<Entry> Entries() const {
    std::vector<Entry> out;
    out.reserve(index.size());
    For_Each([&](const Key& k, const Value& v) { out.emplace_back(k, v); });
    return out;
  }

 private:
  std::vector<std::optional<Entry>> slots;
  std::vector<size_t> freeSlots;  // most recently freed last
  std::unordered_map<Key, size_t, Hash> index;
};

}  // namespace sortie
