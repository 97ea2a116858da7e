// The host's string class: an owned, null-terminated text.
#pragma once

#include "vqPlatform.h"

#include <functional>
#include <string>

class VQ_SDK vqCString {
public:
    vqCString() = default;
    vqCString(const char* text) : ms(text ? text : "") {}
    vqCString(std::string text) : ms(std::move(text)) {}

    vqCString& operator=(const char* text) {
        vqCString tmp(text);
        *this = tmp;
        return *this;
    }

    // Takes text in place, keeping the room the string already has.
    vqCString& assign(const char* text) {
        ms.assign(text ? text : "");
        return *this;
    }
    vqCString& assign(const char* text, std::size_t length) {
        // A text from elsewhere is appended to the emptied string, the shorter road when the room
        // suffices; one inside this string goes through the general assignment.
        const std::less<const char*> before;
        const bool inside = !before(text, ms.data()) && !before(ms.data() + ms.size(), text);
        if (inside) {
            ms.assign(text, length);
        } else {
            ms.clear();
            ms.append(text, length);
        }
        return *this;
    }

    // Exchanges the text with a string's, without copying either.
    void swap(std::string& other) noexcept { ms.swap(other); }

    const char* c_str() const { return ms.c_str(); }
    operator const char*() const { return ms.c_str(); }
    const std::string& str() const { return ms; }
    std::size_t length() const { return ms.size(); }
    bool isEmpty() const { return ms.empty(); }

    vqCString& operator+=(const vqCString& other) {
        ms += other.ms;
        return *this;
    }
    friend vqCString operator+(vqCString a, const vqCString& b) { return a += b; }
    friend bool operator==(const vqCString& a, const vqCString& b) { return a.ms == b.ms; }
    friend bool operator!=(const vqCString& a, const vqCString& b) { return a.ms != b.ms; }
    friend bool operator<(const vqCString& a, const vqCString& b) { return a.ms < b.ms; }

private:
    std::string ms;
};
