// Parameter-file entries: key test and typed readers of the value text.
#include "vqCCfgEntry.h"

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
    return convert(out, mValue);
}

bool vqCCfgEntry::getValue(long& out) const {
    return convert(out, mValue);
}

bool vqCCfgEntry::getValue(double& out) const {
    return convert(out, mValue);
}

bool vqCCfgEntry::getValue(vqCString& out) const {
    out = mValue;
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
    if (!splitThree(mValue.str(), fields)) return false;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!convert(v[i], vqCString(fields[i]))) return false;
    }
    x = v[0];
    y = v[1];
    z = v[2];
    return true;
}
