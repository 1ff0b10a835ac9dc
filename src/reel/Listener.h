#pragma once

#include "reel/Event.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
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
// The owner must outlive its registrations: remove member listeners when the owner goes away.
class Listener {
public:
    using Fn = std::function<void(Event&)>;

    Listener() = default;
    Listener(Fn fn) : id_(nextId()), fn_(std::move(fn)) {} // NOLINT: implicit on purpose

    template <typename T, typename E> static Listener of(T* owner, void (T::*method)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a subclass");
        static_assert(sizeof(method) <= sizeof(MethodKey), "unexpected member pointer size");
        Listener l;
        l.owner_ = owner;
        std::memcpy(l.method_.data(), &method, sizeof(method));
        l.fn_ = [owner, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*method)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (owner->*method)(*typed);
            }
        };
        return l;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Event& e) const {
        if (fn_) {
            fn_(e);
        }
    }
    const void* owner() const { return owner_; }

    friend bool operator==(const Listener& x, const Listener& y) {
        if (x.owner_ != nullptr || y.owner_ != nullptr) {
            return x.owner_ == y.owner_ && x.method_ == y.method_;
        }
        return x.id_ != 0 && x.id_ == y.id_;
    }

private:
    using MethodKey = std::array<unsigned char, 16>;
    static std::uint64_t nextId();

    const void* owner_ = nullptr;
    MethodKey method_{};
    std::uint64_t id_ = 0;
    Fn fn_;
};

} // namespace reel
