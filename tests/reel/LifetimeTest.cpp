#include "Fixture.h"
#include "reel/PointerEvent.h"

namespace reel::test {
namespace {

// How a component hands its host on to the next frame, which drops the component.
enum class HandOver { MemberListener, LambdaListener, Delay };

// A component that, on the player's release (or after a delay), moves its host one frame on
// and then still uses its own members: the common hand-over pattern.
class Handing : public Clip {
public:
    static std::vector<std::string>* sink;
    static HandOver how;

    void onUp(PointerEvent&) { handOver(); }

protected:
    void attached() override {
        addEventListener(Event::ADDED_TO_STAGE, Listener::of(this, &Handing::placed));
    }

private:
    void placed(Event&) {
        switch (how) {
        case HandOver::MemberListener:
            stage()->addEventListener(PointerEvent::UP, Listener::of(this, &Handing::onUp));
            break;
        case HandOver::LambdaListener:
            stage()->addEventListener(PointerEvent::UP, Listener([this](Event&) { handOver(); }));
            break;
        case HandOver::Delay:
            stage()->scheduler().delay(10, [this] { handOver(); });
            break;
        }
    }
    void handOver() {
        if (auto* host = dynamic_cast<Clip*>(parent())) {
            host->nextFrame();
        }
        label_ = "heard:" + name(); // after the host dropped this component
        sink->push_back(label_);
    }

    std::string label_;
};
std::vector<std::string>* Handing::sink = nullptr;
HandOver Handing::how = HandOver::MemberListener;

const char* kHost = R"({"symbols": {
  "Handing": {"class": "Handing"},
  "Host": {"frames": 3, "layers": [{"spans": [{"frames": [2, 2], "symbol": "Handing", "name": "comp"}]}]}
}})";

class Lifetime : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Handing::sink = &events;
        registry.add<Handing>("Handing");
        load(kHost);
    }
    // The host, stopped on the component's frame; the host holds the component's only owner.
    std::shared_ptr<Clip> hostWithComponent(std::weak_ptr<DisplayObject>& comp) {
        auto host = place("Host");
        host->gotoAndStop(2);
        comp = host->childByName("comp");
        EXPECT_FALSE(comp.expired());
        return host;
    }
};

TEST_F(Lifetime, AComponentThatMovesItsHostOnFinishesItsHandler) {
    for (HandOver how : {HandOver::MemberListener, HandOver::LambdaListener, HandOver::Delay}) {
        Handing::how = how;
        events.clear();
        std::weak_ptr<DisplayObject> comp;
        auto host = hostWithComponent(comp);
        if (how == HandOver::Delay) {
            tick();
        } else {
            stage->pointerUp({5, 5});
        }
        EXPECT_EQ(events, (std::vector<std::string>{"heard:comp"})) << static_cast<int>(how);
        EXPECT_EQ(host->currentFrame(), 3);
        EXPECT_TRUE(comp.expired()) << "let go once the call that removed it returned";
        stage->removeChildren();
    }
}

TEST_F(Lifetime, AMemberListenerOfAGoneOwnerIsSkippedAndDropped) {
    Handing::how = HandOver::MemberListener;
    std::weak_ptr<DisplayObject> comp;
    auto host = hostWithComponent(comp);
    host->gotoAndStop(3); // from code: the component still listens on the stage
    tick();
    ASSERT_TRUE(comp.expired());
    EXPECT_TRUE(stage->hasEventListener(PointerEvent::UP));
    stage->pointerUp({5, 5});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(stage->hasEventListener(PointerEvent::UP));
}

TEST_F(Lifetime, AGoneOwnerEqualsNothingSoANewOneAtTheSameAddressRegisters) {
    struct Owner : EventDispatcher {
        int heard = 0;
        void onPing(Event&) { ++heard; }
    };
    EventDispatcher bus;
    auto first = std::make_unique<Owner>();
    Listener stale = Listener::of(first.get(), &Owner::onPing);
    bus.addEventListener("ping", stale);
    first.reset();
    EXPECT_FALSE(stale == stale);
    auto second = std::make_unique<Owner>(); // an owner never shared: called as it is
    bus.addEventListener("ping", Listener::of(second.get(), &Owner::onPing));
    bus.dispatchEvent("ping");
    EXPECT_EQ(second->heard, 1);
}

} // namespace
} // namespace reel::test
