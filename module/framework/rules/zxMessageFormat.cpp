// Message formatting over the host's catalogue lookup and message object.
#include "zxMessageFormat.h"

#include "vqCMessage.h"
#include "vqMsgGet.h"

namespace {
// The looked-up text in a message over key; fill inserts the values; the message's final text.
template <class Fill>
vqCString fillMessage(vqIApplication1* application, const char* catalogue, const char* key,
                      const char* defaultText, Fill fill) {
    // Turns a catalogue text with placeholders into the finished message. The formatMessage
    // overloads differ in the number and type of the values they insert, while the lookup, the
    // message object and the final conversion are shared here. Each overload passes a lambda that
    // runs after the lookup and before the text is taken out.
    vqCMessage message(key, msgGet(application, catalogue, key, defaultText));
    fill(message);
    return vqCString(static_cast<const char*>(message));
}
} // namespace

vqCString formatMessage(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText, const char* parameterNames, const long& first,
                        const long& second) {
    return fillMessage(application, catalogue, key, defaultText, [&](vqCMessage& m) {
        // The position in the name list ties a value to its placeholder: with "Nr|NrAll", 3 and 7
        // put 3 at Nr and 7 at NrAll.
        m.insertParameter(first, getParameter(0, parameterNames));
        m.insertParameter(second, getParameter(1, parameterNames));
    });
}

vqCString formatMessage(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText, const char* parameterNames, const int& value) {
    return fillMessage(application, catalogue, key, defaultText,
                       [&](vqCMessage& m) { m.insertParameter(value, getParameter(0, parameterNames)); });
}

vqCString formatMessage(vqIApplication1* application, const char* catalogue, const char* key,
                        const char* defaultText, const char* parameterNames, const vqCString& value) {
    return fillMessage(application, catalogue, key, defaultText, [&](vqCMessage& m) {
        // Just the name at position 0 is used, so further names in the list would stay unfilled.
        m.insertParameter(value.c_str(), getParameter(0, parameterNames));
    });
}
