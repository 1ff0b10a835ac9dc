/*
 * Builds a fixed scene graph once, in the constructor, and then poses part of it for a given tick.
 * The art pieces go into items_ and their grid positions into home_ at the same index, which is
 * how update() finds where a moving piece belongs. A pose is worked out from the tick and the
 * index, not from the pose before, so ticks may come in any order and the same tick gives the same
 * picture.
 */
#include "BusyScene.h"

#include "reel/Art.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/TextField.h"

#include <cmath>

BusyScene::BusyScene(const std::string& artDir) : root_(std::make_shared<reel::Container>()) {
    auto bg = std::make_shared<reel::Shape>();
    bg->graphics().beginFill(0xBFE6F7);
    bg->graphics().drawRect(0, 0, 1280, 768);
    bg->graphics().beginFill(0xE8C9A0);
    bg->graphics().drawRect(0, 560, 1280, 208);
    root_->addChild(bg);

    struct Piece {
        const char* name;
        reel::Rect viewBox;
    };
    const Piece pieces[] = {{"fruit_1_strawberry", {-60, -60, 120, 120}},
                            {"title_snowflake", {-50, -50, 100, 100}},
                            {"ui_btn_play", {-70, -70, 140, 140}}};
    // Eleven columns by six rows, the last row short: piece 63 is in column 8 of row 5, at (976,
    // 620).
    for (int i = 0; i < 64; ++i) {
        const Piece& p = pieces[i % 3];
        auto art = std::make_shared<reel::Art>(p.name, artDir + "/" + p.name + ".svg", p.viewBox);
        double x = 80 + (i % 11) * 112, y = 70 + (i / 11) * 110;
        art->setPosition(x, y);
        art->setScale(0.75 + 0.05 * (i % 5)); // 90 to 130 units: touch-target sizes
        if (i % 7 == 3) {
            art->setFilters({reel::Filter{}});
        }
        root_->addChild(art);
        items_.push_back(art);
        home_.push_back({x, y});
    }

    const char* texts[] = {"Frosty Chef", "Морозный повар", "الطاهي",     "रसोइया",      "พ่อครัว",
                           "冰淇淋厨师",  "アイスクリーム", "아이스크림", "Score: 1200", "Level 3"};
    for (int i = 0; i < 10; ++i) {
        auto tf = std::make_shared<reel::TextField>();
        reel::TextFormat f;
        f.size = 22 + (i % 3) * 4;
        f.bold = i % 2 == 0;
        f.color = i % 2 ? 0x5B3A29 : 0xD94A64;
        tf->setDefaultFormat(f);
        tf->setBox({0, 0, 240, 44});
        tf->setText(texts[i]);
        tf->setPosition(20 + (i % 5) * 250, 600 + (i / 5) * 70);
        root_->addChild(tf);
    }

    // A picture masked by an image's alpha, with a stroke erasing a path through it.
    auto group = std::make_shared<reel::Container>();
    group->setPosition(1060, 590);
    auto photo = std::make_shared<reel::Image>(180, 150, 0xFFFFB347);
    photo->fillRect({0, 0, 90, 75}, 0xFF9ED9C3);
    group->addChild(std::make_shared<reel::Picture>(photo));
    auto stroke = std::make_shared<reel::Shape>();
    stroke->graphics().lineStyle(14, 0x000000);
    stroke->graphics().moveTo(10, 20);
    stroke->graphics().curveTo(90, 160, 170, 30);
    // Only the stroke's coverage counts, not its black. It has to follow the photo in the group to
    // cut into it.
    stroke->setBlendMode(reel::BlendMode::Erase);
    group->addChild(stroke);
    auto maskImage = std::make_shared<reel::Image>(180, 150, 0);
    maskImage->fillRect({20, 10, 140, 130}, 0xFF000000);
    auto mask = std::make_shared<reel::Picture>(maskImage);
    // The mask is a child of root_, not of the group, so it repeats the group's position to line
    // up with the photo.
    mask->setPosition(1060, 590);
    root_->addChild(group);
    root_->addChild(mask);
    group->setMask(mask);
}

void BusyScene::update(int t) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& o = *items_[i];
        switch (i % 4) {
        case 0: // moves
            o.setPosition(home_[i].x + 20 * std::sin(t * 0.1 + static_cast<double>(i)), home_[i].y);
            break;
        case 1: // rotates
            // At tick 17 piece 1 gets 17 * 6 + 10 = 112.
            o.setRotation(t * 6.0 + static_cast<double>(i) * 10);
            break;
        case 2: // scales
            // Stays between 0.5 and 0.9 and replaces the scale set by the constructor.
            o.setScale(0.7 + 0.2 * std::sin(t * 0.05 + static_cast<double>(i)));
            break;
        default:
            break;
        }
    }
}
