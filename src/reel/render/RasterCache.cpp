#include "reel/render/RasterCache.h"

#include "reel/DisplayObject.h"
#include "reel/render/Raster.h"

namespace reel::render {

namespace {

bool near(double have, double want) {
    if (have <= 0 || want <= 0) {
        return have == want;
    }
    double r = want / have;
    return r <= RasterCache::kRescale && r >= 1 / RasterCache::kRescale;
}

} // namespace

RasterCache::List::iterator RasterCache::find(const DisplayObject& object) {
    auto it = map_.find(&object);
    if (it == map_.end()) {
        return lru_.end();
    }
    auto e = it->second;
    // A new object at the address of a destroyed one must not inherit its raster.
    if (e->guarded && e->guard.expired()) {
        bytes_ -= e->bytes;
        lru_.erase(e);
        map_.erase(it);
        return lru_.end();
    }
    lru_.splice(lru_.begin(), lru_, e);
    return e;
}

void RasterCache::account(Entry& e) {
    bytes_ -= e.bytes;
    e.bytes = (e.raster ? e.raster->bytes() : 0) + (e.tint ? e.tint->bytes() : 0);
    bytes_ += e.bytes;
}

void RasterCache::evict() {
    // Keep the most recent entry even when it alone is over the budget.
    while (bytes_ > budget_ && lru_.size() > 1) {
        Entry& last = lru_.back();
        bytes_ -= last.bytes;
        map_.erase(last.key);
        lru_.pop_back();
    }
}

std::shared_ptr<Raster> RasterCache::get(const DisplayObject& object, std::uint64_t revision,
                                         double scaleX, double scaleY, const Make& make) {
    auto it = find(object);
    if (it != lru_.end() && it->revision == revision &&
        (!it->raster ||
         (near(it->raster->scaleX(), scaleX) && near(it->raster->scaleY(), scaleY)))) {
        return it->raster;
    }
    if (it == lru_.end()) {
        lru_.push_front(Entry{});
        it = lru_.begin();
        it->key = &object;
        it->guard = object.weak_from_this();
        it->guarded = !it->guard.expired();
        map_[&object] = it;
    }
    it->revision = revision;
    it->raster = make(scaleX, scaleY);
    it->tint.reset();
    ++made_;
    account(*it);
    auto out = it->raster;
    evict();
    return out;
}

std::shared_ptr<Raster> RasterCache::tinted(const DisplayObject& object,
                                            const std::shared_ptr<Raster>& base,
                                            const ColorTransform& ct, const Tint& tint) {
    if (!base) {
        return nullptr;
    }
    auto it = find(object);
    if (it == lru_.end() || it->raster != base) {
        return tint(*base);
    }
    if (!it->tint || !(it->tintCt == ct)) {
        it->tint = tint(*base);
        it->tintCt = ct;
        account(*it);
    }
    auto out = it->tint;
    evict();
    return out;
}

void RasterCache::setBudget(std::size_t b) {
    budget_ = b;
    evict();
}

void RasterCache::clear() {
    lru_.clear();
    map_.clear();
    bytes_ = 0;
}

} // namespace reel::render
