// The layout of a document file as the in-memory host's document streams write it (zxDbStreams.h),
// for the tests and fuzz targets that build such bytes, damage them, or edit them and make their
// objects' check values match again. It reaches no test framework.
#pragma once

#include "vqCCalcCrc32.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A little-endian count as the streams write one, and read back from the bytes at a place.
inline std::string zxDocU32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}
inline std::uint32_t zxDocU32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// An object's check value: the CRC-32 of its id's four bytes, its class tag and its items.
inline std::uint32_t zxDocCheckValue(std::uint32_t id, const std::string& tag, const std::string& items) {
    const std::string covered = zxDocU32(id) + tag + items;
    vqCCalcCrc32 check;
    check.update(covered.data(), covered.size());
    return check.value();
}

// An object's header before its items: the kind byte 1, its id, the items' size, their check value and
// the class tag with its length.
inline std::string zxDocObjectHeader(std::uint32_t id, const std::string& tag, const std::string& items) {
    return std::string(1, '\1') + zxDocU32(id) + zxDocU32(static_cast<std::uint32_t>(items.size())) +
           zxDocU32(zxDocCheckValue(id, tag, items)) + zxDocU32(static_cast<std::uint32_t>(tag.size())) + tag;
}

// Where an object of a document file lies: its header (the kind byte; its id, the items' size, the check
// value and the tag's length follow), its class tag, its items up to its end, and its id.
struct zxDocObjectSpan {
    std::size_t mnHeader = 0;
    std::size_t mnTag = 0;
    std::size_t mnItems = 0;
    std::size_t mnEnd = 0;
    std::uint32_t mnId = 0;
};

// The objects of the bytes, one after the other from the file's header of eight bytes on, as the writer
// lays them out; those up to the first that does not lie so.
inline std::vector<zxDocObjectSpan> zxDocObjects(const std::string& bytes) {
    constexpr std::size_t kFileHeader = 8, kObjectHeader = 17;
    std::vector<zxDocObjectSpan> objects;
    for (std::size_t at = kFileHeader; at + kObjectHeader <= bytes.size() && bytes[at] == '\1';) {
        zxDocObjectSpan object;
        object.mnHeader = at;
        object.mnId = zxDocU32At(bytes, at + 1);
        object.mnTag = at + kObjectHeader;
        const std::size_t size = zxDocU32At(bytes, at + 5), length = zxDocU32At(bytes, at + 13);
        if (length + size > bytes.size() - object.mnTag) break;
        object.mnItems = object.mnTag + length;
        object.mnEnd = object.mnItems + size;
        objects.push_back(object);
        at = object.mnEnd;
    }
    return objects;
}

// A text item as the streams write one: the kind byte 2, the text's length and the text.
inline std::string zxDocTextItem(const std::string& text) {
    return std::string(1, '\2') + zxDocU32(static_cast<std::uint32_t>(text.size())) + text;
}

// The bytes with the first run of text items from (each a text, one after the other) in the stored
// object of the id (0: in the first object that holds them) made the texts to, and that object's size
// and check value made to match again: an edit by someone who knows the format, which every check of
// the bytes passes. found, when given, tells whether the run was there.
inline std::string zxDocEditedTexts(const std::string& bytes, std::uint32_t id,
                                    const std::vector<std::string>& from, const std::vector<std::string>& to,
                                    bool* found = nullptr) {
    std::string run, replacement;
    for (const std::string& text : from)
        run += zxDocTextItem(text);
    for (const std::string& text : to)
        replacement += zxDocTextItem(text);
    const std::vector<zxDocObjectSpan> objects = zxDocObjects(bytes);
    // The stream's header carries no check value.
    std::string out = bytes.substr(0, objects.empty() ? bytes.size() : objects.front().mnHeader);
    bool edited = false;
    for (const zxDocObjectSpan& object : objects) {
        const std::string tag = bytes.substr(object.mnTag, object.mnItems - object.mnTag);
        std::string items = bytes.substr(object.mnItems, object.mnEnd - object.mnItems);
        const std::size_t at = edited || (id != 0 && object.mnId != id) ? std::string::npos : items.find(run);
        if (at != std::string::npos) {
            items.replace(at, run.size(), replacement);
            edited = true;
        }
        out += zxDocObjectHeader(object.mnId, tag, items) + items;
    }
    if (!objects.empty()) out += bytes.substr(objects.back().mnEnd);
    if (found) *found = edited;
    return out;
}
