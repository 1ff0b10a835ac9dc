/*
 * Saving runs as a chain across ticks and threads. A host that can draw the picture answers
 * through a callback; otherwise the stage's art is prepared, waited for in one-tick delays, and
 * the stage is flattened on the game thread. Both ways end in encodeAndOffer(), which leaves
 * drawing and JPEG encoding to the worker and opens the dialog from the result. The stage is
 * captured by reference throughout, so it must outlive a pending save, while the objects to hide
 * are held by shared pointers.
 */
#include "steps/StagePicture.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "reel/Container.h"
#include "reel/Stage.h"
#include "reel/render/StageRenderer.h"

namespace steps {

namespace {

constexpr int kWidth = static_cast<int>(reel::Stage::kWidth);
constexpr int kHeight = static_cast<int>(reel::Stage::kHeight);

std::vector<bool> hide(const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden) {
    std::vector<bool> wasVisible;
    wasVisible.reserve(hidden.size());
    for (const auto& o : hidden) {
        // A null entry still gets a false, so both lists keep the same indexes. A shown object, a
        // null and an already hidden object give true, false, false, and show() leaves the last
        // one hidden.
        wasVisible.push_back(o && o->visible());
        if (o) {
            o->setVisible(false);
        }
    }
    return wasVisible;
}

void show(const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
          const std::vector<bool>& wasVisible) {
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i]) {
            hidden[i]->setVisible(wasVisible[i]);
        }
    }
}

} // namespace

reel::Image StagePicture::capture(reel::Stage& stage,
                                  const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden) {
    std::vector<bool> wasVisible = hide(hidden);
    reel::Image picture(kWidth, kHeight, 0xFFFFFFFF);
    picture.draw(stage);
    show(hidden, wasVisible);
    return picture;
}

platform::Services* StagePicture::dialogServices(const Done& done) {
    auto* services = platform::Services::current();
    if (services == nullptr) {
        platform::Log::line("[Save] no save dialog here; the picture is not saved");
        if (done) {
            done(platform::SaveOutcome{false, {}, "no save dialog"});
        }
    }
    return services;
}

void StagePicture::save(reel::Stage& stage,
                        const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                        Done done) {
    if (dialogServices(done) == nullptr) {
        return;
    }
    // The art the picture lacks is rasterised on a worker first (the window's rasters are at
    // its own scale, and a headless run has none); then only the flattening is done here:
    // drawing the whole stage into the picture and encoding it take several frames' worth of
    // time, so they run on the worker too.
    auto* renderer = dynamic_cast<reel::render::StageRenderer*>(stage.renderSupport());
    if (renderer != nullptr && renderer->hasPictureSource()) {
        // The host draws it from the rasters it shows, when it can: nothing to make ahead. It
        // takes the stage as it is now and answers in a later frame.
        std::vector<bool> wasVisible = hide(hidden);
        // The callback and the fallback below both need the outcome handler, but only one of them
        // may use it up. Sharing it lets whichever runs move it out, and that is why the callback
        // must run at most once.
        auto pending = std::make_shared<Done>(std::move(done));
        bool asked = renderer->hostPicture(
            stage, kWidth, kHeight, [&stage, hidden, pending](reel::Image picture) {
                if (!picture.empty()) {
                    encodeAndOffer(stage, hidden, std::move(*pending),
                                   std::make_shared<reel::Image>(std::move(picture)));
                } else {
                    // An empty image means the host could not deliver after all, so the picture is
                    // drawn here instead.
                    drawAndOffer(stage, hidden, std::move(*pending));
                }
            });
        // The host has taken the stage by now, so the buttons come back before the next frame is
        // shown. The drawing fallback hides them again for itself.
        show(hidden, wasVisible);
        if (!asked) {
            drawAndOffer(stage, hidden, std::move(*pending));
        }
        return;
    }
    drawAndOffer(stage, hidden, std::move(done));
}

void StagePicture::drawAndOffer(reel::Stage& stage,
                                const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                                Done done) {
    auto* renderer = dynamic_cast<reel::render::StageRenderer*>(stage.renderSupport());
    if (renderer != nullptr) {
        renderer->prepareArtOf(stage, 1);
    }
    whenArtIsReady(stage, renderer, kArtWaitTicks,
                   [&stage, hidden, done = std::move(done)]() mutable {
                       encodeAndOffer(stage, hidden, std::move(done));
                   });
}

void StagePicture::whenArtIsReady(reel::Stage& stage, reel::render::StageRenderer* renderer,
                                  int ticksLeft, std::function<void()> then) {
    // A null renderer is tested first because the next test uses it. When the ticks run out the
    // save goes on with the art that is there, so a slow worker delays it by at most 60 ticks.
    if (renderer == nullptr || !renderer->preparingArt() || ticksLeft <= 0) {
        then();
        return;
    }
    stage.scheduler().delay(reel::Stage::kTickMs,
                            [&stage, renderer, ticksLeft, then = std::move(then)]() mutable {
                                whenArtIsReady(stage, renderer, ticksLeft - 1, std::move(then));
                            });
}

void StagePicture::encodeAndOffer(reel::Stage& stage,
                                  const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                                  Done done, std::shared_ptr<reel::Image> shown) {
    // Looked up again because ticks may have passed since save() asked.
    auto* services = dialogServices(done);
    if (services == nullptr) {
        return;
    }
    std::shared_ptr<reel::render::DrawList> list;
    if (!shown) {
        std::vector<bool> wasVisible = hide(hidden);
        // Flattening needs the live stage, so it happens here with the objects hidden; the worker
        // then gets only the finished list and never touches the stage.
        list = reel::Image::flatten(stage, {}, kWidth, kHeight);
        show(hidden, wasVisible);
        shown = std::make_shared<reel::Image>();
    }
    services->worker().run<std::string>(
        [list, shown] {
            if (list) {
                *shown = reel::Image(kWidth, kHeight, 0xFFFFFFFF);
                shown->drawList(*list);
            }
            auto jpeg = shown->encodeJpeg(kQuality);
            // The string is just a byte buffer here. Building it from iterators keeps zero bytes,
            // which JPEG data may contain.
            return std::string(jpeg.begin(), jpeg.end());
        },
        [done = std::move(done)](std::string bytes) {
            // The services may have gone while the worker was busy, so they are looked up once
            // more; empty bytes stand for a failed encoding.
            auto* now = platform::Services::current();
            if (bytes.empty() || now == nullptr) {
                platform::Log::line("[Save] the picture could not be encoded; nothing saved");
                if (done) {
                    done(platform::SaveOutcome{false, {}, "not encoded"});
                }
                return;
            }
            now->saveDialog().save(kFileName, std::move(bytes), done);
        });
}

std::vector<std::shared_ptr<reel::DisplayObject>>
StagePicture::named(const reel::DisplayObject& container, const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<reel::DisplayObject>> found;
    if (!container.isContainer()) {
        return found;
    }
    const auto& c = static_cast<const reel::Container&>(container);
    for (const auto& n : names) {
        if (auto child = c.childByName(n)) {
            found.push_back(child);
        }
    }
    // Missing names are skipped, so the result can be shorter than the list of names and its
    // indexes need not match.
    return found;
}

} // namespace steps
