// The in-memory host's direction object: the boundary projection of a job ("BoundProjection").
#pragma once

#include "vqCGeVector.h"
#include "vqIObjectFactory1.h"
#include "vqIPersistent1.h"
#include "vqIUnknownImp.h"
#include "vqIVectorAssociate.h"
#include "zxDocObjects.h"
#include "zxRef.h"

#include <string>

// A direction vector and whether its source can still be reached: accessState answers 1 for an object
// that is not accessible and 0 otherwise. It answers "vqIUnknown" and "vqIVectorAssociate" with its
// identity and "vqIPersistent1" with its stored form, so that a job stores it inside its own blocks and
// has the application's object factory make it anew by its class name ("zxDirection") when it
// restores (zxDirectionFactory).
//
// Stored form, the same through vqIPersistent1 and as a document object (class tag "Direction"):
// count version 1, count accessible (1 or 0), its name, the text "x y z" (numbers as the shortest
// text that reads back exactly). A restore reads it whole before it changes the object.
class zxDirection : public vqIUnknownImp,
                    public vqIVectorAssociate,
                    public vqIPersistent1,
                    public zxDocObject {
public:
    static constexpr const char* kClassName = "zxDirection";

    static zxRef<zxDirection> create(const std::string& name, const vqCGeVector& vector);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    int accessState() override { return mbAccessible ? 0 : 1; }
    void getVector(double& x, double& y, double& z) override;

    const char* persistentClassName() override { return kClassName; }
    nQarn::ifErrorStatus save(vqIDbOStream1* stream) override;
    nQarn::ifErrorStatus restore(vqIDbIStream1* stream) override;

    void setAccessible(bool accessible) { mbAccessible = accessible; }

    const char* classTag() const override { return "Direction"; }
    const std::string& docName() const override { return msName; }
    vqIUnknown* identity() override { return static_cast<vqIVectorAssociate*>(this); }
    bool save(vqCStoredWriter& out) override;
    bool restore(vqCStoredReader& in) override;

private:
    zxDirection(const std::string& name, const vqCGeVector& vector) : msName(name), mVector(vector) {}
    ~zxDirection() override = default;

    std::string msName;
    vqCGeVector mVector;
    bool mbAccessible = true;
};

// An object factory that makes direction objects by their class name ("zxDirection"), for an
// application to install (zxApplication::setObjectFactory) so that a job restoring a boundary
// projection gets its object made anew; it makes nothing else (2).
class zxDirectionFactory : public vqIObjectFactory1, public vqIUnknownImp {
public:
    static zxRef<zxDirectionFactory> create();

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    nQarn::ifErrorStatus createObject(vqIAppDocument1* document, const char* className,
                                      vqIUnknown** object) override;

private:
    zxDirectionFactory() = default;
    ~zxDirectionFactory() override = default;
};
