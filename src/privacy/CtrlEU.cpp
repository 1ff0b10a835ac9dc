/*
 * Interprets a textual popup description and runs the consent flow it describes. parse() applies
 * the top-level parameters and opens the first popup when no answer is stored; makePopup() turns a
 * body into elements, whose scripts come back through parseCmdList() to change elements, store
 * values in dicVal or go to another popup. endFlow() saves the answers and takes the popup layer
 * down. Any script can replace the popup under a running loop, so loops compare generation_ with
 * the number they started with, and Entry limits the work one outside call may cause.
 */
#include "privacy/CtrlEU.h"

#include "platform/Log.h"
#include "platform/QueryString.h"
#include "platform/Services.h"
#include "platform/WebAddress.h"
#include "privacy/Bounds.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/PropertyPath.h"
#include "privacy/elements/PubAge20Btn.h"
#include "privacy/elements/PubAge9Btn.h"
#include "privacy/elements/PubButton.h"
#include "privacy/elements/PubEf.h"
#include "privacy/elements/PubParentsTask.h"
#include "privacy/elements/PubPicBase.h"
#include "privacy/elements/PubPicture.h"
#include "privacy/elements/PubPopup.h"
#include "privacy/elements/PubScroll.h"
#include "privacy/elements/PubText.h"
#include "privacy/elements/PubVector.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"

#include <cmath>

namespace privacy {

using namespace elements;

namespace {
// A non-owning pointer to the current interpreter, returned by reference so that the constructor
// and destructor can assign it.
CtrlEU*& slot() {
    static CtrlEU* ins = nullptr;
    return ins;
}

// Picks the element type from the part of the name before the first '_'. An unknown prefix gives
// null, which makePopup() logs and skips.
std::shared_ptr<PubEf> createElement(std::string_view prefix) {
    if (prefix == "ctrl") {
        return std::make_shared<PubEf>();
    }
    if (prefix == "pic") {
        return std::make_shared<PubPicture>();
    }
    if (prefix == "vec") {
        return std::make_shared<PubVector>();
    }
    if (prefix == "txt") {
        return std::make_shared<PubText>();
    }
    if (prefix == "btn") {
        return std::make_shared<PubButton>();
    }
    if (prefix == "scroll") {
        return std::make_shared<PubScroll>();
    }
    if (prefix == "prtask") {
        return std::make_shared<PubParentsTask>();
    }
    if (prefix == "agebtns9") {
        return std::make_shared<PubAge9Btn>();
    }
    if (prefix == "agebtns20") {
        return std::make_shared<PubAge20Btn>();
    }
    return nullptr;
}

// Never returns null: missing art is replaced by an empty clip of the same name, so the
// constructor can use the result unchecked.
std::shared_ptr<reel::Clip> artOrPlain(std::string_view symbol) {
    if (auto c = PubPicBase::INS().art(symbol)) {
        return c;
    }
    auto c = std::make_shared<reel::Clip>();
    c->setName(std::string(symbol));
    return c;
}

// Semicolons count as blank too, so leftovers between commands do not each cause a log line.
bool blank(const std::string& s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';') {
            return false;
        }
    }
    return true;
}

// Whether an element can be seen: shown, not transparent, not collapsed, all the way up to
// the interpreter, with an area on the stage.
bool canBeSeen(const reel::DisplayObject& o, const reel::DisplayObject& top) {
    for (const reel::DisplayObject* p = &o; p != nullptr; p = p->parent()) {
        // Written as !(alpha > 0) so that a NaN alpha counts as invisible. The interpreter's own
        // state is checked too, since the test comes before the break.
        if (!p->visible() || !(p->alpha() > 0) || p->scaleX() == 0 || p->scaleY() == 0) {
            return false;
        }
        if (p == &top) {
            break;
        }
    }
    auto b = o.bounds(nullptr);
    if (!(b.width > 0 && b.height > 0)) {
        return false;
    }
    // Without a stage there is no screen area to compare with, so having a size is enough.
    if (o.stage() == nullptr) {
        return true;
    }
    return b.x < reel::Stage::kWidth && b.x + b.width > 0 && b.y < reel::Stage::kHeight &&
           b.y + b.height > 0;
}

// A short quote of hostile text for a log line.
std::string quote(const std::string& s) {
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}
} // namespace

// Counts script nesting; the outermost entry restarts the budgets, and when the work inside
// it ran past a budget, ends the flow once everything on the way out has returned.
struct CtrlEU::Entry {
    explicit Entry(CtrlEU& c) : ctrl(c) {
        // Only the outermost entry resets, so nested scripts and builds draw on the same budgets.
        // A nested reset would let a script that calls itself run without limit.
        if (ctrl.depth_ == 0) {
            ctrl.budget_ = kCommandBudget;
            ctrl.builds_ = 0;
            ctrl.elements_ = 0;
            ctrl.halted_ = false;
        }
        ++ctrl.depth_;
    }
    ~Entry() {
        // At depth 0 no script or build loop is left on the stack, so the popup can be torn down.
        // A parse() started from runaway() is then an outermost entry again and gets fresh
        // budgets.
        if (--ctrl.depth_ == 0 && ctrl.halted_) {
            ctrl.runaway();
        }
    }
    bool tooDeep() const { return ctrl.depth_ > kMaxDepth; }
    CtrlEU& ctrl;
};

CtrlEU::CtrlEU(bool loadPrev) {
    stop();
    slot() = this;
    if (loadPrev) {
        load();
    }
    btnMainPrivacy = artOrPlain("BtnMainPrivacy");
    btnMainPrivacy->setName("btnMainPrivacy");
    // The policy page is not part of this build: its button stays hidden unless a
    // description shows it.
    btnMainPrivacy->setVisible(false);
    btnMainPrivacy->setPosition(-560, 310);
    btnMainPrivacy->addEventListener(reel::PointerEvent::DOWN,
                                     reel::Listener::of(this, &CtrlEU::privacyPressed));
    btnMainConsent = artOrPlain("BtnMainConsent");
    btnMainConsent->setName("btnMainConsent");
    btnMainConsent->setPosition(-560, 310);
    // Scale 0 is the hidden state of this button: syncConsentButton() derives visibility from the
    // scale, and a description or script shows the button by giving it another one.
    btnMainConsent->setScaleX(0);
    btnMainConsent->addEventListener(reel::PointerEvent::DOWN,
                                     reel::Listener::of(this, &CtrlEU::consentPressed));
    shadow = artOrPlain("McBgCover");
    shadow->setName("shadow");
    curPopUp = std::make_shared<PubPopup>();
    curPopUp->setName("curPopUp");
    // Lets scripts address the popup itself, as in "this.x"; the entry stays while popups come and
    // go.
    registry_["this"] = curPopUp;
    addChild(btnMainPrivacy);
    addChild(btnMainConsent);
    syncConsentButton();
    addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &CtrlEU::housekeeping));
}

// A description can change the scale directly through the property table, which does not touch
// visibility. That is why this also runs each frame and not just after the known changes.
void CtrlEU::syncConsentButton() {
    double sx = btnMainConsent->scaleX();
    btnMainConsent->setVisible(std::isfinite(sx) && sx != 0);
}

void CtrlEU::housekeeping(reel::Event&) {
    // Dropped elements are released only when no script is running, since one of them may still be
    // in use further up the stack.
    if (depth_ == 0) {
        graveyard_.clear();
    }
    // The root's timeline adds the scene clips above code-added children: stay on top, so
    // the consent button and the popups are never covered.
    if (auto* p = parent();
        p != nullptr && p->childIndex(*this) + 1 != static_cast<int>(p->numChildren())) {
        p->setChildIndex(*this, p->numChildren() - 1);
    }
    syncConsentButton();
}

CtrlEU::~CtrlEU() {
    // A newer interpreter may have taken the slot, and then its pointer must stay.
    if (slot() == this) {
        slot() = nullptr;
    }
    disposeElements();
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &CtrlEU::tick));
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &CtrlEU::housekeeping));
    // The buttons are shared objects that may outlive the interpreter, and their listeners point
    // to it.
    btnMainPrivacy->removeAllListeners();
    btnMainConsent->removeAllListeners();
}

CtrlEU* CtrlEU::INS() {
    return slot();
}

const PropertyTable& CtrlEU::propertyTable() const {
    // Built once, on first use, and shared by all instances: the table stores member pointers, not
    // objects, and each lookup applies them to the interpreter it is given.
    static const PropertyTable t = [] {
        PropertyTable p;
        auto inner = [&p](const char* name, auto member) {
            p.inner<CtrlEU>(name, [member](CtrlEU& c) {
                return std::static_pointer_cast<reel::DisplayObject>(c.*member);
            });
        };
        inner("btnMainConsent", &CtrlEU::btnMainConsent);
        inner("btnMainPrivacy", &CtrlEU::btnMainPrivacy);
        inner("curPopUp", &CtrlEU::curPopUp);
        return p;
    }();
    return t;
}

// Null for an unknown name is an ordinary answer: assign() and token() then treat the name as
// belonging to a stored value.
std::shared_ptr<reel::DisplayObject> CtrlEU::element(const std::string& name) const {
    auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second;
}

std::vector<std::string> CtrlEU::popupNames() const {
    std::vector<std::string> out;
    for (const auto& [name, body] : popups_) {
        out.push_back(name);
    }
    return out;
}

// ---- values and the record

void CtrlEU::load() {
    auto* services = platform::Services::current();
    if (services == nullptr) {
        return;
    }
    auto& record = services->records().record(kRecord);
    const auto* d = record.get("defaultSettingsData");
    // A stored description of another type counts as missing, and defaultSettingsData keeps what
    // it had.
    bool described = d != nullptr && d->is_string();
    if (described) {
        defaultSettingsData = d->get<std::string>();
    }
    if (const auto* level = record.get("level"); level != nullptr) {
        dicVal.loadJson(*level);
        // Stored answers exist, so later changes are written through to the record from the start.
        live_ = true;
        if (!described && !getVal("int_agree").isNull()) {
            // Answers without the description they were given under: the built-in stored
            // text would set every value back to its default. The answers stand; there is
            // no stored text to apply.
            platform::Log::line("[CtrlEU] the stored description is missing or damaged; the "
                                "stored answers are kept");
            defaultSettingsData.clear();
        }
    }
    leftOpen_ = record.valueOr<bool>(kFlowOpen, false);
}

void CtrlEU::markFlowOpen(bool open) {
    auto* services = platform::Services::current();
    if (services == nullptr) {
        return;
    }
    auto& record = services->records().record(kRecord);
    if (open) {
        record.set(kFlowOpen, true); // written with the next save, or at exit
    } else {
        // load() reads a missing flag as false, so erasing it is the same as closing the flow.
        record.erase(kFlowOpen);
    }
}

// Before the first save, or a load that found stored values, changes stay in memory, so a flow
// that is broken off leaves no half-given answers in the record. This updates the record without
// forcing it to disk; save() does that.
void CtrlEU::writeThrough() {
    if (!live_) {
        return;
    }
    if (auto* services = platform::Services::current()) {
        services->records().record(kRecord).set("level", dicVal.toJson());
    }
}

// The name decides the value's type. A name without one is logged and does not reach the record.
void CtrlEU::setVal(const std::string& name, const Value& v) {
    if (!dicVal.set(name, v)) {
        platform::Log::line("[CtrlEU] '", quote(name), "' has no value type; not stored");
        return;
    }
    writeThrough();
}

void CtrlEU::save() {
    auto* services = platform::Services::current();
    if (services == nullptr) {
        return;
    }
    services->records().record(kRecord).set("level", dicVal.toJson());
    live_ = true;
    // Written at once: an answer given by a parent must survive a crash of the game.
    if (!services->records().flush(kRecord)) {
        platform::Log::line("[CtrlEU] the consent values could not be written");
    }
}

void CtrlEU::makeCallbackToServer(bool checkCallBackVar) {
    // int_callback is 1 while a report is due: endFlow() sets it if it has no value, and a
    // delivered report sets it to 0. Passing false sends regardless.
    if (checkCallBackVar && getVal("int_callback").text() != "1") {
        return;
    }
    platform::QueryString::Fields fields;
    for (const auto& [name, v] : dicVal.all()) {
        if (name == "int_from_menu") {
            continue; // never reported
        }
        fields.emplace_back(name, GlobalValues::convert(GlobalValues::kindOf(name), v).text());
    }
    std::string url = serverBase + "/consent.php";
    if (!fields.empty()) {
        url += "?" + platform::QueryString::encode(fields);
    }
    auto* services = platform::Services::current();
    if (serverBase.empty() || services == nullptr) {
        platform::Log::line("[CtrlEU] no consent server; the report waits for a later start");
        return;
    }
    platform::Log::line("[CtrlEU] consent report ", platform::WebAddress::forLog(url));
    // The answer may arrive after the interpreter is gone, so the callback holds it weakly and
    // does nothing then. A strong pointer would keep it alive for the length of the request.
    std::weak_ptr<reel::DisplayObject> weak = weak_from_this();
    services->http().get(
        url,
        [weak, url](const platform::HttpResult& r) {
            auto self = std::static_pointer_cast<CtrlEU>(weak.lock());
            if (!self) {
                return;
            }
            if (!r.ok()) {
                // Not reported: int_callback stays 1 and a later start sends again.
                platform::Log::line("[CtrlEU] consent report failed: ", platform::toString(r.error),
                                    " ", r.status, " ", platform::QueryString::withoutQuery(url));
                return;
            }
            // Saved at once, so that a delivered report is not repeated after a restart.
            self->dicVal.setRaw("int_callback", 0);
            self->save();
        },
        PrivacyPolicy::kMaxSmallAnswerBytes);
}

// ---- description

DescriptionText::Pairs CtrlEU::parseObj(const std::string& str) {
    return DescriptionText::objects(str);
}

void CtrlEU::parse(const std::string& str) {
    Entry entry(*this);
    // The description is stored only while no answer exists, so the record keeps the text the
    // answers were given under and a later description does not replace it.
    if (getVal("int_agree").isNull()) {
        defaultSettingsData = str;
        if (auto* services = platform::Services::current()) {
            services->records().record(kRecord).set("defaultSettingsData", str);
        }
    }
    parsed_ = true;
    auto [top, group] = DescriptionText::splitGroup(str);
    // Parameters take effect in the order written: commands in onStart see the ones before it, and
    // those after it can override what it set.
    for (const auto& [name, value] : DescriptionText::params(top)) {
        if (name == "onStart") {
            parseCmdList(value);
        } else if (!PropertyPath::assign(*this, name, Value(value))) {
            platform::Log::line("[CtrlEU] no parameter in element '", quote(name), "'");
        }
    }
    syncConsentButton();
    // Fit the popups to the screen: the stage is stretched to fill it.
    double popupSize = PrivacyPolicy::INS().popupSize;
    double screenAspect = 0;
    if (auto* services = platform::Services::current()) {
        auto s = services->device().screenSize();
        if (s.width > 0 && s.height > 0) {
            screenAspect = static_cast<double>(s.width) / s.height;
        }
    }
    if (screenAspect <= 0) {
        screenAspect = aspectStageWH; // no screen facts: the stage's own shape
    }
    if (std::isfinite(popupSize) && popupSize > 0) {
        curPopUp->setScaleY(curPopUp->scaleY() * popupSize);
    }
    // Undoes the sideways stretch of the stage. With a stage shape of 1.5, a screen of 2.0 and
    // scaleY 1, scaleX becomes 0.75; the screen stretches that by 2.0 / 1.5, which brings it back
    // to 1.
    double sx = curPopUp->scaleY() * aspectStageWH / screenAspect;
    if (std::isfinite(sx)) {
        curPopUp->setScaleX(sx);
        curPopUp->setX(curPopUp->x() * sx);
    }
    if (group.size() < 2) {
        return;
    }
    auto outer = DescriptionText::objects(group);
    if (outer.empty()) {
        return;
    }
    // The group holds one outer object whose content is the list of popups; the order is kept,
    // because the first one opens the flow.
    popups_ = DescriptionText::objects(outer.front().second);
    if (!getVal("int_agree").isNull()) {
        return; // known for the consent button, none shown
    }
    if (!popups_.empty()) {
        makePopup(popups_.front().first);
        // Checked after the build, because a script may already have ended the flow or the popup
        // may have been taken down for showing nothing.
        if (popupShown()) {
            markFlowOpen(true); // until goto=game: a run killed before it asks again
        }
    }
}

void CtrlEU::popupXY(double nx, double ny) {
    curPopUp->setPosition(nx, ny);
}

// ---- popups

void CtrlEU::disposeElements() {
    // A press on an element may take its own popup away while the press still travels up
    // through the element's parents: the dropped elements live on until the next tick.
    for (const auto& child : curPopUp->children()) {
        graveyard_.push_back(child);
    }
    for (auto& [name, el] : registry_) {
        // The popup container is reused for every popup, so it is neither retired nor disposed as
        // an element here, and its entry is put back after the clear.
        if (name == "this") {
            continue;
        }
        graveyard_.push_back(el);
        if (auto* e = dynamic_cast<IPopupElement*>(el.get())) {
            e->dispose();
        }
    }
    auto keep = registry_["this"];
    registry_.clear();
    registry_["this"] = keep;
    if (curPopUp) {
        curPopUp->dispose();
    }
}

// Works when nothing is showing as well, since each removal checks for a parent first. runaway()
// relies on that: it closes the popups and may then reach this again through endFlow().
void CtrlEU::closePopups() {
    stopTick();
    disposeElements();
    if (shadow->parent() != nullptr) {
        shadow->parent()->removeChild(*shadow);
    }
    if (curPopUp->parent() != nullptr) {
        curPopUp->parent()->removeChild(*curPopUp);
    }
    shown_.clear();
}

void CtrlEU::makePopup(const std::string& popupName) {
    // There are no bodies to look up before parse(), and after a halt no further popup may start
    // until the outermost entry has returned.
    if (!parsed_ || halted_) {
        return;
    }
    Entry entry(*this);
    if (entry.tooDeep()) {
        platform::Log::line("[CtrlEU] popups open each other too deeply; '", quote(popupName),
                            "' not built");
        return;
    }
    // Counts builds within one outermost entry. The depth check above catches popups that open
    // each other in a chain, this one catches a script that opens many in a row.
    if (++builds_ > kBuildBudget) {
        halt(std::to_string(kBuildBudget) + " popups were built at once");
        return;
    }
    if (auto* p = parent()) {
        p->setChildIndex(*this, p->numChildren() - 1);
    }
    // The shadow goes in first so that the popup lies above it.
    addChild(shadow);
    addChild(curPopUp);
    startTick();
    // Remembered before shown_ changes, because recover() needs the popup to return to.
    std::string before = shown_;
    disposeElements();
    // From here on, loops still working on the old popup see a different number and stop, while
    // this build recognises itself by its own copy.
    ++generation_;
    std::uint64_t mine = generation_;

    const std::string* body = nullptr;
    for (const auto& [name, b] : popups_) {
        if (name == popupName) {
            body = &b;
            break;
        }
    }
    if (body == nullptr) {
        platform::Log::line("[CtrlEU] findBody >> no key in arr ", quote(popupName));
        // The old popup's elements are already gone at this point, so staying on it means building
        // it again.
        recover(before, popupName);
        return;
    }
    previous_ = before;
    shown_ = popupName;
    // Copied: a script of an element may rebuild the popups while this build runs.
    DescriptionText::Pairs elements = DescriptionText::objects(*body);
    for (const auto& [name, params] : elements) {
        if (generation_ != mine || halted_) {
            return; // a script built another popup; this one is gone
        }
        // "btn_yes" gives the kind "btn"; a name without '_' is its own kind.
        auto cut = name.find('_');
        std::string prefix = cut == std::string::npos ? name : name.substr(0, cut);
        auto el = createElement(prefix);
        if (!el) {
            platform::Log::line("[CtrlEU] no element kind for '", quote(name), "'; skipped");
            continue;
        }
        // Counted across all builds of one outermost entry, not per popup.
        if (++elements_ > kElementBudget) {
            halt(std::to_string(kElementBudget) + " elements were made at once");
            return;
        }
        el->setName(name);
        curPopUp->addChild(el);
        // Registered before its parameters are applied, so that a script started by one of them
        // can already find the element by name.
        registry_[name] = el;
        for (const auto& [pname, pvalue] : DescriptionText::params(params)) {
            if (generation_ != mine || halted_) {
                return;
            }
            if (!PropertyPath::assign(*el, pname, Value(pvalue))) {
                platform::Log::line("[CtrlEU] no parameter in element '", quote(name), "'->",
                                    quote(pname));
            }
        }
    }
    // The generation is checked first: a script of the last element may have ended the flow or
    // switched popups, and then the registry no longer says anything about this one.
    if (generation_ == mine && !showsSomething()) {
        // Only a shadow would be left on the screen, with nothing to press.
        platform::Log::line("[CtrlEU] popup '", quote(popupName), "' shows nothing");
        recover(before, popupName);
    }
}

bool CtrlEU::showsSomething() const {
    // Script holders ("ctrl") show nothing by design.
    for (const auto& [name, el] : registry_) {
        if (name != "this" && name.substr(0, name.find('_')) != "ctrl" && canBeSeen(*el, *this)) {
            return true;
        }
    }
    return false;
}

// Only raises the flag, and only the first reason is logged. The loops notice it and return, and
// the outermost Entry does the actual teardown.
void CtrlEU::halt(const std::string& why) {
    if (!halted_) {
        halted_ = true;
        platform::Log::line("[CtrlEU] the description did too much: ", why,
                            "; the rest is dropped");
    }
}

// Ends a flow that ran past a budget. Without stored answers the defaults are used, through
// onRunaway if it is set and otherwise by parsing the built-in description; with stored answers
// the flow simply ends and keeps them.
void CtrlEU::runaway() {
    halted_ = false;
    // Holds the interpreter until this returns, as a callback below may drop the last other
    // reference.
    auto keep = self();
    closePopups();
    ++generation_;
    if (getVal("int_agree").isNull()) {
        platform::Log::line("[CtrlEU] the flow ends with the defaults");
        if (onRunaway) {
            onRunaway();
        } else {
            parse(PrivacyPolicy::kOfflineDefaults);
        }
    } else {
        platform::Log::line("[CtrlEU] the flow ends with the stored answers");
        endFlow();
    }
}

void CtrlEU::recover(const std::string& before, const std::string& failed) {
    // Go back to the popup that was showing, or take the popup layer down when there was
    // none (or going back fails too).
    if (!before.empty() && before != failed && !recovering_) {
        // Stops two failing popups from reviving each other. If A led to B and B shows nothing, A
        // is rebuilt; should A now show nothing as well, its previous popup is B, and without the
        // flag B would be built again.
        recovering_ = true;
        makePopup(before);
        recovering_ = false;
    } else {
        closePopups();
    }
}

// "game" and "privacy" are reserved targets, tested before the popup names, so a popup with either
// name cannot be reached from a script.
void CtrlEU::gotoPopup(const std::string& arg) {
    if (arg == "game") {
        endFlow();
    } else if (arg == "privacy") {
        if (onShowPolicy) {
            onShowPolicy();
        }
    } else {
        makePopup(arg);
    }
}

void CtrlEU::endFlow() {
    // A value already there is kept, such as the 0 left by a delivered report.
    if (getVal("int_callback").isNull()) {
        setVal("int_callback", 1);
    }
    // Cleared before save(), whose flush then writes the answers and the end of the flow together.
    // In the other order a crash in between could leave a finished flow marked as open.
    markFlowOpen(false);
    leftOpen_ = false;
    save();
    // Stops a build or tick that is still running further up the stack from going on with the
    // ended popup.
    ++generation_;
    if (onFlowEnd) {
        auto keep = self();
        onFlowEnd();
    }
    closePopups();
}

void CtrlEU::startTick() {
    // The flag keeps the listener from being added again on each build, as makePopup() calls this
    // every time.
    if (!ticking_) {
        ticking_ = true;
        addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &CtrlEU::tick));
    }
}

void CtrlEU::stopTick() {
    ticking_ = false;
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &CtrlEU::tick));
}

void CtrlEU::tick(reel::Event&) {
    // One entry covers the whole frame, so the frame scripts of all elements share one command
    // budget.
    Entry entry(*this);
    std::uint64_t mine = generation_;
    // Scripts can add and drop elements, which would break a loop over registry_ itself; the
    // shared pointers also keep each element alive while its script runs.
    std::vector<std::shared_ptr<reel::DisplayObject>> snapshot;
    for (const auto& [name, el] : registry_) {
        snapshot.push_back(el);
    }
    for (const auto& el : snapshot) {
        if (generation_ != mine || halted_) {
            return; // a script switched popups: the new popup ticks from the next frame
        }
        if (auto* e = dynamic_cast<IPopupEnterFramable*>(el.get())) {
            if (!e->onEf().empty()) {
                // Run from a copy, because the script may assign a new onEf to its own element.
                std::string script = e->onEf();
                parseCmdList(script);
            }
        }
    }
}

void CtrlEU::consentPressed(reel::Event&) {
    // The button may be hidden between the press and this call, or be pressed by code; a hidden
    // one must not open the flow.
    if (!btnMainConsent->visible()) {
        return;
    }
    Entry entry(*this);
    // Lets scripts tell a flow opened from the button from the first one; makeCallbackToServer()
    // leaves the value out of the report.
    setVal("int_from_menu", 1);
    makePopup("popup_parents_flag");
}

void CtrlEU::privacyPressed(reel::Event&) {
    if (onShowPolicy) {
        onShowPolicy();
    }
}

// ---- scripts

bool CtrlEU::spend() {
    if (halted_) {
        return false;
    }
    // A budget of 3 lets three commands through; the fourth takes it to -1 and halts.
    if (--budget_ >= 0) {
        return true;
    }
    halt("scripts ran " + std::to_string(kCommandBudget) + " commands at once");
    return false;
}

void CtrlEU::parseCmdList(const std::string& str) {
    // A command may release the last other reference to the interpreter. Declared before the
    // entry, so it is destroyed after it and the entry's destructor still has a live object to
    // work on.
    auto keep = self();
    Entry entry(*this);
    if (entry.tooDeep()) {
        platform::Log::line("[CtrlEU] scripts nest too deeply; dropped: ", quote(str));
        return;
    }
    for (const auto& cmd : DescriptionText::commands(str)) {
        if (!spend()) {
            return;
        }
        runCommand(cmd);
    }
}

// Three forms are understood: "a=1" is an assignment, "if(a==1)[b=2;c=3]" runs its group as a
// command list, and any other text before a bracket is ignored and the group is run as one
// assignment.
void CtrlEU::runCommand(const std::string& cmd) {
    auto bracket = cmd.find('[');
    if (bracket == std::string::npos) {
        assign(cmd);
        return;
    }
    auto group = DescriptionText::firstGroup(cmd);
    if (!group) {
        platform::Log::line("[CtrlEU] unclosed group in '", quote(cmd), "'; skipped");
        return;
    }
    auto ifAt = cmd.find("if");
    // An "if" inside the group belongs to a nested command, so only one before the bracket counts.
    if (ifAt != std::string::npos && ifAt < bracket) {
        auto open = cmd.find('(');
        // The condition ends at the first ')' after the '(', so parentheses cannot be nested in
        // it.
        auto close = open == std::string::npos ? std::string::npos : cmd.find(')', open);
        if (close == std::string::npos) {
            platform::Log::line("[CtrlEU] condition without parentheses in '", quote(cmd),
                                "'; skipped");
            return;
        }
        if (condition(cmd.substr(open + 1, close - open - 1))) {
            parseCmdList(*group);
        }
        return;
    }
    // The group is charged as a second command, on top of the one parseCmdList() charged for the
    // bracketed form.
    if (!spend()) {
        return;
    }
    assign(*group);
}

void CtrlEU::builtin(const std::string& left, const std::string& right, bool& handled) {
    // Stays true even when a built-in rejects its argument, so that assign() does not go on to
    // store a value under the built-in's name.
    handled = true;
    if (left == "goto") {
        gotoPopup(right);
    } else if (left == "save") {
        save();
    } else if (left == "tr") {
        platform::Log::line("\t", right, " = ", token(right).text());
    } else if (left == "btnMainConsent") {
        double scale = token(right).toNumber();
        if (!std::isfinite(scale)) {
            platform::Log::line("[CtrlEU] btnMainConsent needs a number, not '", quote(right), "'");
            return;
        }
        // Limited before use: 5000 becomes 1000. The test above has already turned away NaN and
        // infinity.
        scale = Bounds::scale(scale);
        btnMainConsent->setScaleX(scale);
        syncConsentButton();
        // setRaw() bypasses setVal(), so the change has to be passed on to the record explicitly.
        dicVal.setRaw("int_btn_consent", scale);
        writeThrough();
    } else {
        handled = false;
    }
}

void CtrlEU::assign(const std::string& cmd) {
    auto eq = cmd.find('=');
    if (eq == std::string::npos) {
        if (!blank(cmd)) {
            platform::Log::line("[CtrlEU] no '=' in command '", quote(cmd), "'; skipped");
        }
        return;
    }
    std::string left = DescriptionText::runBefore(cmd, eq);
    std::string right = DescriptionText::runAfter(cmd, eq + 1);
    if (left.empty()) {
        platform::Log::line("[CtrlEU] nothing to assign to in '", quote(cmd), "'; skipped");
        return;
    }
    bool handled = false;
    // Built-in names come first, so no value can be stored under them by a script.
    builtin(left, right, handled);
    if (handled) {
        return;
    }
    Value v = token(right);
    auto dot = left.find('.');
    if (dot != std::string::npos) {
        std::string head = left.substr(0, dot);
        std::string path = left.substr(dot + 1);
        if (auto target = element(head)) {
            if (!PropertyPath::assign(*target, path, v)) {
                platform::Log::line("[CtrlEU] no parameter in element '", quote(head), "'->",
                                    quote(path));
            }
            return;
        }
        // The part before the dot names no element, so it is dropped and the rest is taken as a
        // value name: without an element "user", "user.int_agree=1" sets int_agree.
        setVal(path, v);
        return;
    }
    setVal(left, v);
}

Value CtrlEU::token(const std::string& tok) const {
    if (tok == "true") {
        return true;
    }
    if (tok == "false") {
        return false;
    }
    // Tested before the search for a dot, otherwise "0.5" would be looked up as the property "5"
    // of an element "0".
    if (!tok.empty() && ((tok[0] >= '0' && tok[0] <= '9') || tok[0] == '.')) {
        return Value::parseNumber(tok);
    }
    if (tok.rfind("str_", 0) == 0) {
        return tok.substr(4);
    }
    // "cmd_save" gives the text "save;", a script that can be assigned to an element's script
    // property.
    if (tok.rfind("cmd_", 0) == 0) {
        return tok.substr(4) + ";";
    }
    auto dot = tok.find('.');
    if (dot != std::string::npos) {
        // Once the element exists, a property it lacks gives a null value; the stored values are
        // not searched as well.
        if (auto target = element(tok.substr(0, dot))) {
            auto v = PropertyPath::read(*target, tok.substr(dot + 1));
            return v ? *v : Value();
        }
        return getVal(tok.substr(dot + 1));
    }
    return getVal(tok);
}

bool CtrlEU::condition(const std::string& cond) const {
    // Two-character operators come first: with ">" ahead of ">=", "a>=5" would be split into "a"
    // and "=5". The first operator in this list that occurs anywhere in the text decides.
    static const char* const ops[] = {"==", "!=", ">=", "<=", ">", "<"};
    for (const char* op : ops) {
        auto at = cond.find(op);
        if (at == std::string::npos) {
            continue;
        }
        std::string_view o(op);
        Value l = token(DescriptionText::runBefore(cond, at));
        Value r = token(DescriptionText::runAfter(cond, at + o.size()));
        // Equality compares the text forms, so a number and a string that read the same are equal.
        if (o == "==") {
            return l.text() == r.text();
        }
        if (o == "!=") {
            return l.text() != r.text();
        }
        // A null or non-numeric side makes any ordering false: with int_age unset, both
        // "int_age>=9" and "int_age<9" fail, so a script cannot take one as the opposite of the
        // other.
        double a = l.isNull() ? NAN : l.toNumber();
        double b = r.isNull() ? NAN : r.toNumber();
        if (std::isnan(a) || std::isnan(b)) {
            return false;
        }
        if (o == ">=") {
            return a >= b;
        }
        if (o == "<=") {
            return a <= b;
        }
        if (o == ">") {
            return a > b;
        }
        return a < b;
    }
    platform::Log::line("[CtrlEU] condition without operator '", quote(cond), "' is false");
    return false;
}

} // namespace privacy
