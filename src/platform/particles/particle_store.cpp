#include "platform/particles/particle_store.h"

#include <algorithm>

namespace sortie {

namespace {
template <class Fn>
void For_Each_Array(Particle_Store& s, Fn fn) {
  fn(s.position); fn(s.velocity); fn(s.age); fn(s.lifetime); fn(s.startLifetime); fn(s.startSize);
  fn(s.size); fn(s.rotation); fn(s.angularVelocity); fn(s.startColor); fn(s.color); fn(s.insideTriggers);
}

// Spare storage by size class (capacity 2^k), so one-shot effects that come
// and go every frame reuse the arrays of those that went before. Each class
// keeps a bounded number of spares, fewer for the larger classes.
constexpr int kPooled_Classes = 13;  // up to 4096 particles
constexpr size_t kPool_Budget = 16384;  // particles' worth of spares per class

int Size_Class(size_t n) {
  int k = 0;
  while ((size_t(1) << k) < n) ++k;
  return k;
}

size_t Spares_Allowed(int sizeClass) { return std::clamp(kPool_Budget >> sizeClass, size_t(2), size_t(256)); }

std::vector<Particle_Store>& Spares(int sizeClass) {
  // Outlives the program's statics: systems of a scene unloaded at exit
  // still hand their storage back.
  static auto* pool = new std::vector<Particle_Store>[kPooled_Classes];
  return pool[sizeClass];
}

size_t Capacity(const Particle_Store& s) {
  size_t c = s.position.capacity();
  For_Each_Array(const_cast<Particle_Store&>(s), [&c](auto& v) { c = std::min(c, v.capacity()); });
  return c;
}
}  // namespace

void Particle_Store::Reserve(size_t n) {
  if (n <= Capacity(*this)) return;
  const int sizeClass = Size_Class(n);
  if (sizeClass < kPooled_Classes && Count() == 0) {
    std::vector<Particle_Store>& spares = Spares(sizeClass);
    if (!spares.empty()) {
      *this = std::move(spares.back());
      spares.pop_back();
      return;
    }
    n = size_t(1) << sizeClass;
  }
  For_Each_Array(*this, [n](auto& v) { v.reserve(n); });
}

void Particle_Store::Release() {
  Clear();
  const size_t capacity = Capacity(*this);
  if (capacity == 0) return;
  const int sizeClass = Size_Class(capacity + 1) - 1;  // the largest class that fits
  if (sizeClass >= kPooled_Classes) {
    *this = Particle_Store();
    return;
  }
  std::vector<Particle_Store>& spares = Spares(sizeClass);
  if (spares.size() < Spares_Allowed(sizeClass)) spares.push_back(std::move(*this));
  *this = Particle_Store();
}

void Particle_Store::Add(const Particle_Spawn& p) {
  position.push_back(p.position);
  velocity.push_back(p.velocity);
  age.push_back(0);
  lifetime.push_back(p.lifetime);
  startLifetime.push_back(p.lifetime);
  startSize.push_back(p.size);
  size.push_back(p.size);
  rotation.push_back(p.rotation);
  angularVelocity.push_back(p.angularVelocity);
  startColor.push_back(p.color);
  color.push_back(p.color);
  insideTriggers.push_back(0);
}

void Particle_Store::Remove(size_t i) {
  For_Each_Array(*this, [i](auto& v) {
    v[i] = v.back();
    v.pop_back();
  });
}

void Particle_Store::Clear() {
  For_Each_Array(*this, [](auto& v) { v.clear(); });
}

}  // namespace sortie
