// Message texts: placeholders replaced by values.
#include "vqCMessage.h"

#include <string>

// Keeps a key and a text and fills the text's bracketed placeholders; the number overloads print
// their value and leave the replacing to the text overload.
vqCMessage::vqCMessage(const char* key, const char* text) : mKey(key), mText(text) {}

bool vqCMessage::insertParameter(long value, const char* name) {
    return insertParameter(std::to_string(value).c_str(), name);
}

bool vqCMessage::insertParameter(int value, const char* name) {
    return insertParameter(std::to_string(value).c_str(), name);
}

bool vqCMessage::insertParameter(const char* value, const char* name) {
    if (!value || !name) return false;
    const std::string placeholder = std::string("[") + name + "]";
    const std::string& text = mText.str();
    std::string result;
    bool found = false;
    std::size_t from = 0;
    // With "3" for N, "[N] of [N]" becomes "3 of 3": each round copies the stretch before the
    // placeholder, then the value, and resumes behind it.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        result.append(text, from, at - from).append(value);
        from = at + placeholder.size();
        found = true;
    }
    if (!found) return false;
    result.append(text, from, std::string::npos);
    // Replaced only now, since text, and possibly value, may still refer to the old content.
    mText = vqCString(std::move(result));
    return true;
}
