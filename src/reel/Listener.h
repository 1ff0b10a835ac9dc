#pragma once

#include "reel/Event.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace reel {

// A callable with an identity, so that listeners can be compared, found and removed.
//
// Two ways to make one:
//  - Listener::of(owner, &Owner::method): identity is the pair (owner, method). Making it again
//    anywhere gives an equal listener, so code can remove it, or a registry can drop a
//    duplicate, without keeping the object.
//  - Listener(fn): an anonymous listener; identity is the Listener value itself (copies of it are
//    equal, a second Listener made from the same lambda is not). Keep it to remove it.
//
// A member listener whose owner is an event dispatcher (every display object is one) holds its
// owner weakly: a call keeps a shared owner alive until it returns, and once the owner is gone
// the listener is skipped, equals nothing, and its dispatcher drops it. Owners of any other kind
// must remove their member listeners before they go away.
class Listener {
public:
    using Fn = std::function<void(Event&)>;

    Listener() = default;
    Listener(Fn fn) // NOLINT: implicit on purpose
        : id_(nextId()), call_([f = std::move(fn)](Event& e) {
              f(e);
              return true;
          }) {}

    template <typename T, typename E> static Listener of(T* owner, void (T::*method)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a subclass");
        static_assert(sizeof(method) <= sizeof(MethodKey), "unexpected member pointer size");
        Listener l;
        l.owner_ = owner;
        std::memcpy(l.method_.data(), &method, sizeof(method));
        auto invoke = [owner, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*method)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (owner->*method)(*typed);
            }
        };
        if constexpr (requires(T * t) { t->lifetimeToken(); }) {
            l.token_ = owner->lifetimeToken();
            l.tracked_ = true;
            l.call_ = [owner, invoke, token = l.token_](Event& e) {
                if (token.expired()) {
                    return false;
                }
                if constexpr (requires(T * t) { t->weak_from_this(); }) {
                    auto weak = owner->weak_from_this();
                    auto hold = weak.lock(); // alive until the call returns
                    if (!hold && !neverShared(weak)) {
                        return false; // on its way out
                    }
                    invoke(e);
                } else {
                    invoke(e);
                }
                return true;
            };
        } else {
            l.call_ = [invoke](Event& e) {
                invoke(e);
                return true;
            };
        }
        return l;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    // Calls the listener; false when its owner is gone (nothing was called).
    bool operator()(Event& e) const { return call_ ? call_(e) : false; }
    // A member listener whose owner no longer exists.
    bool gone() const { return tracked_ && token_.expired(); }
    const void* owner() const { return owner_; }

    friend bool operator==(const Listener& x, const Listener& y) {
        if (x.owner_ != nullptr || y.owner_ != nullptr) {
            return x.owner_ == y.owner_ && x.method_ == y.method_ && !x.gone() && !y.gone();
        }
        return x.id_ != 0 && x.id_ == y.id_;
    }

private:
    using MethodKey = std::array<unsigned char, 16>;
    static std::uint64_t nextId();
    // True for a weak reference that never had an owner (an object not made shared).
    template <typename W> static bool neverShared(const W& weak) {
        W empty;
        return !weak.owner_before(empty) && !empty.owner_before(weak);
    }

    const void* owner_ = nullptr;
    MethodKey method_{};
    std::uint64_t id_ = 0;
    std::weak_ptr<const void> token_;
    bool tracked_ = false;
    std::function<bool(Event&)> call_;
};

} // namespace reel
