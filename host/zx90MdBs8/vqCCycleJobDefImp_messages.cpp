// The job base's vqIZxObjMessages1 face over its message list.
#include "vqCCycleJobDefImp.h"

#include <algorithm>
#include <cstring>

namespace {
// Copies text into a buffer of size characters, cut to fit and terminated.
void copyMessageText(const std::string& text, char* buffer, unsigned size) {
    // A null buffer or a size of 0 leaves before size - 1 is formed, which for an unsigned 0 would
    // wrap to a huge length. With size 4 the text "abcdef" becomes "abc" and the terminator; with
    // size 1 just the terminator is written.
    if (!buffer || size == 0) return;
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
} // namespace

int vqCCycleJobDefImp::objMessage(const char* key, int level, int severity, const char* text, int flags) {
    return mMessages.post(key, level, severity, text, flags);
}

void vqCCycleJobDefImp::removeObjMessage(const char* key) {
    mMessages.remove(key);
}

bool vqCCycleJobDefImp::hasObjMessage(const char* key) {
    return mMessages.has(key);
}

unsigned vqCCycleJobDefImp::messageCount() {
    return static_cast<unsigned>(mMessages.count());
}

bool vqCCycleJobDefImp::getObjMessage(unsigned index, int* level, char* key, unsigned keySize, char* text,
                                      unsigned textSize) {
    const vqCJobMessage* m = mMessages.at(index);
    // Nothing is written before the message is found, so on false the caller's level and both
    // buffers keep what they held. The key and the text are then cut each to its own buffer, and
    // the answer does not tell whether one was cut.
    if (!m) return false;
    if (level) *level = m->mnLevel;
    copyMessageText(m->msKey, key, keySize);
    copyMessageText(m->msText, text, textSize);
    return true;
}

void vqCCycleJobDefImp::setObjMessageLevel(int level) {
    mMessages.setLevel(level);
}

vqCJobMessageList* vqJobMessageList(vqIZxObjMessages1* face) {
    if (!face) return nullptr;
    // The downcast is not checked at run time: face has to be the vqIZxObjMessages1 part of a
    // vqCCycleJobDefImp, and another implementer of that interface must not be passed here.
    return &static_cast<vqCCycleJobDefImp*>(face)->messageList();
}
