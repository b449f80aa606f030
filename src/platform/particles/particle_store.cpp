/*
 * Keeps twelve parallel arrays inside one aligned block and passes blocks between stores through a
 * pool sorted by size. For_Each_Array fixes the order that sizing, placement, removal and
 * forgetting share, so an array left out of it would get no memory. Reserve takes a spare block or
 * allocates one, Adopt points the arrays into it, and Release hands it back.
 */
#include "platform/particles/particle_store.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace sortie {

namespace {
// Calls fn(array) for each array of the store, in block order.
template <class Store, class Fn>
void For_Each_Array(Store& s, Fn fn) {
  fn(s.position); fn(s.velocity); fn(s.age); fn(s.lifetime); fn(s.startLifetime); fn(s.startSize);
  fn(s.size); fn(s.rotation); fn(s.angularVelocity); fn(s.startColor); fn(s.color); fn(s.insideTriggers);
}

constexpr size_t kAlign = 16;
// Rounding each array up keeps the next one aligned: 4 bytes take 16, 20 take 32.
size_t Round_Up(size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

size_t Block_Bytes(size_t capacity) {
  size_t bytes = 0;
  Particle_Store probe;
  For_Each_Array(probe, [&](auto* array) { bytes += Round_Up(sizeof(*array) * capacity); });
  return bytes;
}

std::byte* Allocate(size_t capacity) {
  return static_cast<std::byte*>(::operator new(Block_Bytes(capacity), std::align_val_t(kAlign)));
}
void Free(std::byte* block) { ::operator delete(block, std::align_val_t(kAlign)); }

// Spare blocks by size class (room for 2^k particles). Each class keeps a
// bounded number, fewer for the larger classes; larger blocks are not kept.
constexpr int kPooled_Classes = 13;     // up to 4096 particles
constexpr size_t kPool_Budget = 16384;  // particles' worth of spares per class

// The smallest k with 2^k >= n: 5 and 8 both give 3, 0 and 1 give 0.
int Size_Class(size_t n) {
  int k = 0;
  while ((size_t(1) << k) < n) ++k;
  return k;
}

// Class 3 would get 16384 >> 3 = 2048 spares and is cut to 256; class 12 gets 4.
size_t Spares_Allowed(int sizeClass) { return std::clamp(kPool_Budget >> sizeClass, size_t(2), size_t(256)); }

std::vector<std::byte*>& Spares(int sizeClass) {
  // Outlives the program's statics: systems of a scene unloaded at exit
  // still hand their blocks back.
  static auto* pool = new std::vector<std::byte*>[kPooled_Classes];
  return pool[sizeClass];
}
}  // namespace

Particle_Store::Particle_Store(const Particle_Store& other) { *this = other; }

Particle_Store& Particle_Store::operator=(const Particle_Store& other) {
  if (this == &other) return *this;
  // With the count at 0, a growing Reserve does not copy particles that are about to be
  // overwritten.
  Clear();
  Reserve(other.count);
  count = other.count;
  auto copy = [&](auto* to, auto* from) { std::copy(from, from + count, to); };
  copy(position, other.position); copy(velocity, other.velocity); copy(age, other.age);
  copy(lifetime, other.lifetime); copy(startLifetime, other.startLifetime); copy(startSize, other.startSize);
  copy(size, other.size); copy(rotation, other.rotation); copy(angularVelocity, other.angularVelocity);
  copy(startColor, other.startColor); copy(color, other.color); copy(insideTriggers, other.insideTriggers);
  return *this;
}

Particle_Store::Particle_Store(Particle_Store&& other) noexcept { *this = std::move(other); }

Particle_Store& Particle_Store::operator=(Particle_Store&& other) noexcept {
  if (this == &other) return *this;
  Release();
  position = other.position; velocity = other.velocity; age = other.age; lifetime = other.lifetime;
  startLifetime = other.startLifetime; startSize = other.startSize; size = other.size; rotation = other.rotation;
  angularVelocity = other.angularVelocity; startColor = other.startColor; color = other.color;
  insideTriggers = other.insideTriggers;
  block = other.block;
  count = other.count;
  capacity = other.capacity;
  // Without this both stores would own the block and hand it back twice.
  other.Forget();
  return *this;
}

void Particle_Store::Forget() {
  For_Each_Array(*this, [](auto*& array) { array = nullptr; });
  block = nullptr;
  count = 0;
  capacity = 0;
}

void Particle_Store::Adopt(std::byte* newBlock, size_t newCapacity) {
  std::byte* at = newBlock;
  auto place = [&](auto*& array) {
    using T = std::remove_reference_t<decltype(*array)>;
    T* moved = reinterpret_cast<T*>(at);
    if (array) std::copy(array, array + count, moved);
    array = moved;
    at += Round_Up(sizeof(T) * newCapacity);
  };
  For_Each_Array(*this, place);
  // The old block may go only after every array has been copied out of it. It is freed, not
  // pooled; only Release feeds the spares.
  if (block) Free(block);
  block = newBlock;
  capacity = newCapacity;
}

void Particle_Store::Reserve(size_t n) {
  if (n <= capacity) return;
  const int sizeClass = Size_Class(n);
  if (sizeClass < kPooled_Classes) {
    // Rounding to the class size lets any spare of that class serve: a request for 1000 gets room
    // for 1024. Above 4096 the exact size is allocated.
    n = size_t(1) << sizeClass;
    std::vector<std::byte*>& spares = Spares(sizeClass);
    if (!spares.empty()) {
      std::byte* spare = spares.back();
      spares.pop_back();
      Adopt(spare, n);
      return;
    }
  }
  Adopt(Allocate(n), n);
}

void Particle_Store::Release() {
  count = 0;
  if (!block) return;
  const int sizeClass = Size_Class(capacity);
  // The clamp only keeps the index in range for blocks too large to pool; the test below then
  // sends those to Free.
  std::vector<std::byte*>& spares = Spares(std::min(sizeClass, kPooled_Classes - 1));
  if ((size_t(1) << sizeClass) == capacity && sizeClass < kPooled_Classes && spares.size() < Spares_Allowed(sizeClass)) {
    spares.push_back(block);
  } else {
    Free(block);
  }
  Forget();
}

void Particle_Store::Add(const Particle_Spawn& p) {
  // An empty store starts with room for 8 and doubles from there: 8, 16, 32.
  if (count == capacity) Reserve(std::max<size_t>(8, 2 * capacity));
  const size_t i = count++;
  position[i] = p.position;
  velocity[i] = p.velocity;
  age[i] = 0;
  lifetime[i] = p.lifetime;
  startLifetime[i] = p.lifetime;
  startSize[i] = p.size;
  size[i] = p.size;
  rotation[i] = p.rotation;
  angularVelocity[i] = p.angularVelocity;
  startColor[i] = p.color;
  color[i] = p.color;
  insideTriggers[i] = 0;
}

// `i` must be below Count(). Removing the last particle copies it onto itself. A caller that goes
// on reading its own list parallel to the store must make the same move there.
void Particle_Store::Remove(size_t i) {
  const size_t last = --count;
  For_Each_Array(*this, [i, last](auto* array) { array[i] = array[last]; });
}

}  // namespace sortie
