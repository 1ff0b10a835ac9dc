#include "reel/render/RasterCache.h"

#include "reel/Art.h"
#include "reel/DisplayObject.h"
#include "reel/Graphics.h"
#include "reel/Shape.h"
#include "reel/TextLayout.h"
#include "reel/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace reel::render {

// Up to kRescale larger (a little blur), and down to kShrink smaller (sharp; bilinear filtering
// holds up to there).
bool RasterCache::fits(double have, double want) {
    // A scale of zero or less has no usable ratio, so it matches only itself. Otherwise a raster
    // made at 1.0 serves scales from about 0.67 (1 / 1.5) up to 1.15.
    if (have <= 0 || want <= 0) {
        return have == want;
    }
    return want <= have * kRescale && want >= have / kShrink;
}

std::string RasterCache::artKey(const std::string& path, const Rect& vb) {
    return path + '|' + std::to_string(vb.x) + ',' + std::to_string(vb.y) + ',' +
           std::to_string(vb.width) + ',' + std::to_string(vb.height);
}

std::string RasterCache::graphicsKey(const Graphics& graphics) {
    // Every field as its bytes, after a NUL that no file path holds.
    std::string key(1, '\0');
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (const Graphics::Path& path : graphics.paths()) {
        const Graphics::Style& st = path.style;
        put(st.fill);
        put(st.fillColor);
        put(st.fillAlpha);
        put(st.lineWidth);
        put(st.lineColor);
        put(st.lineAlpha);
        // The count marks where one path's segments end and the next path's style begins; without
        // it two different drawings could give the same bytes.
        put(path.segments.size());
        for (const Graphics::Segment& seg : path.segments) {
            put(seg.op);
            for (const Point& p : seg.p) {
                put(p.x);
                put(p.y);
            }
        }
    }
    return key;
}

std::string RasterCache::textKey(const TextLayout& layout) {
    // After a byte that neither a file path nor a graphics key starts with; every string with
    // its length, every optional with whether it is set.
    std::string key(1, '\1');
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto text = [&](const std::string& t) {
        put(t.size());
        key += t;
    };
    auto format = [&](const TextFormat& f) {
        auto opt = [&](const auto& o) {
            put(o.has_value());
            if (o) {
                put(*o);
            }
        };
        put(f.font.has_value());
        if (f.font) {
            text(*f.font);
        }
        opt(f.size);
        opt(f.bold);
        opt(f.italic);
        opt(f.underline);
        opt(f.color);
        opt(f.align); // a link's address draws nothing: links draw as their formats say
    };
    const TextLayout::Input& in = layout.input();
    text(in.text);
    format(in.base);
    put(in.spans.size());
    for (const auto& span : in.spans) {
        put(span.begin);
        put(span.end);
        format(span.format);
    }
    put(in.box.x);
    put(in.box.y);
    put(in.box.width);
    put(in.box.height);
    put(in.multiline);
    put(in.wordWrap);
    put(in.breakWords);
    return key;
}

bool RasterCache::hasShared(const std::string& content, double scaleX, double scaleY) {
    return findShared(content, scaleX, scaleY) != nullptr;
}

// Each successful call adds one holder and one place in warm_, even for a raster that is there
// already; the second beginOffers after it releases them one by one.
bool RasterCache::keep(const std::string& content, double scaleX, double scaleY) {
    Shared* sh = findShared(content, scaleX, scaleY);
    if (sh == nullptr) {
        return false;
    }
    auto r = sh->raster.lock();
    hold(r);
    warm_.push_back(std::move(r));
    return true;
}

void RasterCache::offer(const std::string& content, double scaleX, double scaleY,
                        std::shared_ptr<Raster> raster) {
    // When a fitting raster is live already, keep holds that one and the offered one is dropped.
    if (!raster || keep(content, scaleX, scaleY)) {
        return;
    }
    hold(raster);
    share(content, scaleX, scaleY, raster);
    warm_.push_back(std::move(raster));
}

void RasterCache::deliver(const std::string& content, double scaleX, double scaleY,
                          std::shared_ptr<Raster> raster) {
    // Cleared first, whatever the outcome, so that get can ask for this content again at another
    // scale.
    awaited_.erase(content);
    if (!raster) {
        // get checks makeHere_ before it asks a maker, so content that failed once is made on the
        // spot from then on. clear() leaves this set as it is.
        makeHere_.insert(content);
        return;
    }
    if (findShared(content, scaleX, scaleY) != nullptr) {
        return;
    }
    hold(raster);
    share(content, scaleX, scaleY, raster);
    delivered_.push_back({std::move(raster), frames_});
}

void RasterCache::beginOffers() {
    // Rasters pass from warm_ to playing_ to freeing_, one step a round. The release ends only the
    // counted hold: freeing_ still owns a reference, so the memory goes later, and not before
    // other owners let go too.
    for (auto& r : playing_) {
        release(r);
        freeing_.push_back(std::move(r));
    }
    playing_ = std::move(warm_);
    warm_.clear();
}

void RasterCache::freeSome() {
    // A background's pixels are megabytes given back to the system: a few a frame.
    std::size_t freed = 0;
    // The limit is tested before each pop, so a raster larger than it still goes: a 5 MiB one at
    // the back is let go and ends the loop.
    while (!freeing_.empty() && freed < kFreeBytesPerFrame) {
        freed += freeing_.back() ? freeing_.back()->bytes() : 0;
        freeing_.pop_back();
    }
}

RasterCache::List::iterator RasterCache::find(const DisplayObject& object) {
    auto it = map_.find(&object);
    if (it == map_.end()) {
        return lru_.end();
    }
    auto e = it->second;
    // A new object at the address of a destroyed one must not inherit its raster.
    if (e->guarded && e->guard.expired()) {
        bytes_ -= e->bytes;
        release(e->raster);
        lru_.erase(e);
        map_.erase(it);
        return lru_.end();
    }
    // splice moves the node without invalidating iterators, so the one stored in map_ stays good.
    // The place at the front and the frame stamp together keep evict away from what this frame
    // shows.
    lru_.splice(lru_.begin(), lru_, e);
    e->frame = frames_;
    return e;
}

RasterCache::List::iterator RasterCache::insert(const DisplayObject& object, double scaleX,
                                                double scaleY) {
    lru_.push_front(Entry{});
    auto it = lru_.begin();
    it->key = &object;
    it->frame = frames_;
    it->guard = object.weak_from_this();
    // An object that no shared_ptr owns gives an empty guard, which would look expired at once;
    // guarded records whether its end can be noticed at all.
    it->guarded = !it->guard.expired();
    it->shownX = scaleX;
    it->shownY = scaleY;
    map_[&object] = it;
    return it;
}

// The tint belongs to this entry alone, so its bytes are exchanged directly; the raster may have
// several holders and is counted by hold and release.
void RasterCache::account(Entry& e) {
    bytes_ -= e.bytes;
    e.bytes = e.tint ? e.tint->bytes() : 0;
    bytes_ += e.bytes;
}

// Called once for each reference a container keeps, with a matching release. holders_ is keyed by
// address, so its entry must be gone before the raster dies, or a new raster at that address would
// inherit the count.
void RasterCache::hold(const std::shared_ptr<Raster>& r) {
    if (!r) {
        return;
    }
    Holders& h = holders_[r.get()];
    if (h.lingering) {
        // Shown again: its bytes are counted already.
        h.lingering = false;
        lingerBytes_ -= r->bytes();
        lingering_.erase(h.where);
    } else if (h.count == 0) {
        bytes_ += r->bytes();
    }
    ++h.count;
}

void RasterCache::release(const std::shared_ptr<Raster>& r, bool linger) {
    if (!r) {
        return;
    }
    auto it = holders_.find(r.get());
    if (it == holders_.end() || it->second.count == 0 || --it->second.count > 0) {
        return;
    }
    Holders& h = it->second;
    // With a 32 MiB budget the lingering share is 2 MiB, and a single raster may take up to 512
    // KiB of it. That quarter also means the loop below ends before it reaches the raster just
    // added. bytes_ stays unchanged, as the memory is still in use.
    std::size_t share = budget_ / kLingerShare;
    if (linger && h.shared && r->bytes() <= share / 4) {
        h.lingering = true;
        h.where = lingering_.insert(lingering_.end(), {r, frames_});
        lingerBytes_ += r->bytes();
        while (lingerBytes_ > share) {
            dropLingering();
        }
        return;
    }
    bytes_ -= r->bytes();
    holders_.erase(it);
}

void RasterCache::share(const std::string& content, double scaleX, double scaleY,
                        const std::shared_ptr<Raster>& r) {
    shared_[content].push_back({scaleX, scaleY, r});
    holders_[r.get()].shared = true;
}

void RasterCache::dropLingering() {
    // A reference into the list, so the node is popped last, after its bytes and its holders_
    // entry are dealt with.
    const std::shared_ptr<Raster>& r = lingering_.front().raster;
    bytes_ -= r->bytes();
    lingerBytes_ -= r->bytes();
    holders_.erase(r.get());
    lingering_.pop_front();
}

// Clears dead weak references as it looks. The pointer returned goes into the content's vector, so
// it must not be used after a later share or lookup has changed that vector.
RasterCache::Shared* RasterCache::findShared(const std::string& content, double scaleX,
                                             double scaleY) {
    auto it = shared_.find(content);
    if (it == shared_.end()) {
        return nullptr;
    }
    std::erase_if(it->second, [](const Shared& sh) { return sh.raster.expired(); });
    for (Shared& sh : it->second) {
        if (fits(sh.scaleX, scaleX) && fits(sh.scaleY, scaleY)) {
            return &sh;
        }
    }
    if (it->second.empty()) {
        shared_.erase(it);
    }
    return nullptr;
}

RasterCache::Shared* RasterCache::findLarger(const std::string& content, double scaleX,
                                             double scaleY) {
    auto it = shared_.find(content);
    if (it == shared_.end()) {
        return nullptr;
    }
    Shared* best = nullptr;
    for (Shared& sh : it->second) {
        // For a wanted scale of 0.5 this takes rasters made for 0.5 to 2.0 on both axes; the one
        // with the smallest x scale wins.
        if (!sh.raster.expired() && sh.scaleX >= scaleX && sh.scaleY >= scaleY &&
            sh.scaleX <= scaleX * kGrowTowards && sh.scaleY <= scaleY * kGrowTowards &&
            (best == nullptr || sh.scaleX < best->scaleX)) {
            best = &sh;
        }
    }
    return best;
}

RasterCache::Shared* RasterCache::findNearest(const std::string& content, double scaleX,
                                              double scaleY) {
    auto it = shared_.find(content);
    if (it == shared_.end()) {
        return nullptr;
    }
    Shared* best = nullptr;
    double bestDistance = 0;
    for (Shared& sh : it->second) {
        if (sh.raster.expired() || !(sh.scaleX > 0) || !(sh.scaleY > 0)) {
            continue;
        }
        // Logarithms make the distance a matter of ratio: twice and half the wanted scale are
        // equally far (0.69 on each axis). The null test below accepts the first live raster even
        // when a wanted scale of zero makes the distance infinite.
        double d = std::abs(std::log(sh.scaleX / scaleX)) + std::abs(std::log(sh.scaleY / scaleY));
        if (best == nullptr || d < bestDistance) {
            best = &sh;
            bestDistance = d;
        }
    }
    return best;
}

// The list runs from recent to old, so once its last entry is of this frame, all are. Offered,
// delivered and group rasters count in bytes_ but are not taken here, so the total may stay above
// the budget.
void RasterCache::evict() {
    // Lingering rasters go first. What this frame shows stays even when it alone is over the
    // budget; they are the most recent entries.
    while (bytes_ > budget_ &&
           (!lingering_.empty() || (lru_.size() > 1 && lru_.back().frame != frames_))) {
        if (!lingering_.empty()) {
            dropLingering();
            continue;
        }
        Entry& last = lru_.back();
        bytes_ -= last.bytes;
        // No lingering here, as that would leave the bytes counted. While others still hold the
        // raster, this entry's going frees its tint alone.
        release(last.raster, false);
        map_.erase(last.key);
        lru_.pop_back();
    }
}

std::size_t RasterCache::budgetFor(unsigned long long memoryBytes) {
    constexpr unsigned long long kLow = 16ull << 20, kHigh = 32ull << 20;
    if (memoryBytes == 0) {
        return kDefaultBudget;
    }
    // 3 GiB gives 24 MiB; 1 GiB would give 8 and is raised to 16; 8 GiB would give 64 and is cut
    // to 32.
    return static_cast<std::size_t>(std::clamp(memoryBytes / 128, kLow, kHigh));
}

void RasterCache::sweep() {
    dropGroups();
    for (auto e = lru_.begin(); e != lru_.end();) {
        // Entries of objects that no shared_ptr owns stay here, since their end cannot be seen;
        // they leave through evict or clear.
        if (e->guarded && e->guard.expired()) {
            bytes_ -= e->bytes;
            release(e->raster);
            map_.erase(e->key);
            e = lru_.erase(e);
        } else {
            ++e;
        }
    }
    for (auto it = shared_.begin(); it != shared_.end();) {
        std::erase_if(it->second, [](const Shared& sh) { return sh.raster.expired(); });
        it = it->second.empty() ? shared_.erase(it) : std::next(it);
    }
}

void RasterCache::frameDone() {
    // Advanced first: entries stamped in the frame just ended lose their protection from evict.
    ++frames_;
    freeSome();
    while (!lingering_.empty() && frames_ - lingering_.front().since > kLingerFrames) {
        dropLingering();
    }
    std::erase_if(delivered_, [this](const Delivered& d) {
        // A raster delivered at frame 10 is let go when frames_ reaches 40. An object that took it
        // meanwhile has a hold of its own, so it stays for that object.
        if (frames_ - d.frame < kDeliveredFrames) {
            return false;
        }
        release(d.raster);
        return true;
    });
    if (frames_ % kSweepFrames == 0) {
        sweep();
    }
    // What was let go this frame lingers only within the budget.
    while (bytes_ > budget_ && !lingering_.empty()) {
        dropLingering();
    }
    peak_ = std::max(peak_, bytes_);
}

std::shared_ptr<Raster> RasterCache::get(const DisplayObject& object, std::uint64_t revision,
                                         double scaleX, double scaleY, const Make& make,
                                         const ContentKey* contentKey) {
    auto it = find(object);
    bool growing = false;
    // The CPU has asked for pixels that this raster no longer has. This turns off reuse and the
    // makers below, so that the call goes on to make.
    bool needPixels = it != lru_.end() && it->wantsPixels && it->raster && !it->raster->hasPixels();
    // Growing since the last frame (a piece popping in): on its way up, a larger raster (its
    // own, or a shared one of its content) shows it well enough.
    bool growingNow = it != lru_.end() && scaleX >= it->shownX && scaleY >= it->shownY &&
                      (scaleX > it->shownX * 1.001 || scaleY > it->shownY * 1.001);
    // Updated after the comparison above, which needs the scale of the call before.
    if (it != lru_.end()) {
        it->shownX = scaleX;
        it->shownY = scaleY;
    }
    if (it != lru_.end() && it->revision == revision && !needPixels) {
        // Nothing to draw stays nothing at any scale.
        if (!it->raster || (fits(it->scaleX, scaleX) && fits(it->scaleY, scaleY))) {
            return it->raster;
        }
        // A raster made at 2.0, shown at 0.6 and now at 0.8, does not fit (1.33 is its least), but
        // it is within four times 0.8 and serves until the growth stops.
        if (growingNow && it->scaleX >= scaleX && it->scaleY >= scaleY &&
            it->scaleX <= scaleX * kGrowTowards && it->scaleY <= scaleY * kGrowTowards) {
            return it->raster;
        }
        // Content that grows is likely to grow on: leave room for the next steps.
        growing = scaleX > it->scaleX || scaleY > it->scaleY;
    }
    // A raster at 1.0 asked to show 1.2 is redone at 1.38, which then serves up to about 1.59.
    double wantX = growing ? scaleX * kRescale : scaleX;
    double wantY = growing ? scaleY * kRescale : scaleY;
    std::optional<std::string> content;
    if (contentKey != nullptr) {
        content = (*contentKey)();
    }
    Shared* sh = content && !needPixels ? findShared(*content, scaleX, scaleY) : nullptr;
    if (sh == nullptr && content && !needPixels && growingNow) {
        sh = findLarger(*content, scaleX, scaleY);
    }
    // Art or a shape rasterised before at another scale: shown from the nearest raster while the
    // right one is made off the thread.
    const auto* art = dynamic_cast<const Art*>(&object);
    const auto* shape = art == nullptr ? dynamic_cast<const Shape*>(&object) : nullptr;
    if (sh == nullptr && content && !needPixels &&
        ((artMaker_ && art != nullptr) || (shapeMaker_ && shape != nullptr)) &&
        !makeHere_.contains(*content)) {
        // The entry has the right content at the wrong scale. Without that, another raster of the
        // content stands in; with neither there is nothing to show meanwhile, and make runs below.
        bool own = it != lru_.end() && it->revision == revision && it->raster;
        Shared* nearest = own ? nullptr : findNearest(*content, scaleX, scaleY);
        if (own || nearest != nullptr) {
            // One request at a time for a content, whatever scales are wanted; after the delivery
            // a later call asks again if the result does not fit.
            if (awaited_.insert(*content).second) {
                if (art != nullptr) {
                    artMaker_(*content, art->path(), art->localBounds(), wantX, wantY);
                } else {
                    shapeMaker_(*content, std::make_shared<const Graphics>(shape->graphics()),
                                wantX, wantY);
                }
            }
            if (own) {
                return it->raster;
            }
            if (it == lru_.end()) {
                it = insert(object, scaleX, scaleY);
            }
            // Locked before the release, which can push out the oldest lingering raster, and that
            // may be this one.
            auto stand = nearest->raster.lock();
            release(it->raster, it->revision == revision);
            it->revision = revision;
            it->scaleX = nearest->scaleX;
            it->scaleY = nearest->scaleY;
            it->raster = std::move(stand);
            hold(it->raster);
            it->tint.reset();
            account(*it);
            auto out = it->raster;
            evict();
            return out;
        }
    }
    if (it == lru_.end()) {
        it = insert(object, scaleX, scaleY);
    }
    // The old raster may linger when only the scale changed, not when the content did. A new entry
    // has no raster yet, and then this does nothing.
    release(it->raster, it->revision == revision);
    it->revision = revision;
    it->scaleX = wantX;
    it->scaleY = wantY;
    if (sh != nullptr) {
        it->scaleX = sh->scaleX;
        it->scaleY = sh->scaleY;
        it->raster = sh->raster.lock();
    } else {
        // A null result is kept as well: it is the answer for this revision, and later calls
        // return it without calling make.
        it->raster = make(it->scaleX, it->scaleY);
        ++made_;
    }
    hold(it->raster);
    if (sh == nullptr && content && it->raster) {
        share(*content, it->scaleX, it->scaleY, it->raster);
    }
    // The tint was made from the raster just replaced.
    it->tint.reset();
    account(*it);
    auto out = it->raster;
    evict();
    return out;
}

// Looks in map_ directly, so asking neither moves the entry to the front nor marks it as shown.
// The flag stays set afterwards: get makes the raster again whenever it finds it without pixels.
void RasterCache::wantPixels(const DisplayObject& object) {
    auto it = map_.find(&object);
    if (it != map_.end() && it->second->raster && !it->second->raster->hasPixels()) {
        it->second->wantsPixels = true;
    }
}

std::shared_ptr<Raster> RasterCache::tinted(const DisplayObject& object,
                                            const std::shared_ptr<Raster>& base,
                                            const ColorTransform& ct, const Tint& tint) {
    if (!base) {
        return nullptr;
    }
    auto it = find(object);
    // A base that is not the entry's raster must not fill the entry's tint, so its tint is made
    // for this call and not kept.
    if (it == lru_.end() || it->raster != base) {
        return base->hasPixels() ? tint(*base) : base;
    }
    if (!base->hasPixels()) {
        // Its pixels live only in a GPU texture: shown as it is this once, made again with
        // pixels for the next frame.
        it->wantsPixels = true;
        return base;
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

bool RasterCache::sameObject(const Seen& s, const DisplayObject& object) {
    // Two guards have the same owner when neither orders before the other. This holds for expired
    // guards too, since a weak_ptr keeps its control block, and so the block's address, in use.
    // Two empty guards count as equal, so unowned objects are told apart by address alone.
    auto guard = object.weak_from_this();
    return !s.guard.owner_before(guard) && !guard.owner_before(s.guard);
}

bool RasterCache::steady(const DisplayObject& object, std::uint64_t signature) {
    // Done before the entry is looked up, as dropGroups erases from seen_ and could leave the
    // reference below dangling.
    if (++seenCalls_ % 1024 == 0) {
        dropGroups();
    }
    auto [it, fresh] = seen_.try_emplace(&object);
    Seen& s = it->second;
    bool same = !fresh && s.signature == signature && sameObject(s, object);
    if (!fresh && !sameObject(s, object)) {
        release(s.raster);
        release(s.tint);
        s = Seen{};
    }
    s.guard = object.weak_from_this();
    s.signature = signature;
    return same;
}

std::shared_ptr<Raster> RasterCache::group(const DisplayObject& object, std::uint64_t signature,
                                           double scaleX, double scaleY) {
    Seen* kept = shownPicture(object);
    if (kept == nullptr) {
        return nullptr;
    }
    Seen& s = *kept;
    // groupSignature belongs to the kept picture, while signature changes with the calls of
    // steady. shownPicture has marked the picture as asked for already, so one refused here stays
    // available to lastGroup and keptGroup.
    if (s.groupSignature != signature || !fits(s.scaleX, scaleX) || !fits(s.scaleY, scaleY)) {
        return nullptr;
    }
    return s.raster;
}

std::shared_ptr<Raster> RasterCache::lastGroup(const DisplayObject& object, double scaleX,
                                               double scaleY) {
    Seen* kept = shownPicture(object);
    if (kept == nullptr) {
        return nullptr;
    }
    Seen& s = *kept;
    return fits(s.scaleX, scaleX) && fits(s.scaleY, scaleY) ? s.raster : nullptr;
}

std::shared_ptr<Raster> RasterCache::keptGroup(const DisplayObject& object) {
    Seen* kept = shownPicture(object);
    return kept != nullptr ? kept->raster : nullptr;
}

RasterCache::Seen* RasterCache::shownPicture(const DisplayObject& object) {
    auto it = seen_.find(&object);
    if (it == seen_.end() || !it->second.raster || !sameObject(it->second, object)) {
        return nullptr;
    }
    it->second.frame = frames_;
    return &it->second;
}

void RasterCache::keepGroup(const DisplayObject& object, std::uint64_t signature, double scaleX,
                            double scaleY, std::shared_ptr<Raster> raster) {
    auto [it, fresh] = seen_.try_emplace(&object);
    Seen& s = it->second;
    if (!fresh && !sameObject(s, object)) {
        release(s.raster);
        release(s.tint);
        s = Seen{};
    }
    s.guard = object.weak_from_this();
    // The parameter owns the new raster, so passing the picture already kept works: it is let go
    // and then held again.
    release(s.raster);
    release(s.tint);
    s.tint.reset();
    s.raster = std::move(raster);
    hold(s.raster);
    s.groupSignature = signature;
    s.scaleX = scaleX;
    s.scaleY = scaleY;
    s.frame = frames_;
}

std::shared_ptr<Raster> RasterCache::groupTinted(const DisplayObject& object,
                                                 const std::shared_ptr<Raster>& base,
                                                 const ColorTransform& ct, const Tint& tint) {
    auto it = seen_.find(&object);
    if (!base || it == seen_.end() || it->second.raster != base) {
        return base && base->hasPixels() ? tint(*base) : base;
    }
    Seen& s = it->second;
    // A tint kept for the same transform is used even when the base's pixels have gone; pixels are
    // needed only to make a new one.
    if (!s.tint || !(s.tintCt == ct)) {
        if (!base->hasPixels()) {
            // With the picture gone, the next group() returns nullptr, which tells the caller to
            // put it together again.
            release(s.raster);
            release(s.tint);
            s.raster.reset();
            s.tint.reset();
            return base;
        }
        release(s.tint);
        s.tint = tint(*base);
        s.tintCt = ct;
        // Unlike an entry's tint, this one is counted through hold, so code that resets or
        // replaces it has to release it first.
        hold(s.tint);
    }
    return s.tint;
}

void RasterCache::dropGroups() {
    for (auto it = seen_.begin(); it != seen_.end();) {
        Seen& s = it->second;
        // A picture last asked for at frame 100 goes once frames_ is past 130. The entry and its
        // signature stay for steady while the object lives.
        if (s.raster && (s.guard.expired() || frames_ - s.frame > kGroupFrames)) {
            release(s.raster);
            release(s.tint);
            s.raster.reset();
            s.tint.reset();
        }
        // An empty guard counts as expired too, so the entry of an object that no shared_ptr owns
        // goes at each pass.
        it = s.guard.expired() ? seen_.erase(it) : std::next(it);
    }
}

void RasterCache::setBudget(std::size_t b) {
    budget_ = b;
    evict();
}

// The ledger is emptied together with everything that holds a raster; clearing one without the
// other would leave counts that match nothing. The makers, makeHere_, the frame count, made_ and
// peak_ are kept. A raster still being made is accepted by deliver as usual.
void RasterCache::clear() {
    seen_.clear();
    lru_.clear();
    map_.clear();
    holders_.clear();
    shared_.clear();
    warm_.clear();
    playing_.clear();
    freeing_.clear();
    delivered_.clear();
    awaited_.clear();
    lingering_.clear();
    lingerBytes_ = 0;
    bytes_ = 0;
}

} // namespace reel::render
