#include "reel/LibraryLoader.h"

#include "platform/Log.h"
#include "reel/Library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace reel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Builds the document like the standard parser, but reports duplicate keys, which the
// standard parser would silently merge (two labels of the same name, say).
class StrictSax : public nlohmann::json_sax<json> {
public:
    explicit StrictSax(json& root) : root_(root) {}

    std::vector<std::string> duplicates;
    std::string error;
    std::size_t errorAt = 0;

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool v) override { return put(json(v)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& v) override { return put(json(v)); }
    bool binary(binary_t& v) override { return put(json::binary(v)); }
    bool start_object(std::size_t) override {
        json* o = place(json::object());
        stack_.push_back(o);
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!keys_.back().insert(k).second) {
            duplicates.push_back(path() + "/" + k);
        }
        key_ = k;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        json* a = place(json::array());
        stack_.push_back(a);
        keys_.emplace_back();
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorAt = position;
        error = ex.what();
        // Drop the library's own prefix ("[json.exception.parse_error.101] parse error at ...: ").
        if (auto p = error.find(": "); p != std::string::npos && error.rfind("[json", 0) == 0) {
            error = error.substr(p + 2);
        }
        return false;
    }

private:
    bool put(json v) {
        place(std::move(v));
        return true;
    }
    json* place(json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    std::string path() const {
        std::string p;
        for (std::size_t i = 1; i < stack_.size(); ++i) {
            const json& parent = *stack_[i - 1];
            if (parent.is_object()) {
                for (auto it = parent.begin(); it != parent.end(); ++it) {
                    if (&it.value() == stack_[i]) {
                        p += "/" + it.key();
                        break;
                    }
                }
            } else {
                for (std::size_t j = 0; j < parent.size(); ++j) {
                    if (&parent[j] == stack_[i]) {
                        p += "/" + std::to_string(j);
                        break;
                    }
                }
            }
        }
        return p;
    }

    json& root_;
    std::vector<json*> stack_;
    std::vector<std::set<std::string>> keys_;
    std::string key_;
};

std::string lineColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

// Reads the viewBox (or width and height) of an SVG file: the art's bounds in stage units.
bool readViewBox(const std::string& path, Rect& out, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "not a regular file";
        return false;
    }
    pugi::xml_document doc;
    auto res = doc.load_file(path.c_str());
    if (!res) {
        why = std::string("not readable SVG: ") + res.description();
        return false;
    }
    auto svg = doc.child("svg");
    if (!svg) {
        why = "no <svg> element";
        return false;
    }
    if (auto vb = svg.attribute("viewBox")) {
        std::string s = vb.value();
        std::replace(s.begin(), s.end(), ',', ' ');
        std::istringstream in(s);
        if (in >> out.x >> out.y >> out.width >> out.height && out.width > 0 && out.height > 0) {
            return true;
        }
        why = "bad viewBox '" + std::string(vb.value()) + "'";
        return false;
    }
    double w = svg.attribute("width").as_double(0), h = svg.attribute("height").as_double(0);
    if (w > 0 && h > 0) {
        out = {0, 0, w, h};
        return true;
    }
    why = "no viewBox";
    return false;
}

// Parses one file's symbols; errors name the file and the place.
class FileReader {
public:
    FileReader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    std::vector<std::shared_ptr<Symbol>> read(const json& doc) {
        std::vector<std::shared_ptr<Symbol>> out;
        if (!doc.is_object()) {
            fail("", "the file must hold one object with \"symbols\"");
            return out;
        }
        known(doc, "", {"symbols", "comment"});
        auto it = doc.find("symbols");
        if (it == doc.end() || !it->is_object()) {
            fail("", "\"symbols\" must be an object of symbols by name");
            return out;
        }
        for (auto s = it->begin(); s != it->end(); ++s) {
            if (auto sym = symbol(s.key(), s.value())) {
                out.push_back(std::move(sym));
            }
        }
        return out;
    }

private:
    void fail(const std::string& place, const std::string& msg) {
        errors_.push_back(file_ + ": " + (place.empty() ? "" : place + ": ") + msg);
    }

    void known(const json& o, const std::string& place, std::initializer_list<const char*> keys) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::none_of(keys.begin(), keys.end(),
                             [&](const char* k) { return it.key() == k; })) {
                fail(place, "unknown field \"" + it.key() + "\"");
            }
        }
    }

    bool number(const json& o, const char* key, double& out, const std::string& place) {
        auto it = o.find(key);
        if (it == o.end()) {
            return false;
        }
        if (!it->is_number()) {
            fail(place, std::string("\"") + key + "\" must be a number");
            return false;
        }
        out = it->get<double>();
        return true;
    }

    bool integer(const json& o, const char* key, int& out, const std::string& place) {
        auto it = o.find(key);
        if (it == o.end()) {
            return false;
        }
        if (!it->is_number_integer()) {
            fail(place, std::string("\"") + key + "\" must be a whole number");
            return false;
        }
        out = it->get<int>();
        return true;
    }

    bool color(const json& v, std::uint32_t& out, const std::string& place, const char* what) {
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if (s.size() == 7 && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                out = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
                return true;
            }
        }
        fail(place, std::string("\"") + what + "\" must be a colour \"#RRGGBB\"");
        return false;
    }

    std::vector<double> numbers(const json& v, const std::string& place, const char* what,
                                std::initializer_list<std::size_t> sizes) {
        std::vector<double> out;
        bool okSize = std::find(sizes.begin(), sizes.end(), v.size()) != sizes.end();
        if (!v.is_array() || !okSize ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            fail(place, std::string("\"") + what + "\" must be an array of numbers");
            return out;
        }
        for (const auto& x : v) {
            out.push_back(x.get<double>());
        }
        return out;
    }

    // A frame given by number or by a label of the symbol.
    bool frameRef(const json& v, const Symbol& sym, int& out, const std::string& place,
                  const char* what) {
        if (v.is_number_integer()) {
            out = v.get<int>();
            return true;
        }
        if (v.is_string()) {
            out = sym.frameOf(v.get<std::string>());
            if (out == 0) {
                fail(place, std::string("\"") + what + "\" names no label '" +
                                v.get<std::string>() + "' of this symbol");
                return false;
            }
            return true;
        }
        fail(place, std::string("\"") + what + "\" must be a frame number or a label");
        return false;
    }

    void actions(const json& a, Symbol& sym, const std::string& place) {
        if (!a.is_object()) {
            fail(place, "\"actions\" must be an object of frame: \"stop\" or \"play\"");
            return;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string& key = it.key();
            int frame = 0;
            if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos &&
                key.size() < 7) {
                frame = std::stoi(key);
            } else {
                frame = sym.frameOf(key);
                if (frame == 0) {
                    fail(place, "action on '" + key + "': no such frame label");
                    continue;
                }
            }
            if (frame < 1 || frame > sym.frames) {
                fail(place, "action on frame " + key + " outside 1-" + std::to_string(sym.frames));
                continue;
            }
            Symbol::Action act{};
            if (*it == "stop") {
                act = Symbol::Action::Stop;
            } else if (*it == "play") {
                act = Symbol::Action::Play;
            } else {
                fail(place, "action on frame " + key + " must be \"stop\" or \"play\"");
                continue;
            }
            if (sym.actionAt(frame) != nullptr) {
                fail(place, "two actions on frame " + std::to_string(frame));
                continue;
            }
            sym.actions.push_back({frame, act});
        }
        std::sort(sym.actions.begin(), sym.actions.end(),
                  [](const auto& x, const auto& y) { return x.frame < y.frame; });
    }

    std::shared_ptr<Symbol> symbol(const std::string& name, const json& s) {
        std::string place = "symbol '" + name + "'";
        if (!s.is_object()) {
            fail(place, "must be an object");
            return nullptr;
        }
        known(s, place, {"class", "frames", "labels", "actions", "layers", "comment"});
        auto sym = std::make_shared<Symbol>();
        sym->name = name;
        sym->file = file_;
        if (auto c = s.find("class"); c != s.end()) {
            if (c->is_string()) {
                sym->className = c->get<std::string>();
            } else {
                fail(place, "\"class\" must be a text");
            }
        }
        int frames = 0;
        bool explicitFrames = integer(s, "frames", frames, place);
        if (explicitFrames && frames < 1) {
            fail(place, "\"frames\" must be at least 1");
            frames = 1;
        }
        // Labels
        if (auto l = s.find("labels"); l != s.end()) {
            if (!l->is_object()) {
                fail(place, "\"labels\" must be an object of label: frame");
            } else {
                std::map<int, std::string> byFrame;
                for (auto it = l->begin(); it != l->end(); ++it) {
                    if (!it->is_number_integer() || it->get<int>() < 1) {
                        fail(place, "label '" + it.key() + "' must name a frame from 1");
                        continue;
                    }
                    int f = it->get<int>();
                    if (auto [at, fresh] = byFrame.emplace(f, it.key()); !fresh) {
                        fail(place, "frame " + std::to_string(f) + " has two labels, '" +
                                        at->second + "' and '" + it.key() + "'");
                    }
                    sym->labels.push_back({it.key(), f});
                }
                std::sort(sym->labels.begin(), sym->labels.end(),
                          [](const auto& a, const auto& b) { return a.frame < b.frame; });
            }
        }
        // Layers
        auto layers = s.find("layers");
        std::vector<const json*> layerDocs;
        if (layers != s.end()) {
            if (!layers->is_array()) {
                fail(place, "\"layers\" must be an array, back to front");
            } else {
                for (const auto& l : *layers) {
                    layerDocs.push_back(&l);
                }
            }
        }
        // The frame count defaults to the last frame that anything names.
        int lastNamed = 1;
        for (const auto& l : sym->labels) {
            lastNamed = std::max(lastNamed, l.frame);
        }
        for (const json* l : layerDocs) {
            if (l->is_object() && l->contains("spans") && (*l)["spans"].is_array()) {
                for (const auto& sp : (*l)["spans"]) {
                    if (sp.is_object() && sp.contains("frames")) {
                        const auto& fr = sp["frames"];
                        if (fr.is_number_integer()) {
                            lastNamed = std::max(lastNamed, fr.get<int>());
                        } else if (fr.is_array() && fr.size() == 2 && fr[1].is_number_integer()) {
                            lastNamed = std::max(lastNamed, fr[1].get<int>());
                        }
                    }
                }
            }
        }
        sym->frames = explicitFrames ? frames : lastNamed;
        for (const auto& l : sym->labels) {
            if (l.frame > sym->frames) {
                fail(place, "label '" + l.name + "' is on frame " + std::to_string(l.frame) +
                                " past the last frame " + std::to_string(sym->frames));
            }
        }
        if (auto a = s.find("actions"); a != s.end()) {
            actions(*a, *sym, place);
        }
        for (std::size_t i = 0; i < layerDocs.size(); ++i) {
            sym->layers.push_back(layer(*layerDocs[i], *sym, place, i));
        }
        // Masks name an instance of the same symbol.
        std::set<std::string> names;
        for (const auto& l : sym->layers) {
            for (const auto& sp : l.spans) {
                if (!sp.instanceName.empty()) {
                    names.insert(sp.instanceName);
                }
            }
        }
        for (const auto& l : sym->layers) {
            for (const auto& sp : l.spans) {
                if (!sp.mask.empty() && names.count(sp.mask) == 0) {
                    fail(place + " layer '" + l.name + "'",
                         "mask '" + sp.mask + "' names no instance of this symbol");
                }
            }
        }
        return sym;
    }

    Layer layer(const json& l, const Symbol& sym, const std::string& symPlace, std::size_t index) {
        Layer layer;
        layer.name = "#" + std::to_string(index + 1);
        if (!l.is_object()) {
            fail(symPlace, "layer " + layer.name + " must be an object");
            return layer;
        }
        if (auto n = l.find("name"); n != l.end() && n->is_string()) {
            layer.name = n->get<std::string>();
        }
        std::string place = symPlace + " layer '" + layer.name + "'";
        known(l, place, {"name", "spans", "comment"});
        auto spans = l.find("spans");
        if (spans == l.end() || !spans->is_array()) {
            fail(place, "\"spans\" must be an array");
            return layer;
        }
        for (std::size_t i = 0; i < spans->size(); ++i) {
            Placement p;
            if (span((*spans)[i], sym, place + " span " + std::to_string(i + 1), p)) {
                layer.spans.push_back(std::move(p));
            }
        }
        std::sort(layer.spans.begin(), layer.spans.end(),
                  [](const auto& a, const auto& b) { return a.from < b.from; });
        for (std::size_t i = 1; i < layer.spans.size(); ++i) {
            const auto &a = layer.spans[i - 1], &b = layer.spans[i];
            if (b.from <= a.to) {
                fail(place, "spans overlap: frames " + std::to_string(a.from) + "-" +
                                std::to_string(a.to) + " and " + std::to_string(b.from) + "-" +
                                std::to_string(b.to));
            }
        }
        return layer;
    }

    // Reads the state fields of a span or keyframe over `base`.
    void state(const json& o, PlacementState& st, const std::string& place) {
        number(o, "x", st.x, place);
        number(o, "y", st.y, place);
        double sc = 1;
        if (number(o, "scale", sc, place)) {
            st.scaleX = st.scaleY = sc;
        }
        number(o, "scaleX", st.scaleX, place);
        number(o, "scaleY", st.scaleY, place);
        number(o, "rotation", st.rotation, place);
        number(o, "alpha", st.alpha, place);
        if (auto v = o.find("visible"); v != o.end()) {
            if (v->is_boolean()) {
                st.visible = v->get<bool>();
            } else {
                fail(place, "\"visible\" must be true or false");
            }
        }
        if (auto t = o.find("tint"); t != o.end()) {
            std::uint32_t rgb = 0;
            double amount = 1;
            if (t->is_object() && t->contains("color") &&
                color((*t)["color"], rgb, place, "tint.color")) {
                number(*t, "amount", amount, place);
                st.color = ColorTransform::tint(rgb, amount);
            } else if (!t->is_object()) {
                fail(place, "\"tint\" must be {\"color\": \"#RRGGBB\", \"amount\": 0..1}");
            }
        }
        if (auto c = o.find("color"); c != o.end()) {
            if (!c->is_object()) {
                fail(place, "\"color\" must be {\"mul\": [r,g,b,a], \"add\": [r,g,b,a]}");
            } else {
                if (c->contains("mul")) {
                    auto m = numbers((*c)["mul"], place, "color.mul", {4});
                    if (m.size() == 4) {
                        st.color.redMul = m[0], st.color.greenMul = m[1];
                        st.color.blueMul = m[2], st.color.alphaMul = m[3];
                    }
                }
                if (c->contains("add")) {
                    auto a = numbers((*c)["add"], place, "color.add", {4});
                    if (a.size() == 4) {
                        st.color.redAdd = a[0], st.color.greenAdd = a[1];
                        st.color.blueAdd = a[2], st.color.alphaAdd = a[3];
                    }
                }
            }
        }
    }

    bool ease(const json& o, Ease& out, const std::string& place) {
        auto t = o.find("tween");
        if (t == o.end()) {
            return true;
        }
        static const std::map<std::string, Ease> names{{"none", Ease::None},
                                                       {"linear", Ease::Linear},
                                                       {"in", Ease::In},
                                                       {"out", Ease::Out},
                                                       {"inOut", Ease::InOut}};
        auto it = t->is_string() ? names.find(t->get<std::string>()) : names.end();
        if (it == names.end()) {
            fail(place, "\"tween\" must be none, linear, in, out or inOut");
            return false;
        }
        out = it->second;
        return true;
    }

    bool span(const json& s, const Symbol& sym, const std::string& place, Placement& p) {
        if (!s.is_object()) {
            fail(place, "must be an object");
            return false;
        }
        known(s, place,
              {"frames",     "symbol",     "art",     "shape",  "text",         "area",
               "name",       "x",          "y",       "scale",  "scaleX",       "scaleY",
               "rotation",   "alpha",      "visible", "tint",   "color",        "tween",
               "keys",       "filters",    "blend",   "mask",   "mouseEnabled", "mouseChildren",
               "handCursor", "startFrame", "loop",    "comment"});
        // Frames
        p.from = 1;
        p.to = sym.frames;
        if (auto f = s.find("frames"); f != s.end()) {
            if (f->is_array() && f->size() == 2) {
                if (!frameRef((*f)[0], sym, p.from, place, "frames") ||
                    !frameRef((*f)[1], sym, p.to, place, "frames")) {
                    return false;
                }
            } else if (f->is_number_integer() || f->is_string()) {
                if (!frameRef(*f, sym, p.from, place, "frames")) {
                    return false;
                }
                p.to = p.from;
            } else {
                fail(place, "\"frames\" must be a frame or [first, last], by number or label");
                return false;
            }
        }
        if (p.from < 1 || p.to < p.from || p.to > sym.frames) {
            fail(place, "frames " + std::to_string(p.from) + "-" + std::to_string(p.to) +
                            " are not within 1-" + std::to_string(sym.frames));
            return false;
        }
        // Content: exactly one kind
        int kinds = 0;
        for (const char* k : {"symbol", "art", "shape", "text", "area"}) {
            kinds += s.contains(k) ? 1 : 0;
        }
        if (kinds != 1) {
            fail(place, "needs exactly one of \"symbol\", \"art\", \"shape\", \"text\", \"area\"");
            return false;
        }
        if (auto v = s.find("symbol"); v != s.end()) {
            p.kind = Placement::Kind::Symbol;
            if (!v->is_string()) {
                fail(place, "\"symbol\" must be a symbol name");
                return false;
            }
            p.ref = v->get<std::string>();
        } else if (auto a = s.find("art"); a != s.end()) {
            p.kind = Placement::Kind::Art;
            if (!a->is_string()) {
                fail(place, "\"art\" must be an art name");
                return false;
            }
            p.ref = a->get<std::string>();
            if (p.ref.size() > 4 && p.ref.ends_with(".svg")) {
                p.ref.resize(p.ref.size() - 4);
            }
        } else if (auto sh = s.find("shape"); sh != s.end()) {
            p.kind = Placement::Kind::Shape;
            shape(*sh, place, p.shape);
        } else if (auto t = s.find("text"); t != s.end()) {
            p.kind = Placement::Kind::Text;
            text(*t, place, p.text);
        } else if (auto ar = s.find("area"); ar != s.end()) {
            p.kind = Placement::Kind::Area;
            auto r = numbers(*ar, place, "area", {2, 4});
            if (r.size() == 2) {
                r.insert(r.begin(), {0.0, 0.0});
            }
            if (r.size() == 4) {
                p.shape.beginFill(0, 0);
                p.shape.drawRect(r[0], r[1], r[2], r[3]);
                p.shape.endFill();
            }
        }
        if (auto n = s.find("name"); n != s.end()) {
            if (n->is_string()) {
                p.instanceName = n->get<std::string>();
            } else {
                fail(place, "\"name\" must be a text");
            }
        }
        // Keyframes: the span's own fields are the first key; "keys" add more.
        Keyframe first;
        first.frame = p.from;
        state(s, first.state, place);
        ease(s, first.ease, place);
        p.keys.push_back(first);
        if (auto ks = s.find("keys"); ks != s.end()) {
            if (!ks->is_array()) {
                fail(place, "\"keys\" must be an array of keyframes");
            } else {
                for (std::size_t i = 0; i < ks->size(); ++i) {
                    const json& k = (*ks)[i];
                    std::string kp = place + " key " + std::to_string(i + 1);
                    if (!k.is_object()) {
                        fail(kp, "must be an object");
                        continue;
                    }
                    known(k, kp,
                          {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
                           "visible", "tint", "color", "tween", "comment"});
                    Keyframe kf;
                    kf.state = p.keys.back().state; // unset fields carry over
                    kf.ease = p.keys.back().ease;
                    auto kfr = k.find("frame");
                    if (kfr == k.end()) {
                        fail(kp, "needs a \"frame\"");
                        continue;
                    }
                    if (!frameRef(*kfr, sym, kf.frame, kp, "frame")) {
                        continue;
                    }
                    if (kf.frame < p.from || kf.frame > p.to) {
                        fail(kp, "frame " + std::to_string(kf.frame) + " is outside the span " +
                                     std::to_string(p.from) + "-" + std::to_string(p.to));
                        continue;
                    }
                    state(k, kf.state, kp);
                    ease(k, kf.ease, kp);
                    if (kf.frame == p.keys.back().frame) {
                        p.keys.back() = kf;
                    } else if (kf.frame < p.keys.back().frame) {
                        fail(kp, "keys must be in frame order");
                    } else {
                        p.keys.push_back(kf);
                    }
                }
            }
        }
        if (auto f = s.find("filters"); f != s.end()) {
            filters(*f, place, p.filters);
        }
        if (auto b = s.find("blend"); b != s.end()) {
            if (*b == "normal") {
                p.blend = BlendMode::Normal;
            } else if (*b == "erase") {
                p.blend = BlendMode::Erase;
            } else {
                fail(place, "\"blend\" must be normal or erase");
            }
        }
        if (auto m = s.find("mask"); m != s.end()) {
            if (m->is_string()) {
                p.mask = m->get<std::string>();
            } else {
                fail(place, "\"mask\" must be an instance name");
            }
        }
        if (auto me = s.find("mouseEnabled"); me != s.end()) {
            if (me->is_boolean()) {
                p.mouseEnabled = me->get<bool>();
            } else {
                fail(place, "\"mouseEnabled\" must be true or false");
            }
        }
        for (const char* own : {"mouseChildren", "handCursor", "startFrame", "loop"}) {
            if (s.contains(own) && p.kind != Placement::Kind::Symbol) {
                fail(place, std::string("\"") + own + "\" is for symbol instances only");
            }
        }
        if (auto mc = s.find("mouseChildren"); mc != s.end()) {
            if (mc->is_boolean()) {
                p.mouseChildren = mc->get<bool>();
            } else {
                fail(place, "\"mouseChildren\" must be true or false");
            }
        }
        if (auto hc = s.find("handCursor"); hc != s.end()) {
            if (hc->is_boolean()) {
                p.handCursor = hc->get<bool>();
            } else {
                fail(place, "\"handCursor\" must be true or false");
            }
        }
        if (auto sf = s.find("startFrame"); sf != s.end()) {
            if (sf->is_number_integer() && sf->get<int>() >= 1) {
                p.startFrame = sf->get<int>();
            } else if (sf->is_string()) {
                p.startLabel = sf->get<std::string>();
            } else {
                fail(place, "\"startFrame\" must be a frame from 1 or a label");
            }
        }
        if (auto lp = s.find("loop"); lp != s.end()) {
            if (lp->is_boolean()) {
                p.loop = lp->get<bool>();
            } else {
                fail(place, "\"loop\" must be true or false");
            }
        }
        return true;
    }

    void shape(const json& o, const std::string& place, Graphics& g) {
        if (!o.is_object()) {
            fail(place, "\"shape\" must be an object");
            return;
        }
        known(o, place + " shape",
              {"rect", "radius", "ellipse", "circle", "fill", "fillAlpha", "stroke", "strokeWidth",
               "strokeAlpha", "comment"});
        std::uint32_t fill = 0, stroke = 0;
        bool hasFill = o.contains("fill") && color(o["fill"], fill, place, "fill");
        double fillAlpha = 1, strokeWidth = 0, strokeAlpha = 1, radius = 0;
        number(o, "fillAlpha", fillAlpha, place);
        if (o.contains("stroke") && color(o["stroke"], stroke, place, "stroke")) {
            strokeWidth = 4;
        }
        number(o, "strokeWidth", strokeWidth, place);
        number(o, "strokeAlpha", strokeAlpha, place);
        number(o, "radius", radius, place);
        if (strokeWidth > 0) {
            g.lineStyle(strokeWidth, stroke, strokeAlpha);
        }
        if (hasFill) {
            g.beginFill(fill, fillAlpha);
        }
        int drawn = 0;
        if (o.contains("rect")) {
            auto r = numbers(o["rect"], place, "rect", {4});
            if (r.size() == 4) {
                radius > 0 ? g.drawRoundRect(r[0], r[1], r[2], r[3], radius)
                           : g.drawRect(r[0], r[1], r[2], r[3]);
                ++drawn;
            }
        }
        if (o.contains("ellipse")) {
            auto e = numbers(o["ellipse"], place, "ellipse", {4});
            if (e.size() == 4) {
                g.drawEllipse(e[0], e[1], e[2], e[3]);
                ++drawn;
            }
        }
        if (o.contains("circle")) {
            auto c = numbers(o["circle"], place, "circle", {3});
            if (c.size() == 3) {
                g.drawCircle(c[0], c[1], c[2]);
                ++drawn;
            }
        }
        if (drawn == 0) {
            fail(place, "a shape needs \"rect\", \"ellipse\" or \"circle\"");
        }
        g.endFill();
    }

    void text(const json& o, const std::string& place, TextSpec& t) {
        if (!o.is_object()) {
            fail(place, "\"text\" must be an object");
            return;
        }
        known(o, place + " text",
              {"box", "font", "size", "bold", "italic", "color", "align", "lines", "wrap", "html",
               "value", "comment"});
        if (o.contains("box")) {
            auto b = numbers(o["box"], place, "box", {4});
            if (b.size() == 4) {
                t.box = {b[0], b[1], b[2], b[3]};
            }
        }
        if (auto f = o.find("font"); f != o.end() && f->is_string()) {
            t.format.font = f->get<std::string>();
        }
        double size = 0;
        if (number(o, "size", size, place)) {
            t.format.size = size;
        }
        if (auto b = o.find("bold"); b != o.end() && b->is_boolean()) {
            t.format.bold = b->get<bool>();
        }
        if (auto i = o.find("italic"); i != o.end() && i->is_boolean()) {
            t.format.italic = i->get<bool>();
        }
        std::uint32_t rgb = 0;
        if (o.contains("color") && color(o["color"], rgb, place, "color")) {
            t.format.color = rgb;
        }
        if (auto a = o.find("align"); a != o.end()) {
            if (*a == "left") {
                t.format.align = TextFormat::Align::Left;
            } else if (*a == "center") {
                t.format.align = TextFormat::Align::Center;
            } else if (*a == "right") {
                t.format.align = TextFormat::Align::Right;
            } else {
                fail(place, "\"align\" must be left, center or right");
            }
        }
        int lines = 1;
        if (integer(o, "lines", lines, place)) {
            t.multiline = lines > 1;
            t.wordWrap = lines > 1;
        }
        if (auto w = o.find("wrap"); w != o.end() && w->is_boolean()) {
            t.wordWrap = w->get<bool>();
        }
        if (auto h = o.find("html"); h != o.end() && h->is_boolean()) {
            t.html = h->get<bool>();
        }
        if (auto v = o.find("value"); v != o.end() && v->is_string()) {
            t.text = v->get<std::string>();
        }
    }

    void filters(const json& list, const std::string& place, std::vector<Filter>& out) {
        if (!list.is_array()) {
            fail(place, "\"filters\" must be an array");
            return;
        }
        for (const auto& f : list) {
            if (!f.is_object() || !f.contains("type")) {
                fail(place, "a filter needs a \"type\": glow or dropShadow");
                continue;
            }
            known(f, place + " filter",
                  {"type", "color", "alpha", "blur", "strength", "distance", "angle", "inner"});
            Filter flt;
            if (f["type"] == "glow") {
                flt.kind = Filter::Kind::Glow;
            } else if (f["type"] == "dropShadow") {
                flt.kind = Filter::Kind::DropShadow;
                flt.color = 0;
                flt.alpha = 0.5;
                flt.strength = 1;
            } else {
                fail(place, "a filter's \"type\" must be glow or dropShadow");
                continue;
            }
            if (f.contains("color")) {
                color(f["color"], flt.color, place, "color");
            }
            number(f, "alpha", flt.alpha, place);
            number(f, "blur", flt.blur, place);
            number(f, "strength", flt.strength, place);
            number(f, "distance", flt.distance, place);
            number(f, "angle", flt.angle, place);
            if (auto in = f.find("inner"); in != f.end() && in->is_boolean()) {
                flt.inner = in->get<bool>();
            }
            out.push_back(flt);
        }
    }

    std::string file_;
    std::vector<std::string>& errors_;
};

bool parseStrict(const std::string& file, const std::string& text, json& doc,
                 std::vector<std::string>& errors) {
    StrictSax sax(doc);
    bool ok = json::sax_parse(text, &sax);
    if (!ok || !sax.error.empty()) {
        errors.push_back(file + ":" + lineColumn(text, sax.errorAt) +
                         ": malformed JSON: " + sax.error);
        return false;
    }
    for (const auto& d : sax.duplicates) {
        bool label = d.find("/labels/") != std::string::npos;
        errors.push_back(file + ": " + d + ": " +
                         (label ? "duplicate label" : "duplicate key (a later one would hide it)"));
    }
    return sax.duplicates.empty();
}

// Checks references between symbols and to art, and that no symbol contains itself.
void checkReferences(const std::vector<std::shared_ptr<Symbol>>& symbols, const Library& existing,
                     const std::set<std::string>& art, bool checkArt,
                     std::vector<std::string>& errors) {
    std::map<std::string, const Symbol*> byName;
    for (const auto& s : symbols) {
        byName[s->name] = s.get();
    }
    auto findSym = [&](const std::string& n) -> const Symbol* {
        auto it = byName.find(n);
        return it != byName.end() ? it->second : existing.findSymbol(n);
    };
    for (const auto& s : symbols) {
        for (const auto& l : s->layers) {
            for (const auto& p : l.spans) {
                std::string place = s->file + ": symbol '" + s->name + "' layer '" + l.name +
                                    "' frames " + std::to_string(p.from) + "-" +
                                    std::to_string(p.to);
                const Symbol* placed = p.kind == Placement::Kind::Symbol ? findSym(p.ref) : nullptr;
                if (p.kind == Placement::Kind::Symbol && placed == nullptr) {
                    errors.push_back(place + ": unknown symbol '" + p.ref + "'");
                }
                if (placed != nullptr && !p.startLabel.empty() &&
                    placed->frameOf(p.startLabel) == 0) {
                    errors.push_back(place + ": \"startFrame\": symbol '" + p.ref +
                                     "' has no label '" + p.startLabel + "'");
                }
                if (placed != nullptr && p.startFrame > std::max(1, placed->frames)) {
                    errors.push_back(place + ": \"startFrame\" " + std::to_string(p.startFrame) +
                                     " is past the last frame of '" + p.ref + "'");
                }
                if (p.kind == Placement::Kind::Art && checkArt && art.count(p.ref) == 0 &&
                    existing.findArt(p.ref) == nullptr) {
                    errors.push_back(place + ": unknown art '" + p.ref + "' (no " + p.ref +
                                     ".svg)");
                }
            }
        }
    }
    // Cycles: depth-first over symbol references.
    std::map<const Symbol*, int> state; // 1 visiting, 2 done
    std::vector<std::string> trail;
    std::function<void(const Symbol*)> visit = [&](const Symbol* s) {
        state[s] = 1;
        trail.push_back(s->name);
        for (const auto& l : s->layers) {
            for (const auto& p : l.spans) {
                if (p.kind != Placement::Kind::Symbol) {
                    continue;
                }
                const Symbol* child = findSym(p.ref);
                if (child == nullptr) {
                    continue;
                }
                if (state[child] == 1) {
                    std::string loop;
                    for (const auto& t : trail) {
                        loop += t + " > ";
                    }
                    errors.push_back(child->file + ": symbol '" + child->name +
                                     "' contains itself: " + loop + child->name);
                } else if (state[child] == 0) {
                    visit(child);
                }
            }
        }
        trail.pop_back();
        state[s] = 2;
    };
    for (const auto& s : symbols) {
        if (state[s.get()] == 0) {
            visit(s.get());
        }
    }
}

LibraryLoader::Result commit(Library& library, std::vector<std::shared_ptr<Symbol>> symbols,
                             const std::string& artDir, std::set<std::string> artNames,
                             std::vector<std::string> errors) {
    LibraryLoader::Result result;
    std::map<std::string, ArtInfo> art;
    for (const auto& name : artNames) {
        std::string path = (fs::path(artDir) / (name + ".svg")).string();
        ArtInfo info{path, {}};
        std::string why;
        if (!readViewBox(path, info.viewBox, why)) {
            // Broken art never stops the game: it draws nothing where it is placed.
            platform::Log::line("[reel] art ", path, ": ", why, "; it will not be drawn");
        }
        art[name] = info;
    }
    checkReferences(symbols, library, artNames, !artDir.empty(), errors);
    result.errors = std::move(errors);
    if (!result.ok()) {
        return result;
    }
    for (auto& [n, info] : art) {
        library.addArt(n, info);
        ++result.art;
    }
    for (auto& s : symbols) {
        library.addSymbol(std::move(s));
        ++result.symbols;
    }
    return result;
}

std::set<std::string> listArt(const std::string& artDir, std::vector<std::string>& errors) {
    std::set<std::string> names;
    if (artDir.empty()) {
        return names;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(artDir, ec)) {
        if (e.path().extension() == ".svg") {
            names.insert(e.path().stem().string());
        }
    }
    if (ec) {
        errors.push_back(artDir + ": cannot list art: " + ec.message());
    }
    return names;
}

} // namespace

LibraryLoader::Result LibraryLoader::loadText(Library& library, const std::string& fileName,
                                              const std::string& text, const std::string& artDir) {
    std::vector<std::string> errors;
    json doc;
    std::vector<std::shared_ptr<Symbol>> symbols;
    if (parseStrict(fileName, text, doc, errors)) {
        symbols = FileReader(fileName, errors).read(doc);
    }
    auto art = listArt(artDir, errors);
    // Only the art this file uses is read.
    std::set<std::string> used;
    for (const auto& s : symbols) {
        for (const auto& l : s->layers) {
            for (const auto& p : l.spans) {
                if (p.kind == Placement::Kind::Art && art.count(p.ref)) {
                    used.insert(p.ref);
                }
            }
        }
    }
    return commit(library, std::move(symbols), artDir, used, std::move(errors));
}

LibraryLoader::Result LibraryLoader::loadDirectory(Library& library, const std::string& libraryDir,
                                                   const std::string& artDir) {
    std::vector<std::string> errors;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(libraryDir, ec)) {
        if (e.path().extension() == ".json") {
            files.push_back(e.path());
        }
    }
    if (ec) {
        errors.push_back(libraryDir + ": cannot read the clip library: " + ec.message());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<Symbol>> symbols;
    std::map<std::string, std::string> definedIn;
    for (const auto& f : files) {
        if (std::error_code fec; !fs::is_regular_file(f, fec)) {
            errors.push_back(f.string() + ": not a regular file");
            continue;
        }
        std::ifstream in(f, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        json doc;
        if (!in || !parseStrict(f.string(), buf.str(), doc, errors)) {
            if (!in) {
                errors.push_back(f.string() + ": cannot read");
            }
            continue;
        }
        for (auto& s : FileReader(f.string(), errors).read(doc)) {
            if (auto [it, fresh] = definedIn.emplace(s->name, f.string()); !fresh) {
                errors.push_back(f.string() + ": symbol '" + s->name + "' is already defined in " +
                                 it->second);
                continue;
            }
            symbols.push_back(std::move(s));
        }
    }
    auto art = listArt(artDir, errors);
    return commit(library, std::move(symbols), artDir, art, std::move(errors));
}

} // namespace reel
