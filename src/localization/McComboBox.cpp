/*
 * Draws and drives the language selector. Languages are stored as they arrive; the art appears
 * once a library is known, and the rows at the first pointer-over or rows() call. Pointer events
 * just set a wish, _selectPopUpShow, and the per-frame tick turns it into fading, visibility and
 * the art's frame. A tap goes from rowTap through choose to the callback given to the constructor;
 * the selector's own flag and name change only through redrawChosenLang. _arrBtn and languages_
 * share one index.
 */
#include "localization/McComboBox.h"

#include "localization/CaseMapping.h"
#include "localization/Localization.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/Event.h"
#include "reel/Library.h"
#include "reel/PointerEvent.h"
#include "reel/TextField.h"

#include <algorithm>

namespace localization {

namespace {

// Jumps a flag clip to a label; false (and no jump) when it has no such label.
bool showFlag(reel::Clip* flag, const std::string& label) {
    if (flag == nullptr || flag->frameOf(label) == 0) {
        return false;
    }
    flag->gotoAndStop(label);
    return true;
}

} // namespace

// The column count is raised to at least 1, since buildRow divides by it.
McComboBox::McComboBox(Localization& loc, ChangeLang eventChangeLang, int flagColumnNum,
                       std::string alignment)
    : _loc(loc), _eventChangeLang(std::move(eventChangeLang)),
      _flagColumnNum(std::max(1, flagColumnNum)), _alignment(std::move(alignment)) {
    setName("mcComboBox");
    _selectPopUp = std::make_shared<reel::Container>();
    _selectPopUp->setName("selectPopUp");
    _selectPopUp->setAlpha(0);
    _selectPopUp->setVisible(false);
    addChild(_selectPopUp);
    addEventListener(reel::PointerEvent::OVER, reel::Listener::of(this, &McComboBox::pointerOver));
    addEventListener(reel::PointerEvent::OUT, reel::Listener::of(this, &McComboBox::pointerOut));
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener::of(this, &McComboBox::onStage));
    addEventListener(reel::Event::REMOVED_FROM_STAGE,
                     reel::Listener::of(this, &McComboBox::offStage));
}

McComboBox::~McComboBox() = default;

void McComboBox::setLibrary(const reel::Library* library) {
    library_ = library;
    // Art already made is kept; a later library serves just the rows built after it.
    if (library_ != nullptr && !art_) {
        buildArt(*library_);
    }
}

void McComboBox::addLang(const std::shared_ptr<LocLanguage>& lang) {
    if (!lang) {
        return;
    }
    languages_.push_back(lang);
    // Once the grid is built, a new language gets its row at once; before that, buildRows will
    // cover it.
    if (rowsBuilt_) {
        buildRow(languages_.size() - 1);
    }
}

void McComboBox::buildArt(const reel::Library& library) {
    art_ = library.create("LocComboBoxMc");
    if (!art_) {
        platform::Log::line("[Localization] no selector art 'LocComboBoxMc'");
        return;
    }
    art_->stop();
    addChildAt(art_, 0); // below the pop-up
    library_ = &library;
    // A language chosen before the art existed was only remembered, so it is drawn now.
    if (chosen_) {
        redrawChosenLang(chosen_);
    }
}

void McComboBox::buildRows() {
    // Without art nothing is marked as built, so a later opening tries again.
    if (rowsBuilt_ || !art_) {
        return;
    }
    rowsBuilt_ = true;
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        buildRow(i);
    }
}

const std::vector<std::shared_ptr<reel::Clip>>& McComboBox::rows() {
    buildRows();
    return _arrBtn;
}

void McComboBox::buildRow(std::size_t index) {
    auto row = library_ != nullptr ? library_->create("LocBtnMc") : nullptr;
    if (!row) {
        platform::Log::line("[Localization] no selector row art 'LocBtnMc'");
        return;
    }
    const auto& lang = languages_[index];
    row->stop();
    row->setName("lang_" + lang->iconLabel);
    if (auto txt = row->childAs<reel::TextField>("txt")) {
        txt->setMouseEnabled(false);
        _loc.writeInArea(txt, lang->longName, 1, 12);
    }
    if (auto msk = row->childByName("msk")) {
        msk->addEventListener(reel::PointerEvent::CLICK,
                              reel::Listener::of(this, &McComboBox::rowTap));
        msk->addEventListener(reel::PointerEvent::OVER,
                              reel::Listener::of(this, &McComboBox::rowOver));
        msk->addEventListener(reel::PointerEvent::OUT,
                              reel::Listener::of(this, &McComboBox::rowOut));
    }
    auto flag = row->childAs<reel::Clip>("flag");
    if (!showFlag(flag.get(), lang->iconLabel)) {
        showFlag(flag.get(), kFallbackFlag);
        platform::Log::line("[Localization] flag picture missing: ", lang->iconLabel);
    }
    // Rows fill left to right, then upwards. With 3 columns, index 4 gives r = 1 and c = 1, so y =
    // -26 - 23 = -49; centred with a row width of 40, x = (150 - 120) / 2 + 40 = 55.
    int n = static_cast<int>(index);
    int r = n / _flagColumnNum;
    int c = n - _flagColumnNum * r;
    double w = row->width();
    double x = _alignment == Localization::MENU_ALIGNMENT_CENTER
                   ? (kCentredWidth - _flagColumnNum * w) / 2 + c * w
                   : c * w;
    row->setPosition(x, kFirstRowY - r * kRowHeight);
    _selectPopUp->addChildAt(row, 0); // below the rows added before it
    // A row whose art was missing leaves a null or no entry; storing by index keeps a tapped row
    // paired with its language.
    if (_arrBtn.size() <= index) {
        _arrBtn.resize(index + 1);
    }
    _arrBtn[index] = row;
}

// The choice is kept even without art, for buildArt to draw. A label the flag clip lacks leaves
// its former picture; the name is upper-cased by the rules of its own language.
void McComboBox::redrawChosenLang(const std::shared_ptr<LocLanguage>& lang) {
    chosen_ = lang;
    if (!art_ || !lang) {
        return;
    }
    showFlag(art_->childAs<reel::Clip>("flag").get(), lang->iconLabel);
    if (auto txt = art_->childAs<reel::TextField>("txt")) {
        txt->setY(0);
        _loc.writeInArea(
            txt, CaseMapping::upper(lang->longName, CaseMapping::languageOfCode(lang->fileCode)), 1,
            20);
    }
}

void McComboBox::onStage(reel::Event&) {
    if (!art_) {
        // With no art yet, the nearest parent clip that has a library supplies it.
        for (auto* p = parent(); p != nullptr; p = p->parent()) {
            if (auto* clip = dynamic_cast<reel::Clip*>(p); clip && clip->library()) {
                buildArt(*clip->library());
                break;
            }
        }
    }
    // The fields are refitted whenever the selector is placed.
    _loc.redrawAreas();
    // The flag keeps a second placement from adding the tick twice.
    if (!ticking_) {
        addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &McComboBox::tick));
        ticking_ = true;
    }
}

void McComboBox::offStage(reel::Event&) {
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &McComboBox::tick));
    ticking_ = false;
}

void McComboBox::tick(reel::Event&) {
    if (!visible() || parent() == nullptr) {
        return;
    }
    // Each frame moves alpha by 0.5, so opening from 0 takes two ticks (0.5, then 1) and closing
    // two more; visibility goes off only at 0, after the fade.
    if (_selectPopUpShow) {
        _selectPopUp->setVisible(true);
        if (_selectPopUp->alpha() < 1) {
            _selectPopUp->setAlpha(std::min(1.0, _selectPopUp->alpha() + 0.5));
        }
    } else {
        if (_selectPopUp->alpha() > 0) {
            _selectPopUp->setAlpha(std::max(0.0, _selectPopUp->alpha() - 0.5));
        }
        if (_selectPopUp->alpha() <= 0) {
            _selectPopUp->setVisible(false);
        }
    }
    if (art_) {
        int frame = _selectPopUp->visible() ? 2 : 1;
        if (art_->currentFrame() != frame) {
            art_->gotoAndStop(frame);
        }
    }
}

void McComboBox::pointerOver(reel::PointerEvent&) {
    buildRows();
    _selectPopUpShow = true;
}

void McComboBox::pointerOut(reel::PointerEvent&) {
    _selectPopUpShow = false;
}

std::shared_ptr<reel::Clip> McComboBox::rowOf(const reel::PointerEvent& e) const {
    const auto* target = e.currentTarget();
    // Rows are known by their msk child, the object the listeners sit on; null entries are passed
    // over.
    for (const auto& row : _arrBtn) {
        if (row && row->childByName("msk").get() == target) {
            return row;
        }
    }
    return nullptr;
}

void McComboBox::choose(std::size_t row) {
    if (row >= languages_.size()) {
        return;
    }
    // The copied pointer keeps the language alive while the callback runs. The pop-up then closes
    // at once, without the fade, and stays closed until the next pointer-over.
    auto lang = languages_[row];
    if (_eventChangeLang) {
        _eventChangeLang(lang);
    }
    _selectPopUp->setAlpha(0);
    _selectPopUp->setVisible(false);
    _selectPopUpShow = false;
}

void McComboBox::rowTap(reel::PointerEvent& e) {
    auto row = rowOf(e);
    auto it = std::find(_arrBtn.begin(), _arrBtn.end(), row);
    // A null row could match an empty slot in _arrBtn, so row itself is tested too.
    if (row && it != _arrBtn.end()) {
        choose(static_cast<std::size_t>(it - _arrBtn.begin()));
    }
}

void McComboBox::rowOver(reel::PointerEvent& e) {
    if (auto row = rowOf(e); row && row->currentFrame() != 2) {
        row->gotoAndStop(2);
    }
}

void McComboBox::rowOut(reel::PointerEvent& e) {
    if (auto row = rowOf(e); row && row->currentFrame() != 1) {
        row->gotoAndStop(1);
    }
}

} // namespace localization
