#pragma once
// Multicast events: handlers run synchronously in subscription order.
// A handler may subscribe or unsubscribe (itself or others) while the event
// is being raised: a removed handler that has not run yet is skipped, and a
// handler added during the raise first runs on the next one.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using Subscription = std::uint64_t;

template <class... Args>
class Event {
 public:
  Subscription Subscribe(std::function<void(Args...)> handler) {
    const Subscription id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  void Unsubscribe(Subscription id) {
    for (auto& h : handlers_) {
      if (h.id == id) h.id = 0;
    }
    if (raising_ == 0) Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      // Copy: the handler may subscribe and grow the vector under us.
      auto fn = handlers_[i].fn;
      fn(args...);
    }
    if (--raising_ == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& h : handlers_) n += h.id != 0;
    return n;
  }

  // Drops every handler; tests use it between cases, the game never does.
  void Clear() {
    for (auto& h : handlers_) h.id = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Handler {
    Subscription id;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; });
  }
  std::vector<Handler> handlers_;
  Subscription lastId_ = 0;
  int raising_ = 0;
};

}  // namespace engine
