#pragma once

#include "privacy/elements/PubEf.h"

#include <memory>
#include <optional>

namespace privacy::elements {

// A built-in picture (prefix "pic"). Width and height are remembered and applied to the
// picture whenever it changes, so they may be given before or after `defPic`.
class PubPicture : public PubEf {
public:
    void dispose() override;
    const privacy::PropertyTable& propertyTable() const override { return table(); }
    static const privacy::PropertyTable& table();

    void setDefPic(const std::string& name);
    void setColor(const std::string& color);
    void setPicWidth(double w);
    void setPicHeight(double h);
    double picWidth() const;
    double picHeight() const;
    const std::shared_ptr<reel::DisplayObject>& picture() const { return pic_; }

protected:
    // The art for a name: a picture here, a vector in PubVector.
    virtual std::shared_ptr<reel::DisplayObject> make(const std::string& name) const;
    void applySize();

private:
    std::shared_ptr<reel::DisplayObject> pic_;
    std::optional<double> width_, height_;
    std::string color_;
};

} // namespace privacy::elements
