// The command-line host's picture of a job's feedback, as SVG.
#include "zxFeedbackSvg.h"

#include "vqCCycleJobDefImp.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIFeedback1.h"
#include "vqIPropertySetObject.h"
#include "vqPrPropSetReactor.h"
#include "zxDocument.h"
#include "zxFileIO.h"
#include "zxJobPrinter.h"
#include "zxhostEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Primitive = zxTmpGraphics::Primitive;

// A point of the picture: x to the right, y down, as SVG has it.
struct Flat {
    double x = 0, y = 0;
};

// The view from the frame's Z: the frame's X and Y axes, of length 1, and its Z toward the viewer.
class View {
public:
    explicit View(const vqCGeMatrix& frame) {
        vqCGePoint origin;
        // The origin is read only because getCoordSystem delivers it. Points are projected without
        // subtracting it, so a frame moved to (100, 0, 0) turns nothing and shifts nothing: a
        // point there is still drawn at x 100.
        frame.getCoordSystem(origin, mX, mY, mZ);
        mX.normIt();
        mY.normIt();
        mZ.normIt();
    }
    // Y is negated because SVG counts it downwards. With the identity frame the point (3, 4, 5)
    // becomes (3, -4), and its Z is dropped.
    Flat flat(const vqCGePoint& p) const { return {along(mX, p), -along(mY, p)}; }
    // How far v points toward the viewer.
    double depth(const vqCGeVector& v) const { return v.x() * mZ.x() + v.y() * mZ.y() + v.z() * mZ.z(); }

private:
    static double along(const vqCGeVector& axis, const vqCGePoint& p) {
        return axis.x() * p.x() + axis.y() * p.y() + axis.z() * p.z();
    }
    vqCGeVector mX, mY, mZ;
};

// What the picture covers, grown by each point drawn.
struct Box {
    // The box starts inside out, minimum at plus infinity and maximum at minus infinity, so the
    // first point added sets all four sides. The initialisers read minX, which therefore has to
    // stay the first member.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    void add(Flat p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // True until a point has been added, because the starting minimum is above the starting
    // maximum. A single point makes them equal, which counts as not empty.
    bool empty() const { return !(minX <= maxX); }
};

std::string num(double value) {
    char text[32];
    // Values within 1e-12 of zero are printed as 0. This removes rounding noise and also the "-0"
    // that negating a zero Y in View::flat would give. Ten significant digits with sign and
    // exponent fit well within the 32 characters.
    std::snprintf(text, sizeof text, "%.10g", std::fabs(value) < 1e-12 ? 0.0 : value);
    return text;
}

std::string colour(unsigned value) {
    char text[8];
    // The mask keeps the low 24 bits, so the text is always "#" and six digits, which with the
    // terminator fills the 8 characters exactly: 255 gives "#0000ff".
    std::snprintf(text, sizeof text, "#%06x", value & 0xFFFFFFu);
    return text;
}

// Each character is replaced in a single pass, so the ampersands this adds are not escaped again:
// "a<b" becomes "a&lt;b".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string moveTo(Flat p) {
    return "M" + num(p.x) + " " + num(p.y);
}
std::string lineTo(Flat p) {
    return "L" + num(p.x) + " " + num(p.y);
}

// A stroked element's opening: its tag, class and colour.
std::string stroked(const char* tag, const char* kind, unsigned value) {
    // The element is left open for the caller to add its geometry and close it. The non-scaling
    // stroke keeps the line width set on the group in zxFeedbackSvg independent of the view box,
    // so large and small parts get equally thin lines.
    return std::string("<") + tag + " class=\"" + kind + "\" stroke=\"" + colour(value) +
           "\" vector-effect=\"non-scaling-stroke\"";
}

// A circle of radius r about c as path data, with a cross in it or a dot in its middle.
std::string endOn(Flat c, double r, bool away) {
    // The ring is two half circles, starting at its leftmost point, because an SVG arc that ends
    // where it starts draws nothing. For r 1 about the origin the data is "M-1 0a1 1 0 1 0 2 0a1 1
    // 0 1 0 -2 0".
    const std::string ring = "M" + num(c.x - r) + " " + num(c.y) + "a" + num(r) + " " + num(r) + " 0 1 0 " +
                             num(2 * r) + " 0a" + num(r) + " " + num(r) + " 0 1 0 " + num(-2 * r) + " 0";
    // The cross's arms reach 0.7 r in both x and y, about 0.99 r along the diagonal, so they end
    // just inside the ring.
    const double k = 0.7 * r;
    if (away)
        return ring + moveTo({c.x - k, c.y - k}) + lineTo({c.x + k, c.y + k}) + moveTo({c.x - k, c.y + k}) +
               lineTo({c.x + k, c.y - k});
    // The dot is a second, smaller circle drawn the same way; the group's fill is none, so only
    // its stroke shows.
    const double d = 0.15 * r;
    return ring + "M" + num(c.x - d) + " " + num(c.y) + "a" + num(d) + " " + num(d) + " 0 1 0 " + num(2 * d) +
           " 0a" + num(d) + " " + num(d) + " 0 1 0 " + num(-2 * d) + " 0";
}

std::string arrow(const Primitive& p, const View& view, Box& box) {
    const vqCGePoint& from = p.mPoints[0];
    // The direction is not normalised, so the drawn length is the direction's own length times
    // mdSize.
    const vqCGeVector step(p.mDirection.x() * p.mdSize, p.mDirection.y() * p.mdSize,
                           p.mDirection.z() * p.mdSize);
    const Flat a = view.flat(from);
    const Flat b = view.flat(vqCGePoint(from.x() + step.x(), from.y() + step.y(), from.z() + step.z()));
    const double dx = b.x - a.x, dy = b.y - a.y, flatLength = std::hypot(dx, dy);
    std::string d;
    // A vector along the view axis has almost no length in the picture, so it is drawn as a ring
    // instead of a shaft. The limit scales with the size, and "<=" also takes a size of zero here,
    // which keeps the divisions by flatLength below from dividing by zero. Size 10 pointing
    // straight at the viewer gives a ring of radius 1.5.
    if (flatLength <= 1e-9 * std::fabs(p.mdSize)) {
        const double r = 0.15 * std::fabs(p.mdSize);
        box.add({a.x - r, a.y - r});
        box.add({a.x + r, a.y + r});
        // A direction pointing away from the viewer gets the cross, as the tail of an arrow, and
        // one pointing toward the viewer the dot, as its tip.
        d = endOn(a, r, view.depth(p.mDirection) < 0);
    } else {
        // The head: two strokes a fifth of the shaft long, 25 degrees off it.
        const double head = 0.2 * flatLength, c = std::cos(0.436332), s = std::sin(0.436332);
        // The unit vector from the tip back to the tail; the two head strokes are this vector
        // turned by plus and minus 25 degrees. For a shaft from (0, 0) to (10, 0) it is (-1, 0),
        // the strokes are 2 long, and they end at about (8.19, -0.85) and (8.19, 0.85).
        const double ux = -dx / flatLength, uy = -dy / flatLength;
        const Flat left{b.x + head * (c * ux - s * uy), b.y + head * (s * ux + c * uy)};
        const Flat right{b.x + head * (c * ux + s * uy), b.y + head * (-s * ux + c * uy)};
        box.add(a);
        box.add(b);
        d = moveTo(a) + lineTo(b) + moveTo(left) + lineTo(b) + lineTo(right);
    }
    return stroked("path", "vector", p.mnColor) + " d=\"" + d + "\"/>\n";
}

std::string contour(const Primitive& p, const View& view, Box& box) {
    std::string points;
    for (const vqCGePoint& q : p.mPoints) {
        const Flat f = view.flat(q);
        box.add(f);
        points += (points.empty() ? "" : " ") + num(f.x) + "," + num(f.y);
    }
    // A polygon draws the edge from its last point back to the first by itself, so a closed
    // contour needs no repeated point.
    return stroked(p.mbClosed ? "polygon" : "polyline", "contour", p.mnColor) + " points=\"" + points +
           "\"/>\n";
}

std::string text(const Primitive& p, const View& view, Box& box) {
    const Flat at = view.flat(p.mPoints[0]);
    // About the room the text takes, for the view box.
    box.add(at);
    // The estimate is 0.6 of the font size for each byte of the text, and one font size upwards
    // from the baseline, which is minus in y. Five characters at size 10 reserve 30 by 10.
    box.add({at.x + 0.6 * p.mdSize * static_cast<double>(p.msText.size()), at.y - p.mdSize});
    return "<text class=\"text\" x=\"" + num(at.x) + "\" y=\"" + num(at.y) + "\" font-size=\"" +
           num(p.mdSize) + "\" fill=\"" + colour(p.mnColor) + "\" stroke=\"none\">" + escaped(p.msText) +
           "</text>\n";
}

std::string marker(const Primitive& p, const View& view, Box& box) {
    const Flat c = view.flat(p.mPoints[0]);
    // mdSize is the full width of the cross, so each arm is half of it.
    const double h = 0.5 * std::fabs(p.mdSize);
    box.add({c.x - h, c.y - h});
    box.add({c.x + h, c.y + h});
    const std::string d =
        moveTo({c.x - h, c.y}) + lineTo({c.x + h, c.y}) + moveTo({c.x, c.y - h}) + lineTo({c.x, c.y + h});
    return stroked("path", "point", p.mnColor) + " d=\"" + d + "\"/>\n";
}

std::string element(const Primitive& p, const View& view, Box& box) {
    // arrow, text and marker read the first point unchecked, so a primitive without points must
    // stop here.
    if (p.mPoints.empty()) return std::string();
    switch (p.meKind) {
    case zxTmpGraphics::eVector:
        return arrow(p, view, box);
    case zxTmpGraphics::ePolyline:
        return contour(p, view, box);
    case zxTmpGraphics::eText:
        return text(p, view, box);
    case zxTmpGraphics::ePoint:
        return marker(p, view, box);
    }
    return std::string();
}

// The job's frame; the identity when the job has none.
vqCGeMatrix frameOf(vqCPrPropertySet& set) {
    vqCGeMatrix frame;
    // After a failed read the frame is set afresh, so nothing the read may have left in it is
    // used.
    if (!set.getPropValueAs("FrameRef/Matrix", frame)) frame = vqCGeMatrix();
    return frame;
}

// Shows or hides the job's feedback: the host's feedback objects the job holds, in the order the job
// made them, then every feedback that watches the set.
void showFeedback(vqIUnknown* job, vqCPrPropertySet& set, bool show) {
    vqIfPtr<vqIZxCycleJobDef1> face(job);
    // The cast gives null for a job that lacks the face or is not built on vqCCycleJobDefImp; such
    // a job is shown only through the views of its set below.
    if (auto* base = dynamic_cast<vqCCycleJobDefImp*>(face.typed()))
        for (vqIFeedback1* feedback : base->feedbackFaces())
            feedback->showFeedback(show);
    const std::vector<vqPrPropSetReactor*> views = set.views(); // a feedback may change the list
    for (vqPrPropSetReactor* view : views) {
        void* face = nullptr;
        // The set may also be watched by reactors that are not feedbacks, and these are passed
        // over.
        if (!view->queryInterface(vqIFeedback1::kName, &face) || !face) continue;
        auto* feedback = static_cast<vqIFeedback1*>(face);
        feedback->showFeedback(show);
        // Gives back the reference that came with the face from queryInterface.
        feedback->relRef();
    }
}

} // namespace

std::string zxFeedbackSvg(const std::vector<Primitive>& primitives, const vqCGeMatrix& frame) {
    const View view(frame);
    Box box;
    std::string body;
    // The elements have to be built before the header is written, since each one grows the box
    // that the view box is computed from.
    for (const Primitive& p : primitives)
        body += element(p, view, box);
    // With nothing drawn, the box from -1 to 1 gets a margin of 1, which gives a 4 by 4 view and
    // an empty picture of 800 by 800.
    if (box.empty()) box = Box{-1, -1, 1, 1};
    // The margin is 8 percent of the longer side but at least 1, so width and height stay above
    // zero even for a single point and the scale can be divided out.
    const double margin = std::max(1.0, 0.08 * std::max(box.maxX - box.minX, box.maxY - box.minY));
    const double x = box.minX - margin, y = box.minY - margin;
    const double w = box.maxX - box.minX + 2 * margin, h = box.maxY - box.minY + 2 * margin;
    // The longer side becomes 800 pixels and the other keeps the proportion. A box of 100 by 50
    // has a margin of 8, a view of 116 by 66 and a picture of 800 by 455.
    const double scale = 800.0 / std::max(w, h);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" +
           num(x) + " " + num(y) + " " + num(w) + " " + num(h) + "\" width=\"" + num(std::round(w * scale)) +
           "\" height=\"" + num(std::round(h * scale)) +
           "\">\n"
           "<rect class=\"background\" x=\"" +
           num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
           "\" fill=\"#1e1e1e\"/>\n"
           "<g fill=\"none\" stroke-width=\"1.5\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
           "font-family=\"sans-serif\">\n" +
           body + "</g>\n</svg>\n";
}

// Returns how many arguments were used: 0 when args[i] is not this option, 2 for the option and
// its file, -1 with error set when the file is missing or empty. The index i must be within args,
// and path changes only on success.
int zxTakeFeedbackOption(const std::vector<std::string>& args, std::size_t i, std::string& path,
                         std::string& error) {
    if (args[i] != "--feedback") return 0;
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--feedback needs a file";
        return -1;
    }
    path = args[i + 1];
    return 2;
}

int zxWriteJobFeedbackSvg(vqIUnknown* job, zxDocument& document, const std::string& path, std::FILE* out,
                          std::FILE* err) {
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    vqCPrPropertySet* set = object ? object->getPropertySet() : nullptr;
    // The face is released at once, but the property set is used until the end, so the caller must
    // keep the job alive throughout the call.
    if (object) object->relRef();
    if (!set) {
        std::fprintf(err, "zxhost: the job has no property set to show\n");
        return 1;
    }
    // What the feedback draws goes into new graphics of the document's, each drawing into its own.
    const std::size_t first = document.tmpGraphics().size();
    showFeedback(job, *set, true);
    std::vector<Primitive> drawn;
    // Only graphics made since the feedback was shown are read. If the document held 3 before and
    // the feedback took 2 more, these are places 3 and 4.
    for (std::size_t k = first; k < document.tmpGraphics().size(); ++k)
        for (const Primitive& p : document.tmpGraphics()[k]->primitives())
            drawn.push_back(p);
    // The feedback is hidden only after its primitives have been copied, so whatever hiding does
    // to the graphics cannot change the picture. It also happens before the write, so a failed
    // write does not leave the feedback showing.
    showFeedback(job, *set, false);
    // Worked out before the write is tried, and used only in the message for a failed one.
    const std::string kept = zxKeptText(path);
    std::string error;
    if (!zxWriteFileAtomically(path, zxFeedbackSvg(drawn, frameOf(*set)), error)) {
        std::fprintf(err, "zxhost: %s%s\n", error.c_str(), kept.c_str());
        return 1;
    }
    std::fprintf(out, "wrote %s (%s drawn)\n", zxShown(path).c_str(), std::to_string(drawn.size()).c_str());
    return 0;
}
