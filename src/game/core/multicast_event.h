#pragma once
// A list of handlers called one after another with the same arguments, in the
// order they were added.
//
// A handler is a method bound to an engine object. It names its object by
// handle, so a handler whose object is gone is skipped (and dropped with an
// error line, since its owner forgot to remove it) instead of reaching freed
// memory.
//
// A call walks a list nobody can change under it: adding or removing during
// a call copies the list and swaps the copy in, so a handler may add or drop
// handlers (itself too) and the change shows from the next call on.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/log/log.h"
#include "platform/object/object.h"

namespace sortie {

template <class... Args>
class Multicast_Event {
 public:
  class Handler {
   public:
    // Handler::Bind<&Some_CS::Pause>(this)
    template <auto Method, class Target>
    static Handler Bind(Target* target) {
      static_assert(std::is_base_of_v<Object, Target>, "handlers bind to engine objects");
      static_assert(std::is_invocable_v<decltype(Method), Target*, Args...>,
                    "the method must take the event's arguments");
      Handler h;
      if (target) h.target = static_cast<const Object*>(target)->Handle();
      h.call = &Call<Method, Target>;
      return h;
    }

    // Equal when bound to the same object and the same method.
    bool operator==(const Handler&) const = default;
    Object_Handle Target() const { return target; }

   private:
    friend class Multicast_Event;
    template <auto Method, class Target>
    static void Call(Object* object, Args... args) {
      (static_cast<Target*>(object)->*Method)(args...);
    }
    Object_Handle target;
    void (*call)(Object*, Args...) = nullptr;
  };

  explicit Multicast_Event(std::string name = "event") : name(std::move(name)) {}

  void Add(const Handler& handler) { Writable().push_back(handler); }

  // Takes out the last registration equal to `handler`; nothing happens when
  // there is none.
  void Remove(const Handler& handler) {
    auto last = std::find(handlers->rbegin(), handlers->rend(), handler);
    if (last == handlers->rend()) return;
    const auto position = std::distance(last, handlers->rend()) - 1;
    List& list = Writable();
    list.erase(list.begin() + position);
  }

  void Invoke(Args... args) {
    const std::shared_ptr<const List> calling = handlers;  // shared while the call walks it
    for (const Handler& h : *calling) {
      if (Object* object = Object_Registry::Lookup(h.target)) {
        h.call(object, args...);
      } else {
        Drop(h);
      }
    }
  }

  size_t Count() const { return handlers->size(); }
  bool Empty() const { return handlers->empty(); }
  // Valid until the next change of the list.
  const std::vector<Handler>& Handlers() const { return *handlers; }
  void Clear() { handlers = std::make_shared<List>(); }

 private:
  using List = std::vector<Handler>;

  // The list to change: the current one when no call is walking it, else a
  // copy that takes its place, leaving the walked one as it was.
  List& Writable() {
    if (handlers.use_count() > 1) handlers = std::make_shared<List>(*handlers);
    return *handlers;
  }

  // Every registration of a dead handler goes at once, with one error line.
  void Drop(const Handler& dead) {
    if (std::find(handlers->begin(), handlers->end(), dead) == handlers->end()) return;
    const Handler copy = dead;  // `dead` may live in the list being changed
    std::erase(Writable(), copy);
    Log::Error("A handler of '" + name + "' outlived its object and was dropped.");
  }

  std::string name;
  std::shared_ptr<List> handlers = std::make_shared<List>();
};

}  // namespace sortie
