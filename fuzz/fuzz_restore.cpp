// Fuzz target: the restore of a job of any cycle with a stored form, fed arbitrary stored bytes in a
// document whose objects stored references reach, then saved and restored again.
//
// The input: six header bytes, then the job's stored items after its version.
//   0    the cycle: its row among the table's rows with a stored form (modulo their number)
//   1    the stored version, modulo the cycle's highest plus 2: 0 and the one above the highest are
//        versions the cycle does not write
//   2    bit 0 an inch document, bits 1-2 the job's tool (zxFuzzKit.h)
//   3    bit 0: the stream fails after N reads
//   4-5  N (little-endian)
// The target puts the document stream's header and the version before the items. The document's
// objects have the ids 1, 2, ... in the document's order, so a stored reference to one of them reads.
//
// What must hold: the restore ends with no loading mode, no "RestoreFromVersion" and no change rule
// running, and every number the job holds is finite (values, points, vectors, matrices, bounds, contour
// entries' data, tool-reference triples), whatever the stored texts held; whatever it took, the job saves;
// a fresh job restores what it saved, and when the first restore succeeded, saves the same bytes again; no
// job is left alive.
#include "zxFuzzKit.h"

#include "vqCContourData.h"
#include "vqStoredBlocks.h"
#include "zxDbStreams.h"
#include "zxObjectRegistry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<const zxCycleTraits*>& cycles() {
    static const std::vector<const zxCycleTraits*> rows = zxFuzzCycles(&zxFuzzIsStored);
    return rows;
}

std::string u32(std::uint32_t n) {
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
    return bytes;
}

// The numbers of a restriction's bounds over doubles, its parts' too.
void boundsOf(const vqCValResBase* r, std::vector<double>& out) {
    if (!r) return;
    if (auto* b = dynamic_cast<const vqCValBigger<double>*>(r)) out.push_back(b->bound());
    if (auto* b = dynamic_cast<const vqCValBiggerOrEq<double>*>(r)) out.push_back(b->bound());
    if (auto* b = dynamic_cast<const vqCValSmaller<double>*>(r)) out.push_back(b->bound());
    if (auto* a = dynamic_cast<const vqCAnd*>(r)) {
        boundsOf(a->first(), out);
        boundsOf(a->second(), out);
    }
}

// The numbers of a value of a type a stored job carries numbers in: a double, a point, a vector, a
// matrix, point data, a contour set's entries' data and the tool-reference triples.
std::vector<double> numbersOf(const vqCGenVal& v) {
    std::vector<double> out;
    if (auto* p = exactGenValue<double>(v)) out = {*p};
    if (auto* p = exactGenValue<vqCGePoint>(v)) out = {p->x(), p->y(), p->z()};
    if (auto* p = exactGenValue<vqCGeVector>(v)) out = {p->x(), p->y(), p->z()};
    if (auto* p = exactGenValue<vqCPointData>(v)) out = {p->mPoint.x(), p->mPoint.y(), p->mPoint.z()};
    if (auto* p = exactGenValue<vqCGeMatrix>(v))
        for (int i = 0; i < 16; ++i)
            out.push_back((*p)(i / 4, i % 4));
    if (auto* p = exactGenValue<vqCContourSet>(v)) {
        for (int k = 0; k < p->count(); ++k) {
            vqCContourData entry;
            p->get(k, entry);
            for (std::uint32_t i = 0; i < entry.bag().entries().count(); ++i) {
                double value = 0.0;
                if (entry.bag().entries().at(i).getValue(value)) out.push_back(value);
            }
        }
    }
    if (auto* p = exactGenValue<vqCStoredToolRefs>(v))
        for (std::uint32_t i = 0; i < p->count(); ++i)
            out.insert(out.end(), {p->at(i).second(), p->at(i).third()});
    return out;
}

// Every number the job holds after a restore is finite, whatever the stored bytes held ("nan", "-inf",
// "1e400"): the stored reader refuses such a number, and a value the job took in unchecked would reach
// the calculation's files and the next save. Names the first that is not.
void requireFinite(const zxFuzzJob& job, const std::string& when) {
    const vqCPrPropertySet& set = *job.set();
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty& p = *set.property(i);
        if (p.isLink()) continue;
        std::vector<double> numbers = p.value() ? numbersOf(*p.value()) : std::vector<double>();
        boundsOf(p.restrictions(), numbers);
        // The job's parameters are written out for the report only: on every number they would cost
        // the target most of its time.
        for (double number : numbers)
            if (!std::isfinite(number))
                zxFuzzFail(std::string("the job holds a number that is not finite in ") + p.getName() + " " +
                               when,
                           zxFuzzParameters(job));
    }
}

void requireIdle(const zxFuzzJob& job, const std::string& when) {
    zxFuzzRequireIdle(job, when);
    zxFuzzRequire(!job.set()->exists("RestoreFromVersion"), "\"RestoreFromVersion\" is left " + when);
    requireFinite(job, when);
}

std::string saved(const zxFuzzJob& job, const std::shared_ptr<zxObjectRegistry>& registry) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
    zxFuzzRequire(job->save(out->stream()) == 0, "the job does not save");
    return out->bytes();
}

void run(zxFuzzInput& input) {
    // Nobody answers the restores' questions: a question refused while a job restores keeps the stored
    // value, so every restore is held to the same as with a user who agrees.
    const zxCycleTraits& cycle = zxFuzzPick(cycles(), input.byte());
    const std::uint32_t version = input.byte() % (zxFuzzStoredVersion(cycle) + 2);
    const std::uint8_t setup = input.byte();
    const bool fails = (input.byte() & 1) != 0;
    const std::size_t after = input.word();
    const std::string bytes = "ZXDB" + u32(2) + '\3' + u32(version) + input.rest();

    zxFuzzDocument document(setup & 0x7, &cycle);
    const std::shared_ptr<zxObjectRegistry> registry = zxFuzzRegistry(document);
    zxFuzzJob job(cycle, document, false);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, registry);
    if (fails) in->failAfter(after);
    const int status = job->restore(in->stream());
    requireIdle(job, "after a restore");

    const std::string first = saved(job, registry);
    zxFuzzJob again(cycle, document, false);
    zxRef<zxDbIStream> back = zxDbIStream::fromBytes(first, registry);
    zxFuzzRequire(again->restore(back->stream()) == 0, "a fresh job does not restore what the job saved");
    requireIdle(again, "after restoring a saved job");
    if (status == 0)
        zxFuzzRequireSame(first, saved(again, registry), "a saved job saves other bytes when restored");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zxFuzzInput input(data, size);
    run(input);
    zxFuzzEndRun();
    return 0;
}
