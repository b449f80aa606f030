#pragma once
// The live particles of one system as flat arrays, one per quantity, so an
// update walks memory in order and the renderer takes whole arrays. All the
// arrays of a system lie in one block, taken from the spare blocks of
// systems that have gone when one of the size is there, so an effect that
// comes and goes allocates nothing. A dead particle is replaced by the last
// one: order is not kept.
#include <cstddef>
#include <cstdint>

#include "platform/math/types.h"

namespace sortie {

struct Particle_Spawn {
  Vec3 position{0};
  Vec3 velocity{0};
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
  float angularVelocity = 0;
  Vec4 color{1};
};

class Particle_Store {
 public:
  // Each array holds Count() particles (room for Capacity()).
  Vec3* position = nullptr;  // in the system's simulation space
  Vec3* velocity = nullptr;
  float* age = nullptr;
  float* lifetime = nullptr;       // shortened by collisions that cost lifetime
  float* startLifetime = nullptr;
  float* startSize = nullptr;
  float* size = nullptr;           // start size times the lifetime multiplier
  float* rotation = nullptr;       // degrees
  float* angularVelocity = nullptr;
  Vec4* startColor = nullptr;
  Vec4* color = nullptr;           // start colour times the lifetime multiplier
  uint32_t* insideTriggers = nullptr;  // bit j: inside trigger collider j at the last update

  Particle_Store() = default;
  Particle_Store(const Particle_Store& other);
  Particle_Store& operator=(const Particle_Store& other);
  Particle_Store(Particle_Store&& other) noexcept;
  Particle_Store& operator=(Particle_Store&& other) noexcept;
  ~Particle_Store() { Release(); }

  size_t Count() const { return count; }
  size_t Capacity() const { return capacity; }
  // Room for n particles (the live ones are kept).
  void Reserve(size_t n);
  void Add(const Particle_Spawn& p);
  void Remove(size_t i);
  void Clear() { count = 0; }
  // Hands the block to the spares for the next system; the store is left
  // empty, without room.
  void Release();

 private:
  void Adopt(std::byte* newBlock, size_t newCapacity);  // points the arrays into it, copying the live ones
  void Forget();  // empty, without room, owning nothing
  std::byte* block = nullptr;
  size_t count = 0;
  size_t capacity = 0;
};

}  // namespace sortie
