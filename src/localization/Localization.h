#pragma once

#include "framework/TextService.h"
#include "localization/LocLanguage.h"
#include "localization/LocalizationDictionary.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class RecordStore;
}
namespace reel {
class TextField;
}

namespace localization {

class McComboBox;

// The text service: chooses the language (the stored choice, else the device's, else the
// first row), keeps that language's texts, and writes texts into fields fitted to their box
// and line limit, centred on where the field stood. Every field it wrote is remembered
// (weakly: a field that no longer exists is dropped) and rewritten when the language changes.
// It owns the language selector.
class Localization : public LocalizationDictionary, public framework::TextService {
public:
    static constexpr const char* MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
    static constexpr const char* MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
    static constexpr const char* CASE_UP = "caseUp";
    static constexpr const char* CASE_LOW = "caseLow";
    static constexpr const char* CASE_NO = "caseNo";
    static constexpr const char* CASE_UP_FIRST_ALL = "caseUpFirstAll";
    static constexpr const char* CASE_UP_FIRST = "caseUpFirst";
    // The stored choice: record and property.
    static constexpr const char* kRecord = "localization";
    static constexpr const char* kProperty = "loc";

    // What the service reads and keeps: the language files, the stored choice and the
    // device's language.
    struct Platform {
        std::function<std::optional<std::string>(const std::string& file)> readFile;
        platform::RecordStore* records = nullptr;
        std::string deviceLanguage;
        // The host's services (files, records and device), or nothing outside a host.
        static Platform fromServices();
    };

    explicit Localization(int flagColumnNum = 3,
                          const std::string& alignment = MENU_ALIGNMENT_CENTER,
                          Platform platform = Platform::fromServices());
    ~Localization() override;

    // Called after every language change.
    std::function<void()> changeLangEvent;

    // Chooses and applies the language.
    void loadCookiesOrUseOSlangOrSetDefault();
    // Applies a row: stores its code, reads its texts, rewrites every field, tells the selector.
    void changeLang(const std::shared_ptr<LocLanguage>& lang);

    void locText(const std::shared_ptr<reel::TextField>& tf, const std::string& dicKey,
                 int maxLine = 3, bool setY = true, const std::string& toCase = CASE_NO,
                 bool toCenter = true);
    void lcTxt(const std::shared_ptr<reel::TextField>& tf, const std::string& dicKey,
               int maxLine = 3, const std::string& toCase = CASE_NO);
    void writeInArea(const std::shared_ptr<reel::TextField>& tf, const std::string& str,
                     int maxLine = 1, int size = -1, bool toCenter = true, bool setY = true,
                     bool fromLoc = false);
    void redrawTextFieldsText();
    void redrawAreas();
    // Rewrites every field, then gives the selector (nothing for a service without one).
    virtual std::shared_ptr<McComboBox> mcComboBox();

    // The text seam game code uses (case modes by number, as TextService numbers them).
    std::string text(const std::string& key, int caseMode = 0) override;
    void write(reel::TextField& field, const std::string& key, int caseMode = 0) override;
    void locText(reel::TextField& field, const std::string& key, int lineLimit = 1,
                 bool setY = true, std::string_view caseMode = "caseNo") override;
    static const char* caseModeName(int caseMode);

    // The key's text in the current language with a case mode, "!!!key!!!" when it has none.
    std::string caseText(const std::string& dicKey, const std::string& toCase);
    std::string applyCase(const std::string& text, const std::string& toCase) const;

    const std::shared_ptr<LocLanguage>& langNow() const { return _langNow; }
    const std::vector<std::shared_ptr<LocLanguage>>& languages() const { return _arrLang; }
    // Fields registered and still alive, through locText and through writeInArea.
    std::size_t textFieldCount() const;
    std::size_t areaFieldCount() const;
    double widthFactor() const { return _dSclX; }
    // The key a field was written with ("" for a field this service did not write by key).
    std::string keyOf(const reel::TextField& tf) const;

protected:
    // A service without a selector (the promotion client's); `versionLine` is its log line.
    Localization(const std::string& versionLine, Platform platform);
    void addLanguage(const std::string& file, const std::string& iconLabel,
                     const std::string& shortCode, const std::string& longName);
    void removeAreaField(const reel::TextField& tf);
    const Platform& platform() const { return platform_; }

private:
    struct TextRecord {
        std::string key;
        int centreY = 0;
        int maxLine = 3;
        std::string toCase;
        int size = 0;
        bool toCenter = true;
    };
    struct AreaRecord {
        std::string given; // the text as asked for, before breaking
        std::string fitted;
        double centreY = 0;
        int maxLine = 1;
        int size = 0;
        bool toCenter = true;
    };
    template <typename R> struct Entry {
        std::weak_ptr<reel::TextField> field;
        const reel::TextField* key = nullptr;
        std::optional<R> record;
    };
    template <typename R>
    static Entry<R>* find(std::vector<Entry<R>>& list, const reel::TextField* tf);
    std::string fileCodeOf(const std::string& file) const;

    Platform platform_;
    std::shared_ptr<McComboBox> _mcComboBox;
    std::shared_ptr<LocLanguage> _langNow;
    std::map<std::string, int> _langSizeAdditive;
    double _dSclX = 1;
    std::vector<std::shared_ptr<LocLanguage>> _arrLang;
    std::vector<Entry<TextRecord>> _redrawList;
    std::vector<Entry<AreaRecord>> _redrawListAreas;
};

} // namespace localization
