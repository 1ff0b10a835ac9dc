/*
 * Runs a dress-up screen from a configuration tree: a menu of categories, pages of choices and a
 * preview. placed() loads the tree, sets the starting state and wires the menu and page buttons,
 * while the reset and show buttons are looked up after a delay. A choice is stored in DataVo under
 * its category's `param`, and refreshPreview() turns the stored values into frames. `category_`,
 * `selected_`, `page_`, `turned_` and `decorated_` hold the progress from which gesture() works
 * out the next useful tap, and pointHint() moves the hint there.
 */
#include "link/DressUpStepConfigMC.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "link/ChoiceNumber.h"
#include "link/ConfigData.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"

namespace links {

namespace {
reel::Listener of(DressUpStepConfigMC* self, void (DressUpStepConfigMC::*m)(reel::Event&)) {
    return reel::Listener::of(self, m);
}
const std::string kClick(reel::PointerEvent::CLICK);

// Returns a reference, so the fallback for an absent part is a static empty node that outlives the
// call. Lookups can therefore be chained without checks: a missing part gives empty texts and
// lists.
const ConfigNode& first(const ConfigNode& node, std::string_view name) {
    static const ConfigNode none;
    const auto& list = node.list(name);
    return list.empty() ? none : list.front();
}
std::string text(const ConfigNode& node, std::string_view key) {
    const Value* v = node.value(key);
    return v != nullptr ? v->text() : std::string();
}
// A missing value reads as 0, just as text() gives an empty string.
int number(const ConfigNode& node, std::string_view key) {
    const Value* v = node.value(key);
    return v != nullptr ? v->toInt() : 0;
}
reel::Point centre(const reel::DisplayObject& o) {
    reel::Rect b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}
bool shown(const std::shared_ptr<reel::DisplayObject>& o) {
    return o && o->onStage() && o->visible();
}
void pointAt(reel::DisplayObject& o) {
    if (o.isContainer()) {
        static_cast<reel::Container&>(o).setButtonMode(true);
    }
}
} // namespace

DressUpStepConfigMC::~DressUpStepConfigMC() {
    left();
}

void DressUpStepConfigMC::placed() {
    if (auto* h = host()) {
        h->stop();
    }
    Params params = SyUtils::get_param_by_name(name());
    int config = 1;
    if (params.has("config")) {
        config = params.toInt("config");
        platform::Log::line("m_game_dic.config", config);
    }
    ConfigNode tree = SyUtils::ReadFromXML(ConfigData::byNumber(config));
    dressup_ = first(tree, "dressup");
    if (dressup_.empty()) {
        platform::Log::line("DressUpStepConfigMC: configuration ", config, " has no dressup part");
        return;
    }
    const auto& items = first(dressup_, "menu").list("item");
    // `selected_` holds the name of the category's button and `category_` its number. They have to
    // describe the same category: onChoice() finds the `param` by the name, and `decorated_`
    // records the number.
    selected_ = items.empty() ? std::string() : text(items.front(), "name");
    category_ = 1;
    page_ = 1;
    decorated_.clear();
    turned_ = false;
    if (auto* s = stage()) {
        stage_ = s->self();
        // A lookup still pending from an earlier placement is cancelled, so the buttons are not
        // given their listeners twice.
        if (lookup_ != 0) {
            s->scheduler().cancel(lookup_);
        }
        // The callback holds a bare `this`, which is why left() cancels it through the kept
        // handle.
        lookup_ = s->scheduler().delay(kButtonLookupMs, [this] {
            lookup_ = 0;
            lookUpButtons();
        });
    }
    setUp();
}

std::string DressUpStepConfigMC::pathOf(std::string_view part) const {
    return text(first(dressup_, part), "path");
}

// Gives nullptr when there is no host, the path leads nowhere or the object found is not a clip,
// so callers need a single check.
std::shared_ptr<reel::Clip> DressUpStepConfigMC::clipAt(const std::string& path) const {
    auto* h = host();
    if (h == nullptr) {
        return nullptr;
    }
    auto found = SyUtils::getMcByPath(*h, path);
    return found && found->isClip() ? std::static_pointer_cast<reel::Clip>(found) : nullptr;
}

std::shared_ptr<reel::Clip> DressUpStepConfigMC::pageClip() const {
    return clipAt(pathOf("cmenu_choose"));
}

// Wires the parts in order, and the first one missing ends the set-up with a log line. Parts wired
// before it keep their listeners, and the steps after it, such as the first preview, do not run.
void DressUpStepConfigMC::setUp() {
    const ConfigNode& menuConf = first(dressup_, "menu");
    std::string menuPath = text(menuConf, "path");
    auto menu = clipAt(menuPath);
    if (!menu) {
        platform::Log::line("menu_conf.path is error:", menuPath);
        return;
    }
    for (const auto& item : menuConf.list("item")) {
        std::string buttonName = text(item, "name");
        auto button = menu->childByName(buttonName);
        if (!button) {
            platform::Log::line("menu item has error,the menu's name:", buttonName);
            return;
        }
        pointAt(*button);
        // Each category starts from its `init` value, so the first preview already has a number
        // for every item handled here.
        steps::DataVo::set(text(item, "param"), number(item, "init"));
        buttons_.addListener(button, kClick, of(this, &DressUpStepConfigMC::onMenu));
    }
    // Both page buttons go through the same steps and differ only in their configuration part and
    // handler.
    for (auto [part, handler] : {std::pair{"btn_left", &DressUpStepConfigMC::onPrevious},
                                 std::pair{"btn_right", &DressUpStepConfigMC::onNext}}) {
        std::string path = pathOf(part);
        auto button = clipAt(path);
        if (!button) {
            platform::Log::line(part, " has error,the path:", path);
            return;
        }
        pointAt(*button);
        buttons_.addListener(button, kClick, of(this, handler));
    }
    std::string cmenuPath = pathOf("cmenu");
    auto cmenu = clipAt(cmenuPath);
    if (!cmenu) {
        platform::Log::line("cmenu has error,ths path's ", cmenuPath);
        return;
    }
    cmenu->gotoAndStop(1);
    refreshChoices();
    refreshPreview();
    if (auto pages = pageClip()) {
        pages->gotoAndStop(1);
    }
    pointHint();
}

void DressUpStepConfigMC::lookUpButtons() {
    reel::DisplayObject* level = host();
    std::shared_ptr<reel::DisplayObject> reset, show;
    // Searches the host and up to two levels above it. The nearest match wins for each button, and
    // the two may be found on different levels.
    for (int i = 0; i < 3 && level != nullptr; ++i, level = level->parent()) {
        auto& c = static_cast<reel::Container&>(*level);
        if (!reset) {
            reset = c.childByName("btn_reset");
        }
        if (!show) {
            show = c.childByName("btn_show");
        }
    }
    if (reset) {
        // Kept weakly, so that removeOwnButtons() can take the listener off if the button still
        // exists.
        reset_ = reset;
        reset->addEventListener(reel::PointerEvent::CLICK, of(this, &DressUpStepConfigMC::onReset));
    } else {
        platform::Log::line("the btn_reset is null");
    }
    if (show) {
        show_ = show;
        show->addEventListener(reel::PointerEvent::CLICK, of(this, &DressUpStepConfigMC::onShow));
    } else {
        platform::Log::line("the btn_show is null");
    }
    // gesture() can offer the show button only from now on, so the hint is worked out again.
    pointHint();
}

void DressUpStepConfigMC::sound() {
    steps::MusicController::getInstance().play("Tan", 1);
}

// Opens another category: its number picks the frame of `cmenu`, and the pages go back to the
// first. The frames have to change before refreshChoices(), which wires the children found on the
// page shown at that moment.
void DressUpStepConfigMC::onMenu(reel::Event& e) {
    auto* button = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    if (button == nullptr) {
        return;
    }
    std::string buttonName = button->name();
    int n = static_cast<int>(ChoiceNumber::of(buttonName));
    if (auto cmenu = clipAt(pathOf("cmenu"))) {
        cmenu->gotoAndStop(n);
    }
    selected_ = buttonName;
    category_ = n;
    page_ = 1;
    // A newly opened category has not been paged through yet, so gesture() may offer the right
    // button again.
    turned_ = false;
    if (auto pages = pageClip()) {
        pages->gotoAndStop(1);
    }
    refreshChoices();
    sound();
    refreshPreview();
    pointHint();
}

void DressUpStepConfigMC::onPrevious(reel::Event& /*e*/) {
    auto pages = pageClip();
    if (!pages) {
        platform::Log::line("cmenu_choose has error,the path:", pathOf("cmenu_choose"));
        return;
    }
    // Paging wraps round: with 4 pages, going back from page 1 leads to 4, as going on from page 4
    // leads to 1 in onNext().
    page_ = page_ - 1 <= 0 ? pages->totalFrames() : page_ - 1;
    pages->gotoAndStop(page_);
    turned_ = true;
    refreshChoices();
    sound();
    pointHint();
}

void DressUpStepConfigMC::onNext(reel::Event& /*e*/) {
    auto pages = pageClip();
    if (!pages) {
        platform::Log::line("cmenu_choose has error,the path:", pathOf("cmenu_choose"));
        return;
    }
    page_ = page_ + 1 > pages->totalFrames() ? 1 : page_ + 1;
    pages->gotoAndStop(page_);
    turned_ = true;
    refreshChoices();
    sound();
    pointHint();
}

void DressUpStepConfigMC::refreshChoices() {
    // The listeners of the page shown before are dropped first, so that only the current page's
    // choices respond and none is registered twice.
    choices_.removeAllListener();
    auto pages = pageClip();
    if (!pages) {
        return;
    }
    for (const auto& child : pages->children()) {
        if (!child->isContainer()) {
            continue;
        }
        auto& c = static_cast<reel::Container&>(*child);
        c.setButtonMode(true);
        // With its children out of play, a click anywhere on the choice has the choice itself as
        // target.
        c.setMouseChildren(false);
        choices_.addListener(child, kClick, of(this, &DressUpStepConfigMC::onChoice));
    }
}

// Finds the `param` of the selected category, stores the number taken from the choice's name under
// it and marks the category as decorated. The preview is refreshed after the store because it
// reads its frames from DataVo.
void DressUpStepConfigMC::onChoice(reel::Event& e) {
    auto* choice = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    if (choice == nullptr) {
        return;
    }
    std::string choiceName = choice->name();
    const ConfigNode& menuConf = first(dressup_, "menu");
    auto menu = clipAt(text(menuConf, "path"));
    std::string key;
    for (const auto& item : menuConf.list("item")) {
        std::string buttonName = text(item, "name");
        // Checked for each item up to the selected one, so an earlier item without a button also
        // ends the search, and nothing is stored.
        if (!menu || !menu->childByName(buttonName)) {
            platform::Log::line("menu item has error,the menu's name:", buttonName);
            return;
        }
        if (buttonName == selected_) {
            key = text(item, "param");
            break;
        }
    }
    if (key.empty()) {
        platform::Log::line("can't find the select_menu");
        return;
    }
    steps::DataVo::set(key, static_cast<int>(ChoiceNumber::afterFirst(choiceName)));
    decorated_.insert(category_);
    refreshPreview();
    sound();
    pointHint();
}

// Puts the `init` values back and forgets which categories were decorated, so gesture() asks for
// them again. The open category and page stay as they are.
void DressUpStepConfigMC::onReset(reel::Event& /*e*/) {
    for (const auto& item : first(dressup_, "menu").list("item")) {
        steps::DataVo::set(text(item, "param"), number(item, "init"));
    }
    decorated_.clear();
    refreshPreview();
    sound();
    pointHint();
}

void DressUpStepConfigMC::onShow(reel::Event& /*e*/) {
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
    sound();
}

// Finds the item by its `idx` and returns the value stored under its `param`. Frame 1 stands in
// when no item matches or nothing is stored.
int DressUpStepConfigMC::frameFor(int category) const {
    for (const auto& item : first(dressup_, "menu").list("item")) {
        if (number(item, "idx") == category) {
            return steps::DataVo::get(text(item, "param")).value_or(1);
        }
    }
    return 1;
}

// Sets the preview in two passes. The first matches direct child clips by name; the second follows
// the paths listed under `show`, so it decides the frame of a clip that both reach.
void DressUpStepConfigMC::refreshPreview() {
    const ConfigNode& showConf = first(dressup_, "show");
    auto preview = clipAt(text(showConf, "path"));
    if (!preview) {
        return;
    }
    const auto& items = first(dressup_, "menu").list("item");
    for (const auto& child : preview->children()) {
        if (!child->isClip()) {
            continue;
        }
        for (const auto& item : items) {
            std::string key = text(item, "param");
            // The name only has to contain the key, and the first item that matches decides. An
            // empty key is ruled out because it would be found in every name.
            if (!key.empty() && child->name().find(key) != std::string::npos) {
                if (auto v = steps::DataVo::get(key)) {
                    static_cast<reel::Clip&>(*child).gotoAndStop(*v);
                }
                break;
            }
        }
    }
    for (const auto& item : showConf.list("item")) {
        std::string path = text(item, "path");
        if (path.empty()) {
            continue;
        }
        auto found = SyUtils::getMcByPath(*preview, path);
        if (!found || !found->isClip()) {
            platform::Log::line("show item's path has error,the path:", path);
            continue;
        }
        static_cast<reel::Clip&>(*found).gotoAndStop(frameFor(number(item, "idx")));
    }
}

void DressUpStepConfigMC::removeOwnButtons() {
    // A button that no longer exists has nothing to take off, so only those that still lock are
    // handled.
    if (auto reset = reset_.lock()) {
        reset->removeEventListener(reel::PointerEvent::CLICK,
                                   of(this, &DressUpStepConfigMC::onReset));
    }
    if (auto show = show_.lock()) {
        show->removeEventListener(reel::PointerEvent::CLICK,
                                  of(this, &DressUpStepConfigMC::onShow));
    }
    reset_.reset();
    show_.reset();
}

void DressUpStepConfigMC::dispose() {
    choices_.removeAllListener();
    buttons_.removeAllListener();
}

void DressUpStepConfigMC::left() {
    if (lookup_ != 0) {
        if (auto s = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            s->scheduler().cancel(lookup_);
        }
        lookup_ = 0;
    }
    dispose();
    // Also the reset and show buttons' listeners, which outlive the screen's registries: a
    // listener left on them would call a screen that is gone.
    removeOwnButtons();
}

bool DressUpStepConfigMC::decorated(int category) const {
    return decorated_.count(category) != 0;
}

// Centres of the visible choices on the page now shown, in stage coordinates. Like
// refreshChoices(), it counts only containers.
std::vector<reel::Point> DressUpStepConfigMC::itemPoints() const {
    std::vector<reel::Point> points;
    if (auto pages = pageClip()) {
        for (const auto& child : pages->children()) {
            if (child->isContainer() && shown(child)) {
                points.push_back(centre(*child));
            }
        }
    }
    return points;
}

// Works out the next step in a fixed order: a choice in the open category until it is decorated,
// then another undecorated category, then the show button. With categories 1 to 3 and only 1
// decorated and open, it offers the buttons of 2 and 3. A stage with nothing visible to offer
// passes on to the next, and the last gives no gesture.
std::optional<framework::Gesture> DressUpStepConfigMC::gesture() const {
    if (!onStage() || dressup_.empty()) {
        return std::nullopt;
    }
    if (!decorated(category_)) {
        std::vector<reel::Point> points = itemPoints();
        if (!points.empty()) {
            auto pages = pageClip();
            auto right = clipAt(pathOf("btn_right"));
            // The right button joins the choices only when there are more pages and none has been
            // turned since the category was opened.
            if (!turned_ && pages && pages->totalFrames() > 1 && shown(right)) {
                points.push_back(centre(*right));
            }
            // Taps on any of them, where a category is a choice among its buttons: the two
            // read as different asks, so the player looks again at each.
            std::vector<framework::Gesture> taps;
            for (const auto& p : points) {
                taps.push_back(framework::Gesture::tap(p));
            }
            return framework::Gesture::anyOf(std::move(taps));
        }
    }
    std::vector<reel::Point> categories;
    if (auto menu = clipAt(text(first(dressup_, "menu"), "path"))) {
        for (const auto& item : first(dressup_, "menu").list("item")) {
            std::string buttonName = text(item, "name");
            // The number has to come from the same function as in onMenu(), since it is compared
            // with `category_` and looked up in `decorated_`.
            int n = static_cast<int>(ChoiceNumber::of(buttonName));
            auto button = menu->childByName(buttonName);
            if (n != category_ && !decorated(n) && shown(button)) {
                categories.push_back(centre(*button));
            }
        }
    }
    if (!categories.empty()) {
        return framework::Gesture::choose(std::move(categories));
    }
    auto show = show_.lock();
    if (!shown(show)) {
        return std::nullopt;
    }
    return framework::Gesture::tap(centre(*show));
}

// Called after each change that can alter the next step. Without a hint clip or a gesture the hint
// stays where it was.
void DressUpStepConfigMC::pointHint() {
    auto* h = host();
    auto hand = h != nullptr ? h->childByName("handsIndex1") : nullptr;
    auto g = gesture();
    if (!hand || hand->parent() == nullptr || !g || g->points.empty()) {
        return;
    }
    // Gesture points are in stage coordinates but a position is set in the parent's space, so the
    // point is converted first. Where several are offered, the hint goes to the first.
    reel::Point p = hand->parent()->globalToLocal(g->points.front());
    hand->setPosition(p.x, p.y);
}

} // namespace links
