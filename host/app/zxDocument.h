// The in-memory host's document, which is also the model a factory is given, and its data sets.
#pragma once

#include "vqIAppDocument1.h"
#include "vqIBaseDocument1.h"
#include "vqIDataSet1.h"
#include "vqIUnknownImp.h"
#include "vqIZentroxDoc2.h"
#include "vqIZentroxModel1.h"
#include "vqIZxDocResolutions.h"
#include "zxApplication.h"
#include "zxDocObjects.h"
#include "zxFlatIndex.h"
#include "zxJobList.h"
#include "zxRef.h"
#include "zxTmpGraphics.h"

#include <array>
#include <map>
#include <string>
#include <vector>

// A named data set: integer values by name. A getter answers false, leaving its variable alone, for
// a name the set does not hold or a value its type cannot carry.
class zxDataSet : public vqIDataSet1, public vqIUnknownImp {
public:
    static zxRef<zxDataSet> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    bool getInt(const char* name, int& value) override;
    bool getShort(const char* name, short& value) override;
    bool getUInt(const char* name, unsigned& value) override;

    void set(const std::string& name, long long value) { mValues[name] = value; }
    void erase(const std::string& name) { mValues.erase(name); }

private:
    zxDataSet() = default;
    ~zxDataSet() override = default;

    template <class T> bool get(const char* name, T& value) const;

    std::map<std::string, long long> mValues;
};

// The model is the document: one object answers "vqIZentroxModel1" (its identity, also for
// "vqIUnknown"), "vqIAppDocument1" and "vqIZentroxDoc2". A test may take either document face away,
// as a host whose model is not such a document would answer. Every name asked is recorded.
// "vqIZentroxApp1" is answered with the face of the document's application (another object), so
// that a job reaches its application through its model.
//
// The document holds its application and its job list; the jobs keep the document without a
// reference, so the document must outlive every job made for it (the jobs in its list go with it).
//
// The unit of a document is the integer "Inchmode" of its data set "General": 1 in an inch document,
// 0 in a metric one. Paths are texts by kind, none until set.
//
// The document keeps a resolution for each kind of geometry (vqIZxDocResolutions, which it answers):
// the host's defaults are the ones the cycles start from when they are given none, 0.01 for
// contours, 0.0001 for profiles, 0.001 for surfaces and 0.0001 for boundaries; the job controls
// take the finer of it and a job's tolerance (vqCPropertySetUtil.h).
//
// The document is its own base document (getBaseDocument; a test may take it away): every
// getTmpGraphics hands out a new recorder (zxTmpGraphics), which the document keeps as well, in
// order, so that what a feedback drew can be read after the feedback has let it go.
class zxDocument : public vqIZentroxModel1,
                   public vqIAppDocument1,
                   public vqIZentroxDoc2,
                   public vqIBaseDocument1,
                   public vqIZxDocResolutions,
                   public vqIUnknownImp {
public:
    enum eFaces : unsigned { eAppDocument = 1, eZentroxDoc2 = 2, eApplication = 4, eAllFaces = 7 };

    // A document with no data sets.
    static zxRef<zxDocument> create(unsigned faces = eAllFaces);
    // A document whose "General" holds "Inchmode" 1 (inch) or 0 (metric).
    static zxRef<zxDocument> inch(unsigned faces = eAllFaces);
    static zxRef<zxDocument> metric(unsigned faces = eAllFaces);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    nQarn::ifErrorStatus getDataSet(const char* name, vqIDataSet1** dataSet) override;
    nQarn::ifErrorStatus getPath(int kind, char* buffer, int size) override;
    nQarn::ifErrorStatus getBaseDocument(vqIBaseDocument1** document) override;
    nQarn::ifErrorStatus getTmpGraphics(vqIBaseTmpGraphics** graphics) override;
    bool getResolution(vqEResolution kind, double& out) override;

    // The host's defaults, by kind in the order of vqEResolution.
    static constexpr std::array<double, 4> kDefaultResolutions = {0.01, 0.0001, 0.001, 0.0001};
    // The resolution of a kind; setResolution answers false, changing nothing, for a value that is
    // not a finite number greater than 0.
    double resolution(vqEResolution kind) const { return mResolutions[static_cast<std::size_t>(kind)]; }
    bool setResolution(vqEResolution kind, double value);

    // Whether getBaseDocument answers, and whether the graphics it hands out answer their
    // lightweight face.
    void setBaseDocument(bool answers) { mbBaseDocument = answers; }
    void setLightweightGraphics(bool answers) { mbLightweight = answers; }
    // Every temporary graphics handed out, in order.
    const std::vector<zxRef<zxTmpGraphics>>& tmpGraphics() const { return mGraphics; }

    // The data set of that name, made when missing.
    zxDataSet& dataSet(const std::string& name);
    void removeDataSet(const std::string& name) { mDataSets.erase(name); }
    void setPath(int kind, const std::string& path) { mPaths[kind] = path; }

    // The objects jobs refer to (tools, frames, contours, ...), in the order they were added, each
    // held with one reference until the document goes. A name stands for one object: adding a second
    // object of a name answers false and adds nothing. An object is found under the name it had when
    // it was added (objects take their names from their description or stored form before that).
    bool addObject(zxDocObject& object);
    // The object of that name, not counted; null for none. A document of a hundred thousand objects
    // finds them as fast as one of a few.
    zxDocObject* findObject(const std::string& name) const;
    // The object whose identity (the answer to "vqIUnknown") is identity, the first added when one
    // object was added twice; not counted, null for none. As fast as findObject.
    zxDocObject* objectOf(const vqIUnknown* identity) const;
    const std::vector<zxDocObject*>& objects() const { return mObjectList; }
    // Room for n objects in all, for a document whose count is known before its objects are added.
    void reserveObjects(std::size_t n);

    vqIZentroxModel1* model() { return this; }
    zxApplication& application() { return *mApplication; }
    zxJobList& jobList() { return *mJobList; }
    const std::vector<std::string>& queries() const { return mQueries; }

private:
    explicit zxDocument(unsigned faces)
        : mnFaces(faces), mApplication(zxApplication::create()), mJobList(zxJobList::create()) {}
    ~zxDocument() override = default;

    unsigned mnFaces;
    std::map<std::string, zxRef<zxDataSet>> mDataSets;
    std::map<int, std::string> mPaths;
    std::vector<std::string> mQueries;
    std::vector<zxDocObject*> mObjectList;
    // The name each object had when it was added, at its place in the list, and the index of them.
    std::vector<std::string> mObjectNames;
    zxFlatIndex mObjectsByName;
    // Each object's identity at its place, and the index of them.
    std::vector<zxRef<vqIUnknown>> mObjectRefs;
    zxFlatIndex mObjectsByIdentity;
    std::vector<zxRef<zxTmpGraphics>> mGraphics;
    std::array<double, 4> mResolutions = kDefaultResolutions;
    bool mbBaseDocument = true;
    bool mbLightweight = true;
    zxRef<zxApplication> mApplication;
    zxRef<zxJobList> mJobList;
};
