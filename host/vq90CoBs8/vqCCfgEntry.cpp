// Parameter-file entries: key test and typed readers of the value text.
#include "vqCCfgEntry.h"
#include "vqCCfgEntryLog.h"

#include "vqCGenValue.h"

#include <cstring>
#include <string>

bool vqCCfgEntry::hasKey(const char* key) const {
    if (!key) return false;
    // A reader's passes ask every entry after key upon key, and most differ from it in one of their
    // first two characters, which settle it without a call.
    const char* own = mKey.c_str();
    if (own[0] != key[0] || (own[0] != '\0' && own[1] != key[1])) return false;
    return mKey.str() == key;
}

bool vqCCfgEntry::getValue(int& out) const {
    const bool converted = convert(out, mValue);
    vqCCfgEntryLog::noteRead(*this, converted, vqCCfgEntryLog::Failure::eInteger, nullptr, out);
    return converted;
}

bool vqCCfgEntry::getValue(long& out) const {
    const bool converted = convert(out, mValue);
    vqCCfgEntryLog::noteRead(*this, converted, vqCCfgEntryLog::Failure::eInteger, nullptr, out);
    return converted;
}

bool vqCCfgEntry::getValue(double& out) const {
    const bool converted = convert(out, mValue);
    vqCCfgEntryLog::noteRead(*this, converted, vqCCfgEntryLog::Failure::eNumber, &out, 0);
    return converted;
}

bool vqCCfgEntry::getValue(vqCString& out) const {
    out = mValue;
    vqCCfgEntryLog::noteRead(*this, true, vqCCfgEntryLog::Failure::eNumber, nullptr, 0);
    return true;
}

namespace {
// Splits "a b c" or "a, b, c" into its fields; false when a separator is doubled or dangles.
bool splitThree(const std::string& text, std::string (&fields)[3]) {
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
    };
    for (int i = 0; i < 3; ++i) {
        skipBlanks();
        if (i > 0 && at < text.size() && text[at] == ',') {
            ++at;
            skipBlanks();
        }
        const std::size_t begin = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != ',')
            ++at;
        if (at == begin) return false;
        fields[i] = text.substr(begin, at - begin);
    }
    skipBlanks();
    return at == text.size();
}
} // namespace

bool vqCCfgEntry::getValue(double& x, double& y, double& z) const {
    std::string fields[3];
    double v[3];
    bool converted = splitThree(mValue.str(), fields);
    for (int i = 0; i < 3 && converted; ++i)
        converted = convert(v[i], vqCString(fields[i]));
    if (converted) {
        x = v[0];
        y = v[1];
        z = v[2];
    }
    const double kept[3] = {x, y, z};
    vqCCfgEntryLog::noteRead(*this, converted, vqCCfgEntryLog::Failure::ePoint, kept, 0);
    return converted;
}
