/*
 * Turns JSON symbol files and a directory of SVG art into the contents of a Library. Text goes
 * through parseStrict() to a JSON tree, FileReader turns the tree into symbols by means of field
 * tables, and commit() checks the references and then fills the library. Problems are gathered in
 * one error list that is handed from step to step, so a single load can report many of them. The
 * library is changed after the last check has passed, and not at all when there are errors. Within
 * a symbol the order matters: labels, then the frame count, then actions and layers, then the name
 * checks.
 */
#include "reel/LibraryLoader.h"

#include "platform/Log.h"
#include "reel/Library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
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
    // The tree is built in place in the caller's object, which must outlive this parser.
    explicit StrictSax(json& root) : root_(root) {}

    // Paths of the repeated keys, such as "/symbols/hero/labels/in". parseStrict() looks at the
    // path to tell a label from another key.
    std::vector<std::string> duplicates;
    std::string error;
    // Offset into the text where parsing stopped; lineColumn() turns it into a position a person
    // can find.
    std::size_t errorAt = 0;

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool v) override { return put(json(v)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    // The number's source text is dropped and the parsed value alone is kept.
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& v) override { return put(json(v)); }
    bool binary(binary_t& v) override { return put(json::binary(v)); }
    bool start_object(std::size_t) override {
        json* o = place(json::object());
        // The stack holds the address of the object inside the tree, not a copy, so the values
        // that follow land in the final document.
        stack_.push_back(o);
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        // A set refuses a key it already holds, which is how a repeat is noticed. Parsing goes on
        // afterwards, so one run finds further duplicates too.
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
        // An array has no keys, but it still gets an empty set. This keeps keys_ as deep as
        // stack_, so both can be popped together when a container ends.
        keys_.emplace_back();
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    // Records the position and message, then returns false, which makes the JSON library stop
    // parsing.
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
    // Stores a value where the parser now stands and returns its address in the tree: the root
    // when no container is open, the end of an open array, or the slot of the last key in an open
    // object. Addresses on the stack stay valid because an array grows only while it is the
    // innermost container, when none of its elements is open.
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
        // For a repeated key this overwrites the earlier value; the duplicate was already noted in
        // key().
        slot = std::move(v);
        return &slot;
    }
    // Names the innermost open container by searching each parent for the child whose address is
    // on the stack. For a repeated key inside the labels of symbol "hero" this gives
    // "/symbols/hero/labels", to which key() adds the key itself.
    std::string path() const {
        std::string p;
        // Starts at 1 because the root has no name; a duplicate at the top level therefore has an
        // empty path before its key.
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
                        // Array positions count from 0 here, unlike the layer, span and key
                        // numbers in FileReader's messages, which count from 1.
                        p += "/" + std::to_string(j);
                        break;
                    }
                }
            }
        }
        return p;
    }

    json& root_;
    // The open containers, outermost first, as pointers into the tree under root_.
    std::vector<json*> stack_;
    // The keys seen so far in each open container, level with stack_.
    std::vector<std::set<std::string>> keys_;
    // The last key read, kept until its value arrives.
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
    // With an error code the check returns false for a path that cannot be examined, where the
    // other overload would throw.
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
    // A viewBox takes precedence over width and height. When it is present but malformed the read
    // fails here and does not fall back to them.
    if (auto vb = svg.attribute("viewBox")) {
        std::string s = vb.value();
        // SVG allows commas or spaces between the numbers, while stream extraction splits on
        // spaces alone. "0,0,40,20" is read as "0 0 40 20".
        std::replace(s.begin(), s.end(), ',', ' ');
        std::istringstream in(s);
        if (in >> out.x >> out.y >> out.width >> out.height && out.width > 0 && out.height > 0) {
            return true;
        }
        why = "bad viewBox '" + std::string(vb.value()) + "'";
        return false;
    }
    // A missing attribute reads as 0 and so fails the test below. A unit after the number is
    // ignored: "40px" reads as 40.
    double w = svg.attribute("width").as_double(0), h = svg.attribute("height").as_double(0);
    if (w > 0 && h > 0) {
        out = {0, 0, w, h};
        return true;
    }
    why = "no viewBox";
    return false;
}

// What a field of the library may hold. Each field is declared once, in its object kind's table,
// with its kind and how it is parsed; the kind is checked before the parse runs, so a mistyped
// field is always a load error.
enum class Kind { Bool, Number, Whole, Text, Colour, Object, Array, Frame, Frames };

// Gives the end of the sentence that fields() builds, as in "x" must be a number.
const char* kindText(Kind k) {
    switch (k) {
    case Kind::Bool:
        return "true or false";
    case Kind::Number:
        return "a number";
    case Kind::Whole:
        return "a whole number";
    case Kind::Text:
        return "a text";
    case Kind::Colour:
        return "a colour \"#RRGGBB\"";
    case Kind::Object:
        return "an object";
    case Kind::Array:
        return "an array";
    case Kind::Frame:
        return "a frame number or a label";
    case Kind::Frames:
        return "a frame or [first, last], by number or label";
    }
    return "";
}

// Accepts a hash sign and exactly six hexadecimal digits of either case. "#FFcc00" passes; "#FFF"
// and "FFCC00" do not. colourOf() relies on this check.
bool isColour(const json& v) {
    if (!v.is_string()) {
        return false;
    }
    const auto& s = v.get_ref<const std::string&>();
    return s.size() == 7 && s[0] == '#' &&
           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Looks at the JSON type alone. 2.0 is a floating point value in JSON terms and is refused;
// whether a label exists or a number is in range is decided later.
bool isFrame(const json& v) {
    return v.is_number_integer() || v.is_string();
}

// Guards the parse functions: they call get<>() for the declared kind, which throws when the value
// has another type. A new kind needs a case here and in kindText().
bool fits(const json& v, Kind k) {
    switch (k) {
    case Kind::Bool:
        return v.is_boolean();
    case Kind::Number:
        return v.is_number();
    case Kind::Whole:
        return v.is_number_integer();
    case Kind::Text:
        return v.is_string();
    case Kind::Colour:
        return isColour(v);
    case Kind::Object:
        return v.is_object();
    case Kind::Array:
        return v.is_array();
    case Kind::Frame:
        return isFrame(v);
    case Kind::Frames:
        // Exactly two entries are demanded, so the parse function may index 0 and 1 without
        // looking again.
        return isFrame(v) || (v.is_array() && v.size() == 2 && isFrame(v[0]) && isFrame(v[1]));
    }
    return false;
}

// Skips the hash sign and reads the rest in base 16, so "#FF8000" becomes 0xFF8000. The value must
// have passed isColour(), since std::stoul throws on text that is not a number.
std::uint32_t colourOf(const json& v) {
    return static_cast<std::uint32_t>(std::stoul(v.get<std::string>().substr(1), nullptr, 16));
}

// Declared ahead because the parse functions in the field tables take a reader, and the reader in
// turn uses the tables.
class FileReader;

// One field of an object kind: its name, what it holds, and how it is parsed into `Target`.
template <typename Target> struct Field {
    const char* name;
    Kind kind;
    // A plain function pointer, so the lambdas in the tables cannot capture. What they need comes
    // in through the reader, the target and the place, and this is what lets a table be static and
    // shared by calls.
    void (*parse)(FileReader& r, const json& v, Target& into, const std::string& place);
};

// What the fields of one object of each kind are parsed into.
struct SymbolDoc {
    Symbol& sym;
    // Tells a given frame count from the default one; without it symbol() works the count out from
    // labels and spans.
    bool explicitFrames = false;
    // Labels, actions and layers are remembered as raw JSON and handled after the table has run,
    // because each of them depends on earlier results. The pointers are good while the document
    // lives.
    const json* labels = nullptr;
    const json* actions = nullptr;
    const json* layers = nullptr;
};
struct LayerDoc {
    Layer& layer;
    // Stays null when the field is missing or of the wrong type.
    const json* spans = nullptr;
};
struct SpanDoc {
    Placement& p;
    // The symbol that contains the span. Its labels resolve the frame names, so they must be
    // parsed before a span is.
    const Symbol& sym;
    // Set when a frame could not be resolved; span() then drops the placement.
    bool bad = false;
    const json* keys = nullptr;
    // The span's own x, y, alpha and so on are its first keyframe. This needs a key to exist
    // already, which span() adds before it parses the fields. KeyDoc offers the same two
    // functions, so addStateFields() can serve both.
    PlacementState& state() { return p.keys.front().state; }
    Ease& ease() { return p.keys.front().ease; }
};
struct KeyDoc {
    Keyframe& kf;
    const Symbol& sym;
    // Set when the key's frame could not be resolved; keys() then skips the key.
    bool bad = false;
    PlacementState& state() { return kf.state; }
    Ease& ease() { return kf.ease; }
};
struct ShapeDoc {
    // Optional because a missing colour means something: no fill, or no line unless a width is
    // given.
    std::optional<std::uint32_t> fill, stroke;
    double fillAlpha = 1, strokeAlpha = 1, radius = 0;
    std::optional<double> strokeWidth;
    // Empty when the figure is absent or its numbers were refused, so the size tells shape()
    // whether to draw it.
    std::vector<double> rect, ellipse, circle;
};
struct TintDoc {
    std::uint32_t rgb = 0;
    double amount = 1;
};
struct FilterDoc {
    Filter& f;
    // Becomes true once a known type was read; filters() leaves out a filter without one.
    bool typed = false;
};

// Parses one file's symbols; errors name the file and the place.
class FileReader {
public:
    // The error list belongs to the caller and must outlive the reader. It is shared by the
    // readers of a whole directory.
    FileReader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    // Returns the symbols that could be read. A symbol that is not an object is left out and
    // reading goes on with the next, so the result can be partial; the error list decides whether
    // it may be used.
    std::vector<std::shared_ptr<Symbol>> read(const json& doc) {
        std::vector<std::shared_ptr<Symbol>> out;
        if (!doc.is_object()) {
            fail("", "the file must hold one object with \"symbols\"");
            return out;
        }
        struct FileDoc {
            const json* symbols = nullptr;
        } file;
        static const std::vector<Field<FileDoc>> table{
            {"symbols", Kind::Object,
             [](FileReader&, const json& v, FileDoc& d, const std::string&) { d.symbols = &v; }},
        };
        fields(doc, table, file, "");
        // Null stands for a missing field as well as one of the wrong type, since fields() does
        // not parse a mistyped value.
        if (file.symbols == nullptr) {
            fail("", "\"symbols\" must be an object of symbols by name");
            return out;
        }
        for (auto s = file.symbols->begin(); s != file.symbols->end(); ++s) {
            if (auto sym = symbol(s.key(), s.value())) {
                out.push_back(std::move(sym));
            }
        }
        return out;
    }

private:
    // Adds "file: place: message", without the place when it is empty. Nothing is thrown, so the
    // caller decides whether to go on, skip the item or use a default.
    void fail(const std::string& place, const std::string& msg) {
        errors_.push_back(file_ + ": " + (place.empty() ? "" : place + ": ") + msg);
    }

    // Checks an object against its kind's table: unknown fields and mistyped ones are errors;
    // the others are parsed in the table's order.
    template <typename Target>
    void fields(const json& o, const std::vector<Field<Target>>& table, Target& into,
                const std::string& place) {
        // "comment" is accepted in any object checked here, with any value. Other names must be in
        // the table, which catches a misspelt field that would otherwise have no effect.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() != "comment" &&
                std::none_of(table.begin(), table.end(),
                             [&](const Field<Target>& f) { return it.key() == f.name; })) {
                fail(place, "unknown field \"" + it.key() + "\"");
            }
        }
        // Walking the table and not the document makes the result independent of how the file
        // orders its fields. Several tables count on this: "scale" stands before "scaleX", and a
        // filter's "type" before its "color".
        for (const auto& f : table) {
            auto it = o.find(f.name);
            if (it == o.end()) {
                // An absent field leaves the target's value alone, be it a default or one carried
                // over from an earlier keyframe.
                continue;
            }
            if (!fits(*it, f.kind)) {
                fail(place, std::string("\"") + f.name + "\" must be " + kindText(f.kind));
                continue;
            }
            f.parse(*this, *it, into, place);
        }
    }

    // Reads an array whose length must be one of the given sizes. On a mismatch it reports the
    // error and returns an empty vector, so callers test the size before they index. With sizes 2
    // and 4 the message says "2 or 4 numbers".
    std::vector<double> numbers(const json& v, const std::string& place, const char* what,
                                std::initializer_list<std::size_t> sizes) {
        std::vector<double> out;
        bool okSize = std::find(sizes.begin(), sizes.end(), v.size()) != sizes.end();
        if (!v.is_array() || !okSize ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            fail(place, std::string("\"") + what + "\" must be an array of " +
                            std::to_string(*sizes.begin()) +
                            (sizes.size() > 1 ? " or " + std::to_string(*(sizes.end() - 1)) : "") +
                            " numbers");
            return out;
        }
        for (const auto& x : v) {
            out.push_back(x.get<double>());
        }
        return out;
    }

    // A frame given by number or by a label of the symbol; 0 (and an error) when neither.
    int frameOf(const json& v, const Symbol& sym, const std::string& place, const char* what) {
        // A number is handed back as it stands. Comparing it with the span or the symbol is left
        // to the caller, which knows the limits.
        if (v.is_number_integer()) {
            return v.get<int>();
        }
        // The value is a text here, because the Frame and Frames kinds let nothing else through.
        int f = sym.frameOf(v.get<std::string>());
        if (f == 0) {
            fail(place, std::string("\"") + what + "\" names no label '" + v.get<std::string>() +
                            "' of this symbol");
        }
        return f;
    }

    // ---- symbols

    std::shared_ptr<Symbol> symbol(const std::string& name, const json& s) {
        std::string place = "symbol '" + name + "'";
        if (!s.is_object()) {
            fail(place, "must be an object");
            return nullptr;
        }
        // From here on a symbol is returned even when parts of it are wrong. That lets the
        // remaining parts be checked and reported in the same load.
        auto sym = std::make_shared<Symbol>();
        sym->name = name;
        sym->file = file_;
        SymbolDoc doc{*sym};
        static const std::vector<Field<SymbolDoc>> table{
            {"class", Kind::Text,
             [](FileReader&, const json& v, SymbolDoc& d, const std::string&) {
                 d.sym.className = v.get<std::string>();
             }},
            {"frames", Kind::Whole,
             [](FileReader& r, const json& v, SymbolDoc& d, const std::string& at) {
                 d.explicitFrames = true;
                 d.sym.frames = v.get<int>();
                 if (d.sym.frames < 1) {
                     r.fail(at, "\"frames\" must be at least 1");
                     // The error is already recorded; 1 keeps the range checks that follow
                     // meaningful.
                     d.sym.frames = 1;
                 }
             }},
            {"labels", Kind::Object,
             [](FileReader&, const json& v, SymbolDoc& d, const std::string&) { d.labels = &v; }},
            {"actions", Kind::Object,
             [](FileReader&, const json& v, SymbolDoc& d, const std::string&) { d.actions = &v; }},
            {"layers", Kind::Array,
             [](FileReader&, const json& v, SymbolDoc& d, const std::string&) { d.layers = &v; }},
        };
        // Fills in the class and the frame count, and just notes where labels, actions and layers
        // are. The steps below then handle these in the order they depend on each other.
        fields(s, table, doc, place);
        // Labels first: frame counts, spans, keys and actions may name them.
        if (doc.labels != nullptr) {
            labels(*doc.labels, *sym, place);
        }
        if (!doc.explicitFrames) {
            // Must come before actions and layers: both check their frames against this count, and
            // a span without "frames" runs to the last one.
            sym->frames = lastNamedFrame(*sym, doc.layers);
        }
        // Can fail only with a given frame count, as the derived one already includes the labels.
        // "frames": 10 with a label on frame 12 is an error.
        for (const auto& l : sym->labels) {
            if (l.frame > sym->frames) {
                fail(place, "label '" + l.name + "' is on frame " + std::to_string(l.frame) +
                                " past the last frame " + std::to_string(sym->frames));
            }
        }
        if (doc.actions != nullptr) {
            actions(*doc.actions, *sym, place);
        }
        if (doc.layers != nullptr) {
            for (std::size_t i = 0; i < doc.layers->size(); ++i) {
                sym->layers.push_back(layer((*doc.layers)[i], *sym, place, i));
            }
        }
        // Needs the finished layers, since names and masks are compared across them.
        checkNames(*sym, place);
        return sym;
    }

    // Reads the labels and sorts them by frame. Label names are unique within the object thanks to
    // parseStrict(), so what is left to check is that the frames are valid and not shared.
    void labels(const json& l, Symbol& sym, const std::string& place) {
        std::map<int, std::string> byFrame;
        for (auto it = l.begin(); it != l.end(); ++it) {
            if (!it->is_number_integer() || it->get<int>() < 1) {
                fail(place, "label '" + it.key() + "' must name a frame from 1");
                continue;
            }
            int f = it->get<int>();
            // emplace() keeps the first label of the frame, which lets the message name both of
            // them.
            if (auto [at, fresh] = byFrame.emplace(f, it.key()); !fresh) {
                fail(place, "frame " + std::to_string(f) + " has two labels, '" + at->second +
                                "' and '" + it.key() + "'");
            }
            sym.labels.push_back({it.key(), f});
        }
        // The JSON object yields its entries by name, so frame order has to be restored.
        std::sort(sym.labels.begin(), sym.labels.end(),
                  [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }

    // The frame count defaults to the last frame that a label or a span names.
    static int lastNamedFrame(const Symbol& sym, const json* layers) {
        // A symbol has at least one frame, even without labels and layers. A label on frame 5 and
        // a span [1, 12] give 12.
        int last = 1;
        for (const auto& l : sym.labels) {
            last = std::max(last, l.frame);
        }
        if (layers == nullptr) {
            return last;
        }
        for (const auto& l : *layers) {
            // Runs before the layers are parsed, so malformed parts are stepped over silently.
            // layer() and span() report them later.
            if (!l.is_object() || !l.contains("spans") || !l["spans"].is_array()) {
                continue;
            }
            for (const auto& sp : l["spans"]) {
                // A span without "frames" covers the whole symbol and so says nothing about its
                // length.
                if (!sp.is_object() || !sp.contains("frames")) {
                    continue;
                }
                const auto& fr = sp["frames"];
                if (fr.is_number_integer()) {
                    last = std::max(last, fr.get<int>());
                } else if (fr.is_array() && fr.size() == 2 && fr[1].is_number_integer()) {
                    // Only the end of a range matters. An end given as a label needs no lookup,
                    // because the labels were counted above.
                    last = std::max(last, fr[1].get<int>());
                }
            }
        }
        return last;
    }

    void actions(const json& a, Symbol& sym, const std::string& place) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string& key = it.key();
            int frame = 0;
            // A key of one to six digits is a frame number, even if a label has the same text. The
            // limit keeps std::stoi within range; a longer run of digits is looked up as a label.
            if (!key.empty() && key.size() < 7 &&
                key.find_first_not_of("0123456789") == std::string::npos) {
                frame = std::stoi(key);
            } else if (frame = sym.frameOf(key); frame == 0) {
                fail(place, "action on '" + key + "': no such frame label");
                continue;
            }
            // Catches "0" as well as frames past the end, for example "12" in a symbol of 10
            // frames.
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
            // A number and a label can mean the same frame: with label "end" on frame 5, the keys
            // "5" and "end" collide. The first one in key order is kept.
            if (sym.actionAt(frame) != nullptr) {
                fail(place, "two actions on frame " + std::to_string(frame));
                continue;
            }
            sym.actions.push_back({frame, act});
        }
        // Keys arrive in text order, where "10" comes before "2".
        std::sort(sym.actions.begin(), sym.actions.end(),
                  [](const auto& x, const auto& y) { return x.frame < y.frame; });
    }

    // Instance names are unique on each frame, and a mask exists on every frame it masks.
    void checkNames(const Symbol& sym, const std::string& place) {
        // Joins a placement with its layer, so that messages can name the layer. The pointers
        // refer to the symbol's layers, which stay unchanged during this function.
        struct Named {
            const Placement* p;
            const Layer* layer;
        };
        std::vector<Named> named;
        for (const auto& l : sym.layers) {
            for (const auto& sp : l.spans) {
                if (!sp.instanceName.empty()) {
                    named.push_back({&sp, &l});
                }
            }
        }
        // Compares each pair of named placements once. Work grows with the square of their number
        // within one symbol.
        for (std::size_t i = 0; i < named.size(); ++i) {
            for (std::size_t j = i + 1; j < named.size(); ++j) {
                const Placement &a = *named[i].p, &b = *named[j].p;
                // Two ranges overlap when each starts no later than the other ends. 1-10 and 8-20
                // share a name wrongly from frame 8, the later of the two starts; 1-10 and 11-20
                // may use the same name in turn.
                if (a.instanceName == b.instanceName && a.from <= b.to && b.from <= a.to) {
                    fail(place, "instance name '" + a.instanceName + "' is used twice on frame " +
                                    std::to_string(std::max(a.from, b.from)) + " (layers '" +
                                    named[i].layer->name + "' and '" + named[j].layer->name + "')");
                }
            }
        }
        for (const auto& l : sym.layers) {
            for (const auto& sp : l.spans) {
                if (sp.mask.empty()) {
                    continue;
                }
                std::string at = place + " layer '" + l.name + "' frames " +
                                 std::to_string(sp.from) + "-" + std::to_string(sp.to);
                // A name that exists nowhere gets its own message, so a misspelt mask is not
                // reported as one missing on a frame.
                bool anywhere = std::any_of(named.begin(), named.end(), [&](const Named& n) {
                    return n.p->instanceName == sp.mask;
                });
                if (!anywhere) {
                    fail(at, "mask '" + sp.mask + "' names no instance of this symbol");
                    continue;
                }
                // Checked frame by frame because several placements in turn may carry the mask's
                // name. Masks on 1-5 and 6-10 together satisfy a span on 1-10.
                for (int f = sp.from; f <= sp.to; ++f) {
                    bool there = std::any_of(named.begin(), named.end(), [&](const Named& n) {
                        return n.p->instanceName == sp.mask && n.p->covers(f);
                    });
                    if (!there) {
                        fail(at, "mask '" + sp.mask + "' is missing on frame " + std::to_string(f) +
                                     " of the span it masks");
                        // One message for the first missing frame is enough for a span.
                        break;
                    }
                }
            }
        }
    }

    // ---- layers and spans

    Layer layer(const json& l, const Symbol& sym, const std::string& symPlace, std::size_t index) {
        // Returns a layer even when it is malformed, holding whatever spans were accepted. The
        // recorded errors keep it out of the library.
        Layer layer;
        // Until a name is read the layer goes by its position, so the first one is "#1" in
        // messages.
        layer.name = "#" + std::to_string(index + 1);
        if (!l.is_object()) {
            fail(symPlace, "layer " + layer.name + " must be an object");
            return layer;
        }
        // The name is read ahead of the table because the place text for the table's own errors
        // contains it. The table still lists "name" with an empty parse function, so that it
        // counts as known and has its type checked.
        if (auto n = l.find("name"); n != l.end() && n->is_string()) {
            layer.name = n->get<std::string>();
        }
        std::string place = symPlace + " layer '" + layer.name + "'";
        LayerDoc doc{layer};
        static const std::vector<Field<LayerDoc>> table{
            {"name", Kind::Text, [](FileReader&, const json&, LayerDoc&, const std::string&) {}},
            {"spans", Kind::Array,
             [](FileReader&, const json& v, LayerDoc& d, const std::string&) { d.spans = &v; }},
        };
        fields(l, table, doc, place);
        if (doc.spans == nullptr) {
            // Reports just the missing field; one of the wrong type was already reported by
            // fields().
            if (!l.contains("spans")) {
                fail(place, "\"spans\" must be an array");
            }
            return layer;
        }
        for (std::size_t i = 0; i < doc.spans->size(); ++i) {
            Placement p;
            // A span that fails is left out, so the overlap check below works on valid ranges
            // alone.
            if (span((*doc.spans)[i], sym, place + " span " + std::to_string(i + 1), p)) {
                layer.spans.push_back(std::move(p));
            }
        }
        // The file may list spans in any order. Once they are sorted by start, comparing
        // neighbours is enough: if two spans overlap at all, some neighbouring pair does.
        std::sort(layer.spans.begin(), layer.spans.end(),
                  [](const auto& a, const auto& b) { return a.from < b.from; });
        for (std::size_t i = 1; i < layer.spans.size(); ++i) {
            const auto &a = layer.spans[i - 1], &b = layer.spans[i];
            // Both ends belong to a span, so 1-10 and 10-20 overlap on frame 10, while 1-10 and
            // 11-20 do not.
            if (b.from <= a.to) {
                fail(place, "spans overlap: frames " + std::to_string(a.from) + "-" +
                                std::to_string(a.to) + " and " + std::to_string(b.from) + "-" +
                                std::to_string(b.to));
            }
        }
        return layer;
    }

    // The state fields of a span or a keyframe, and its tween.
    template <typename D> static void addStateFields(std::vector<Field<D>>& t) {
        // The target type must offer state() and ease(). These entries keep their order inside the
        // final table, and some of them build on an earlier one.
        t.push_back({"x", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                         d.state().x = v.get<double>();
                     }});
        t.push_back({"y", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                         d.state().y = v.get<double>();
                     }});
        t.push_back(
            {"scale", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                 // Sets both axes first, and the two entries that follow can override one of them.
                 // "scale": 2 with "scaleY": 3 gives 2 across and 3 down.
                 d.state().scaleX = d.state().scaleY = v.get<double>();
             }});
        t.push_back(
            {"scaleX", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                 d.state().scaleX = v.get<double>();
             }});
        t.push_back(
            {"scaleY", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                 d.state().scaleY = v.get<double>();
             }});
        t.push_back(
            {"rotation", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                 d.state().rotation = v.get<double>();
             }});
        t.push_back(
            {"alpha", Kind::Number, [](FileReader&, const json& v, D& d, const std::string&) {
                 d.state().alpha = v.get<double>();
             }});
        t.push_back(
            {"visible", Kind::Bool, [](FileReader&, const json& v, D& d, const std::string&) {
                 d.state().visible = v.get<bool>();
             }});
        t.push_back(
            {"tint", Kind::Object, [](FileReader& r, const json& v, D& d, const std::string& at) {
                 // Replaces the whole colour transform, including one carried over from the
                 // previous key.
                 d.state().color = r.tint(v, at);
             }});
        t.push_back(
            {"color", Kind::Object, [](FileReader& r, const json& v, D& d, const std::string& at) {
                 // Edits the transform that is there, after a tint in the same object has been
                 // applied. With a tint and just "add" given, the tint's multipliers stay.
                 r.colorTransform(v, d.state().color, at);
             }});
        t.push_back(
            {"tween", Kind::Text, [](FileReader& r, const json& v, D& d, const std::string& at) {
                 // The tween belongs to the key it is written on and describes the way to the next
                 // key.
                 r.ease(v, d.ease(), at);
             }});
    }

    ColorTransform tint(const json& v, const std::string& place) {
        TintDoc doc;
        static const std::vector<Field<TintDoc>> table{
            {"color", Kind::Colour,
             [](FileReader&, const json& c, TintDoc& d, const std::string&) {
                 d.rgb = colourOf(c);
             }},
            {"amount", Kind::Number,
             [](FileReader&, const json& a, TintDoc& d, const std::string&) {
                 d.amount = a.get<double>();
             }},
        };
        // A tint without a colour is an error, while "amount" may be left out and is then 1, the
        // full tint.
        if (!v.contains("color")) {
            fail(place, "\"tint\" needs a \"color\"");
        }
        fields(v, table, doc, place + " tint");
        return ColorTransform::tint(doc.rgb, doc.amount);
    }

    // Changes the transform in place, so a group that is not given keeps its numbers. Both arrays
    // list red, green, blue and alpha in that order.
    void colorTransform(const json& v, ColorTransform& ct, const std::string& place) {
        static const std::vector<Field<ColorTransform>> table{
            {"mul", Kind::Array,
             [](FileReader& r, const json& m, ColorTransform& c, const std::string& at) {
                 auto n = r.numbers(m, at, "mul", {4});
                 // An empty result means that numbers() has reported an error, and the transform
                 // is left as it was.
                 if (n.size() == 4) {
                     c.redMul = n[0], c.greenMul = n[1], c.blueMul = n[2], c.alphaMul = n[3];
                 }
             }},
            {"add", Kind::Array,
             [](FileReader& r, const json& a, ColorTransform& c, const std::string& at) {
                 auto n = r.numbers(a, at, "add", {4});
                 if (n.size() == 4) {
                     c.redAdd = n[0], c.greenAdd = n[1], c.blueAdd = n[2], c.alphaAdd = n[3];
                 }
             }},
        };
        fields(v, table, ct, place + " color");
    }

    // Names are matched exactly, including case. An unknown one is reported and the previous ease
    // stays.
    void ease(const json& v, Ease& out, const std::string& place) {
        static const std::map<std::string, Ease> names{{"none", Ease::None},
                                                       {"linear", Ease::Linear},
                                                       {"in", Ease::In},
                                                       {"out", Ease::Out},
                                                       {"inOut", Ease::InOut}};
        auto it = names.find(v.get<std::string>());
        if (it == names.end()) {
            fail(place, "\"tween\" must be none, linear, in, out or inOut");
            return;
        }
        out = it->second;
    }

    // The table is built on first use and then shared. span() walks it a second time to see
    // whether the essential fields had the right type.
    static const std::vector<Field<SpanDoc>>& spanFields() {
        static const std::vector<Field<SpanDoc>> table = [] {
            std::vector<Field<SpanDoc>> t{
                {"frames", Kind::Frames,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     // A single value serves as both ends: 5 means 5-5. Numbers and labels can be
                     // mixed, so ["in", 20] with "in" on frame 8 means 8-20.
                     const json& first = v.is_array() ? v[0] : v;
                     const json& last = v.is_array() ? v[1] : v;
                     d.p.from = r.frameOf(first, d.sym, at, "frames");
                     d.p.to = r.frameOf(last, d.sym, at, "frames");
                     d.bad = d.bad || d.p.from == 0 || d.p.to == 0;
                     // The first key has to start with the span, because keys() compares later
                     // keys with it.
                     d.p.keys.front().frame = d.p.from;
                 }},
                {"symbol", Kind::Text,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     d.p.kind = Placement::Kind::Symbol;
                     d.p.ref = v.get<std::string>();
                 }},
                {"art", Kind::Text,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     d.p.kind = Placement::Kind::Art;
                     d.p.ref = v.get<std::string>();
                     // The art set holds file names without their extension, so "hero.svg" and
                     // "hero" must come out the same. The length test keeps a bare ".svg" from
                     // turning into an empty name.
                     if (d.p.ref.size() > 4 && d.p.ref.ends_with(".svg")) {
                         d.p.ref.resize(d.p.ref.size() - 4);
                     }
                 }},
                {"shape", Kind::Object,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     d.p.kind = Placement::Kind::Shape;
                     r.shape(v, at, d.p.shape);
                 }},
                {"text", Kind::Object,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     d.p.kind = Placement::Kind::Text;
                     r.text(v, at, d.p.text);
                 }},
                {"area", Kind::Array,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     d.p.kind = Placement::Kind::Area;
                     auto n = r.numbers(v, at, "area", {2, 4});
                     // Two numbers are a width and a height from the origin: [40, 20] becomes [0,
                     // 0, 40, 20].
                     if (n.size() == 2) {
                         n.insert(n.begin(), {0.0, 0.0});
                     }
                     if (n.size() == 4) {
                         // A fill with alpha 0 gives the area its geometry without showing
                         // anything. Library::createPlacement() marks the shape as a hit area.
                         d.p.shape.beginFill(0, 0);
                         d.p.shape.drawRect(n[0], n[1], n[2], n[3]);
                         d.p.shape.endFill();
                     }
                 }},
                {"name", Kind::Text,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     d.p.instanceName = v.get<std::string>();
                 }},
            };
            // Placed after "frames" and the content, and before the fields that belong to a span
            // alone. The state goes into the placement's first key.
            addStateFields(t);
            std::vector<Field<SpanDoc>> rest{
                {"keys", Kind::Array,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) { d.keys = &v; }},
                {"filters", Kind::Array,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     r.filters(v, at, d.p.filters);
                 }},
                {"blend", Kind::Text,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     if (v == "normal") {
                         d.p.blend = BlendMode::Normal;
                     } else if (v == "erase") {
                         d.p.blend = BlendMode::Erase;
                     } else {
                         r.fail(at, "\"blend\" must be normal or erase");
                     }
                 }},
                {"mask", Kind::Text,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     // The name alone is stored. The instance may be in a layer that is not parsed
                     // yet, so checkNames() looks for it once the layers are complete.
                     d.p.mask = v.get<std::string>();
                 }},
                {"mouseEnabled", Kind::Bool,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     // The placement tells an unset flag from false, and an unset one leaves the
                     // object's own setting in place.
                     d.p.mouseEnabled = v.get<bool>();
                 }},
                // Symbol instances only (checked once the content is known):
                {"mouseChildren", Kind::Bool,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     d.p.mouseChildren = v.get<bool>();
                 }},
                {"handCursor", Kind::Bool,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     d.p.handCursor = v.get<bool>();
                 }},
                {"startFrame", Kind::Frame,
                 [](FileReader& r, const json& v, SpanDoc& d, const std::string& at) {
                     if (v.is_string()) {
                         // This label belongs to the placed symbol, not to the one that contains
                         // the span. That symbol may be defined in another file, so
                         // checkReferences() verifies the label after the files are read.
                         d.p.startLabel = v.get<std::string>();
                     } else if (v.get<int>() >= 1) {
                         d.p.startFrame = v.get<int>();
                     } else {
                         r.fail(at, "\"startFrame\" must be a frame from 1 or a label");
                     }
                 }},
                {"loop", Kind::Bool,
                 [](FileReader&, const json& v, SpanDoc& d, const std::string&) {
                     d.p.loop = v.get<bool>();
                 }},
            };
            t.insert(t.end(), rest.begin(), rest.end());
            return t;
        }();
        return table;
    }

    // A key accepts a frame and the state fields; content, names and masks belong to the span as a
    // whole.
    static const std::vector<Field<KeyDoc>>& keyFields() {
        static const std::vector<Field<KeyDoc>> table = [] {
            std::vector<Field<KeyDoc>> t{
                {"frame", Kind::Frame,
                 [](FileReader& r, const json& v, KeyDoc& d, const std::string& at) {
                     d.kf.frame = r.frameOf(v, d.sym, at, "frame");
                     d.bad = d.bad || d.kf.frame == 0;
                 }},
            };
            addStateFields(t);
            return t;
        }();
        return table;
    }

    // Fills p from one span and returns false when it has to be dropped: no object, no single
    // content, unresolved frames or frames out of range. Smaller errors are recorded and the span
    // is kept, so that more of it gets checked.
    bool span(const json& s, const Symbol& sym, const std::string& place, Placement& p) {
        if (!s.is_object()) {
            fail(place, "must be an object");
            return false;
        }
        int kinds = 0;
        for (const char* k : {"symbol", "art", "shape", "text", "area"}) {
            kinds += s.contains(k) ? 1 : 0;
        }
        // Both no content and two contents are refused, since a placement has one kind and a
        // second content field would overwrite the first.
        if (kinds != 1) {
            fail(place, "needs exactly one of \"symbol\", \"art\", \"shape\", \"text\", \"area\"");
            return false;
        }
        // Without "frames" a span covers the whole symbol. These values must be set before the
        // table runs, as the field overrides them.
        p.from = 1;
        p.to = sym.frames;
        p.keys.push_back(Keyframe{}); // the span's own state fields are its first key
        p.keys.front().frame = 1;
        SpanDoc doc{p, sym};
        fields(s, spanFields(), doc, place);
        bool contentOk = true;
        // fields() skips a mistyped value and so leaves the default in place. For these fields
        // that would mean an empty reference or the whole frame range, and later checks would
        // complain about something the file does not say.
        for (const auto& f : spanFields()) {
            bool content = std::string_view(f.name) == "symbol" ||
                           std::string_view(f.name) == "art" ||
                           std::string_view(f.name) == "frames";
            if (content && s.contains(f.name) && !fits(s[f.name], f.kind)) {
                contentOk = false; // reported by the table already
            }
        }
        if (doc.bad || !contentOk) {
            return false;
        }
        // For labels this can still fail, for example when the first label lies after the last
        // one.
        if (p.from < 1 || p.to < p.from || p.to > sym.frames) {
            fail(place, "frames " + std::to_string(p.from) + "-" + std::to_string(p.to) +
                            " are not within 1-" + std::to_string(sym.frames));
            return false;
        }
        // Tested after the table because the kind is known only then. The span is kept in spite of
        // the error.
        if (p.kind != Placement::Kind::Symbol) {
            for (const char* own : {"mouseChildren", "handCursor", "startFrame", "loop"}) {
                if (s.contains(own)) {
                    fail(place, std::string("\"") + own + "\" is for symbol instances only");
                }
            }
        }
        // Comes after the range check and after the span's own state is stored: keys are held
        // against the range and inherit from that state.
        if (doc.keys != nullptr) {
            keys(*doc.keys, sym, place, p);
        }
        return true;
    }

    // Appends keyframes to the span's first key and keeps them in strictly rising frame order. A
    // bad key is skipped, and the next one inherits from the last key that was accepted.
    void keys(const json& ks, const Symbol& sym, const std::string& place, Placement& p) {
        for (std::size_t i = 0; i < ks.size(); ++i) {
            const json& k = ks[i];
            std::string kp = place + " key " + std::to_string(i + 1);
            if (!k.is_object()) {
                fail(kp, "must be an object");
                continue;
            }
            if (!k.contains("frame")) {
                fail(kp, "needs a \"frame\"");
                continue;
            }
            Keyframe kf;
            // Example: a span with x 0 and alpha 1, a key on frame 10 with x 100 and a key on
            // frame 20 with alpha 0. The last key then has x 100 and alpha 0.
            kf.state = p.keys.back().state; // unset fields carry over
            kf.ease = p.keys.back().ease;
            KeyDoc doc{kf, sym};
            fields(k, keyFields(), doc, kp);
            // A mistyped frame was reported by the table but leaves the default frame number in
            // the key, so it is tested again here.
            if (doc.bad || !fits(k["frame"], Kind::Frame)) {
                continue;
            }
            if (kf.frame < p.from || kf.frame > p.to) {
                fail(kp, "frame " + std::to_string(kf.frame) + " is outside the span " +
                             std::to_string(p.from) + "-" + std::to_string(p.to));
                continue;
            }
            // A key on the frame of the last one replaces it. As it began as a copy of that one,
            // the effect is a merge: a key on the span's first frame adds to the state written on
            // the span itself.
            if (kf.frame == p.keys.back().frame) {
                p.keys.back() = kf;
            } else if (kf.frame < p.keys.back().frame) {
                fail(kp, "keys must be in frame order");
            } else {
                p.keys.push_back(kf);
            }
        }
    }

    // ---- content

    void shape(const json& o, const std::string& place, Graphics& g) {
        // Values are collected first and drawn afterwards, because the line and fill styles have
        // to be set before the figures they apply to.
        ShapeDoc d;
        static const std::vector<Field<ShapeDoc>> table{
            {"rect", Kind::Array,
             [](FileReader& r, const json& v, ShapeDoc& s, const std::string& at) {
                 s.rect = r.numbers(v, at, "rect", {4});
             }},
            {"radius", Kind::Number,
             [](FileReader&, const json& v, ShapeDoc& s, const std::string&) {
                 s.radius = v.get<double>();
             }},
            {"ellipse", Kind::Array,
             [](FileReader& r, const json& v, ShapeDoc& s, const std::string& at) {
                 s.ellipse = r.numbers(v, at, "ellipse", {4});
             }},
            {"circle", Kind::Array,
             [](FileReader& r, const json& v, ShapeDoc& s, const std::string& at) {
                 s.circle = r.numbers(v, at, "circle", {3});
             }},
            {"fill", Kind::Colour,
             [](FileReader&, const json& v, ShapeDoc& s, const std::string&) {
                 s.fill = colourOf(v);
             }},
            {"fillAlpha", Kind::Number,
             [](FileReader&, const json& v, ShapeDoc& s, const std::string&) {
                 s.fillAlpha = v.get<double>();
             }},
            {"stroke", Kind::Colour,
             [](FileReader&, const json& v, ShapeDoc& s, const std::string&) {
                 s.stroke = colourOf(v);
             }},
            {"strokeWidth", Kind::Number,
             [](FileReader&, const json& v, ShapeDoc& s, const std::string&) {
                 s.strokeWidth = v.get<double>();
             }},
            {"strokeAlpha", Kind::Number,
             [](FileReader&, const json& v, ShapeDoc& s, const std::string&) {
                 s.strokeAlpha = v.get<double>();
             }},
        };
        fields(o, table, d, place + " shape");
        // A stroke colour without a width gives a line of 4. A width without a colour gives a line
        // in colour 0, and with neither the width is 0 and no line style is set.
        double width = d.strokeWidth.value_or(d.stroke ? 4 : 0);
        if (width > 0) {
            g.lineStyle(width, d.stroke.value_or(0), d.strokeAlpha);
        }
        if (d.fill) {
            g.beginFill(*d.fill, d.fillAlpha);
        }
        int drawn = 0;
        // The figures can be combined in one shape. They are drawn in the order rectangle,
        // ellipse, circle, with the same fill and line.
        if (d.rect.size() == 4) {
            const auto& r = d.rect;
            // The radius rounds the rectangle's corners and has no effect on the other figures.
            d.radius > 0 ? g.drawRoundRect(r[0], r[1], r[2], r[3], d.radius)
                         : g.drawRect(r[0], r[1], r[2], r[3]);
            ++drawn;
        }
        if (d.ellipse.size() == 4) {
            g.drawEllipse(d.ellipse[0], d.ellipse[1], d.ellipse[2], d.ellipse[3]);
            ++drawn;
        }
        if (d.circle.size() == 3) {
            g.drawCircle(d.circle[0], d.circle[1], d.circle[2]);
            ++drawn;
        }
        // Looks at the names as well as the count: a figure that is given but malformed has
        // already been reported and needs no second message.
        if (drawn == 0 && !o.contains("rect") && !o.contains("ellipse") && !o.contains("circle")) {
            fail(place, "a shape needs \"rect\", \"ellipse\" or \"circle\"");
        }
        g.endFill();
    }

    // Parses straight into the text spec, so a field that is not given keeps the default of
    // TextSpec.
    void text(const json& o, const std::string& place, TextSpec& t) {
        static const std::vector<Field<TextSpec>> table{
            {"box", Kind::Array,
             [](FileReader& r, const json& v, TextSpec& s, const std::string& at) {
                 auto b = r.numbers(v, at, "box", {4});
                 if (b.size() == 4) {
                     s.box = {b[0], b[1], b[2], b[3]};
                 }
             }},
            {"font", Kind::Text,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.format.font = v.get<std::string>();
             }},
            {"size", Kind::Number,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.format.size = v.get<double>();
             }},
            {"bold", Kind::Bool,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.format.bold = v.get<bool>();
             }},
            {"italic", Kind::Bool,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.format.italic = v.get<bool>();
             }},
            {"color", Kind::Colour,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.format.color = colourOf(v);
             }},
            {"align", Kind::Text,
             [](FileReader& r, const json& v, TextSpec& s, const std::string& at) {
                 if (v == "left") {
                     s.format.align = TextFormat::Align::Left;
                 } else if (v == "center") {
                     s.format.align = TextFormat::Align::Center;
                 } else if (v == "right") {
                     s.format.align = TextFormat::Align::Right;
                 } else {
                     r.fail(at, "\"align\" must be left, center or right");
                 }
             }},
            {"lines", Kind::Whole,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 // The number itself is not kept: more than one line turns on both multiline and
                 // wrapping. "wrap" comes later in the table, so "lines": 3 with "wrap": false
                 // gives several lines without wrapping.
                 s.multiline = s.wordWrap = v.get<int>() > 1;
             }},
            {"wrap", Kind::Bool,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.wordWrap = v.get<bool>();
             }},
            {"html", Kind::Bool,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.html = v.get<bool>();
             }},
            {"value", Kind::Text,
             [](FileReader&, const json& v, TextSpec& s, const std::string&) {
                 s.text = v.get<std::string>();
             }},
        };
        fields(o, table, t, place + " text");
    }

    // Appends the filters in the order of the list. A filter with no type or an unknown one is
    // reported and left out, and the rest are still read.
    void filters(const json& list, const std::string& place, std::vector<Filter>& out) {
        static const std::vector<Field<FilterDoc>> table{
            {"type", Kind::Text,
             [](FileReader& r, const json& v, FilterDoc& d, const std::string& at) {
                 if (v == "glow") {
                     d.f.kind = Filter::Kind::Glow;
                     d.typed = true;
                 } else if (v == "dropShadow") {
                     d.f.kind = Filter::Kind::DropShadow;
                     // A drop shadow starts from its own colour, alpha and strength in place of
                     // the Filter defaults. "type" heads the table, so values given in the file
                     // are applied after these and win.
                     d.f.color = 0;
                     d.f.alpha = 0.5;
                     d.f.strength = 1;
                     d.typed = true;
                 } else {
                     r.fail(at, "a filter's \"type\" must be glow or dropShadow");
                 }
             }},
            {"color", Kind::Colour,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.color = colourOf(v);
             }},
            {"alpha", Kind::Number,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.alpha = v.get<double>();
             }},
            {"blur", Kind::Number,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.blur = v.get<double>();
             }},
            {"strength", Kind::Number,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.strength = v.get<double>();
             }},
            {"distance", Kind::Number,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.distance = v.get<double>();
             }},
            {"angle", Kind::Number,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.angle = v.get<double>();
             }},
            {"inner", Kind::Bool,
             [](FileReader&, const json& v, FilterDoc& d, const std::string&) {
                 d.f.inner = v.get<bool>();
             }},
        };
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& f = list[i];
            std::string at = place + " filter " + std::to_string(i + 1);
            if (!f.is_object() || !f.contains("type")) {
                fail(at, "a filter needs a \"type\": glow or dropShadow");
                continue;
            }
            // Made afresh for each entry, so nothing carries over from one filter to the next,
            // unlike keyframes.
            Filter flt;
            FilterDoc doc{flt};
            fields(f, table, doc, at);
            if (doc.typed) {
                out.push_back(flt);
            }
        }
    }

    std::string file_;
    // The caller's list, to which fail() appends.
    std::vector<std::string>& errors_;
};

// Parses the text into doc and returns true only when it is well formed and has no repeated keys.
// On false the document may be partly filled and must not be read.
bool parseStrict(const std::string& file, const std::string& text, json& doc,
                 std::vector<std::string>& errors) {
    StrictSax sax(doc);
    bool ok = json::sax_parse(text, &sax);
    if (!ok || !sax.error.empty()) {
        errors.push_back(file + ":" + lineColumn(text, sax.errorAt) +
                         ": malformed JSON: " + sax.error);
        return false;
    }
    // Each duplicate becomes its own error. A path with "/labels/" in it is called a duplicate
    // label, and any other a duplicate key.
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
    // The new symbols by name. They are looked up before the library's own, because commit() would
    // replace an old symbol of the same name.
    std::map<std::string, const Symbol*> byName;
    for (const auto& s : symbols) {
        byName[s->name] = s.get();
    }
    // Returns nullptr when neither the new symbols nor the library have the name.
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
                // The label is looked up in the placed symbol. If that symbol is unknown, one
                // error was already added above and this test is skipped.
                if (placed != nullptr && !p.startLabel.empty() &&
                    placed->frameOf(p.startLabel) == 0) {
                    errors.push_back(place + ": \"startFrame\": symbol '" + p.ref +
                                     "' has no label '" + p.startLabel + "'");
                }
                // A start frame equal to the last frame is fine: in a symbol of 10 frames 10
                // passes and 11 is an error.
                if (placed != nullptr && p.startFrame > std::max(1, placed->frames)) {
                    errors.push_back(place + ": \"startFrame\" " + std::to_string(p.startFrame) +
                                     " is past the last frame of '" + p.ref + "'");
                }
                // Art is checked only when an art directory was given. It may come from that
                // directory or already be in the library.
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
    // The names on the way from the starting symbol down to the current one, used to spell out a
    // cycle.
    std::vector<std::string> trail;
    // Held in a std::function because the lambda has to call itself. It follows references into
    // symbols the library already has, so a cycle through both old and new ones is found.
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
                // A child still being visited is an ancestor on the current path, so the reference
                // closes a loop. If a places b and b places a, the walk from a reports "a > b >
                // a".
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
        // A finished symbol is not walked again, so one that many others place is checked once.
        state[s] = 2;
    };
    // Starts from each symbol not reached yet, since some may not be placed by any other. Looking
    // up a symbol that is not in the map gives 0, meaning unvisited.
    for (const auto& s : symbols) {
        if (state[s.get()] == 0) {
            visit(s.get());
        }
    }
}

// The last step of both loaders. It reads the art bounds, checks the references and then adds
// everything, or returns the errors and leaves the library as it was.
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
        // Art is entered even when its bounds could not be read, so placements of it still count
        // as known and do not fail the load.
        art[name] = info;
    }
    // Runs while the library still holds its old contents, against which the new symbols are
    // checked. An empty art directory turns the art check off.
    checkReferences(symbols, library, artNames, !artDir.empty(), errors);
    result.errors = std::move(errors);
    // Nothing has been added up to this point, so leaving here keeps a failed load from changing
    // the library.
    if (!result.ok()) {
        return result;
    }
    for (auto& [n, info] : art) {
        library.addArt(n, info);
        ++result.art;
    }
    // The symbols are moved into the library and replace older ones of the same name.
    for (auto& s : symbols) {
        library.addSymbol(std::move(s));
        ++result.symbols;
    }
    return result;
}

// Collects the names of the SVG files directly in the directory; subdirectories are not searched.
// No directory means no art and no error.
std::set<std::string> listArt(const std::string& artDir, std::vector<std::string>& errors) {
    std::set<std::string> names;
    if (artDir.empty()) {
        return names;
    }
    std::error_code ec;
    // A directory that cannot be opened sets the error code and yields no entries, so the loop is
    // skipped and the error is reported below.
    for (const auto& e : fs::directory_iterator(artDir, ec)) {
        if (e.path().extension() == ".svg") {
            // The name without its extension is what placements refer to: "hero.svg" is listed as
            // "hero".
            names.insert(e.path().stem().string());
        }
    }
    if (ec) {
        errors.push_back(artDir + ": cannot list art: " + ec.message());
    }
    return names;
}

} // namespace

// Loads one file's text that is already in memory. The file name is not opened; it appears in
// messages and is recorded in the symbols.
LibraryLoader::Result LibraryLoader::loadText(Library& library, const std::string& fileName,
                                              const std::string& text, const std::string& artDir) {
    std::vector<std::string> errors;
    json doc;
    std::vector<std::shared_ptr<Symbol>> symbols;
    // After a parse error there are no symbols, but the rest still runs, so an art directory that
    // cannot be listed is reported as well.
    if (parseStrict(fileName, text, doc, errors)) {
        symbols = FileReader(fileName, errors).read(doc);
    }
    auto art = listArt(artDir, errors);
    // Only the art this file uses is read.
    std::set<std::string> used;
    for (const auto& s : symbols) {
        for (const auto& l : s->layers) {
            for (const auto& p : l.spans) {
                // References without a file are left out here, and checkReferences() reports them
                // unless the library already has that art.
                if (p.kind == Placement::Kind::Art && art.count(p.ref)) {
                    used.insert(p.ref);
                }
            }
        }
    }
    return commit(library, std::move(symbols), artDir, used, std::move(errors));
}

// Loads the JSON files directly in a directory as one set. Symbols may refer to each other across
// files in any order, because references are checked after the last file has been read.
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
    // A directory is listed in no fixed order. Sorting makes the order of messages, and which of
    // two definitions counts as the first, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<Symbol>> symbols;
    // Maps each symbol name to the file that defined it first, for the duplicate message.
    std::map<std::string, std::string> definedIn;
    for (const auto& f : files) {
        if (std::error_code fec; !fs::is_regular_file(f, fec)) {
            errors.push_back(f.string() + ": not a regular file");
            continue;
        }
        // Binary mode keeps the bytes as they are in the file, so error positions match it.
        std::ifstream in(f, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        json doc;
        // The text is parsed only after a good read. Either failure skips this file and goes on,
        // so the others are still checked.
        if (!in || !parseStrict(f.string(), buf.str(), doc, errors)) {
            if (!in) {
                errors.push_back(f.string() + ": cannot read");
            }
            continue;
        }
        // The symbols own copies of what they took from the JSON, so they can outlive the
        // document, which ends with this pass of the loop.
        for (auto& s : FileReader(f.string(), errors).read(doc)) {
            // The first definition is kept and a later one is reported with both file names.
            // parseStrict() has already caught a repeat within one file.
            if (auto [it, fresh] = definedIn.emplace(s->name, f.string()); !fresh) {
                errors.push_back(f.string() + ": symbol '" + s->name + "' is already defined in " +
                                 it->second);
                continue;
            }
            symbols.push_back(std::move(s));
        }
    }
    auto art = listArt(artDir, errors);
    // The whole art directory is handed over here, used or not, while loadText() narrows it to the
    // art its symbols place.
    return commit(library, std::move(symbols), artDir, art, std::move(errors));
}

} // namespace reel
