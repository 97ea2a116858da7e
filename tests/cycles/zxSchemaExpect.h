// Checks a property set against a cycle's expected parameters, written as a plain text table.
#pragma once

#include "vqCGePoint.h"
#include "vqCGenValue.h"
#include "vqCIUnknownSet.h"
#include "vqCPointData.h"
#include "vqCPrPropertySet.h"
#include "vqCString.h"
#include "vqCValRestrict.h"
#include "vqIVectorAssociate.h"
#include "zxGenValues.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

// One expected parameter. The table has one row per line:
//   number | name | type | default | flags | allowed values
// separated by " | " (a default may itself hold "|"). Types: long, ulong, string, int, uint, short,
// bool, double, point, contours, surfaces, pointdata, vectorobject (an interface pointer, null), toolrefs
// (an array of tool-reference triples).
// "empty" is the value as its type constructs it.
// Allowed: none, {a, b, ...} in list order, "> a", ">= a", "< a", "> a and < b".
struct zxExpectedRow {
    int nNo = 0;
    std::string name, type, def, allowed;
    int nFlags = 0;
};

inline std::string zxTrim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

inline std::vector<zxExpectedRow> zxParseExpected(const char* text) {
    std::vector<zxExpectedRow> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (zxTrim(line).empty()) continue;
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
            cells.push_back(zxTrim(line.substr(start, bar - start)));
        cells.push_back(zxTrim(line.substr(start)));
        if (cells.size() != 6) {
            ADD_FAILURE() << "malformed expected row: " << line;
            continue;
        }
        zxExpectedRow row;
        row.nNo = std::stoi(cells[0]);
        row.name = cells[1];
        row.type = cells[2];
        row.def = cells[3];
        row.nFlags = std::stoi(cells[4], nullptr, 16);
        row.allowed = cells[5];
        rows.push_back(row);
    }
    return rows;
}

namespace zxSchemaExpectDetail {

template <class T> const T* held(const vqPrProperty& p) {
    return p.value() ? exactGenValue<T>(*p.value()) : nullptr;
}

// The stored value must be of exactly the type and equal the default.
template <class T> void expectNumber(const vqPrProperty& p, const std::string& def) {
    ASSERT_TRUE(p.value() && p.value()->isType(typeid(T))) << p.getName() << " is not a " << typeid(T).name();
    const T* v = held<T>(p);
    ASSERT_NE(v, nullptr) << p.getName();
    T expected{};
    if (def == "true" || def == "false") {
        expected = static_cast<T>(def == "true");
    } else {
        std::istringstream in(def);
        in >> expected;
    }
    EXPECT_EQ(*v, expected) << p.getName();
}

template <class T> void expectEmptySet(const vqPrProperty& p) {
    ASSERT_TRUE(p.value() && p.value()->isType(typeid(T))) << p.getName();
    EXPECT_EQ(held<T>(p)->count(), 0) << p.getName();
}

inline void expectValue(const vqPrProperty& p, const zxExpectedRow& row) {
    const std::string& t = row.type;
    if (t == "long") return expectNumber<long>(p, row.def);
    if (t == "ulong") return expectNumber<unsigned long>(p, row.def);
    if (t == "int") return expectNumber<int>(p, row.def);
    if (t == "uint") return expectNumber<unsigned int>(p, row.def);
    if (t == "short") return expectNumber<short>(p, row.def);
    if (t == "bool") return expectNumber<bool>(p, row.def);
    if (t == "double") return expectNumber<double>(p, row.def);
    if (t == "contours") return expectEmptySet<vqCContourSet>(p);
    if (t == "surfaces") return expectEmptySet<vqCSurfaceSet>(p);
    if (t == "toolrefs") {
        ASSERT_TRUE(p.value() && p.value()->isType(typeid(zxToolRefs))) << p.getName();
        EXPECT_EQ(held<zxToolRefs>(p)->count(), 0u) << p.getName();
        return;
    }
    if (t == "string") {
        ASSERT_TRUE(p.value() && p.value()->isType(typeid(vqCString))) << p.getName();
        EXPECT_EQ(held<vqCString>(p)->str(), row.def == "empty" ? std::string() : row.def) << p.getName();
        return;
    }
    if (t == "point") {
        ASSERT_TRUE(p.value() && p.value()->isType(typeid(vqCGePoint))) << p.getName();
        EXPECT_EQ(*held<vqCGePoint>(p), vqCGePoint(0, 0, 0)) << p.getName();
        return;
    }
    if (t == "vectorobject") {
        using Ptr = vqIfPtr<vqIVectorAssociate>;
        ASSERT_TRUE(p.value() && p.value()->isType(typeid(Ptr))) << p.getName();
        EXPECT_TRUE(held<Ptr>(p)->isNull()) << p.getName();
        return;
    }
    if (t == "pointdata") {
        ASSERT_TRUE(p.value() && p.value()->isType(typeid(vqCPointData))) << p.getName();
        EXPECT_FALSE(held<vqCPointData>(p)->mbFlag) << p.getName();
        return;
    }
    ADD_FAILURE() << "unknown expected type " << t;
}

template <class T> std::string listText(const vqCValResBase* r) {
    auto* list = dynamic_cast<const vqCValConcrete<T>*>(r);
    if (!list) return "not a list of " + std::string(typeid(T).name());
    std::string s = "{";
    for (std::uint32_t i = 0; i < list->values().count(); ++i)
        s += (i ? ", " : "") + std::to_string(list->values().at(i));
    return s + "}";
}

inline std::string numberText(double d) {
    std::ostringstream out;
    out.precision(17);
    out << d;
    return out.str();
}

inline double parse(const std::string& s) {
    return std::stod(s);
}

// The restriction, described in the table's own words, for comparison with the row.
inline std::string describe(const vqCValResBase* r, const std::string& type) {
    if (!r) return "none";
    if (auto* b = dynamic_cast<const vqCValBigger<double>*>(r)) return "> " + numberText(b->bound());
    if (auto* b = dynamic_cast<const vqCValBiggerOrEq<double>*>(r)) return ">= " + numberText(b->bound());
    if (auto* b = dynamic_cast<const vqCValSmaller<double>*>(r)) return "< " + numberText(b->bound());
    if (auto* a = dynamic_cast<const vqCAnd*>(r))
        return describe(a->first(), type) + " and " + describe(a->second(), type);
    if (type == "short") return listText<short>(r);
    if (type == "int") return listText<int>(r);
    if (type == "uint") return listText<unsigned int>(r);
    return "unknown restriction";
}

// The row's allowed values with its numbers normalised the same way.
inline std::string normalise(const std::string& allowed) {
    if (allowed == "none" || allowed[0] == '{') return allowed;
    std::istringstream in(allowed);
    std::string op, number, word, out;
    while (in >> op >> number) {
        out += op + " " + numberText(parse(number));
        if (in >> word) out += " " + word + " ";
    }
    return out;
}

} // namespace zxSchemaExpectDetail

// Expects the property at position index of the set to be the row: name, type, default, flags and
// restriction (its class and its values).
inline void zxExpectParam(const vqCPrPropertySet& set, unsigned index, const zxExpectedRow& row) {
    SCOPED_TRACE("row " + std::to_string(row.nNo) + " " + row.name);
    const vqPrProperty* p = set.property(index);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(std::string(p->getName()), row.name);
    zxSchemaExpectDetail::expectValue(*p, row);
    EXPECT_EQ(p->getFlags(), row.nFlags);
    EXPECT_EQ(zxSchemaExpectDetail::describe(p->restrictions(), row.type),
              zxSchemaExpectDetail::normalise(row.allowed));
}

// Expects the rows, in order, among the set's properties: each row's property follows the previous
// one's, and properties that are not rows (those the job's base and controls add) may stand between.
inline void zxExpectParamsInOrder(const vqCPrPropertySet& set, const std::vector<zxExpectedRow>& rows) {
    unsigned at = 0;
    for (const zxExpectedRow& row : rows) {
        while (at < set.count() && row.name != set.property(at)->getName())
            ++at;
        ASSERT_LT(at, set.count()) << row.name << " missing or out of order";
        zxExpectParam(set, at++, row);
    }
}

// A value written into a freshly built set, and whether the set must take it. Types: 'd' double,
// 's' short, 'i' int, 'u' unsigned int.
struct zxSchemaProbe {
    const char* name;
    char type;
    double value;
    bool accepted;
};

inline void PrintTo(const zxSchemaProbe& p, std::ostream* os) {
    *os << p.name << " = " << p.value << (p.accepted ? " accepted" : " refused");
}

// Builds a bare set with the schema and writes the probe's value: the set takes it exactly when the
// probe says, and a refused value leaves the default as it was.
inline void zxExpectProbe(bool (*build)(vqCPrPropertySet*), const zxSchemaProbe& p) {
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(build(&set));
    double before = 0;
    ASSERT_TRUE(propGet(&set, p.name, before)) << p.name;
    bool taken = false;
    switch (p.type) {
    case 'd':
        taken = propSet(&set, p.name, p.value);
        break;
    case 'i':
        taken = propSet(&set, p.name, static_cast<int>(p.value));
        break;
    case 'u':
        taken = propSet(&set, p.name, static_cast<unsigned int>(p.value));
        break;
    default:
        taken = propSet(&set, p.name, static_cast<short>(p.value));
        break;
    }
    EXPECT_EQ(taken, p.accepted);
    double stored = 0;
    ASSERT_TRUE(propGet(&set, p.name, stored)) << p.name;
    EXPECT_EQ(stored, p.accepted ? p.value : before);
}
