// Text forms of a job's parameters.
#include "zxJobPrinter.h"

#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCGenValue.h"
#include "vqCIUnknownSet.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCString.h"
#include "vqCValRestrict.h"
#include "vqPrProperty.h"

#include <cstdio>
#include <sstream>

namespace {

// Turns values, restrictions, links and whole property sets into printable text.
// zxDescribeParameters walks a set and builds one table row per property from the other functions
// here. Values are told apart by asking exactGenValue for one type after another, restrictions by
// dynamic_cast, and whatever matches nothing gets a fixed word. Names and strings pass through
// zxEscaped on their way into a row, so that a line feed or tab in them cannot break the table.
std::string numberText(double d) {
    vqCString text;
    if (convert(text, d)) return text.str();
    char buffer[40];
    // Used when convert gives no text. 17 significant digits are enough to read a double back
    // exactly, and the longest such text, like -1.7976931348623157e+308, has 24 characters, well
    // within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

template <class T> std::string integerText(const T& v) {
    return std::to_string(v);
}

std::string pointText(const vqCGePoint& p) {
    return "(" + numberText(p.x()) + ", " + numberText(p.y()) + ", " + numberText(p.z()) + ")";
}

std::string setText(const vqCIUnknownSet& set) {
    return std::to_string(set.count()) + (set.count() == 1 ? " object" : " objects");
}

template <class T> bool is(const vqCGenVal& v) {
    return exactGenValue<T>(v) != nullptr;
}

template <class T> std::string listText(const vqCValConcrete<T>& list) {
    std::string s = "{";
    for (std::uint32_t i = 0; i < list.values().count(); ++i)
        s += (i ? ", " : "") + std::to_string(list.values().at(i));
    return s + "}";
}

std::string pad(const std::string& s, std::size_t width) {
    // At least one blank follows, so columns never run together: "reference" in a width of 10 gets
    // one, and a text of 30 bytes in a width of 28 is not cut but pushes the rest of its row to
    // the right. The width counts bytes.
    return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

std::string flagText(short flags) {
    char buffer[16];
    // Going through unsigned short keeps a negative value to its 16 bits: -1 prints as 0xFFFF and
    // not as 0xFFFFFFFF.
    std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(static_cast<unsigned short>(flags)));
    return buffer;
}

// The length of the well-formed UTF-8 sequence that starts at text[i] (no overlong form, no
// surrogate, nothing past U+10FFFF), or 0 when none starts there.
std::size_t utf8Length(const std::string& text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so none of
    // them is a lead byte; n stays 0 for them.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0, a second byte below A0 would give a value under U+0800, which fits in two
        // bytes; after ED, one above 9F would give a surrogate.
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0, a second byte below 90 would give a value under U+10000, which fits in three
        // bytes; after F4, one above 8F would pass U+10FFFF.
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    // The size test has to come before at(i + 1), which would otherwise read past a sequence cut
    // off by the end of the text.
    if (n == 0 || i + n > text.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

// The text with every control character and every byte that is no part of a UTF-8 character as \xHH;
// quoted, also with a backslash, a double quote, LF, TAB and CR in their short forms.
std::string escapedText(const std::string& text, bool quoted) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        const char* shortForm = nullptr;
        switch (c) {
        case '\\':
            shortForm = "\\\\";
            break;
        case '"':
            shortForm = "\\\"";
            break;
        case '\n':
            shortForm = "\\n";
            break;
        case '\t':
            shortForm = "\\t";
            break;
        case '\r':
            shortForm = "\\r";
            break;
        default:
            break;
        }
        // Unquoted text goes on to the tests below: a backslash or double quote is printable and
        // stands as it is, while LF becomes \x0A.
        if (quoted && shortForm) {
            out += shortForm;
            continue;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
            continue;
        }
        // When no sequence starts here, only this one byte is escaped and the next is tried
        // afresh, so a broken sequence does not swallow the good character after it.
        if (const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text, i, n);
            // The loop adds the last step itself: for the three bytes E2 82 AC, i moves on by 2
            // here and by 1 there.
            i += n - 1;
            continue;
        }
        // High half first: the byte 0x1B takes the digits 1 and B and becomes \x1B.
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

} // namespace

std::string zxEscaped(const std::string& text) {
    return escapedText(text, true);
}

std::string zxShown(const std::string& text) {
    return escapedText(text, false);
}

std::string zxJoinedList(const std::vector<std::string>& texts) {
    std::string list;
    // The test for the first text comes before the one for the last, so a single text gets no "
    // and ". With three texts, the second gets ", " and the third " and ".
    for (std::size_t i = 0; i < texts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == texts.size() ? " and " : ", ") + texts[i];
    return list;
}

std::string zxValueTypeName(const vqCGenVal& v) {
    if (is<long>(v)) return "long";
    if (is<unsigned long>(v)) return "ulong";
    if (is<int>(v)) return "int";
    if (is<unsigned int>(v)) return "uint";
    if (is<short>(v)) return "short";
    if (is<bool>(v)) return "bool";
    if (is<double>(v)) return "double";
    if (is<vqCString>(v)) return "string";
    if (is<vqCGePoint>(v)) return "point";
    if (is<vqCGeVector>(v)) return "vector";
    if (is<vqCGeMatrix>(v)) return "matrix";
    if (is<vqCContourSet>(v)) return "contours";
    if (is<vqCSurfaceSet>(v)) return "surfaces";
    if (is<vqCPointData>(v)) return "pointdata";
    return "other";
}

std::string zxValueText(const vqCGenVal& v) {
    if (auto* p = exactGenValue<long>(v)) return integerText(*p);
    if (auto* p = exactGenValue<unsigned long>(v)) return integerText(*p);
    if (auto* p = exactGenValue<int>(v)) return integerText(*p);
    if (auto* p = exactGenValue<unsigned int>(v)) return integerText(*p);
    if (auto* p = exactGenValue<short>(v)) return integerText(*p);
    if (auto* p = exactGenValue<bool>(v)) return *p ? "true" : "false";
    if (auto* p = exactGenValue<double>(v)) return numberText(*p);
    if (auto* p = exactGenValue<vqCString>(v)) return "\"" + zxEscaped(p->str()) + "\"";
    if (auto* p = exactGenValue<vqCGePoint>(v)) return pointText(*p);
    if (auto* p = exactGenValue<vqCContourSet>(v)) return setText(*p);
    if (auto* p = exactGenValue<vqCSurfaceSet>(v)) return setText(*p);
    // The point counts only while mbFlag is set; otherwise the data prints as "none".
    if (auto* p = exactGenValue<vqCPointData>(v)) return p->mbFlag ? pointText(p->mPoint) : "none";
    // Vectors and matrices end here as well: zxValueTypeName names them, but they have no text
    // form.
    return "-";
}

std::string zxAllowedText(const vqCValResBase* r) {
    if (!r) return "none";
    if (auto* b = dynamic_cast<const vqCValBigger<double>*>(r)) return "> " + numberText(b->bound());
    if (auto* b = dynamic_cast<const vqCValBiggerOrEq<double>*>(r)) return ">= " + numberText(b->bound());
    if (auto* b = dynamic_cast<const vqCValSmaller<double>*>(r)) return "< " + numberText(b->bound());
    // Each half is worded by a call of its own, so nested pairs unfold from left to right and a
    // null half reads "none".
    if (auto* a = dynamic_cast<const vqCAnd*>(r))
        return zxAllowedText(a->first()) + " and " + zxAllowedText(a->second());
    if (auto* l = dynamic_cast<const vqCValConcrete<short>*>(r)) return listText(*l);
    if (auto* l = dynamic_cast<const vqCValConcrete<int>*>(r)) return listText(*l);
    if (auto* l = dynamic_cast<const vqCValConcrete<unsigned int>*>(r)) return listText(*l);
    // Bounds are recognised for double only, and lists for short, int and unsigned int; any other
    // restriction gets this word.
    return "(restricted)";
}

std::string zxLinkTargetName(const vqCPrPropertySet* target) {
    if (!target) return "-";
    vqCString type, name;
    long id = 0;
    // Both properties are needed for the job form; a set that lacks either goes on to its "Name",
    // and from there, if that is missing or empty, to the set's own name.
    if (target->getPropValueAs("JobType", type) && target->getPropValueAs("*JOBID", id))
        return zxEscaped(type.str()) + " job " + std::to_string(id);
    if (target->getPropValueAs("Name", name) && !name.str().empty()) return zxEscaped(name.str());
    return zxEscaped(target->getName());
}

std::string zxDescribeParameters(const vqCPrPropertySet& set) {
    std::ostringstream out;
    // These widths must stay equal to those of the rows below, or the headings no longer stand
    // over their columns. The last column is not padded.
    out << pad("no", 4) << pad("name", 28) << pad("type", 10) << pad("value", 26) << pad("flags", 7)
        << "allowed\n";
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        std::string type, value;
        // Links are sorted out first, as their text comes from the target's set and not from a
        // stored value. A property that is no link and has no value shows "-" for both.
        if (p.isLink()) {
            type = p.kind() == vqPrProperty::eChild ? "child" : "reference";
            value = zxLinkTargetName(p.target());
        } else if (p.value()) {
            type = zxValueTypeName(*p.value());
            value = zxValueText(*p.value());
        } else {
            type = "-";
            value = "-";
        }
        out << pad(std::to_string(i + 1), 4) << pad(zxEscaped(p.getName()), 28) << pad(type, 10)
            << pad(value, 26) << pad(flagText(p.getFlags()), 7) << zxAllowedText(p.restrictions()) << "\n";
    }
    return out.str();
}
