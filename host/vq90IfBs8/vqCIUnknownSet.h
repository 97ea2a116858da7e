// Ordered sets of host objects (contours, surfaces), each object held with one reference.
#pragma once

#include "vqIUnknown.h"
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
    bool add(vqIUnknown* object);
    // The object at the index, not counted; null outside the set.
    vqIUnknown* object(int index) const;
    // The index of the first object of the same identity (its "vqIUnknown" answer) as object; -1 for
    // none, for null and for an object that does not answer.
    int find(vqIUnknown* object) const;
    // Gives every reference back and empties the set.
    void clear();

private:
    std::vector<vqIUnknown*> mObjects;
};

class VQ_SDK vqCContourSet : public vqCIUnknownSet {
public:
    vqCContourSet() = default;
    vqCContourSet(const vqCContourSet& source);
    vqCContourSet& operator=(const vqCContourSet& source) = default;
    ~vqCContourSet() override;
};

class VQ_SDK vqCSurfaceSet : public vqCIUnknownSet {
public:
    vqCSurfaceSet() = default;
    vqCSurfaceSet(const vqCSurfaceSet& source);
    vqCSurfaceSet& operator=(const vqCSurfaceSet& source) = default;
    ~vqCSurfaceSet() override;
};
