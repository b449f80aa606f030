#include "platform/object/component_pool.h"

#include <new>
#include <vector>

namespace sortie {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;  // bigger components use the ordinary heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunk_Bytes = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the address sanitizer see every block
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct Free_Block {
  Free_Block* next;
};

struct Size_Class {
  Free_Block* free = nullptr;
  char* cursor = nullptr;  // bump allocation within the newest chunk
  char* end = nullptr;
};

struct Pools {
  Size_Class classes[kClasses];
  std::vector<void*> chunks;
};

// Never destroyed: components may still be freed while the program's other
// statics are torn down at exit.
Pools& The_Pools() {
  static Pools* pools = new Pools;
  return *pools;
}

}  // namespace

void* Component_Pool::Allocate(std::size_t size) {
  if (!kPooled || size > kLargest || size == 0) return ::operator new(size);
  const std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
  Size_Class& c = The_Pools().classes[rounded / kGranule - 1];
  if (c.free) {
    Free_Block* b = c.free;
    c.free = b->next;
    return b;
  }
  if (c.cursor == nullptr || c.cursor + rounded > c.end) {
    char* chunk = static_cast<char*>(::operator new(kChunk_Bytes));
    The_Pools().chunks.push_back(chunk);
    c.cursor = chunk;
    c.end = chunk + kChunk_Bytes;
  }
  void* p = c.cursor;
  c.cursor += rounded;
  return p;
}

void Component_Pool::Free(void* p, std::size_t size) {
  if (!p) return;
  if (!kPooled || size > kLargest || size == 0) {
    ::operator delete(p);
    return;
  }
  const std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
  Size_Class& c = The_Pools().classes[rounded / kGranule - 1];
  auto* b = static_cast<Free_Block*>(p);
  b->next = c.free;
  c.free = b;
}

}  // namespace sortie
