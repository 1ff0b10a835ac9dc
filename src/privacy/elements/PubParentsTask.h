#pragma once

#include "privacy/elements/PubEf.h"

#include <random>

namespace privacy::elements {

// The parental task (prefix "prtask"), art McParentsTask with the texts txt_task, txt_X and
// txt_wrong and six answer buttons b0..b5. Version 1 asks a product of two numbers 1..9,
// version 2 the X in "l - X = d". `state`: −1 no answer yet, 1 solved, 2 wrong with a try
// left (a new task of the same kind is shown), 3 failed after `errorMax` wrong answers.
class PubParentsTask : public PubEf {
public:
    PubParentsTask();
    void dispose() override;
    const privacy::PropertyTable& propertyTable() const override { return table(); }
    static const privacy::PropertyTable& table();

    int state = -1;
    int result = 0;
    int errorK = 0;
    int errorMax = 2;
    int version() const { return version_; }
    void setVersion(int v);

    // Judges an answer as a press on a button showing it does.
    void answer(int shown);
    // The numbers the six buttons show.
    std::vector<int> choices() const;
    const std::shared_ptr<reel::Clip>& art() const { return art_; }

private:
    void makeTask();
    void artDown(reel::Event& e);
    int random(int low, int high);

    std::shared_ptr<reel::Clip> art_;
    int version_ = 1;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace privacy::elements
