#pragma once
// Routines: timed sequences written as C++20 coroutines and resumed once a
// frame by the frame loop, after every Update.
//
//   Routine Blink(Light_CS& self) {
//     while (true) { self.Toggle(); co_await Wait_Seconds{0.5f}; }
//   }
//   Start_Routine(Blink(*this));
//
// A wait of t seconds begun in frame F resumes in the first later frame at
// whose resume step the time accumulated since the wait began has reached t
// (within 1e-6 s, so a one-second wait at 1/60 s a frame takes exactly 60
// frames). Scaled waits stand still at time scale 0.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sortie {

struct Wait_Seconds {
  double seconds;
};
struct Wait_Seconds_Realtime {
  double seconds;
};
struct Next_Frame {};
struct Wait_Until {
  std::function<bool()> predicate;
};

enum class Wait_Kind : uint8_t { None, Scaled, Realtime, Frame, Until };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Waiter {
    Wait_Kind kind = Wait_Kind::None;
    double target = 0;      // seconds to wait
    double elapsed = 0;     // seconds accumulated since the wait began
    int64_t beganFrame = 0;
    std::function<bool()> predicate;
  };

  struct promise_type {
    Waiter wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class W>
    struct Awaiter {
      promise_type* promise;
      W wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept { promise->Begin_Wait(std::move(wait)); }
      void await_resume() const noexcept {}
    };
    Awaiter<Wait_Seconds> await_transform(Wait_Seconds w) { return {this, w}; }
    Awaiter<Wait_Seconds_Realtime> await_transform(Wait_Seconds_Realtime w) { return {this, w}; }
    Awaiter<Next_Frame> await_transform(Next_Frame w) { return {this, w}; }
    Awaiter<Wait_Until> await_transform(Wait_Until w) { return {this, std::move(w)}; }

    void Begin_Wait(Wait_Seconds w);
    void Begin_Wait(Wait_Seconds_Realtime w);
    void Begin_Wait(Next_Frame w);
    void Begin_Wait(Wait_Until w);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Names one started routine, for Stop_Routine. Reads as not running once the
// routine has ended or was stopped.
struct Routine_Handle {
  uint64_t id = 0;
  bool Is_Running() const;
  explicit operator bool() const { return Is_Running(); }
};

}  // namespace sortie
