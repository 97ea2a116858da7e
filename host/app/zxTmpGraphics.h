// The in-memory host's temporary graphics: a recorder of what a feedback draws, for tests and the
// command-line host to read back.
#pragma once

#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIBaseTmpGraphics.h"
#include "vqIUnknownImp.h"
#include "zxRef.h"

#include <string>
#include <vector>

// One graphics object answers "vqIBaseTmpGraphics" (also for "vqIUnknown") and, unless a test takes
// it away, "vqILWBaseTmpGraphics". It keeps every primitive in the order drawn, each as it was
// given: an arrow's start, its unit direction and its length; a polyline's points; a text's base
// point, text and height; a point marker's point and size; always the colour value and the style or
// weight passed. It also notes the display settings and the updates asked for, in order.
class zxTmpGraphics : public vqIBaseTmpGraphics, public vqILWBaseTmpGraphics, public vqIUnknownImp {
public:
    enum eKind { eVector, ePolyline, eText, ePoint };
    struct Primitive {
        eKind meKind;
        std::vector<vqCGePoint> mPoints; // the arrow's start; the polyline's points; the base point
        vqCGeVector mDirection;          // an arrow's unit direction
        double mdSize = 0.0;             // an arrow's length, a text's height, a marker's size
        std::string msText;
        unsigned mnColor = 0;
        int mnStyle = 0; // an arrow's style, a polyline's weight
        bool mbClosed = false;
    };

    static zxRef<zxTmpGraphics> create(bool lightweight = true);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;

    nQarn::ifErrorStatus addVector(const vqCGePoint& from, const vqCGeVector& direction, double length,
                                   unsigned color, int style) override;
    nQarn::ifErrorStatus addPolyline(const vqCGePoint* points, unsigned count, bool closed, unsigned color,
                                     int weight) override;
    nQarn::ifErrorStatus addText(const char* text, const vqCGePoint& at, double height,
                                 unsigned color) override;
    nQarn::ifErrorStatus addPoint(const vqCGePoint& at, double size, unsigned color) override;
    void update(int mode) override { mUpdates.push_back(mode); }
    void setDisplaySetting(int setting) override { mSettings.push_back(setting); }

    const std::vector<Primitive>& primitives() const { return mPrimitives; }
    const std::vector<int>& updates() const { return mUpdates; }
    const std::vector<int>& displaySettings() const { return mSettings; }

private:
    explicit zxTmpGraphics(bool lightweight) : mbLightweight(lightweight) {}
    ~zxTmpGraphics() override = default;

    bool mbLightweight;
    std::vector<Primitive> mPrimitives;
    std::vector<int> mUpdates;
    std::vector<int> mSettings;
};
