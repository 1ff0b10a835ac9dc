/*
 * Chooses a language row, loads its texts into the dictionary and writes them into fields, fitted
 * and centred. Rows must be added before the language is chosen, and nothing is written by key to
 * a shared field until one is. Writes by key go through locText, which remembers the key and hands
 * the finished text to writeInArea for fitting; plain texts enter writeInArea directly and are
 * remembered in a second list. changeLang ties these together: it replaces the texts, then runs
 * through both lists to rewrite the fields that still exist.
 */
#include "localization/Localization.h"

#include "localization/CaseMapping.h"
#include "localization/McComboBox.h"
#include "platform/Log.h"
#include "platform/RecordStore.h"
#include "platform/Services.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace localization {

namespace {

constexpr int kMaxSteps = 100;
constexpr double kMargin = 5;
constexpr int kNoSize = 30; // the working size when a field's size reads as negative

int clampLines(int n) {
    return std::clamp(n, 1, 999);
}

int fieldSize(const reel::TextField& tf) {
    // The fraction is cut off, so 14.8 gives 14; a missing or non-finite size gives 12.
    double s = tf.defaultFormat().size.value_or(12);
    return std::isfinite(s) ? static_cast<int>(s) : 12;
}

std::string upperAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

Localization::Platform Localization::Platform::fromServices() {
    Platform p;
    if (auto* s = platform::Services::current()) {
        p.records = &s->records();
        p.deviceLanguage = s->device().language();
        // The lambda keeps a bare pointer to the host's files, so the platform must not be used to
        // read after those services are gone.
        const auto* files = &s->languageFiles();
        p.readFile = [files](const std::string& name) { return files->read(name); };
    }
    return p;
}

Localization::Localization(int flagColumnNum, const std::string& alignment, Platform platform)
    : platform_(std::move(platform)) {
    platform::Log::line("[Localization v1.73]");
    // Size corrections by short code, added to the fitted size in writeInArea; a code not listed
    // gets none.
    _langSizeAdditive = {{"SV", -2}, {"FR", -1}, {"PL", -1}};
    _mcComboBox = std::make_shared<McComboBox>(
        *this, [this](const std::shared_ptr<LocLanguage>& lang) { changeLang(lang); },
        flagColumnNum, alignment);
}

Localization::Localization(const std::string& versionLine, Platform platform)
    : platform_(std::move(platform)) {
    platform::Log::line(versionLine);
    _langSizeAdditive = {{"SV", -2}, {"FR", -1}, {"PL", -1}};
}

Localization::~Localization() = default;

std::string Localization::fileCodeOf(const std::string& file) const {
    // The last underscore counts: "LocTESSARO_ARA" gives "ARA". A name without one is its own
    // code.
    auto at = file.rfind('_');
    return at == std::string::npos ? file : file.substr(at + 1);
}

void Localization::addLanguage(const std::string& file, const std::string& iconLabel,
                               const std::string& shortCode, const std::string& longName) {
    auto lang = std::make_shared<LocLanguage>();
    std::optional<std::string> bytes;
    if (platform_.readFile) {
        bytes = platform_.readFile(file);
    }
    if (!bytes) {
        platform::Log::line(errMsg, "language file missing: ", file);
    }
    // A missing file still makes a row, with empty text. The language stays selectable and its
    // lookups fall through to the reserve dictionary.
    lang->strFile = decodeFileBytes(bytes.value_or(""));
    lang->iconLabel = iconLabel;
    lang->shortCode = shortCode;
    lang->longName = longName;
    lang->fileCode = fileCodeOf(file);
    _arrLang.push_back(lang);
    if (_mcComboBox) {
        _mcComboBox->addLang(lang);
    }
}

void Localization::loadCookiesOrUseOSlangOrSetDefault() {
    std::string code;
    if (platform_.records != nullptr) {
        const auto& record = platform_.records->record(kRecord);
        if (const auto* v = record.get(kProperty); v != nullptr && !v->is_null()) {
            if (v->is_string()) {
                code = v->get<std::string>();
            } else {
                // The code stays empty here, so the choice falls to the device's language, just as
                // with an empty stored string.
                platform::Log::line(errMsg, "stored language is not a code, using the device's");
            }
        }
    }
    auto rowOf = [this](std::string c) -> std::shared_ptr<LocLanguage> {
        // Both sides come down to two upper-case letters: a device language of "fr-CA" becomes
        // "FR".
        if (c.size() > 2) {
            c.resize(2);
        }
        c = upperAscii(c);
        // Searching from the back lets the later of two rows with one short code win. With the
        // rows of LanguageFiles, "EN" finds the UK row and "AR" the ARA row.
        for (auto it = _arrLang.rbegin(); it != _arrLang.rend(); ++it) {
            if ((*it)->shortCode == c) {
                return *it;
            }
        }
        return nullptr;
    };
    // A stored choice, when there is one, decides alone: a code that names no row gives the
    // first row, as a device language without a row does.
    std::shared_ptr<LocLanguage> row;
    if (!code.empty()) {
        row = rowOf(code);
        if (!row) {
            platform::Log::line(errMsg, "stored language unknown: ", code, ", using the first row");
        }
    } else {
        row = rowOf(platform_.deviceLanguage);
    }
    // With no rows at all nothing is applied, and langNow() stays null.
    if (!row && !_arrLang.empty()) {
        row = _arrLang.front();
    }
    if (row) {
        changeLang(row);
    }
}

void Localization::changeLang(const std::shared_ptr<LocLanguage>& lang) {
    if (!lang) {
        return;
    }
    // Set before the redraw below, because the case rules and the size correction are taken from
    // the current row.
    _langNow = lang;
    if (platform_.records != nullptr) {
        platform_.records->record(kRecord).set(kProperty, lang->shortCode);
        if (!platform_.records->flushSoon(kRecord)) {
            platform::Log::line(errMsg, "the language choice could not be stored");
        }
    }
    // The new texts must be in place before the fields are redrawn, since each remembered key is
    // looked up again. The selector and the event come last and so find the change complete.
    parseAndFillDic(lang->strFile);
    if (texts().empty()) {
        platform::Log::line(errMsg, "no texts in the language file of ", lang->fileCode,
                            ", the reserve answers");
    }
    redrawTextFieldsText();
    if (_mcComboBox) {
        _mcComboBox->redrawChosenLang(lang);
    }
    if (changeLangEvent) {
        changeLangEvent();
    }
}

template <typename R>
Localization::Entry<R>* Localization::find(std::vector<Entry<R>>& list, const reel::TextField* tf) {
    for (auto& e : list) {
        // The address alone is not enough: a new field may be allocated where a dead one stood,
        // and the expired check keeps it from inheriting that entry. The returned pointer lasts
        // only until the list grows or shrinks.
        if (e.key == tf && !e.field.expired()) {
            return &e;
        }
    }
    return nullptr;
}

std::string Localization::applyCase(const std::string& text, const std::string& toCase) const {
    std::string language = _langNow ? CaseMapping::languageOfCode(_langNow->fileCode) : "";
    if (toCase == CASE_UP) {
        return CaseMapping::upper(text, language);
    }
    if (toCase == CASE_LOW) {
        return CaseMapping::lower(text, language);
    }
    if (toCase == CASE_UP_FIRST) {
        return CaseMapping::upperFirst(text, language, false);
    }
    if (toCase == CASE_UP_FIRST_ALL) {
        return CaseMapping::upperFirst(text, language, true);
    }
    return text;
}

std::string Localization::caseText(const std::string& dicKey, const std::string& toCase) {
    auto text = getTxt(dicKey);
    if (!text || text->empty()) {
        // The marker is returned before the case mapping, so the key shows exactly as it was asked
        // for.
        return "!!!" + dicKey + "!!!";
    }
    return applyCase(*text, toCase);
}

void Localization::locText(const std::shared_ptr<reel::TextField>& tf, const std::string& dicKey,
                           int maxLine, bool setY, const std::string& toCase, bool toCenter) {
    if (!_langNow || !tf) {
        return;
    }
    // One above the field's own size; writeInArea adds one more and takes one off again, so a
    // field of size 20 starts fitting at 21.
    int size = fieldSize(*tf) + 1;
    auto* entry = find(_redrawList, tf.get());
    if (!entry) {
        _redrawList.push_back({tf, tf.get(), std::nullopt});
        entry = &_redrawList.back();
    } else {
        // A field already in the list keeps the record of its first write. Key, line limit, size,
        // case mode and centring then come from that record and not from this call, which is how a
        // redraw can pass an empty key and a limit of 0.
        setY = false;
    }
    std::string key = dicKey;
    if (setY) {
        // Taken before the text is fitted, and kept, so later rewrites centre on the original box
        // instead of drifting with each new height. It is cut to a whole number: y 10 and height
        // 31 give 25.
        int centreY = static_cast<int>(tf->y() + tf->height() / 2);
        maxLine = clampLines(maxLine);
        entry->record = TextRecord{key, centreY, maxLine, toCase, size, toCenter};
    } else if (entry->record) {
        key = entry->record->key;
        maxLine = entry->record->maxLine;
        size = entry->record->size;
        toCenter = entry->record->toCenter;
    }
    std::string caseMode = entry->record ? entry->record->toCase : toCase;
    // Centring is switched off here because locText does it below from its own recorded centre.
    writeInArea(tf, caseText(key, caseMode), maxLine, size, false, false, true);
    if (toCenter && entry->record) {
        double ratio = reel::TextFit::ratio(*tf);
        tf->setY(reel::TextFit::centredY(entry->record->centreY, tf->textHeight(), ratio));
    }
}

const char* Localization::caseModeName(int caseMode) {
    switch (caseMode) {
    case CaseUp:
        return CASE_UP;
    case CaseLow:
        return CASE_LOW;
    case CaseUpFirst:
        return CASE_UP_FIRST;
    case CaseUpFirstAll:
        return CASE_UP_FIRST_ALL;
    default:
        return CASE_NO;
    }
}

std::string Localization::text(const std::string& key, int caseMode) {
    return caseText(key, caseModeName(caseMode));
}

void Localization::write(reel::TextField& field, const std::string& key, int caseMode) {
    locText(field, key, 3, true, caseModeName(caseMode));
}

void Localization::locText(reel::TextField& field, const std::string& key, int lineLimit, bool setY,
                           std::string_view caseMode) {
    // The weak pointer leads from the reference back to its shared owner. Locking it gives null
    // when there is none, where shared_from_this would throw.
    auto shared = std::dynamic_pointer_cast<reel::TextField>(field.weak_from_this().lock());
    if (shared) {
        locText(shared, key, lineLimit, setY, std::string(caseMode));
        return;
    }
    // A field nobody shares cannot be remembered: it is written once, fitted.
    reel::TextFit::Options o;
    o.maxLines = std::clamp(lineLimit, 1, 999);
    o.startSize = fieldSize(field);
    field.setText(caseText(key, std::string(caseMode)));
    reel::TextFit::apply(field, field.text(), o);
}

void Localization::lcTxt(const std::shared_ptr<reel::TextField>& tf, const std::string& dicKey,
                         int maxLine, const std::string& toCase) {
    locText(tf, dicKey, maxLine, true, toCase);
}

void Localization::writeInArea(const std::shared_ptr<reel::TextField>& tf, const std::string& str,
                               int maxLine, int size, bool toCenter, bool setY, bool fromLoc) {
    if (!tf) {
        return;
    }
    reel::TextFormat format = tf->defaultFormat();
    format.bold = true;
    tf->setDefaultFormat(format);
    // The height is cut to a whole number before halving, but the half is kept: y 10 and height
    // 31.8 give 25.5.
    double centreY = tf->y() + static_cast<int>(tf->height()) / 2.0;

    Entry<AreaRecord>* entry = find(_redrawListAreas, tf.get());
    // Only direct callers are added to this list; a field coming from locText is already
    // remembered by its key, and an entry here as well would have it redrawn twice.
    if (!entry && !fromLoc) {
        _redrawListAreas.push_back({tf, tf.get(), std::nullopt});
        entry = &_redrawListAreas.back();
    } else {
        setY = false;
    }
    std::string text = str;
    // One too high on purpose, as the fit starts at working - 1: a field of size 20 gives 21, is
    // stored as 21 and starts at 20 both now and on every redraw.
    int working = (size == -1 ? fieldSize(*tf) : size) + 1;
    int stored = working;
    // The recorded values replace the arguments, because the field's present position and size may
    // already be results of an earlier fit.
    if (!setY && entry && entry->record) {
        const auto& r = *entry->record;
        centreY = r.centreY;
        maxLine = r.maxLine;
        working = r.size;
        toCenter = r.toCenter;
        // A field still showing its fitted text is refitted from the text it was given.
        if (str == r.fitted) {
            text = r.given;
        }
    }
    if (working < 0) {
        working = kNoSize;
    }
    double ratio = reel::TextFit::ratio(*tf);
    _dSclX = reel::TextFit::widthFactor(*tf);

    reel::TextFit::Options o;
    // redrawAreas passes 0 lines, so the lower bound also covers an entry that has no record.
    o.maxLines = std::max(1, maxLine);
    o.startSize = working - 1;
    o.maxSteps = kMaxSteps;
    o.widthFactor = _dSclX;
    o.margin = kMargin;
    auto fitted = reel::TextFit::apply(*tf, text, o);

    int additive = 0;
    if (_langNow) {
        if (auto it = _langSizeAdditive.find(_langNow->shortCode); it != _langSizeAdditive.end()) {
            additive = it->second;
        }
    }
    if (additive != 0) {
        // Read again after the fit, so that only the size is changed in whatever format the fit
        // left. A fitted size of 20 becomes 18 for "SV", and the result never drops below 1.
        format = tf->defaultFormat();
        format.size = std::max(1.0, fitted.size + additive);
        tf->setDefaultFormat(format);
    }
    if (setY && entry) {
        // Both forms are kept: comparing the field's text with the fitted one tells a later redraw
        // whether to start again from the given text.
        entry->record =
            AreaRecord{text, tf->text(), centreY, clampLines(maxLine), stored, toCenter};
    }
    if (toCenter) {
        tf->setY(reel::TextFit::centredY(centreY, tf->textHeight(), ratio));
    }
}

void Localization::redrawTextFieldsText() {
    // Running backwards lets a dead entry be erased without skipping or revisiting others. locText
    // finds the live field in the list and adds nothing, so the indexes hold.
    for (std::size_t i = _redrawList.size(); i-- > 0;) {
        auto field = _redrawList[i].field.lock();
        if (!field) {
            _redrawList.erase(_redrawList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        locText(field, "", 0, false);
    }
    redrawAreas();
}

void Localization::redrawAreas() {
    for (std::size_t i = _redrawListAreas.size(); i-- > 0;) {
        auto field = _redrawListAreas[i].field.lock();
        if (!field) {
            _redrawListAreas.erase(_redrawListAreas.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The field's present text is passed, so a text set on the field since the last write is
        // fitted as it stands.
        writeInArea(field, field->text(), 0, -1);
    }
}

std::shared_ptr<McComboBox> Localization::mcComboBox() {
    redrawTextFieldsText();
    return _mcComboBox && _mcComboBox->INS() ? _mcComboBox : nullptr;
}

void Localization::removeAreaField(const reel::TextField& tf) {
    std::erase_if(_redrawListAreas, [&](const auto& e) { return e.key == &tf; });
}

std::string Localization::keyOf(const reel::TextField& tf) const {
    for (const auto& e : _redrawList) {
        if (e.key == &tf && !e.field.expired() && e.record) {
            return e.record->key;
        }
    }
    return "";
}

std::size_t Localization::textFieldCount() const {
    return static_cast<std::size_t>(std::count_if(
        _redrawList.begin(), _redrawList.end(), [](const auto& e) { return !e.field.expired(); }));
}

std::size_t Localization::areaFieldCount() const {
    return static_cast<std::size_t>(
        std::count_if(_redrawListAreas.begin(), _redrawListAreas.end(),
                      [](const auto& e) { return !e.field.expired(); }));
}

} // namespace localization
