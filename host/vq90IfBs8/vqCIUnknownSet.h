// Ordered sets of host objects (contours, surfaces), each object held with one reference.
#pragma once

#include "vqCContourData.h"
#include "vqIUnknown.h"
#include "vqIfPtr.h"
#include "vqPlatform.h"

#include <vector>

// Copies share the objects and take their own references; the destructor gives them back.
class VQ_SDK vqCIUnknownSet {
public:
    vqCIUnknownSet() = default;
    vqCIUnknownSet(const vqCIUnknownSet& source);
    vqCIUnknownSet& operator=(const vqCIUnknownSet& source);
    virtual ~vqCIUnknownSet();

    int count() const { return static_cast<int>(mObjects.size()); }
    bool isEmpty() const { return mObjects.empty(); }
    // Appends the object with one reference of the set's own; a null object is refused (false).
    virtual bool add(vqIUnknown* object);
    // The object at the index, not counted; null outside the set.
    vqIUnknown* object(int index) const;
    // The object at the index as its identity; null outside the set.
    vqIUnknownPtr get(int index) const;
    // Fills the entry data of the index (its object; a contour set's contour data also its named
    // values when out is a vqCContourData): 1, or 0 with out unchanged outside the set.
    virtual int get(int index, vqCIUnknownData& out) const;
    // The index of the first object of the same identity (its "vqIUnknown" answer) as object; -1 for
    // none, for null and for an object that does not answer.
    int find(vqIUnknown* object) const;
    // Gives every reference back and empties the set.
    virtual void clear();
    // Takes the object at the index out of the set (the ones after it move down one place) and
    // gives its reference back; false outside the set.
    virtual bool remove(int index);

private:
    std::vector<vqIUnknown*> mObjects;
};

// Each contour has its entry data beside it: an added object starts with none, and copies carry it.
class VQ_SDK vqCContourSet : public vqCIUnknownSet {
public:
    vqCContourSet() = default;
    vqCContourSet(const vqCContourSet& source);
    vqCContourSet& operator=(const vqCContourSet& source) = default;
    ~vqCContourSet() override;

    bool add(vqIUnknown* object) override;
    // Appends the object with the named values of data (its object part is not kept).
    bool add(vqIUnknown* object, const vqCContourData& data);
    using vqCIUnknownSet::get;
    int get(int index, vqCIUnknownData& out) const override;
    void clear() override;
    // The entry data goes with its object.
    bool remove(int index) override;
    // The named values of the entry at the index; null outside the set.
    vqCContourData* data(int index);
    const vqCContourData* data(int index) const;

private:
    std::vector<vqCContourData> mData;
};

class VQ_SDK vqCSurfaceSet : public vqCIUnknownSet {
public:
    vqCSurfaceSet() = default;
    vqCSurfaceSet(const vqCSurfaceSet& source);
    vqCSurfaceSet& operator=(const vqCSurfaceSet& source) = default;
    ~vqCSurfaceSet() override;
};
