// Text comparisons with and without regard to case, and substring search, over multibyte texts.
#pragma once

#include <cstddef>

// Texts are multibyte texts in UTF-8, the code page of this build on every platform. A character is
// one to four bytes; only the single-byte (ASCII) letters have a case, so the case fold never
// touches a byte of a multibyte character, and a search matches only at the start of a character.
// Every text the module compares (type ids, interface and property names) is ASCII. No locale is
// consulted. The texts must not be null.
namespace vqText {
inline int charLength(unsigned char lead) {
    if (lead < 0xC0) return 1; // ASCII, or a stray continuation byte taken on its own
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

inline unsigned char foldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Byte-wise over characters; with fold, single-byte letters compare in small letters. The order of
// UTF-8 bytes is the order of the characters' code points.
inline int compare(const char* a, const char* b, bool fold) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        const unsigned char cx = fold ? foldAscii(*x) : *x;
        const unsigned char cy = fold ? foldAscii(*y) : *y;
        if (cx != cy) return cx < cy ? -1 : 1;
        if (cx == 0) return 0;
    }
}
} // namespace vqText

// Less than, equal to or greater than 0 as a sorts before, with or after b, with regard to case.
inline int stringCompare(const char* a, const char* b) {
    return vqText::compare(a, b, false);
}

// The same without regard to case.
inline int stringCompareNoCase(const char* a, const char* b) {
    return vqText::compare(a, b, true);
}

// The first place where part occurs in text, at the start of a character; null when it does not
// occur. An empty part occurs at the start of text.
inline const char* stringFind(const char* text, const char* part) {
    for (const char* at = text;; at += vqText::charLength(static_cast<unsigned char>(*at))) {
        const char* t = at;
        const char* q = part;
        while (*q && *t == *q) {
            ++t;
            ++q;
        }
        if (!*q) return at;
        // A character cut short by the end of text ends the walk too.
        for (int i = 0; i < vqText::charLength(static_cast<unsigned char>(*at)); ++i) {
            if (!at[i]) return nullptr;
        }
    }
}
