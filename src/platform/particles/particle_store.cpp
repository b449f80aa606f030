#include "platform/particles/particle_store.h"

namespace sortie {

namespace {
template <class Fn>
void For_Each_Array(Particle_Store& s, Fn fn) {
  fn(s.position); fn(s.velocity); fn(s.age); fn(s.lifetime); fn(s.startLifetime); fn(s.startSize);
  fn(s.size); fn(s.rotation); fn(s.angularVelocity); fn(s.startColor); fn(s.color); fn(s.insideTriggers);
}
}  // namespace

void Particle_Store::Reserve(size_t n) {
  For_Each_Array(*this, [n](auto& v) { v.reserve(n); });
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
