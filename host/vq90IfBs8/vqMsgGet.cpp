// The message catalogue of the stand-in: files read on demand, texts by key, the default otherwise.
#include "vqMsgGet.h"

#include <fstream>
#include <map>
#include <string>

namespace {
// The outer key of texts is the catalogue name without extension, the inner one the entry's key.
struct Catalogues {
    std::string directory;
    std::map<std::string, std::map<std::string, std::string>> texts;
};

Catalogues& catalogues() {
    // Created on first use, so it also works when called while other static objects are being
    // initialised.
    static Catalogues c;
    return c;
}

std::string baseName(const char* catalogue) {
    std::string name(catalogue);
    const std::string extension = ".loc";
    // The name must be longer than the extension: "zxMdCyc.loc" becomes "zxMdCyc", while ".loc"
    // alone stays as it is and doesn't become empty.
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.erase(name.size() - extension.size());
    return name;
}

std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    const auto end = s.find_last_not_of(" \t");
    // end is the last character kept, hence the + 1: " a b " gives begin 1, end 3 and the three
    // characters "a b".
    return s.substr(begin, end - begin + 1);
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Other sequences, and a backslash at the end, stay as written. Both characters of a pair
        // are consumed together, so two backslashes followed by n give a backslash and an n, not a
        // line break.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

std::map<std::string, std::string> readCatalogue(const std::string& path) {
    std::map<std::string, std::string> entries;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode may leave the carriage return of a CRLF line ending in place; it would
        // otherwise end up in the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Only the key is trimmed: "a = b=c" gives the key "a" and the text " b=c" with its
        // leading blank.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        entries[key] = unescape(line.substr(eq + 1));
    }
    return entries;
}

const std::map<std::string, std::string>& catalogueFor(const char* catalogue) {
    Catalogues& c = catalogues();
    const std::string name = baseName(catalogue);
    auto it = c.texts.find(name);
    if (it != c.texts.end()) return it->second;
    std::map<std::string, std::string> entries;
    if (!c.directory.empty()) entries = readCatalogue(c.directory + "/" + name + ".loc");
    // An empty result is kept too, so a missing file isn't tried again on each lookup. The
    // returned reference survives later insertions, since std::map doesn't move its elements.
    return c.texts.emplace(name, std::move(entries)).first->second;
}
} // namespace

void vqCMsgCatalogue::setDirectory(const char* directory) {
    Catalogues& c = catalogues();
    c.directory = directory ? directory : "";
    // Ends every reference that catalogueFor has returned, so none may be kept across this call.
    c.texts.clear();
}

vqCString vqCMsgCatalogue::directory() {
    return vqCString(catalogues().directory);
}

bool vqCMsgCatalogue::lookup(const char* catalogue, const char* key, vqCString& text) {
    if (!catalogue || !key) return false;
    const auto& entries = catalogueFor(catalogue);
    auto it = entries.find(key);
    // text is left alone on a miss.
    if (it == entries.end()) return false;
    text = vqCString(it->second);
    return true;
}

vqCString msgGet(vqIApplication1*, const char* catalogue, const char* key, const char* defaultText) {
    vqCString text;
    if (vqCMsgCatalogue::lookup(catalogue, key, text)) return text;
    return vqCString(defaultText);
}

vqCString getParameter(int index, const char* names) {
    if (!names || index < 0) return vqCString();
    const std::string list(names);
    std::size_t begin = 0;
    // Each pass moves begin just past the next bar. For "Nr|NrAll", index 1 starts at 3 and, with
    // no further bar, takes the rest, "NrAll"; index 2 finds no bar and gives an empty string.
    for (int i = 0; i < index; ++i) {
        begin = list.find('|', begin);
        if (begin == std::string::npos) return vqCString();
        ++begin;
    }
    const std::size_t end = list.find('|', begin);
    return vqCString(list.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}
