#pragma once

#include "privacy/DescriptionText.h"
#include "privacy/GlobalValues.h"
#include "privacy/PropertyTable.h"
#include "reel/Clip.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace privacy {

namespace elements {
class PubPopup;
}

// The interpreter of popup descriptions. It holds the consent values, the stored
// description, the popup container ("this" to scripts), the shadow behind it and the two
// main buttons (privacy and consent). See docs/consent.md for the language.
//
// Bad text never hangs or crashes it: every reader is one bounded pass, scripts nest at most
// kMaxDepth deep, a command it cannot read is skipped with a log line, and a `goto` to a
// missing popup (or to one that shows nothing) goes back to the popup that was showing. The
// work of one entry (a parse, a press, a tick) is bounded: kCommandBudget commands,
// kBuildBudget popup builds, kElementBudget elements made. Past a bound the entry stops and
// the flow ends: with the defaults (onRunaway) while int_agree is unset, else with the
// stored answers.
class CtrlEU : public reel::Clip, public Scriptable {
public:
    static constexpr int kMaxDepth = 24;
    static constexpr int kCommandBudget = 20000;
    static constexpr int kBuildBudget = 32;
    static constexpr int kElementBudget = 256;
    static constexpr const char* kRecord = "pubEU";
    // The record's mark of a flow that showed its popups and has not ended yet.
    static constexpr const char* kFlowOpen = "flowOpen";
    static constexpr const char* kStoredDescription =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; "
        "str_country=null; int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";

    explicit CtrlEU(bool loadPrev = true);
    ~CtrlEU() override;

    // The interpreter, or nullptr when there is none.
    static CtrlEU* INS();

    void parse(const std::string& str);
    void parseCmdList(const std::string& str);
    void gotoPopup(const std::string& arg);
    void makePopup(const std::string& popupName);
    Value getVal(const std::string& name) const { return dicVal.get(name); }
    void setVal(const std::string& name, const Value& v);
    void makeCallbackToServer(bool checkCallBackVar = true);
    static DescriptionText::Pairs parseObj(const std::string& str);
    void popupXY(double nx, double ny);
    void save();
    // A consent button of horizontal scale 0 is hidden: it takes no presses either.
    void syncConsentButton();
    // The record said, when loaded, that a flow of an earlier run showed its popups and never
    // ended (the app was killed or closed in the middle). Cleared by the next end of a flow.
    bool flowLeftOpen() const { return leftOpen_; }
    void forgetFlowLeftOpen() { leftOpen_ = false; }

    const PropertyTable& propertyTable() const override;

    // The element registered under a name ("this" is the popup container), or nullptr.
    std::shared_ptr<reel::DisplayObject> element(const std::string& name) const;
    // Names of the popups of the last parse, in text order.
    std::vector<std::string> popupNames() const;
    // The popup being shown, "" when none.
    const std::string& shownPopup() const { return shown_; }
    bool popupShown() const { return !shown_.empty(); }
    // Reads a token as scripts do.
    Value token(const std::string& tok) const;
    bool condition(const std::string& cond) const;

    GlobalValues dicVal;
    std::string defaultSettingsData = kStoredDescription;
    std::shared_ptr<elements::PubPopup> curPopUp;
    std::shared_ptr<reel::Clip> btnMainPrivacy;
    std::shared_ptr<reel::Clip> btnMainConsent;
    std::shared_ptr<reel::Clip> shadow;
    double aspectStageWH = 1;
    // The consent server's base address (scheme and host); empty: no server.
    std::string serverBase;
    // Called at every end of the flow (goto=game).
    std::function<void()> onFlowEnd;
    // Called for goto=privacy and the privacy button.
    std::function<void()> onShowPolicy;
    // Applies the defaults when a description ran past the bounds of one entry while int_agree
    // is unset (without it the interpreter parses the offline defaults itself).
    std::function<void()> onRunaway;

private:
    void load();
    void markFlowOpen(bool open);
    void runCommand(const std::string& cmd);
    void assign(const std::string& cmd);
    void builtin(const std::string& left, const std::string& right, bool& handled);
    void endFlow();
    void closePopups();
    void recover(const std::string& before, const std::string& failed);
    void startTick();
    void stopTick();
    void tick(reel::Event& e);
    void housekeeping(reel::Event& e);
    void consentPressed(reel::Event& e);
    void privacyPressed(reel::Event& e);
    void disposeElements();
    bool showsSomething() const;
    void halt(const std::string& why);
    void runaway();
    void writeThrough();
    bool spend();

    struct Entry; // counts script nesting and the command budget

    std::map<std::string, std::shared_ptr<reel::DisplayObject>> registry_;
    std::vector<std::shared_ptr<reel::DisplayObject>> graveyard_; // disposed, dropped next tick
    DescriptionText::Pairs popups_;
    std::string shown_;
    std::string previous_;
    bool parsed_ = false;
    bool ticking_ = false;
    bool live_ = false; // the record's "level" is the value map
    bool leftOpen_ = false;
    bool recovering_ = false;
    std::uint64_t generation_ = 0; // counts popup builds
    int depth_ = 0;
    int budget_ = kCommandBudget;
    int builds_ = 0;
    int elements_ = 0;
    bool halted_ = false; // a budget ran out: everything stops, the flow ends on the way out
};

} // namespace privacy
