// The command-line host's document description: read strictly with nlohmann's JSON parser, made into
// the document's objects, and the new job's references put into its set.
#include "zxDocDescription.h"

#include "vqCContourData.h"
#include "vqCGeMatrix.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCString.h"
#include "vqIVectorAssociate.h"
#include "vqIfGenValue.h"
#include "vqIfPtr.h"
#include "vqPrProperty.h"
#include "zxDirection.h"
#include "zxDocObjects.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxFileIO.h"
#include "zxGeomObjects.h"
#include "zxJobPrinter.h"
#include "zxhostEdit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace {

using json = nlohmann::ordered_json;

constexpr int kMaxDepth = 32;

// Unwinds the reader with the message of the first fault.
struct Refusal {
    std::string msText;
};

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw Refusal{path + ": " + what};
}

// A member's JSON pointer, for the messages: the key with "~" and "/" escaped as a pointer escapes
// them, and then as every text of outside input is printed (zxEscaped), so that a control character
// or a NUL in a key cannot break the message.
std::string member(const std::string& path, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return path + "/" + zxEscaped(escaped);
}

// A name of the description in a message, in double quotes, escaped.
std::string quotedName(const std::string& name) {
    return "\"" + zxEscaped(name) + "\"";
}

std::string element(const std::string& path, std::size_t i) {
    return path + "/" + std::to_string(i);
}

// The line of a byte offset in the text, counting from 1.
std::size_t lineOf(const std::string& text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Walks the text as the parser reads it, building nothing: notes where a key stands twice in one
// object (its path), nesting deeper than kMaxDepth, a text or key that holds a NUL (which no name or
// stored text can carry: the document streams keep texts up to their first NUL) and the first
// malformed byte with the parser's own account of it. The tree is built by a second, plain parse,
// only of a text this walk found sound: the parser's filtering callback looks through a container's
// members each time one of them ends, which makes a list of a hundred thousand objects take minutes,
// and a tree built only to word a fault takes many times the text's size (over 60 times for a text
// of "[").
class Checker : public nlohmann::json_sax<json> {
public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& text) override {
        value();
        if (mnDepth <= kMaxDepth && msNul.empty() && text.find('\0') != std::string::npos)
            msNul = path() + msPending + ": a text may not hold a NUL character (\\u0000)";
        return true;
    }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& key) override {
        if (mnDepth > kMaxDepth) return true;
        msPending = member("", key);
        if (msNul.empty() && key.find('\0') != std::string::npos)
            msNul = path() + msPending + ": a key may not hold a NUL character (\\u0000)";
        if (!mLevels.back().mKeys.insert(key).second && msTwice.empty()) msTwice = path() + msPending;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        mbMalformed = true;
        mbNumber = error.id == 406; // a number no double holds
        mnPosition = position;
        if (mbNumber) msToken = token;
        msWhat = shortened(error.what(), token);
        return false;
    }

    bool mbMalformed = false;
    bool mbNumber = false;
    bool mbTooDeep = false;
    std::size_t mnPosition = 0; // the byte the parser stopped at, counting from 1
    std::string msToken;
    std::string msWhat;  // the parser's message
    std::string msTwice; // the path of the first key given twice
    std::string msNul;   // the refusal of the first text or key holding a NUL

private:
    // The parser's message with the input it quotes as last read cut to its end: the parser reads a
    // run of brackets, or a text that never ends, as one token, and would quote all of it.
    static std::string shortened(const std::string& what, const std::string& token) {
        constexpr std::size_t kQuoted = 40;
        static const std::string kLastRead = "last read: '";
        const std::size_t at = what.find(kLastRead);
        if (token.size() <= kQuoted || at == std::string::npos ||
            what.compare(at + kLastRead.size(), token.size(), token) != 0)
            return what;
        std::size_t from = token.size() - kQuoted;
        // Not inside a character of more than one byte.
        while (from < token.size() && (static_cast<unsigned char>(token[from]) & 0xC0) == 0x80)
            ++from;
        return what.substr(0, at + kLastRead.size()) + "..." + token.substr(from) +
               what.substr(at + kLastRead.size() + token.size());
    }

    struct Level {
        bool mbArray = false;
        std::size_t mnCount = 0;
        std::string msSegment; // "/key" or "/index" of this container in its parent
        std::set<std::string> mKeys;
    };
    // Names the element that starts now: in an array by its index, in an object by the key before it.
    bool value() {
        if (mnDepth <= kMaxDepth && !mLevels.empty() && mLevels.back().mbArray)
            msPending = element("", mLevels.back().mnCount++);
        return true;
    }
    // Past the bound the walk goes on to the end, keeping nothing, so that a malformed text is still
    // refused as malformed.
    bool open(bool array) {
        value();
        if (mnDepth++ >= kMaxDepth) {
            mbTooDeep = true;
            return true;
        }
        mLevels.push_back(Level{array, 0, mLevels.empty() ? std::string() : msPending, {}});
        return true;
    }
    bool close() {
        if (--mnDepth < kMaxDepth) mLevels.pop_back();
        return true;
    }
    std::string path() const {
        std::string joined;
        for (const Level& level : mLevels)
            joined += level.msSegment;
        return joined;
    }

    std::vector<Level> mLevels;
    std::string msPending;
    int mnDepth = 0;
};

// Parses the text, refusing malformed JSON (a number no double holds by its line), then nesting
// deeper than kMaxDepth, then a key given twice in one object, then a text or key holding a NUL. A
// malformed text is worded from the walk alone, which knows the byte at fault; the parser's message
// quotes the input it last read, and is printed escaped as every text of outside input is.
json parse(const std::string& text) {
    Checker checker;
    json::sax_parse(text, &checker);
    const auto line = [&](std::size_t byte) {
        return std::to_string(lineOf(text, byte == 0 ? 0 : byte - 1));
    };
    if (checker.mbNumber)
        throw Refusal{"line " + line(checker.mnPosition) + ": the number " + zxEscaped(checker.msToken) +
                      " is too large for a double"};
    if (checker.mbMalformed) {
        std::string what = checker.msWhat;
        const std::size_t colon = what.find(": ", what.find("parse error"));
        if (colon != std::string::npos) what = what.substr(colon + 2);
        throw Refusal{"line " + line(checker.mnPosition) + ": malformed JSON: " + zxEscaped(what)};
    }
    if (checker.mbTooDeep)
        throw Refusal{"the description is nested deeper than " + std::to_string(kMaxDepth)};
    if (!checker.msTwice.empty()) refuse(checker.msTwice, "the key stands twice in its object");
    if (!checker.msNul.empty()) throw Refusal{checker.msNul};
    json root = json::parse(text);
    if (!root.is_object()) throw Refusal{"the description is no JSON object"};
    return root;
}

double numberAt(const json& value, const std::string& path) {
    if (!value.is_number()) refuse(path, "a number is needed");
    const double number = value.get<double>();
    if (!std::isfinite(number)) refuse(path, "a finite number is needed");
    return number;
}

short shortAt(const json& value, const std::string& path) {
    if (!value.is_number_integer()) refuse(path, "an integer is needed");
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() > 32767u
            : (value.get<std::int64_t>() < -32768 || value.get<std::int64_t>() > 32767))
        refuse(path, "an integer from -32768 to 32767 is needed");
    return static_cast<short>(value.get<std::int64_t>());
}

std::string textAt(const json& value, const std::string& path) {
    if (!value.is_string()) refuse(path, "a text is needed");
    return value.get<std::string>();
}

const json& arrayAt(const json& value, const std::string& path, std::size_t n = 0) {
    if (!value.is_array()) refuse(path, "a list is needed");
    if (n != 0 && value.size() != n) refuse(path, "a list of " + std::to_string(n) + " numbers is needed");
    return value;
}

vqCGePoint pointAt(const json& value, const std::string& path) {
    const json& xyz = arrayAt(value, path, 3);
    return vqCGePoint(numberAt(xyz[0], element(path, 0)), numberAt(xyz[1], element(path, 1)),
                      numberAt(xyz[2], element(path, 2)));
}

vqCGeVector vectorAt(const json& value, const std::string& path) {
    const vqCGePoint p = pointAt(value, path);
    return vqCGeVector(p.x(), p.y(), p.z());
}

std::vector<std::string> namesAt(const json& value, const std::string& path) {
    std::vector<std::string> names;
    const json& list = arrayAt(value, path);
    for (std::size_t i = 0; i < list.size(); ++i)
        names.push_back(textAt(list[i], element(path, i)));
    return names;
}

// What an object of the description is, as its messages name it.
std::string kindOf(zxDocObject* object) {
    if (auto* set = dynamic_cast<zxSetObject*>(object)) {
        static const char* const kSetKinds[] = {"tool", "frame", "milling area"};
        return kSetKinds[set->kind()];
    }
    if (auto* curve = dynamic_cast<zxCurveObject*>(object)) {
        static const char* const kCurveKinds[] = {"contour", "point", "circle"};
        return kCurveKinds[curve->kind()];
    }
    if (dynamic_cast<zxSurfaceObject*>(object)) return "surface";
    if (dynamic_cast<zxDirection*>(object)) return "direction";
    return "object";
}

// A link a job can hold: the parameter, the kind of object it refers to, and the cycles whose jobs
// hold it (none given: every cycle's). Every job keeps a tool, a frame and the milling area of its
// model's approximation; Stoc's stock and Curv's and Rwrk's clip-stock approximation keep a milling
// area of their own, Zfin's boundary projection a direction, and the cycles that follow a reference
// job link that job's set. The host links nothing else into a job: a name that is not here would only
// add a property that no cycle reads, writes or keeps. (Zfin's stock approximation works on
// "MillAreaRefClipStock" too, but a Zfin job neither stores nor writes it, so such a link would be
// gone after the next save.)
struct JobLink {
    const char* pszParam;
    const char* pszKind;
    std::array<const char*, 3> mCycles;
};

const JobLink kJobLinks[] = {
    {"Tool", "tool", {}},
    {"FrameRef", "frame", {}},
    {"MillAreaRef", "milling area", {}},
    {"MillAreaRefStock", "milling area", {"Stoc"}},
    {"MillAreaRefClipStock", "milling area", {"Curv", "Rwrk"}},
    {"BoundProjection", "direction", {"Zfin"}},
    {"Refjob", "job", {kzxReferenceJobTypes[0], kzxReferenceJobTypes[1]}},
};
static_assert(std::size(kzxReferenceJobTypes) == 2, "the row of \"Refjob\" names every type that holds one");

const JobLink* jobLink(const std::string& param) {
    for (const JobLink& link : kJobLinks)
        if (param == link.pszParam) return &link;
    return nullptr;
}

// Whether a job of the type holds the link; a job of no known type holds only what every job holds.
bool holdsLink(const JobLink& link, const std::string& type) {
    if (!link.mCycles[0]) return true;
    return std::any_of(link.mCycles.begin(), link.mCycles.end(),
                       [&](const char* cycle) { return cycle && type == cycle; });
}

std::string notA(const std::string& name, zxDocObject* object, const std::string& kind) {
    return zxEscaped(name) + " is a " + kindOf(object) + ", not a " + kind;
}

// Whether the object is one a contour or surface set takes (a curve or a surface), rather than one
// a link refers to.
bool setMember(zxDocObject* object) {
    return dynamic_cast<zxCurveObject*>(object) || dynamic_cast<zxSurfaceObject*>(object);
}

// Why the job cannot hold the reference as the description gives it; empty when it can. type is the
// job's type id, or null while the job's form is not known; attached once the job is made. A single
// name for a parameter that is no link of any job is left to the job's own form while its type is not
// known (it may hold the parameter as a value), and so is one that names a curve or a surface while
// the job is not made: the job may hold a set of that name, which the attach then says takes a list.
// A description holds no jobs, so a link to a reference job is always refused.
std::string linkFault(const zxDocDescription::Ref& ref, zxDocument& document, const std::string* type,
                      bool attached = false) {
    const JobLink* link = jobLink(ref.msParam);
    const bool leftToJob = !attached && !ref.mbList && setMember(document.findObject(ref.mNames[0]));
    if (type && (link ? !holdsLink(*link, *type) : !ref.mbList && !leftToJob)) {
        std::string links;
        for (const std::string& name : zxDocJobLinks(*type))
            links += (links.empty() ? "" : ", ") + name;
        return "the " + (type->empty() ? std::string() : zxEscaped(*type) + " ") +
               "job has no such link (its links: " + links + ")";
    }
    if (!link) return std::string();
    if (std::string(link->pszKind) == "job") {
        zxDocObject* named = ref.mbList ? nullptr : document.findObject(ref.mNames[0]);
        return (named ? notA(ref.mNames[0], named, "job") + "; " : std::string()) +
               "a description holds no jobs: the reference job is given with --refjob";
    }
    if (ref.mbList) return "a link names one object: a text is needed";
    zxDocObject* named = document.findObject(ref.mNames[0]);
    if (!named) return quotedName(ref.mNames[0]) + " names no object";
    if (kindOf(named) != link->pszKind) return notA(ref.mNames[0], named, link->pszKind);
    return std::string();
}

class Reader {
public:
    Reader(zxDocument& document, zxDocDescription& out, const std::string* type)
        : mDocument(document), mOut(out), mpType(type) {}

    void read(const json& root) {
        static const char* const kMembers[] = {"units",        "resolutions", "tools",  "frames",
                                               "surfaces",     "contours",    "points", "circles",
                                               "millingAreas", "directions",  "job"};
        for (auto it = root.begin(); it != root.end(); ++it)
            if (std::find(std::begin(kMembers), std::end(kMembers), it.key()) == std::end(kMembers))
                refuse(member("", it.key()), "the description has no such member");
        if (root.contains("units")) units(root["units"]);
        if (root.contains("resolutions")) resolutions(root["resolutions"]);
        objects(root, "tools", zxSetObject::eTool);
        objects(root, "frames", zxSetObject::eFrame);
        each(root, "surfaces", &Reader::surface);
        each(root, "contours", &Reader::contour);
        each(root, "points", &Reader::point);
        each(root, "circles", &Reader::circle);
        objects(root, "millingAreas", zxSetObject::eMillingArea);
        each(root, "directions", &Reader::direction);
        if (root.contains("job")) job(root["job"]);
    }

private:
    void units(const json& value) {
        const std::string units = textAt(value, "/units");
        if (units != "metric" && units != "inch") refuse("/units", "\"metric\" or \"inch\" is needed");
        mOut.mbUnitsGiven = true;
        mOut.mbInch = units == "inch";
        mDocument.dataSet("General").set("Inchmode", mOut.mbInch ? 1 : 0);
    }

    void resolutions(const json& value) {
        static const std::pair<const char*, vqEResolution> kKinds[] = {{"contour", vqEResolution::Contour},
                                                                       {"profile", vqEResolution::Profile},
                                                                       {"surface", vqEResolution::Surface},
                                                                       {"boundary", vqEResolution::Boundary}};
        if (!value.is_object()) refuse("/resolutions", "an object is needed");
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string path = member("/resolutions", it.key());
            const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                           [&](const auto& k) { return it.key() == k.first; });
            if (kind == std::end(kKinds))
                refuse(path, "\"contour\", \"profile\", \"surface\" or \"boundary\" is needed");
            if (!mDocument.setResolution(kind->second, numberAt(it.value(), path)))
                refuse(path, "a number greater than 0 is needed");
        }
    }

    void objects(const json& root, const char* key, zxSetObject::eKind kind) {
        if (!root.contains(key)) return;
        const std::string path = member("", key);
        const json& list = arrayAt(root[key], path);
        for (std::size_t i = 0; i < list.size(); ++i)
            setObject(list[i], element(path, i), kind);
    }

    void each(const json& root, const char* key, void (Reader::*read)(const json&, const std::string&)) {
        if (!root.contains(key)) return;
        const std::string path = member("", key);
        const json& list = arrayAt(root[key], path);
        for (std::size_t i = 0; i < list.size(); ++i)
            (this->*read)(list[i], element(path, i));
    }

    // The members of a geometry object: each must be one of the allowed ones, those marked needed
    // must be there.
    static void members(const json& object, const std::string& path,
                        std::initializer_list<const char*> allowed,
                        std::initializer_list<const char*> needed) {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
                refuse(member(path, it.key()), "this object has no such member");
        for (const char* n : needed)
            if (!object.contains(n)) refuse(member(path, n), "this object needs it");
    }

    static bool accessibleOf(const json& object, const std::string& path) {
        if (!object.contains("accessible")) return true;
        if (!object["accessible"].is_boolean()) refuse(member(path, "accessible"), "true or false is needed");
        return object["accessible"].get<bool>();
    }

    static vqCGeVector normalOf(const json& object, const std::string& path) {
        if (!object.contains("normal")) return vqCGeVector(0, 0, 1);
        vqCGeVector unit;
        if (const char* fault = zxNormalFrom(vectorAt(object["normal"], member(path, "normal")), unit))
            refuse(member(path, "normal"), fault);
        return unit;
    }

    void contour(const json& object, const std::string& path) {
        const std::string name = nameOf(object, path);
        members(object, path, {"name", "points", "closed", "accessible"}, {"points"});
        const std::string at = member(path, "points");
        const json& list = arrayAt(object["points"], at);
        if (const char* fault = zxVerticesFault(list.size())) refuse(at, fault);
        std::vector<zxCurveObject::Vertex> vertices;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = element(at, i);
            const json& v = arrayAt(list[i], p);
            if (v.size() != 3 && v.size() != 4) refuse(p, "x, y, z and an optional bulge are needed");
            zxCurveObject::Vertex vertex;
            vertex.mPoint = vqCGePoint(numberAt(v[0], element(p, 0)), numberAt(v[1], element(p, 1)),
                                       numberAt(v[2], element(p, 2)));
            if (v.size() == 4) vertex.mdBulge = numberAt(v[3], element(p, 3));
            vertices.push_back(vertex);
        }
        bool closed = false;
        if (object.contains("closed")) {
            if (!object["closed"].is_boolean()) refuse(member(path, "closed"), "true or false is needed");
            closed = object["closed"].get<bool>();
        }
        zxRef<zxCurveObject> made = zxCurveObject::contour(name, std::move(vertices), closed);
        made->setAccessible(accessibleOf(object, path));
        mDocument.addObject(*made);
    }

    void point(const json& object, const std::string& path) {
        const std::string name = nameOf(object, path);
        members(object, path, {"name", "at", "accessible"}, {"at"});
        zxRef<zxCurveObject> made = zxCurveObject::point(name, pointAt(object["at"], member(path, "at")));
        made->setAccessible(accessibleOf(object, path));
        mDocument.addObject(*made);
    }

    void circle(const json& object, const std::string& path) {
        const std::string name = nameOf(object, path);
        members(object, path, {"name", "center", "radius", "normal", "accessible"}, {"center", "radius"});
        const double radius = numberAt(object["radius"], member(path, "radius"));
        if (const char* fault = zxRadiusFault(radius)) refuse(member(path, "radius"), fault);
        zxRef<zxCurveObject> made = zxCurveObject::circle(
            name, pointAt(object["center"], member(path, "center")), radius, normalOf(object, path));
        made->setAccessible(accessibleOf(object, path));
        mDocument.addObject(*made);
    }

    void direction(const json& object, const std::string& path) {
        const std::string name = nameOf(object, path);
        members(object, path, {"name", "vector", "accessible"}, {"vector"});
        const vqCGeVector v = vectorAt(object["vector"], member(path, "vector"));
        if (const char* fault = zxDirectionFault(v)) refuse(member(path, "vector"), fault);
        zxRef<zxDirection> made = zxDirection::create(name, v);
        made->setAccessible(accessibleOf(object, path));
        mDocument.addObject(*made);
    }

    void surface(const json& object, const std::string& path) {
        const std::string name = nameOf(object, path);
        members(object, path, {"name", "loopPoint", "normal", "accessible"}, {"loopPoint"});
        zxRef<zxSurfaceObject> made = zxSurfaceObject::create(
            name, pointAt(object["loopPoint"], member(path, "loopPoint")), normalOf(object, path));
        made->setAccessible(accessibleOf(object, path));
        mDocument.addObject(*made);
    }

    std::string nameOf(const json& object, const std::string& path) {
        if (!object.is_object()) refuse(path, "an object is needed");
        if (!object.contains("name")) refuse(member(path, "name"), "every object needs a name");
        const std::string name = textAt(object["name"], member(path, "name"));
        if (name.empty()) refuse(member(path, "name"), "a name may not be empty");
        if (mDocument.findObject(name)) refuse(member(path, "name"), quotedName(name) + " names two objects");
        return name;
    }

    void setObject(const json& object, const std::string& path, zxSetObject::eKind kind) {
        zxRef<zxSetObject> made = zxSetObject::create(kind, nameOf(object, path));
        vqCPrPropertySet& set = made->set();
        vqCGePoint origin;
        vqCGeVector axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        bool coordSystem = false;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            const std::string at = member(path, key);
            if (key == "name") continue;
            if (kind == zxSetObject::eFrame && (key == "origin" || key == "x" || key == "y" || key == "z")) {
                if (key == "origin")
                    origin = pointAt(*it, at);
                else
                    axes[key[0] - 'x'] = vectorAt(*it, at);
                coordSystem = true;
                continue;
            }
            parameter(set, key, *it, at);
        }
        if (coordSystem && object.contains("Matrix"))
            refuse(member(path, "Matrix"), "give the matrix or the axes, not both");
        if (coordSystem) {
            vqCGeMatrix matrix;
            matrix.setCoordSystem(origin, axes[0], axes[1], axes[2]);
            set.setPropValueAs("Matrix", matrix);
        }
        // The same check as a load's of a stored object; axes given one by one are named one by one.
        static const char* const kAxes[] = {"x", "y", "z"};
        zxSetObjectFault fault;
        if (!zxSetObject::isUsable(kind, set, fault))
            refuse(member(path, coordSystem && fault.mnAxis >= 0 ? kAxes[fault.mnAxis] : fault.msParam),
                   fault.msWhy);
        mDocument.addObject(*made);
    }

    // One parameter of an object with a set, in the type the object holds it in.
    void parameter(vqCPrPropertySet& set, const std::string& key, const json& value, const std::string& at) {
        const vqPrProperty* own = key == "Name" ? nullptr : set.find(key.c_str());
        if (!own || own->isLink() || !own->value()) refuse(at, "this object has no such parameter");
        const vqCGenVal& v = *own->value();
        const char* name = key.c_str();
        bool taken = false;
        if (exactGenValue<double>(v))
            taken = set.setPropValueAs(name, numberAt(value, at));
        else if (exactGenValue<short>(v))
            taken = set.setPropValueAs(name, shortAt(value, at));
        else if (exactGenValue<vqCString>(v))
            taken = set.setPropValueAs(name, vqCString(textAt(value, at)));
        else if (exactGenValue<vqCGeMatrix>(v))
            taken = set.setPropValueAs(name, matrixAt(value, at));
        else if (exactGenValue<vqCSurfaceSet>(v))
            taken = set.setPropValueAs(name, surfacesAt(value, at));
        if (!taken) refuse(at, "the value is not taken");
    }

    vqCGeMatrix matrixAt(const json& value, const std::string& path) {
        const json& list = arrayAt(value, path, 16);
        vqCGeMatrix m;
        for (std::size_t i = 0; i < 16; ++i)
            m(static_cast<int>(i / 4), static_cast<int>(i % 4)) = numberAt(list[i], element(path, i));
        return m;
    }

    vqCSurfaceSet surfacesAt(const json& value, const std::string& path) {
        vqCSurfaceSet surfaces;
        const std::vector<std::string> names = namesAt(value, path);
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto* surface = dynamic_cast<zxSurfaceObject*>(mDocument.findObject(names[i]));
            if (!surface)
                refuse(element(path, i), quotedName(names[i]) + " is no surface of the description");
            surfaces.add(surface->identity());
        }
        return surfaces;
    }

    void job(const json& value) {
        if (!value.is_object()) refuse("/job", "an object is needed");
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string at = member("/job", it.key());
            if (it.key().empty() || it.key().find('/') != std::string::npos)
                refuse(at, "a parameter name without \"/\" is needed");
            zxDocDescription::Ref ref;
            ref.msParam = it.key();
            ref.mbList = it->is_array();
            if (ref.mbList)
                entries(*it, at, ref);
            else
                ref.mNames.push_back(textAt(*it, at));
            const std::string fault = linkFault(ref, mDocument, mpType);
            if (!fault.empty()) refuse(at, fault);
            for (std::size_t i = 0; i < ref.mNames.size(); ++i)
                if (!mDocument.findObject(ref.mNames[i]))
                    refuse(ref.mbList ? element(at, i) : at, quotedName(ref.mNames[i]) + " names no object");
            mOut.mRefs.push_back(std::move(ref));
        }
    }

    // A list of the job's references: each entry a name, or an object with the name and the values
    // a contour set keeps with the entry.
    static void entries(const json& value, const std::string& path, zxDocDescription::Ref& ref) {
        const json& list = arrayAt(value, path);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = element(path, i);
            std::vector<std::pair<std::string, double>> data;
            if (list[i].is_object()) {
                members(list[i], at, {"name", kcContourOffset, kcContourTrimStart, kcContourTrimEnd},
                        {"name"});
                ref.mNames.push_back(textAt(list[i]["name"], member(at, "name")));
                for (auto v = list[i].begin(); v != list[i].end(); ++v)
                    if (v.key() != "name") data.emplace_back(v.key(), numberAt(*v, member(at, v.key())));
            } else {
                ref.mNames.push_back(textAt(list[i], at));
            }
            ref.mEntryData.push_back(std::move(data));
        }
    }

    zxDocument& mDocument;
    zxDocDescription& mOut;
    const std::string* mpType; // the new job's type id; null when it is not known
};

} // namespace

std::vector<std::string> zxDocJobLinks(const std::string& type) {
    std::vector<std::string> links;
    for (const JobLink& link : kJobLinks)
        if (holdsLink(link, type)) links.push_back(link.pszParam);
    return links;
}

bool zxReadDocDescription(const std::string& text, zxDocument& document, zxDocDescription& out,
                          std::string& error, const std::string& jobType) {
    out = zxDocDescription();
    try {
        if (text.size() > kzxDocDescriptionMaxBytes)
            throw Refusal{"the description is larger than " + std::to_string(kzxDocDescriptionMaxBytes) +
                          " bytes"};
        const json root = parse(text);
        Reader(document, out, jobType.empty() ? nullptr : &jobType).read(root);
        zxInstallDirectionFactory(document);
        return true;
    } catch (const Refusal& refusal) {
        error = refusal.msText;
    } catch (const std::exception& e) {
        error = std::string("the description cannot be read: ") + e.what();
    }
    return false;
}

bool zxLoadDocDescription(const std::string& path, zxDocument& document, zxDocDescription& out,
                          std::string& error, const std::string& jobType) {
    // Read in blocks and refused once past the bound, with the system's reason for a file that does not
    // read.
    std::string text;
    if (!zxReadFileBounded(path, kzxDocDescriptionMaxBytes, text, error)) return false;
    if (!zxReadDocDescription(text, document, out, error, jobType)) {
        error = zxShown(path) + ": " + error;
        return false;
    }
    return true;
}

// Interface pointers compare by the pointer they hold, as the job's own values over them do.
template <class I> bool isEqualValue(const vqIfPtr<I>& a, const vqIfPtr<I>& b) {
    return a.get() == b.get();
}

namespace {

// Where a reference stands in the description, for the attach's messages.
std::string refPath(const zxDocDescription::Ref& ref) {
    return member("/job", ref.msParam);
}

bool fail(std::string& error, const std::string& path, const std::string& what) {
    error = path + ": " + what;
    return false;
}

// A direction object into the job's direction parameter ("BoundProjection"), which holds an interface
// pointer to a vqIVectorAssociate.
bool attachDirection(const zxDocDescription::Ref& ref, zxDirection& direction, vqCPrPropertySet& job,
                     std::string& error) {
    const vqPrProperty* own = job.find(ref.msParam.c_str());
    if (!own || own->isLink() || !own->value() || !exactGenValue<vqIfPtr<vqIVectorAssociate>>(*own->value()))
        return fail(error, refPath(ref), "the job holds no direction object of that name");
    const vqIfPtr<vqIVectorAssociate> pointer(direction.identity());
    vqCGenValTemp temp;
    vqCGenVal* value = temp.set(placeGenValueConstRef(pointer, temp.place()));
    if (!value || !job.setPropValue(ref.msParam.c_str(), *value, false))
        return fail(error, refPath(ref), "the job refused the direction " + quotedName(ref.mNames[0]));
    return true;
}

// The job's type id, as its set names it; empty when it does not.
std::string jobTypeOf(vqCPrPropertySet& job) {
    vqCString type;
    return job.getPropValueAs("JobType", type) ? std::string(type.c_str()) : std::string();
}

// Refuses a single name for a contour or surface set of the job, which takes a list of names: false
// with the reason; true for any other reference.
bool listWhereASetIs(const zxDocDescription::Ref& ref, vqCPrPropertySet& job, std::string& error) {
    const vqPrProperty* own = job.find(ref.msParam.c_str());
    if (ref.mbList || !own || own->isLink() || !own->value()) return true;
    const char* kind = exactGenValue<vqCContourSet>(*own->value())   ? "contours, points and circles"
                       : exactGenValue<vqCSurfaceSet>(*own->value()) ? "surfaces"
                                                                     : nullptr;
    if (!kind) return true;
    const std::string type = jobTypeOf(job);
    return fail(error, refPath(ref),
                "the " + (type.empty() ? std::string() : zxEscaped(type) + " ") + "job's " +
                    zxEscaped(ref.msParam) + " is a set of " + kind + ": a list of names is needed");
}

// A link from the job's parameter to the named object's set, when the job holds such a link.
bool attachLink(const zxDocDescription::Ref& ref, zxDocument& document, vqCPrPropertySet& job,
                std::string& error) {
    const std::string type = jobTypeOf(job);
    const vqPrProperty* own = job.find(ref.msParam.c_str());
    if (own && own->kind() != vqPrProperty::eReference)
        return fail(error, refPath(ref),
                    "the job holds " + zxEscaped(ref.msParam) + " as a value, not a reference");
    const std::string fault = linkFault(ref, document, &type, true);
    if (!fault.empty()) return fail(error, refPath(ref), fault);
    zxDocObject* named = document.findObject(ref.mNames[0]);
    auto* object = dynamic_cast<zxSetObject*>(named);
    if (!object) return fail(error, refPath(ref), notA(ref.mNames[0], named, "tool, frame or milling area"));
    if (!job.set(vqPrPropRef(ref.msParam.c_str(), &job, &object->set())))
        return fail(error, refPath(ref), "the job refused the reference to " + quotedName(ref.mNames[0]));
    return true;
}

// A contour or surface set of the named objects, as the job holds the parameter, with the values of
// the contours' entries.
bool attachSet(const zxDocDescription::Ref& ref, zxDocument& document, vqCPrPropertySet& job,
               std::string& error) {
    const vqPrProperty* own = job.find(ref.msParam.c_str());
    const bool contours = own && own->value() && exactGenValue<vqCContourSet>(*own->value());
    const bool surfaces = own && own->value() && exactGenValue<vqCSurfaceSet>(*own->value());
    if (!contours && !surfaces)
        return fail(error, refPath(ref), "the job holds no contour or surface set of that name");
    vqCContourSet contourSet;
    vqCSurfaceSet surfaceSet;
    for (std::size_t i = 0; i < ref.mNames.size(); ++i) {
        const std::string& objectName = ref.mNames[i];
        zxDocObject* object = document.findObject(objectName);
        const bool fits = contours ? dynamic_cast<zxCurveObject*>(object) != nullptr
                                   : dynamic_cast<zxSurfaceObject*>(object) != nullptr;
        const std::string at = element(refPath(ref), i);
        if (!fits)
            return fail(error, at,
                        notA(objectName, object, contours ? "contour, point or circle" : "surface"));
        const bool hasData = i < ref.mEntryData.size() && !ref.mEntryData[i].empty();
        if (surfaces && hasData) return fail(error, at, "a surface's entry keeps no values");
        if (contours) {
            vqCContourData data;
            if (hasData)
                for (const auto& [name, value] : ref.mEntryData[i])
                    data.setValue(name.c_str(), value);
            contourSet.add(object->identity(), data);
        } else {
            surfaceSet.add(object->identity());
        }
    }
    const bool taken = contours ? job.setPropValueAs(ref.msParam.c_str(), contourSet, false)
                                : job.setPropValueAs(ref.msParam.c_str(), surfaceSet, false);
    return taken || fail(error, refPath(ref), "the job refused the set");
}

} // namespace

bool zxAttachDocRefs(const zxDocDescription& description, zxDocument& document, vqCPrPropertySet& job,
                     std::string& error) {
    for (const zxDocDescription::Ref& ref : description.mRefs) {
        bool attached = false;
        if (!listWhereASetIs(ref, job, error))
            return false;
        else if (ref.mbList)
            attached = attachSet(ref, document, job, error);
        else if (auto* direction = dynamic_cast<zxDirection*>(document.findObject(ref.mNames[0])))
            attached = attachDirection(ref, *direction, job, error);
        else
            attached = attachLink(ref, document, job, error);
        if (!attached) return false;
    }
    return true;
}
