#pragma once
// The live particles of one system as flat arrays, one per quantity, so an
// update walks memory in order and the renderer takes whole arrays. A dead
// particle is replaced by the last one: order is not kept.
#include <cstddef>
#include <cstdint>
#include <vector>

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

struct Particle_Store {
  std::vector<Vec3> position;  // in the system's simulation space
  std::vector<Vec3> velocity;
  std::vector<float> age;
  std::vector<float> lifetime;       // shortened by collisions that cost lifetime
  std::vector<float> startLifetime;
  std::vector<float> startSize;
  std::vector<float> size;           // start size times the lifetime multiplier
  std::vector<float> rotation;       // degrees
  std::vector<float> angularVelocity;
  std::vector<Vec4> startColor;
  std::vector<Vec4> color;           // start colour times the lifetime multiplier
  std::vector<uint32_t> insideTriggers;  // bit j: inside trigger collider j at the last update

  size_t Count() const { return position.size(); }
  // Room for n particles, taken from the spare stores of systems that have
  // gone when one of that size class is there.
  void Reserve(size_t n);
  // Hands the storage to the spares for the next system (the store is left
  // empty, without storage).
  void Release();
  void Add(const Particle_Spawn& p);
  void Remove(size_t i);
  void Clear();
};

}  // namespace sortie
