// Parameter-file streams of the in-memory host: the text format, the writer and
// the reader.
#include "zxCfgStreams.h"

#include "zxJobPrinter.h"

#include "vqCCfgEntry.h"
#include "vqCCfgEntryLog.h"
#include "zxFileIO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string_view>

namespace zxCfgFormat {

const char* const kHeader = "#zxcfg 1";
const char* const kTrailer = "#end";

namespace {

const char kHex[] = "0123456789ABCDEF";

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

void appendEscaped(std::string& out, const std::string& text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (!isControl(c)) {
                out += ch;
                break;
            }
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes appendEscaped on one field, writing the text at out (which may be the field's own first
// byte: the text is never longer than its escaped form, so each byte is written no later than read);
// length is the text's length. False, with why, on an unknown or cut escape, a raw control character
// or an escaped NUL (which no text value can hold).
bool unescape(std::string_view field, char* out, std::size_t& length, std::string& why) {
    char* const start = out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A run of plain characters goes in at once.
        std::size_t plain = i;
        while (plain < field.size() && field[plain] != '\\' &&
               !isControl(static_cast<unsigned char>(field[plain])))
            ++plain;
        if (plain != i) {
            std::memmove(out, field.data() + i, plain - i);
            out += plain - i;
            i = plain;
            if (i == field.size()) break;
        }
        const char ch = field[i];
        if (isControl(static_cast<unsigned char>(ch))) {
            why = "control character";
            return false;
        }
        if (++i == field.size()) {
            why = "escape cut short";
            return false;
        }
        switch (field[i]) {
        case '\\':
            *out++ = '\\';
            break;
        case 't':
            *out++ = '\t';
            break;
        case 'n':
            *out++ = '\n';
            break;
        case 'r':
            *out++ = '\r';
            break;
        case 'x': {
            const int high = i + 1 < field.size() ? hexDigit(field[i + 1]) : -1;
            const int low = i + 2 < field.size() ? hexDigit(field[i + 2]) : -1;
            if (high < 0 || low < 0) {
                why = "bad \\x escape";
                return false;
            }
            if (high == 0 && low == 0) {
                why = "escaped NUL";
                return false;
            }
            *out++ = static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            why = "unknown escape";
            return false;
        }
    }
    length = static_cast<std::size_t>(out - start);
    return true;
}

// The fields of a line at its TABs, as views into it: at most kMaxFields, and count tells whether there
// are more (it counts one past kMaxFields then).
constexpr std::size_t kMaxFields = 3;
struct Fields {
    std::string_view at[kMaxFields];
    std::size_t count = 0;
};

Fields splitTabs(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (fields.count == kMaxFields) {
            ++fields.count;
            return fields;
        }
        fields.at[fields.count++] =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// isValidKey over a text that holds no NUL.
bool isValidKeyText(std::string_view key) {
    if (key.empty() || key[0] == '#') return false;
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

// Parses the entry's line (a view into text) and writes its key, value and options (when it has any),
// each ended by a NUL, at text[at], which lies at or before the line's start: they never take more
// room than the line and its end. at moves past them.
bool parseEntry(std::string_view line, std::string& text, std::size_t& at, Slot& slot, std::string& why) {
    const Fields split = splitTabs(line);
    const std::string_view* fields = split.at;
    if (split.count < 2) {
        why = fields[0].empty() ? "empty line" : "entry without a value";
        return false;
    }
    if (split.count > 3) {
        why = "too many fields";
        return false;
    }
    if (fields[0].find('\0') != std::string_view::npos || !isValidKeyText(fields[0])) {
        why = "bad key";
        return false;
    }
    if (split.count == 3 && fields[2].empty()) {
        why = "empty options";
        return false;
    }
    slot.mnKey = static_cast<std::uint32_t>(at);
    std::memmove(&text[at], fields[0].data(), fields[0].size());
    at += fields[0].size();
    text[at++] = '\0';
    slot.mnValue = static_cast<std::uint32_t>(at);
    std::size_t length = 0;
    if (!unescape(fields[1], &text[at], length, why)) return false;
    at += length;
    slot.mnValueEnd = slot.mnOptionsEnd = static_cast<std::uint32_t>(at);
    text[at++] = '\0';
    if (split.count == 3) {
        if (!unescape(fields[2], &text[at], length, why)) return false;
        at += length;
        slot.mnOptionsEnd = static_cast<std::uint32_t>(at);
        text[at++] = '\0';
    }
    return true;
}

} // namespace

std::string numberText(double value) {
    if (!std::isfinite(value)) return std::string();
    char buffer[64];
    // Integral values in plain digits, so that an integer written as a double
    // reads back as an integer
    // ("100000", not the shorter "1e+05"). 2^63 keeps every such text within a
    // 64-bit integer.
    const bool integral = std::trunc(value) == value && std::fabs(value) < 9223372036854775808.0;
    const auto result = integral
                            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return std::string();
    return std::string(buffer, result.ptr);
}

bool isValidKey(const char* key) {
    if (!key || !*key || *key == '#') return false;
    for (const char* p = key; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

std::string line(const zxCfgRecord& record) {
    std::string out = record.msKey;
    out += '\t';
    appendEscaped(out, record.msValue);
    if (!record.msOptions.empty()) {
        out += '\t';
        appendEscaped(out, record.msOptions);
    }
    out += '\n';
    return out;
}

std::string text(const std::vector<zxCfgRecord>& records) {
    std::string out = std::string(kHeader) + "\n";
    for (const zxCfgRecord& record : records)
        out += line(record);
    out += std::string(kTrailer) + "\n";
    return out;
}

namespace {

std::string noHeader() {
    return std::string("not a parameter file (no \"") + kHeader + "\" header)";
}

std::string longLine() {
    return "longer than " + std::to_string(kMaxLineBytes) + " bytes";
}

} // namespace

bool parseInPlace(std::string& text, std::vector<Slot>& slots, std::string& error) {
    std::size_t number = 0; // the line being read
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    if (text.size() > kMaxFileBytes) {
        error = "longer than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::vector<Slot> parsed;
    // One slot a line: counted first, so that the list is made once at its size.
    parsed.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    std::size_t start = 0;
    std::size_t at = 0; // where the next entry's texts go; never past start
    bool ended = false;
    while (start < text.size()) {
        ++number;
        if (ended) return fail("text after the end line");
        const std::size_t end = text.find('\n', start);
        std::size_t length = (end == std::string::npos ? text.size() : end) - start;
        // A CR before the LF ends the line too (a file from Windows): a CR in a value is always written
        // escaped, so a raw one there can only belong to the line end.
        if (end != std::string::npos && length > 0 && text[start + length - 1] == '\r') --length;
        if (length > kMaxLineBytes) return fail(longLine());
        if (end == std::string::npos) return fail(number == 1 ? noHeader() : "cut short (no end of line)");
        const std::string_view current(text.data() + start, length);
        start = end + 1;
        if (number == 1) {
            if (current != kHeader) return fail(noHeader());
            continue;
        }
        if (current == kTrailer) {
            ended = true;
            continue;
        }
        Slot slot{};
        std::string why;
        if (!parseEntry(current, text, at, slot, why)) return fail(why);
        parsed.push_back(slot);
    }
    if (number == 0) {
        number = 1;
        return fail("empty");
    }
    if (!ended) {
        ++number;
        return fail("cut short (no \"#end\" line)");
    }
    text.resize(at);
    slots = std::move(parsed);
    return true;
}

zxCfgRecord record(const std::string& text, const Slot& slot) {
    const std::size_t options = slot.mnOptionsEnd == slot.mnValueEnd ? slot.mnValueEnd : slot.mnValueEnd + 1;
    return {text.substr(slot.mnKey, slot.mnValue - slot.mnKey - 1),
            text.substr(slot.mnValue, slot.mnValueEnd - slot.mnValue),
            text.substr(options, slot.mnOptionsEnd - options)};
}

void append(std::string& text, const zxCfgRecord& record, Slot& slot) {
    slot.mnKey = static_cast<std::uint32_t>(text.size());
    text.append(record.msKey).push_back('\0');
    slot.mnValue = static_cast<std::uint32_t>(text.size());
    text.append(record.msValue);
    slot.mnValueEnd = slot.mnOptionsEnd = static_cast<std::uint32_t>(text.size());
    text.push_back('\0');
    if (record.msOptions.empty()) return;
    text.append(record.msOptions);
    slot.mnOptionsEnd = static_cast<std::uint32_t>(text.size());
    text.push_back('\0');
}

bool parse(const std::string& text, std::vector<zxCfgRecord>& records, std::string& error) {
    std::string store = text;
    std::vector<Slot> slots;
    if (!parseInPlace(store, slots, error)) return false;
    records.clear();
    records.reserve(slots.size());
    for (const Slot& slot : slots)
        records.push_back(record(store, slot));
    return true;
}

bool PrefixCheck::operator()(const std::string& text, std::string& why) {
    const std::string header = kHeader;
    if (mnLine == 1) {
        const std::size_t n = std::min(text.size(), header.size());
        if (text.compare(0, n, header, 0, n) != 0) {
            why = "line 1: " + noHeader();
            return false;
        }
    }
    for (; mnScanned < text.size(); ++mnScanned) {
        if (text[mnScanned] != '\n') continue;
        if (mnScanned - mnLineStart > kMaxLineBytes + 1) break;
        mnLineStart = mnScanned + 1;
        ++mnLine;
    }
    // The line may still end in a CR, which it does not count.
    if (mnScanned - mnLineStart > kMaxLineBytes + 1) {
        why = "line " + std::to_string(mnLine) + ": " + longLine();
        return false;
    }
    return true;
}

} // namespace zxCfgFormat

namespace {

bool nameIs(const char* name, const char* wanted) {
    return name && std::strcmp(name, wanted) == 0;
}

bool listed(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// ---- zxCfgOStream ----

zxRef<zxCfgOStream> zxCfgOStream::overMemory() {
    return zxRef<zxCfgOStream>(new zxCfgOStream);
}

zxRef<zxCfgOStream> zxCfgOStream::overFile(const std::string& path, std::string* error) {
    zxRef<zxCfgOStream> stream(new zxCfgOStream);
    stream->mpFile = std::make_unique<zxAtomicFile>(path);
    std::string why;
    if (!stream->mpFile->open(why)) {
        if (error) *error = why;
        return zxRef<zxCfgOStream>();
    }
    stream->mpSet = std::make_unique<zxFileSet>();
    return stream;
}

zxCfgOStream::~zxCfgOStream() {
    discard();
}

void* zxCfgOStream::queryInterface(const char* name) {
    if (!nameIs(name, "vqIUnknown") && !nameIs(name, vqICfgOStream1::kName)) return nullptr;
    _addRef();
    return static_cast<vqICfgOStream1*>(this);
}

namespace {

// A number as a refusal names it, finite or not ("nan", "-inf").
std::string shownNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return zxCfgFormat::numberText(value);
}

} // namespace

std::string zxCfgOStream::entryText(const char* key) const {
    return (mpFile ? "cannot write " + zxShown(mpFile->path()) + ": its"
                   : std::string("the parameter file's")) +
           " entry " + zxEscaped(key);
}

// A number that is not finite has no text a reader takes: the entry is refused, and error() names it
// and its value, for the write's caller to tell, without breaking the stream.
int zxCfgOStream::writePoint(const char* key, double x, double y, double z, const char* options) {
    const std::string tx = zxCfgFormat::numberText(x);
    const std::string ty = zxCfgFormat::numberText(y);
    const std::string tz = zxCfgFormat::numberText(z);
    if (tx.empty() || ty.empty() || tz.empty()) {
        if (zxCfgFormat::isValidKey(key))
            msError = entryText(key) + " would hold " + shownNumber(x) + " " + shownNumber(y) + " " +
                      shownNumber(z) + ", which is not a finite point";
        return 1;
    }
    return put(key, tx + " " + ty + " " + tz, options);
}

int zxCfgOStream::writeDouble(const char* key, double value, const char* options) {
    std::string text = zxCfgFormat::numberText(value);
    if (text.empty()) {
        if (zxCfgFormat::isValidKey(key))
            msError = entryText(key) + " would hold " + shownNumber(value) + ", which is not a finite number";
        return 1;
    }
    return put(key, std::move(text), options);
}

int zxCfgOStream::writeString(const char* key, const char* text, const char* options) {
    if (!text) return 1;
    return put(key, text, options);
}

int zxCfgOStream::put(const char* key, std::string value, const char* options) {
    if (mbBroken || mbClosed) return 2;
    if (!zxCfgFormat::isValidKey(key)) return 1;
    if (listed(mFailKeys, key)) return 2;
    if (mbCountdown && mnWritesLeft-- == 0) {
        mbBroken = true;
        return 2;
    }
    zxCfgRecord record{key, std::move(value), options ? options : ""};
    const std::size_t bytes = zxCfgFormat::line(record).size();
    // Line 1 is the header.
    auto refuse = [&](const std::string& why) {
        msError = entryText(key) + " on line " + std::to_string(mRecords.size() + 2) + " would " + why;
        mbBroken = true;
        return 2;
    };
    // The line as the reader measures it, escaped and without its line end.
    if (bytes - 1 > zxCfgFormat::kMaxLineBytes)
        return refuse("be " + std::to_string(bytes - 1) + " bytes, longer than the " +
                      std::to_string(zxCfgFormat::kMaxLineBytes) +
                      " bytes (64 KiB) a parameter-file line may hold");
    mnBytes += bytes;
    if (mnBytes > zxCfgFormat::kMaxFileBytes)
        return refuse("take it past the " + std::to_string(zxCfgFormat::kMaxFileBytes) +
                      " bytes (64 MiB) a parameter file may hold");
    mRecords.push_back(std::move(record));
    return 0;
}

std::string zxCfgOStream::text() const {
    std::string out = std::string(zxCfgFormat::kHeader) + "\n";
    for (const zxCfgRecord& record : mRecords)
        out += zxCfgFormat::line(record);
    if (!mbBroken) out += std::string(zxCfgFormat::kTrailer) + "\n";
    return out;
}

int zxCfgOStream::close() {
    if (!mbClosed && mpFile) {
        std::string error;
        bool written = !mbBroken && !mbFailClose && mpFile->write(text(), error);
        if (written && !mpSet->commit(*mpFile, error)) {
            written = false;
            meLeft = mpSet->left();
        }
        if (!written) {
            if (mbFailClose)
                error = "cannot write " + mpFile->path() + ": the file could not be written whole";
            if (!mbBroken) msError = error;
            // A file in place holds the whole text, which stays the stream's.
            mbBroken = mbBroken || meLeft != zxFilesLeft::eNew;
            mbFailed = true;
            mpFile->abandon();
        }
        mpSet->abandon();
    }
    mbClosed = true;
    return mbBroken || mbFailed ? 2 : 0;
}

void zxCfgOStream::discard() {
    if (mpSet) mpSet->abandon();
    if (mpFile) mpFile->abandon();
    mbClosed = true;
}

void zxCfgOStream::failAfter(std::size_t writes) {
    mbCountdown = true;
    mnWritesLeft = writes;
}

void zxCfgOStream::failOnKey(const std::string& key) {
    mFailKeys.push_back(key);
}

void zxCfgOStream::failClose() {
    mbFailClose = true;
}

void zxCfgOStream::clearFaults() {
    mbCountdown = false;
    mbFailClose = false;
    mFailKeys.clear();
}

// ---- zxCfgIStream ----

zxCfgIStream::zxCfgIStream(std::string text, std::vector<zxCfgFormat::Slot> slots)
    : mText(std::move(text)), mSlots(std::move(slots)), mHeld(mSlots.size(), true) {
    mSkip.reserve(mSlots.size());
    for (std::size_t i = 0; i < mSlots.size(); ++i)
        mSkip.push_back(static_cast<std::uint32_t>(i + 1));
}

zxRef<zxCfgIStream> zxCfgIStream::fromRecords(const std::vector<zxCfgRecord>& records) {
    std::string text;
    std::vector<zxCfgFormat::Slot> slots(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        zxCfgFormat::append(text, records[i], slots[i]);
    return zxRef<zxCfgIStream>(new zxCfgIStream(std::move(text), std::move(slots)));
}

zxRef<zxCfgIStream> zxCfgIStream::fromText(const std::string& text, std::string* error) {
    std::string store = text;
    return fromStore(store, error);
}

zxRef<zxCfgIStream> zxCfgIStream::fromStore(std::string& text, std::string* error) {
    std::vector<zxCfgFormat::Slot> slots;
    std::string why;
    if (!zxCfgFormat::parseInPlace(text, slots, why)) {
        if (error) *error = why;
        return zxRef<zxCfgIStream>();
    }
    return zxRef<zxCfgIStream>(new zxCfgIStream(std::move(text), std::move(slots)));
}

zxRef<zxCfgIStream> zxCfgIStream::fromFile(const std::string& path, std::string* error) {
    std::string content, why;
    zxCfgFormat::PrefixCheck check;
    if (!zxReadFileBounded(path, zxCfgFormat::kMaxFileBytes, content, why, check)) {
        if (error) *error = why;
        return zxRef<zxCfgIStream>();
    }
    zxRef<zxCfgIStream> stream = fromStore(content, &why);
    if (!stream && error) *error = zxShown(path) + ": " + why;
    return stream;
}

void* zxCfgIStream::queryInterface(const char* name) {
    if (!nameIs(name, "vqIUnknown") && !nameIs(name, vqICfgIStream1::kName)) return nullptr;
    _addRef();
    return static_cast<vqICfgIStream1*>(this);
}

int zxCfgIStream::rewind() {
    mnCursor = 0;
    mnLast = npos;
    return 0;
}

int zxCfgIStream::nextEntry(vqCCfgEntry& entry) {
    mnLast = npos;
    if (mbFailed) return eFailed;
    // An entry taken and not kept back before this call is gone for good, so the runs of them are
    // jumped over, and the jumps are shortened to where this one lands, so that the passes after it
    // step over them at once.
    std::size_t at = mnCursor;
    while (at < mSlots.size() && !mHeld[at])
        at = mSkip[at];
    for (std::size_t i = mnCursor; i < at;) {
        const std::size_t next = mSkip[i];
        mSkip[i] = static_cast<std::uint32_t>(at);
        i = next;
    }
    mnCursor = at;
    if (mnCursor == mSlots.size()) return eEnd;
    const zxCfgFormat::Slot& slot = mSlots[mnCursor];
    const char* key = mText.data() + slot.mnKey;
    const char* value = mText.data() + slot.mnValue;
    if (!mFailKeys.empty() && listed(mFailKeys, std::string(key, slot.mnValue - slot.mnKey - 1)))
        return eFailed;
    if (mbCountdown && mnEntriesLeft-- == 0) {
        mbFailed = true;
        return eFailed;
    }
    // An entry hands on its texts up to a NUL a record may hold, as C texts go.
    entry.set(key, std::strlen(key), value, std::strlen(value));
    // The entries stand one a line after the header.
    vqCCfgEntryLog::setLine(entry, mnCursor + 2);
    mHeld[mnCursor] = false;
    mnLast = mnCursor++;
    return eEntry;
}

int zxCfgIStream::keepEntry() {
    if (mnLast == npos) return 1;
    mHeld[mnLast] = true;
    mnLast = npos;
    return 0;
}

std::vector<zxCfgRecord> zxCfgIStream::remaining() const {
    std::vector<zxCfgRecord> held;
    for (std::size_t i = 0; i < mSlots.size(); ++i)
        if (mHeld[i]) held.push_back(zxCfgFormat::record(mText, mSlots[i]));
    return held;
}

const zxCfgRecord* zxCfgIStream::lastTaken() const {
    if (mnLast == npos) return nullptr;
    mLastTaken = zxCfgFormat::record(mText, mSlots[mnLast]);
    return &mLastTaken;
}

void zxCfgIStream::failAfter(std::size_t entries) {
    mbCountdown = true;
    mnEntriesLeft = entries;
}

void zxCfgIStream::failOnKey(const std::string& key) {
    mFailKeys.push_back(key);
}

void zxCfgIStream::clearFaults() {
    mbCountdown = false;
    mbFailed = false;
    mFailKeys.clear();
}
