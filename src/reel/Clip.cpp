/*
 * Runs a timeline: it keeps the current frame, builds its children from the symbol's layers and
 * runs its script and observers. bind() sets the symbol and start frame, joinedParent() releases
 * the first script, and from then on advance() and the goto methods lead to enterFrame(), which
 * builds before it runs scripts. slots_ holds the timeline's child for each layer. A jump asked
 * for during a build waits in deferredFrame_; one from a script builds at once, but the new
 * frame's script waits for the running one to end.
 */
#include "reel/Clip.h"

#include "platform/Log.h"
#include "reel/Library.h"
#include "reel/Stage.h"

#include <algorithm>

namespace reel {

namespace {
const std::vector<FrameLabel> kNoLabels;
} // namespace

Clip::Clip() {
    addTrait(TraitClip);
}
Clip::~Clip() = default;

int Clip::totalFrames() const {
    return symbol_ ? std::max(1, symbol_->frames) : 1;
}

const std::vector<FrameLabel>& Clip::labels() const {
    return symbol_ ? symbol_->labels : kNoLabels;
}

int Clip::frameOf(std::string_view label) const {
    return symbol_ ? symbol_->frameOf(label) : 0;
}

// Picks the nearest label at or before the current frame, whatever the order of the list: with
// labels on 1, 10 and 20, frame 15 gives the one on 10.
std::string Clip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const auto& l : labels()) {
        if (l.frame <= current_ && (best == nullptr || l.frame > best->frame)) {
            best = &l;
        }
    }
    return best ? best->name : std::string();
}

std::string Clip::currentFrameLabel() const {
    for (const auto& l : labels()) {
        if (l.frame == current_) {
            return l.name;
        }
    }
    return {};
}

void Clip::gotoAndPlay(int frame) {
    go(frame, true);
}
void Clip::gotoAndStop(int frame) {
    go(frame, false);
}

void Clip::gotoAndPlay(std::string_view label) {
    int f = frameOf(label);
    // An unknown label changes neither the frame nor whether the clip plays.
    if (f == 0) {
        platform::Log::line("[reel] ", name(), ": no frame label '", label, "'");
        return;
    }
    go(f, true);
}

void Clip::gotoAndStop(std::string_view label) {
    int f = frameOf(label);
    if (f == 0) {
        platform::Log::line("[reel] ", name(), ": no frame label '", label, "'");
        return;
    }
    go(f, false);
}

void Clip::nextFrame() {
    go(std::min(current_ + 1, totalFrames()), false);
}
void Clip::prevFrame() {
    go(std::max(current_ - 1, 1), false);
}

// Slots count from 0, so slot 0 is frame 1. Until a longer symbol is bound the clip has one frame
// and accepts just that slot.
void Clip::addFrameScript(int slot, std::function<void()> script) {
    if (slot < 0 || slot >= totalFrames()) {
        platform::Log::line("[reel] ", name(), ": no frame slot ", slot, " for a script");
        return;
    }
    if (scripts_.size() < static_cast<std::size_t>(totalFrames())) {
        scripts_.resize(static_cast<std::size_t>(totalFrames()));
    }
    scripts_[static_cast<std::size_t>(slot)] = std::move(script);
}

int Clip::addFrameObserver(std::function<void(int)> observer) {
    observers_.emplace_back(++nextObserver_, std::move(observer));
    return nextObserver_;
}

void Clip::removeFrameObserver(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Clip::notifyObservers() {
    if (observers_.empty()) {
        return;
    }
    int frame = current_;
    auto snapshot = observers_; // observers may add or remove observers
    for (const auto& [id, fn] : snapshot) {
        bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                      [id = id](const auto& o) { return o.first == id; });
        // An observer may move the clip, which reports the new frame at once. The rest of this
        // round is then skipped, so nobody hears of the old frame after the new one.
        if (stillThere && current_ == frame) {
            fn(frame);
        }
    }
}

void Clip::go(int frame, bool play) {
    // Set before the early returns below, so a goto to the frame already shown still starts or
    // stops play, though its script does not run again.
    playing_ = play;
    int clamped = std::clamp(frame, 1, totalFrames());
    if (clamped != frame) {
        platform::Log::line("[reel] ", name(), ": frame ", frame, " is outside 1..", totalFrames());
    }
    if (building_) {
        deferredFrame_ = clamped; // applied when the frame under construction is done
        return;
    }
    if (clamped == current_) {
        return;
    }
    enterFrame(clamped);
}

void Clip::advance() {
    if (!playing_ || totalFrames() <= 1) {
        return;
    }
    if (!loop_ && current_ >= totalFrames()) {
        playing_ = false; // played once: holds on its last frame
        return;
    }
    enterFrame(current_ >= totalFrames() ? 1 : current_ + 1);
}

void Clip::enterFrame(int frame) {
    auto keep = weak_from_this().lock(); // a script may drop the last other owner
    current_ = frame;
    buildFrame(frame);
    // Building the deferred frame can ask for yet another, hence the loop. The last request made
    // during a build counts, and the scripts of frames passed over this way are not run.
    while (deferredFrame_ != 0) {
        int f = deferredFrame_;
        deferredFrame_ = 0;
        if (f != current_) {
            current_ = f;
            buildFrame(f);
        }
    }
    if (inScript_) {
        scriptPending_ = true; // a goto from our own script: run the new frame's when it ends
        return;
    }
    runScript();
}

// The current frame's script, then its observers; again for the frame a script moved to.
void Clip::runScript() {
    do {
        scriptPending_ = false;
        // The symbol's own action for the frame comes first and overrides the play state a goto
        // has set; the frame script can still change it.
        if (const auto* a = symbol_ ? symbol_->actionAt(current_) : nullptr) {
            playing_ = a->action == Symbol::Action::Play;
        }
        auto slot = static_cast<std::size_t>(current_ - 1);
        if (slot < scripts_.size() && scripts_[slot]) {
            auto script = scripts_[slot]; // the script may replace itself
            inScript_ = true;
            script();
            inScript_ = false;
        }
        // Observers hear of the frame where the scripts settle, not of one a script has just left.
        if (!scriptPending_) {
            notifyObservers();
        }
    } while (scriptPending_);
}

void Clip::bind(std::shared_ptr<const Symbol> symbol, const Library* library, int startFrame) {
    symbol_ = std::move(symbol);
    library_ = library;
    // buildFrame() indexes slots_ by layer, so the two counts must agree before it runs.
    slots_.assign(symbol_ ? symbol_->layers.size() : 0, Slot{});
    current_ = std::clamp(startFrame, 1, totalFrames());
    buildFrame(current_);
    // The start frame's children are in place, but its script waits for joinedParent(), so that it
    // can reach the parent.
    firstScriptPending_ = true;
    attached();
}

void Clip::joinedParent() {
    if (firstScriptPending_) {
        firstScriptPending_ = false;
        runScript();
    }
}

void Clip::buildFrame(int frame) {
    if (!symbol_ || library_ == nullptr) {
        return;
    }
    building_ = true;
    const auto& layers = symbol_->layers;
    // Leaving spans first: removed instances go before new ones arrive.
    for (std::size_t li = 0; li < layers.size(); ++li) {
        Slot& slot = slots_[li];
        const Placement* want = layers[li].spanAt(frame);
        // Spans are compared by address: the same span keeps its instance from frame to frame, a
        // different one on the layer brings a new instance.
        if (slot.span != nullptr && slot.span != want) {
            auto obj = std::move(slot.object);
            auto mask = slot.mask.lock();
            slot = Slot{};
            if (obj && mask && obj->mask() == mask) {
                obj->setMask(nullptr); // the timeline's mask ends with the span
            }
            if (obj && obj->parent() == this) {
                if (Stage* s = stage()) {
                    s->retire(obj); // its own handler or script may still be running
                }
                removeChild(*obj);
            }
        }
    }
    // Then the whole frame goes in place, in its final order, before any new object hears of
    // it; the notices follow, back to front.
    std::vector<std::shared_ptr<DisplayObject>> placed;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const Placement* want = layers[li].spanAt(frame);
        if (want == nullptr) {
            continue;
        }
        if (slots_[li].span == want) {
            auto& obj = slots_[li].object;
            if (obj && obj->parent() == this) {
                PlacementState s = want->stateAt(frame);
                obj->applyTimelineState(s.x, s.y, s.scaleX, s.scaleY, s.rotation, s.alpha,
                                        s.visible, s.color);
            }
            continue;
        }
        auto obj = library_->createPlacement(*want, frame);
        // Stored even when creation gave nothing, so the same span is not tried again on each of
        // its frames.
        slots_[li] = Slot{want, obj, {}};
        if (!obj) {
            continue;
        }
        // In front of the timeline children of the layers behind this one.
        std::size_t at = 0;
        // With objects of the layers behind at child indexes 0 and 3, the new one goes in at 4, in
        // front of children that code has added between them.
        for (std::size_t lj = 0; lj < li; ++lj) {
            if (slots_[lj].object && slots_[lj].object->parent() == this) {
                at = std::max(at, static_cast<std::size_t>(childIndex(*slots_[lj].object)) + 1);
            }
        }
        insertQuietly(obj, at);
        placed.push_back(std::move(obj));
    }
    // Masks wait until the layers are filled, since a mask may sit on a later layer than the
    // object it covers.
    applyMasks();
    // building_ is still set here, so a goto on this clip made in answer to a notice waits until
    // the frame is complete.
    for (auto& obj : placed) {
        announce(*obj);
    }
    building_ = false;
}

void Clip::applyMasks() {
    for (auto& slot : slots_) {
        if (slot.span == nullptr || slot.span->mask.empty() || !slot.object) {
            continue;
        }
        std::shared_ptr<DisplayObject> mask;
        for (auto& other : slots_) {
            if (other.span != nullptr && other.object &&
                other.span->instanceName == slot.span->mask) {
                mask = other.object;
                break;
            }
        }
        auto applied = slot.mask.lock();
        // If code has cleared the timeline's mask this test fails, and the mask is put back.
        if (mask == applied && slot.object->mask() == mask) {
            continue;
        }
        // A mask code set on the instance is left alone; the timeline's own follows its span.
        if (slot.object->mask() == nullptr || slot.object->mask() == applied) {
            slot.object->setMask(mask);
            slot.mask = mask;
        }
    }
}

} // namespace reel
