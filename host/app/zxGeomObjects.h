// The in-memory host's geometry objects of a document: curves (contours, points, circles), which
// contour sets hold ("Boundary", "Contour", "Profile", "Plungepoints", "Synclines", ...), and
// surface elements, which surface sets hold.
#pragma once

#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIBaseObject.h"
#include "vqIGeCurve.h"
#include "vqIUnknownImp.h"
#include "zxDocObjects.h"
#include "zxRef.h"

#include <initializer_list>
#include <string>
#include <vector>

// The numbers of a stored form's text: each as the shortest text that reads back exactly, separated
// by single blanks; read back, exactly n finite numbers in that form.
std::string zxNumbersText(std::initializer_list<double> values);
bool zxNumbersFrom(const std::string& text, std::size_t n, std::vector<double>& out);
// The same for a stored form's text, read by in: a text that holds a number that is not finite
// ("nan", "-inf", "1e400") refuses the reader, naming what the text is ("vertex 2"), the text and the
// number; any other fault fails it.
bool zxStoredNumbersFrom(vqCStoredReader& in, const std::string& what, const std::string& text, std::size_t n,
                         std::vector<double>& out);

// What a curve, surface or direction object takes, wherever its values come from (a document
// description or a stored form), so that a loaded document holds only what a description could give:
// each answers why the value is refused, or null when it is taken.
const char* zxVerticesFault(std::size_t count);     // a contour of no vertex
const char* zxRadiusFault(double radius);           // a circle's radius that is not above 0
const char* zxDirectionFault(const vqCGeVector& v); // a direction of length 0
// A normal into unit: one whose length no double holds (1e200 in each component) or whose square is
// below the smallest double (1e-200) is scaled by its largest component first, so that it keeps its
// direction instead of becoming +Z or being taken for zero. Why it is refused (it is zero), or null.
const char* zxNormalFrom(const vqCGeVector& n, vqCGeVector& unit);

// A curve object. A contour is a list of vertices, open or closed, each with the bulge of the segment
// that leaves it (0 a straight segment; otherwise an arc in the plane parallel to XY, the tangent of a
// quarter of its angle, positive counter-clockwise seen from +Z, z running evenly along it); a point
// is its coordinates; a circle its center, radius and normal. An object that is not accessible is
// erased: the curve utility then refuses it (vqCCurveIfUtil).
//
// It answers "vqIUnknown" and "vqIBaseObject" with its identity, "vqIGeCurve" for a contour or a
// circle, "vqIGePoint" for a point and "vqIGeCircle" for a circle.
//
// Stored form: count version 1, count accessible (1 or 0), its name; then for a contour count closed,
// count n and n texts "x y z bulge", for a point the text "x y z", for a circle "x y z r nx ny nz";
// numbers as the shortest text that reads back exactly.
class zxCurveObject : public vqIUnknownImp,
                      public vqIBaseObject,
                      public vqIGeCurve,
                      public vqIGePoint,
                      public vqIGeCircle,
                      public zxDocObject {
public:
    enum eKind { eContour, ePoint, eCircle };
    struct Vertex {
        vqCGePoint mPoint;
        double mdBulge = 0.0;
    };

    static zxRef<zxCurveObject> contour(const std::string& name, std::vector<Vertex> vertices, bool closed);
    static zxRef<zxCurveObject> point(const std::string& name, const vqCGePoint& at);
    // A zero normal stands for +Z.
    static zxRef<zxCurveObject> circle(const std::string& name, const vqCGePoint& center, double radius,
                                       const vqCGeVector& normal);
    // An object of the tag's kind ("Contour", "Point", "Circle") for a stored form; null for another.
    static zxRef<zxCurveObject> forTag(const std::string& tag);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    bool isErased() override { return !mbAccessible; }
    // The contour carries the object's name (vqCGeContour::objectName).
    bool getGeContour(double tol, vqCGeContour** out) override;
    bool isClosed() override { return meKind == eCircle || mbClosed; }
    void getCoordinates(vqCGePoint& point) override { point = mPoint; }
    void getCenter(vqCGePoint& center) override { center = mPoint; }
    double getRadius() override { return mdRadius; }
    void getNormal(vqCGeVector& normal) override { normal = mNormal; }

    eKind kind() const { return meKind; }
    void setAccessible(bool accessible) { mbAccessible = accessible; }

    const char* classTag() const override;
    const std::string& docName() const override { return msName; }
    vqIUnknown* identity() override { return static_cast<vqIBaseObject*>(this); }
    bool save(vqCStoredWriter& out) override;
    bool restore(vqCStoredReader& in) override;

private:
    zxCurveObject(eKind kind, const std::string& name) : meKind(kind), msName(name) {}
    ~zxCurveObject() override = default;

    eKind meKind;
    std::string msName;
    bool mbAccessible = true;
    std::vector<Vertex> mVertices;
    bool mbClosed = false;
    vqCGePoint mPoint;
    double mdRadius = 0.0;
    vqCGeVector mNormal{0, 0, 1};
};

// A surface element: a point inside its boundary loop and the unit normal there (the stand-in's
// elements are planar, so the normal is the same at every point). It answers "vqIUnknown" and
// "vqIBaseObject" with its identity, and "vqIGeSurface".
//
// Stored form: count version 1, count accessible, its name, the text "x y z nx ny nz".
class zxSurfaceObject : public vqIUnknownImp, public vqIBaseObject, public vqIGeSurface, public zxDocObject {
public:
    // A zero normal stands for +Z.
    static zxRef<zxSurfaceObject> create(const std::string& name, const vqCGePoint& loopPoint,
                                         const vqCGeVector& normal);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    bool isErased() override { return !mbAccessible; }
    bool getLoopPoint(vqCGePoint& point) override;
    bool getNormalAtPoint(const vqCGePoint& point, vqCGeVector& normal) override;

    void setAccessible(bool accessible) { mbAccessible = accessible; }

    const char* classTag() const override { return "Surface"; }
    const std::string& docName() const override { return msName; }
    vqIUnknown* identity() override { return static_cast<vqIBaseObject*>(this); }
    bool save(vqCStoredWriter& out) override;
    bool restore(vqCStoredReader& in) override;

private:
    explicit zxSurfaceObject(const std::string& name) : msName(name) {}
    ~zxSurfaceObject() override = default;

    std::string msName;
    bool mbAccessible = true;
    vqCGePoint mLoopPoint;
    vqCGeVector mNormal{0, 0, 1};
};
