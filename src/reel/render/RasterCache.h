#pragma once

#include "reel/ColorTransform.h"
#include "reel/Rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace reel {
class DisplayObject;
class Graphics;
class TextLayout;
} // namespace reel

namespace reel::render {

class Raster;

// Rasters of display objects' content, one entry per object, at the scale they were last shown.
// An entry is reused while the object's content revision is unchanged and the scale shown is at
// most kRescale above the raster's and at most kShrink below it; otherwise it is redone (content
// that grew is redone with kRescale of room, since animated growth goes on). Memory is bounded:
// past the budget the least recently used entries go, never one that the frame being flattened
// shows (a scene larger than the budget is kept whole rather than rasterised again every
// frame). Objects that show the same content (the same piece of art) share one raster where its
// scale fits them all; a shared raster counts once against the budget.
// With an art maker (the window's), art already rasterised at some scale is never rasterised on
// the game thread again: a piece shown at a scale its rasters do not fit is drawn from the
// nearest one it has while the maker makes the right one off the thread; it is taken once
// delivered. Only art with no raster at all is made on the spot.
// A shared raster that its last object lets go lingers for a while (kLingerFrames, within a
// small share of the budget): a piece whose scale cycles finds the rasters it cycles through
// again, and a piece made anew (a looping clip placing it again, a pose swapped back) the
// raster it had.
class RasterCache {
public:
    static constexpr double kRescale = 1.15;
    static constexpr double kShrink = 1.5;
    // A growing object (a piece popping in) is shown from a raster up to this many times its
    // scale (its own, or a shared one of its content) rather than rasterised at every step on
    // its way up; once it stops growing it gets a raster that fits.
    static constexpr double kGrowTowards = 4;
    // A shared raster let go by its last object is kept this many frames for the next object
    // that shows its content at a fitting scale, while the lingering rasters take at most
    // 1/kLingerShare of the budget (the oldest go first, and before any entry when the budget
    // presses).
    static constexpr std::uint64_t kLingerFrames = 150;
    static constexpr std::size_t kLingerShare = 16;
    // A phone's share: what a busy scene and the next one need, not every scene ever shown.
    static constexpr std::size_t kDefaultBudget = 32u << 20;
    // The budget for a device with `memoryBytes` of memory (0: unknown, the default): 1/128 of
    // it, from 16 MiB to 32 MiB.
    static std::size_t budgetFor(unsigned long long memoryBytes);
    using Make = std::function<std::shared_ptr<Raster>(double scaleX, double scaleY)>;
    using Tint = std::function<std::shared_ptr<Raster>(const Raster& base)>;

    explicit RasterCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // The object's raster for content revision `revision` at about (scaleX, scaleY); made with
    // `make` when missing or out of date. nullptr when there is nothing to draw.
    // With `content` (giving a key naming what is drawn, the same for every object that draws
    // the same; asked only when the entry must be redone), a live raster of that content made
    // for other objects is reused when its scale fits.
    using ContentKey = std::function<std::string()>;
    std::shared_ptr<Raster> get(const DisplayObject& object, std::uint64_t revision, double scaleX,
                                double scaleY, const Make& make,
                                const ContentKey* content = nullptr);
    // The raster with a colour transform applied, kept beside the object's entry (one variant).
    std::shared_ptr<Raster> tinted(const DisplayObject& object, const std::shared_ptr<Raster>& base,
                                   const ColorTransform& ct, const Tint& tint);

    // The content key of a piece of art in a box (the same for every object showing it).
    static std::string artKey(const std::string& path, const Rect& viewBox);
    // The content key of vector drawing: its paths and styles, exactly (never an art key).
    static std::string graphicsKey(const Graphics& graphics);
    // The content key of laid-out text: its text, formats, box and line mode (never an art or
    // a graphics key).
    static std::string textKey(const TextLayout& layout);
    // May a raster made at scale `have` show content at scale `want`?
    static bool fits(double have, double want);
    // Whether a live shared raster of `content` fits (scaleX, scaleY).
    bool hasShared(const std::string& content, double scaleX, double scaleY);
    // A raster of `content` made ahead of need (see RasterPrewarm): kept for the first objects
    // that show it at a fitting scale, until the next round of offers begins.
    void offer(const std::string& content, double scaleX, double scaleY,
               std::shared_ptr<Raster> raster);
    // Holds a live shared raster of `content` that fits (scaleX, scaleY) as if it were offered
    // now (the scene being prepared shows art that the one playing shows too: it must not go
    // with the scene that leaves); false when there is none.
    bool keep(const std::string& content, double scaleX, double scaleY);
    // A new round of offers (a scene has begun and the next one is being prepared): what the
    // round before the last made and nothing took is let go. The last round's rasters are the
    // scene now playing: they stay while it plays, for objects that appear later in it.
    void beginOffers();
    // What rounds let go, for another thread to free (the scene before's backgrounds are
    // megabytes given back to the system). What nobody takes is freed kFreeBytesPerFrame a
    // frame.
    std::vector<std::shared_ptr<Raster>> takeLetGo() { return std::exchange(freeing_, {}); }
    static constexpr std::size_t kFreeBytesPerFrame = 2u << 20;

    // Makes a raster of art (content key, file, viewBox, scale) off the game thread and hands it
    // to deliver() later, on the game thread.
    using ArtMaker = std::function<void(const std::string& content, const std::string& path,
                                        const Rect& viewBox, double scaleX, double scaleY)>;
    void setArtMaker(ArtMaker maker) { artMaker_ = std::move(maker); }
    // Likewise for shapes shown at a new scale (a ring or a burst swelling): their drawing, a
    // copy the maker may read on its own thread.
    using ShapeMaker =
        std::function<void(const std::string& content, std::shared_ptr<const Graphics> shape,
                           double scaleX, double scaleY)>;
    void setShapeMaker(ShapeMaker maker) { shapeMaker_ = std::move(maker); }
    // A raster the art or shape maker made (nullptr: it could not): shared with the objects that
    // show the content at a fitting scale, held for kDeliveredFrames frames for them to take it.
    void deliver(const std::string& content, double scaleX, double scaleY,
                 std::shared_ptr<Raster> raster);
    static constexpr int kDeliveredFrames = 30;
    // Art rasters asked of the art maker and not yet delivered.
    std::size_t awaited() const { return awaited_.size(); }

    // The object's raster lives only in a GPU texture and the CPU is to put a group together
    // from it: it is made again with its pixels when next asked for.
    void wantPixels(const DisplayObject& object);

    // Whether the object's signature is the one it had when last asked (its content has not
    // changed since the previous frame).
    bool steady(const DisplayObject& object, std::uint64_t signature);
    // The picture of a layered group (masked or erasing) kept for `signature` (its parts and
    // mask as they were placed against each other) when its scale fits (scaleX, scaleY); the
    // group's own transform may have changed since. nullptr when there is none.
    std::shared_ptr<Raster> group(const DisplayObject& object, std::uint64_t signature,
                                  double scaleX, double scaleY);
    // Keeps `raster` as the group's picture for `signature` (the one before goes). Counted
    // against the budget; it goes with the object, or once the group has not been shown for
    // kGroupFrames frames.
    void keepGroup(const DisplayObject& object, std::uint64_t signature, double scaleX,
                   double scaleY, std::shared_ptr<Raster> raster);
    // The group's kept picture whatever its signature, when its scale fits: what it showed
    // last, while its new picture is made.
    std::shared_ptr<Raster> lastGroup(const DisplayObject& object, double scaleX, double scaleY);
    // The group's kept picture whatever its signature and scale (a filtered group growing shows
    // it scaled while its new picture is made).
    std::shared_ptr<Raster> keptGroup(const DisplayObject& object);
    static constexpr int kGroupFrames = 30;
    // The group's picture `base` with a colour transform applied, kept beside it (one variant).
    // A picture whose pixels went to a GPU texture is shown as it is and put together again
    // for the next frame.
    std::shared_ptr<Raster> groupTinted(const DisplayObject& object,
                                        const std::shared_ptr<Raster>& base,
                                        const ColorTransform& ct, const Tint& tint);

    std::size_t bytes() const { return bytes_; }
    // Of them, rasters no object holds, kept for a while in case one shows them again.
    std::size_t lingeringBytes() const { return lingerBytes_; }
    // The most bytes held at the end of a frame since the cache was created.
    std::size_t peakBytes() const { return peak_; }
    std::size_t entries() const { return map_.size(); }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t b);
    // Rasters made since the cache was created (for tests and benchmarks).
    std::uint64_t made() const { return made_; }
    void clear();
    // Drops the entries of objects that no longer exist (a scene that has left); also done
    // every kSweepFrames frames.
    void sweep();
    // A frame has been flattened through the cache.
    void frameDone();
    static constexpr int kSweepFrames = 15;

private:
    struct Entry {
        const DisplayObject* key = nullptr;
        std::weak_ptr<const DisplayObject> guard;
        bool guarded = false;
        std::uint64_t revision = 0;
        std::uint64_t frame = 0;       // last shown
        bool wantsPixels = false;      // to be made again with CPU pixels (for a tint)
        double scaleX = 0, scaleY = 0; // asked for (the raster may be smaller: kMaxSide)
        double shownX = 0, shownY = 0; // the scale shown last
        std::shared_ptr<Raster> raster;
        std::shared_ptr<Raster> tint;
        ColorTransform tintCt;
        std::size_t bytes = 0; // of the tint; the raster is counted in holders_
    };
    struct Shared {
        double scaleX = 0, scaleY = 0; // asked for
        std::weak_ptr<Raster> raster;
    };
    using List = std::list<Entry>;

    List::iterator find(const DisplayObject& object);
    List::iterator insert(const DisplayObject& object, double scaleX, double scaleY);
    void account(Entry& e);
    void evict();
    void hold(const std::shared_ptr<Raster>& r);
    // `linger`: a shared raster let go by its last holder lingers (not when the object's content
    // changed: what it drew before is seldom drawn again, a trail growing stroke by stroke).
    void release(const std::shared_ptr<Raster>& r, bool linger = true);
    // Makes a held raster findable by its content for other objects.
    void share(const std::string& content, double scaleX, double scaleY,
               const std::shared_ptr<Raster>& r);
    // Lets go of the oldest lingering raster.
    void dropLingering();
    // A live raster of `content` made at a scale that fits (scaleX, scaleY), or an empty one.
    Shared* findShared(const std::string& content, double scaleX, double scaleY);
    // The smallest live raster of `content` made for a scale from (scaleX, scaleY) up to
    // kGrowTowards times it, or nullptr.
    Shared* findLarger(const std::string& content, double scaleX, double scaleY);
    // The live raster of `content` whose scale is nearest (scaleX, scaleY), or nullptr.
    Shared* findNearest(const std::string& content, double scaleX, double scaleY);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t peak_ = 0;
    std::uint64_t made_ = 0;
    std::uint64_t frames_ = 0;
    std::vector<std::shared_ptr<Raster>> warm_;    // offered, held until the next round
    std::vector<std::shared_ptr<Raster>> playing_; // of the last round: the scene playing
    std::vector<std::shared_ptr<Raster>> freeing_; // let go by a round, freed a few a frame
    void freeSome();
    struct Seen {
        std::weak_ptr<const DisplayObject> guard;
        std::uint64_t signature = 0;
        // The group's picture, kept for `groupSignature` at (scaleX, scaleY).
        std::shared_ptr<Raster> raster;
        std::uint64_t groupSignature = 0;
        double scaleX = 0, scaleY = 0;
        std::uint64_t frame = 0; // the picture last asked for
        std::shared_ptr<Raster> tint;
        ColorTransform tintCt;
    };
    // Whether the entry is of the object itself (not of one destroyed at its address).
    static bool sameObject(const Seen& s, const DisplayObject& object);
    // The object's entry when it keeps a picture, marked as asked for this frame; or nullptr.
    Seen* shownPicture(const DisplayObject& object);
    void dropGroups();
    std::unordered_map<const DisplayObject*, Seen> seen_;
    std::uint64_t seenCalls_ = 0;
    List lru_; // most recent first
    std::unordered_map<const DisplayObject*, List::iterator> map_;
    struct Lingering {
        std::shared_ptr<Raster> raster;
        std::uint64_t since = 0; // the frame its last holder let it go
    };
    std::list<Lingering> lingering_; // oldest first
    std::size_t lingerBytes_ = 0;
    struct Holders {
        int count = 0;          // entries and rounds of offers holding the raster
        bool shared = false;    // findable by its content
        bool lingering = false; // no longer held, kept in lingering_ at `where`
        std::list<Lingering>::iterator where;
    };
    std::unordered_map<const Raster*, Holders> holders_;
    std::unordered_map<std::string, std::vector<Shared>> shared_;
    ArtMaker artMaker_;
    ShapeMaker shapeMaker_;
    std::unordered_set<std::string> awaited_;  // content asked of the art maker
    std::unordered_set<std::string> makeHere_; // content the art maker could not make
    struct Delivered {
        std::shared_ptr<Raster> raster;
        std::uint64_t frame = 0;
    };
    std::vector<Delivered> delivered_;
};

} // namespace reel::render
