#include "steps/StagePicture.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "reel/Container.h"
#include "reel/Stage.h"

namespace steps {

namespace {

constexpr int kWidth = static_cast<int>(reel::Stage::kWidth);
constexpr int kHeight = static_cast<int>(reel::Stage::kHeight);

std::vector<bool> hide(const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden) {
    std::vector<bool> wasVisible;
    wasVisible.reserve(hidden.size());
    for (const auto& o : hidden) {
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

void StagePicture::save(reel::Stage& stage,
                        const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                        Done done) {
    auto* services = platform::Services::current();
    if (services == nullptr) {
        platform::Log::line("[Save] no save dialog here; the picture is not saved");
        if (done) {
            done(platform::SaveOutcome{false, {}, "no save dialog"});
        }
        return;
    }
    // Only the flattening (with the rasters of what the stage shows, mostly made already) is
    // done here; drawing the whole stage into the picture and encoding it take several frames'
    // worth of time: they run on the worker.
    std::vector<bool> wasVisible = hide(hidden);
    auto list = reel::Image::flatten(stage, {}, kWidth, kHeight);
    show(hidden, wasVisible);
    services->worker().run<std::string>(
        [list] {
            reel::Image picture(kWidth, kHeight, 0xFFFFFFFF);
            picture.drawList(*list);
            auto jpeg = picture.encodeJpeg(kQuality);
            return std::string(jpeg.begin(), jpeg.end());
        },
        [done = std::move(done)](std::string bytes) {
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
    return found;
}

} // namespace steps
