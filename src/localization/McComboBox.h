#pragma once

#include "localization/LocLanguage.h"
#include "reel/Container.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reel {
class Clip;
class Event;
class Library;
class PointerEvent;
} // namespace reel

namespace localization {

class Localization;

// The language selector: the chosen language's flag and name (art "LocComboBoxMc", frame 1
// closed, frame 2 open, children `flag` and `txt`) and, while the pointer is over it (a touch
// counts), a pop-up grid above it with one row per language (art "LocBtnMc": `txt`, `flag`,
// `msk`; frame 2 highlighted). Choosing a row hands its language to the text service. The art is
// made from the library of the first clip it is placed in; until then the rows are only kept.
// The rows are made when the grid first opens: each language's name is laid out in its own
// script, which reads every script's font (the CJK one alone several megabytes), and most
// players never open it.
class McComboBox : public reel::Container {
public:
    using ChangeLang = std::function<void(const std::shared_ptr<LocLanguage>&)>;
    static constexpr double kRowHeight = 23;
    static constexpr double kFirstRowY = -26;
    static constexpr double kCentredWidth = 150;
    static constexpr const char* kFallbackFlag = "gg";

    McComboBox(Localization& loc, ChangeLang eventChangeLang, int flagColumnNum = 3,
               std::string alignment = "menuAlignmentCenter");
    ~McComboBox() override;

    void addLang(const std::shared_ptr<LocLanguage>& lang);
    void redrawChosenLang(const std::shared_ptr<LocLanguage>& lang);
    // The selector when it has 2 or more rows, else nullptr.
    McComboBox* INS() { return languages_.size() >= 2 ? this : nullptr; }

    // Makes the art from this library now (else it is made when the selector is placed).
    void setLibrary(const reel::Library* library);

    const std::shared_ptr<reel::Clip>& art() const { return art_; }
    const std::shared_ptr<reel::Container>& popUp() const { return _selectPopUp; }
    // The rows, made now if the grid has not opened yet.
    const std::vector<std::shared_ptr<reel::Clip>>& rows();
    bool popUpWanted() const { return _selectPopUpShow; }
    // What a tap on a row does.
    void choose(std::size_t row);

private:
    void buildArt(const reel::Library& library);
    void buildRows();
    void buildRow(std::size_t index);
    void onStage(reel::Event& e);
    void offStage(reel::Event& e);
    void tick(reel::Event& e);
    void pointerOver(reel::PointerEvent& e);
    void pointerOut(reel::PointerEvent& e);
    void rowTap(reel::PointerEvent& e);
    void rowOver(reel::PointerEvent& e);
    void rowOut(reel::PointerEvent& e);
    std::shared_ptr<reel::Clip> rowOf(const reel::PointerEvent& e) const;

    Localization& _loc;
    ChangeLang _eventChangeLang;
    int _flagColumnNum;
    std::string _alignment;
    std::shared_ptr<reel::Container> _selectPopUp;
    bool _selectPopUpShow = false;
    std::vector<std::shared_ptr<reel::Clip>> _arrBtn;
    std::vector<std::shared_ptr<LocLanguage>> languages_;
    std::shared_ptr<LocLanguage> chosen_;
    std::shared_ptr<reel::Clip> art_;
    const reel::Library* library_ = nullptr;
    bool ticking_ = false;
    bool rowsBuilt_ = false;
};

} // namespace localization
