#pragma once
// Once-per-engine references to the components a game reaches by class ("the level
// controller", "the HUD registry"). Each engine holds its own, so two engines in one process
// never see each other's; a slot outlives scene loads like any handle, reading as empty once
// the component it names is freed.

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class InstanceSlots {
 public:
  /// The slot for class T, empty until someone stores into it.
  template <class T>
  Handle<T>& Of() {
    const size_t id = SlotId<T>();
    if (id >= slots_.size()) slots_.resize(id + 1);
    if (!slots_[id]) slots_[id] = std::make_unique<Typed<T>>();
    return static_cast<Typed<T>&>(*slots_[id]).handle;
  }

  /// This engine's one T, made on first use: what the game and its front share outside any
  /// scene (a table the front fills and the screens read).
  template <class T>
  T& Shared() {
    const size_t id = SlotId<Owned<T>>();
    if (id >= slots_.size()) slots_.resize(id + 1);
    if (!slots_[id]) slots_[id] = std::make_unique<Owned<T>>();
    return static_cast<Owned<T>&>(*slots_[id]).value;
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Typed : Slot {
    Handle<T> handle;
  };

  template <class T>
  struct Owned : Slot {
    T value;
  };

  /// A small dense number per class, shared by every engine (the slots themselves are not).
  template <class T>
  static size_t SlotId() {
    static const size_t id = nextId_.fetch_add(1);
    return id;
  }

  static inline std::atomic<size_t> nextId_{0};
  std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace engine
