// Fuzz target: a sequence of typed edits on a job of any complete cycle, applied as the command-line
// host applies --set and --answer, in a document with a tool and a frame; then the job's stored form
// and parameter file round trips.
//
// The input: two header bytes, then the edits.
//   0    the cycle: its row among the table's complete rows (parameter file and stored form)
//   1    bit 0 an inch document, bits 1-2 the job's tool (one of the document's three, or none; the
//        document always holds them and the frame), bits 3-5 the mode of the second file round trip
//        (modulo 7)
// Each edit is an operation byte, a parameter byte and what the value needs:
//   operation bits 0-1   the answer to every question the edit asks: none scripted (0), yes, no (the
//                        refusing answer), or the number in the next byte
//             bit 2      the answer is for the questions of one message key only, named by the next
//                        byte among the cycle's message keys
//             bits 3-5   how the value text is made from the bytes after the parameter byte:
//                        0 a text of up to 15 bytes, 1 a small integer, 2 the text of a double's eight
//                        bytes, 3 a number the parameter's allowed values name, nudged, 4 the
//                        parameter's own value typed again, 5 a word ("true", "false", "none"), 6 a
//                        point, 7 a fraction
//   parameter            the job's value parameter, by index modulo their number
//
// What must hold after every edit: every value lies within its allowed values (but for one a new job of
// the cycle holds so itself, unchanged), no change rule is left
// marked as running, and the job's message list is what its record of posts and removals leaves, one
// message a key. At the end: save, restore into a fresh job and save again give the same bytes; write,
// read into a fresh job and write again give the same file in mode 3, and so in the chosen mode into a
// job that restored the edited one first; no job is left alive.
#include "zxFuzzKit.h"

#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxJobImporter.h"
#include "zxObjectRegistry.h"
#include "zxPropAccess.h"
#include "zxhostEdit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<const zxCycleTraits*>& cycles() {
    static const std::vector<const zxCycleTraits*> rows = zxFuzzCycles(&zxFuzzComplete);
    return rows;
}

// Where the edits' printout goes: nowhere, or standard error when ZX_FUZZ_TRACE is set (to follow a
// reproducer).
std::FILE* sink() {
    static std::FILE* out = std::getenv("ZX_FUZZ_TRACE") ? stderr : std::fopen("/dev/null", "w");
    if (!out) zxFuzzFail("/dev/null does not open");
    return out;
}

// The value parameters the job's set holds itself, in its order.
std::vector<const vqPrProperty*> typeable(const vqCPrPropertySet& set) {
    std::vector<const vqPrProperty*> out;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        if (!p->isLink() && p->value() && p->owner() == &set) out.push_back(p);
    }
    return out;
}

std::string valueText(zxFuzzInput& input, const vqPrProperty& target, int how) {
    switch (how) {
    case 0:
        return input.take(input.byte() % 16);
    case 1:
        return std::to_string(static_cast<int>(static_cast<std::int8_t>(input.byte())));
    case 2: {
        const std::string bytes = input.take(8);
        double value = 0.0;
        std::memcpy(&value, bytes.data(), bytes.size());
        return zxFuzzNumberText(value);
    }
    case 3: {
        const std::vector<double> named = zxFuzzNamedNumbers(zxAllowedText(target.restrictions()));
        const std::uint8_t pick = input.byte();
        const std::uint8_t nudge = input.byte();
        double value = named.empty() ? 0.0 : named[pick % named.size()];
        static const double kNudges[] = {0.0, 1.0, -1.0, 1e-6, -1e-6, 1e-12, -1e-12, 0.5};
        value += kNudges[nudge % 8];
        return zxFuzzNumberText(value);
    }
    case 4: {
        std::string text = zxValueText(*target.value());
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        return text;
    }
    case 5: {
        static const char* const kWords[] = {"true", "false", "none", "1", "0", "", "nan", "-inf"};
        return kWords[input.byte() % 8];
    }
    case 6: {
        std::string text = "(";
        for (int i = 0; i < 3; ++i)
            text +=
                (i ? ", " : "") + std::to_string(static_cast<int>(static_cast<std::int8_t>(input.byte())));
        return text + ")";
    }
    default:
        return zxFuzzNumberText(static_cast<std::int8_t>(input.byte()) / 16.0);
    }
}

// One edit's plan: the answer scripted for it and the typed value.
zxHostEditPlan nextEdit(zxFuzzInput& input, const zxCycleTraits& cycle, const vqCPrPropertySet& set) {
    zxHostEditPlan plan;
    const std::uint8_t operation = input.byte();
    const int answerKind = operation & 3;
    std::string key;
    if (operation & 4) {
        const std::size_t keys = cycle.expectedMessages.size();
        const std::uint8_t pick = input.byte();
        // A table's empty row has no key: the answer is then for every question.
        const char* picked = keys ? cycle.pfnMessageKey(static_cast<int>(pick % keys)) : nullptr;
        if (picked) key = picked;
    }
    if (answerKind != 0) {
        static const int kAnswers[] = {0, vqCMessageUser::eAnswerYes, vqCMessageUser::eAnswerNo};
        const int answer = answerKind == 3 ? input.byte() : kAnswers[answerKind];
        plan.mAnswers.push_back({key, answer});
    }
    const std::vector<const vqPrProperty*> params = typeable(set);
    if (params.empty()) zxFuzzFail("the job has no value parameter");
    const vqPrProperty& target = *params[input.byte() % params.size()];
    plan.mEdits.push_back({target.getName(), valueText(input, target, (operation >> 3) & 7)});
    return plan;
}

void requireSound(const zxFuzzJob& job, const std::string& tolerated, const std::string& when) {
    zxFuzzRequireIdle(job, when);
    const std::string outside = zxFuzzOutsideAllowed(*job.set(), tolerated);
    zxFuzzRequire(outside.empty(), "a value outside its allowed values " + when, outside);
    const std::string fault = zxFuzzMessageListFault(job);
    zxFuzzRequire(fault.empty(), "the message list is inconsistent " + when, fault);
}

std::string saved(const zxFuzzJob& job, const std::shared_ptr<zxObjectRegistry>& registry) {
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
    zxFuzzRequire(job->save(out->stream()) == 0, "the edited job does not save");
    return out->bytes();
}

std::string written(const zxFuzzJob& job, zxFuzzDocument& document, int mode) {
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    zxFuzzRequire(job->cfgWrite(out->unknown(), mode, document.writeArg(mode)) == 0,
                  "the edited job does not write its file in mode " + std::to_string(mode));
    return out->text();
}

// The file written in the mode, read into another job, written again. The full file (mode 3) is read
// into a fresh job; a file of another mode carries only part of the job (Pecl's reference allowance is
// written in every mode, its reference tool only in modes 2 to 5), so it is read into a job that first
// restored the edited job's stored bytes. That job reopens the edited one as run() does, with nobody's
// consent: a user who agreed would have the rules run whole over stored values that a rule cut short
// by a refusal left (Zfin's tool-type rule keeps a cutter type and never reaches the holder check), and
// the values the whole rule narrows would then refuse the stored ones. The read asks as typed input
// does, and the user agrees.
std::string rewritten(const std::string& file, std::optional<long> id, const zxCycleTraits& cycle,
                      zxFuzzDocument& document, int mode, const std::string& stored,
                      const std::shared_ptr<zxObjectRegistry>& registry) {
    const bool full = mode == 3;
    std::optional<vqCMessageUserScope> reopening;
    if (!full) reopening.emplace();
    zxFuzzJob again(cycle, document, full);
    if (!full) {
        zxRef<zxDbIStream> restoring = zxDbIStream::fromBytes(stored, registry);
        zxFuzzRequire(again->restore(restoring->stream()) == 0,
                      "a fresh job does not restore the edited job");
    }
    reopening.reset();
    const zxFuzzAgreeingUser readingBack;
    // The job's id is its own in the document, not a parameter the file hands on; the fresh job stands in
    // for the same job.
    if (id) propSet(again.set(), "*JOBID", *id);
    zxRef<zxCfgIStream> in = zxCfgIStream::fromText(file);
    zxFuzzRequire(static_cast<bool>(in), "the edited job's file is no parameter file");
    zxRef<zxJobImporter> importer = document.importer(vqIZxJobImport::eImportGeometry);
    zxFuzzRequire(again->cfgRead(in->unknown(), mode, mode == 5 ? importer->arg() : 0) == 0,
                  "a fresh job does not read the edited job's file in mode " + std::to_string(mode));
    return written(again, document, mode);
}

// The job's file in the mode read into another job and written again gives the same file. After a
// refused question the edited job can hold what its rules, run whole, would not leave (a rule that
// catches the refusal keeps the edit and skips its later steps); the read runs them whole, so the
// file read back is then held to itself: reading it again gives it again.
void cfgRoundTrip(const zxFuzzJob& job, const zxCycleTraits& cycle, zxFuzzDocument& document, int mode,
                  const std::string& stored, const std::shared_ptr<zxObjectRegistry>& registry,
                  bool questionRefused) {
    std::optional<long> id;
    if (long own = 0; propGet(job.set(), "*JOBID", own)) id = own;
    const std::string file = written(job, document, mode);
    const std::string once = rewritten(file, id, cycle, document, mode, stored, registry);
    if (!questionRefused) {
        zxFuzzRequireSame(file, once,
                          "a fresh job that read the edited job's file writes another in mode " +
                              std::to_string(mode));
        return;
    }
    zxFuzzRequireSame(once, rewritten(once, id, cycle, document, mode, stored, registry),
                      "after a refused question, the file read back reads back as another in mode " +
                          std::to_string(mode));
}

void run(zxFuzzInput& input) {
    // Each edit scripts its own answers (none: its questions are refused); the new job's check has the
    // agreeing user.
    const zxFuzzAgreeingUser user;
    const zxCycleTraits& cycle = zxFuzzPick(cycles(), input.byte());
    const std::uint8_t setup = input.byte();
    zxFuzzDocument document(setup & 0x7, &cycle);
    // The mode-5 round trip exports the job's geometry by name and imports it again.
    document.exportWith(vqIZxJobExport::eExportGeometry);
    const int mode = ((setup >> 3) & 7) % 7;
    zxFuzzJob job(cycle, document);
    // What a new job already holds outside its allowed values is its cycle's own default, not an edit's.
    const std::string tolerated = zxFuzzOutsideAllowed(*job.set());
    requireSound(job, tolerated, "in a new job");

    bool refused = false;
    for (int n = 1; !input.empty(); ++n) {
        const zxHostEditPlan plan = nextEdit(input, cycle, *job.set());
        if (zxApplyEdits(job.unknown(), plan, sink()) != 0) refused = true;
        requireSound(job, tolerated,
                     "after edit " + std::to_string(n) + " (" + plan.mEdits[0].msName + "=" +
                         zxEscaped(plan.mEdits[0].msValue) + ")");
    }

    // Reopening the job needs nobody's consent: a question refused while a job restores keeps the
    // stored value. Reading its own file back asks as typed input does, and the user agrees.
    const vqCMessageUserScope reopening;
    auto registry = std::make_shared<zxObjectRegistry>();
    const std::string bytes = saved(job, registry);
    // A refused edit puts the value back, but what the rules removed or cleared for the refused value
    // (a finding, the marks that go with it) stays removed, and reopening the job runs the rules again
    // over the value put back. After a refusal the reopened job is therefore held to its own bytes: a
    // second reopening gives them again. So it is when the reopening itself had a question refused: the
    // rules run as the stored values come in, and one that asks (Zfin's tool-type rule for a Woodruff or
    // lollipop cutter) ends at the refusal, leaving undone what it did for the agreeing user.
    bool reopeningRefused = false;
    const auto reopened = [&cycle, &document, &registry, &reopeningRefused](const std::string& stored) {
        zxFuzzJob again(cycle, document, false);
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(stored, registry);
        zxFuzzRequire(again->restore(in->stream()) == 0, "a fresh job does not restore the edited job");
        reopeningRefused = reopeningRefused || zxFuzzRefusedQuestion(again);
        return saved(again, registry);
    };
    const std::string once = reopened(bytes);
    if (refused)
        zxFuzzRequireSame(once, reopened(once), "the job reopened after a refused edit saves other bytes");
    else if (reopeningRefused)
        zxFuzzRequireSame(once, reopened(once),
                          "the job reopened with a question refused saves other bytes when reopened again");
    else
        zxFuzzRequireSame(bytes, once, "the restored job saves other bytes");
    const zxFuzzAgreeingUser readingBack;
    const bool questionRefused = zxFuzzRefusedQuestion(job);
    cfgRoundTrip(job, cycle, document, 3, bytes, registry, questionRefused);
    if (mode != 3) cfgRoundTrip(job, cycle, document, mode, bytes, registry, questionRefused);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zxFuzzInput input(data, size);
    run(input);
    zxFuzzEndRun();
    return 0;
}
