// Document files whose check values hold but whose objects are stored out of their order: a job or an
// object that refers to one stored after it. A document is written with its objects before its jobs and
// its jobs in the list's order, so the reference would read as no object while the document holds
// one: the load is refused, naming both. A reference to the job itself or to an id no object bears
// still reads as no object.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include "zxDocFileLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A stored object of a document file, as its header and items lie.
struct StoredObject {
    std::uint32_t mnId;
    std::string msTag;
    std::string msItems;
};

std::vector<StoredObject> storedObjects(const std::string& bytes) {
    std::vector<StoredObject> objects;
    for (const zxDocObjectSpan& span : zxDocObjects(bytes))
        objects.push_back({span.mnId, bytes.substr(span.mnTag, span.mnItems - span.mnTag),
                           bytes.substr(span.mnItems, span.mnEnd - span.mnItems)});
    return objects;
}

// The file of the objects, each with its size and check value made to match: what someone who knows
// the format writes.
std::string documentOf(const std::string& bytes, const std::vector<StoredObject>& objects) {
    std::string out = bytes.substr(0, zxDocObjects(bytes).front().mnHeader);
    for (const StoredObject& object : objects)
        out += zxDocObjectHeader(object.mnId, object.msTag, object.msItems) + object.msItems;
    return out;
}

std::vector<StoredObject>::iterator objectOf(std::vector<StoredObject>& objects, std::uint32_t id) {
    return std::find_if(objects.begin(), objects.end(), [&](const StoredObject& o) { return o.mnId == id; });
}

using Edit = std::function<std::string(const std::string&)>;

// The objects of the two ids trade places; each keeps its id.
Edit swapped(std::uint32_t a, std::uint32_t b) {
    return [=](const std::string& bytes) {
        std::vector<StoredObject> objects = storedObjects(bytes);
        std::iter_swap(objectOf(objects, a), objectOf(objects, b));
        return documentOf(bytes, objects);
    };
}

// The object of the id moved to the end of the file, after the last job.
Edit movedLast(std::uint32_t id) {
    return [=](const std::string& bytes) {
        std::vector<StoredObject> objects = storedObjects(bytes);
        const auto at = objectOf(objects, id);
        std::rotate(at, at + 1, objects.end());
        return documentOf(bytes, objects);
    };
}

// The reference job that the job of the id stores made the object of another id.
Edit referenceJobMade(std::uint32_t job, std::uint32_t from, std::uint32_t to) {
    return [=](const std::string& bytes) {
        std::vector<StoredObject> objects = storedObjects(bytes);
        std::string& items = objectOf(objects, job)->msItems;
        const std::string block = zxDocTextItem("*REFJOB") + '\4';
        const std::size_t at = items.find(block + zxDocU32(from));
        if (at != std::string::npos) items.replace(at + block.size(), 4, zxDocU32(to));
        return documentOf(bytes, objects);
    };
}

struct StoredOrderCase {
    const char* name;
    const char* description; // the --doc of the new job; null: none
    std::vector<std::string> made;
    Edit edit;
    int exit;
    const char* text; // on standard error for a refusal, else on standard output
};

void PrintTo(const StoredOrderCase& c, std::ostream* os) {
    *os << c.name;
}

// The chain of a Rupp job 1, a Zres job 2 that follows it and a Zres job 3 that follows job 2.
const std::vector<std::string> kChain = {"new",      "Zres", "--refjob", "Rupp",
                                         "--refjob", "Zres", "--answer", "yes"};
// A Cast job 1 on the tool 2; a surface 2 in the group of the milling area 3.
const char kTool[] = R"({"tools": [{"name": "T1", "Diameter": 6}], "job": {"Tool": "T1"}})";
const char kArea[] = R"({"surfaces": [{"name": "S", "loopPoint": [0, 0, 0]}],
 "millingAreas": [{"name": "M", "GroupSurfs0": ["S"]}]})";
const char kMissing[] = "MissingRefjob level 6 severity 4 flags 0x0";

const StoredOrderCase kCases[] = {
    {"AChainWithJobs2And3Swapped", nullptr, kChain, swapped(2, 3), 1,
     "zxhost: job.zxdb: the stored Zres job 3 refers to id 2, the Zres job 2, which is stored after it; a "
     "stored reference may name only an object stored before it\n"},
    // Job 2 follows job 3, which follows job 2: a cycle in a file goes through a job stored later.
    {"AChainWhoseJob2FollowsJob3", nullptr, kChain, referenceJobMade(2, 1, 3), 1,
     "zxhost: job.zxdb: the stored Zres job 2 refers to id 3, the Zres job 3, which is stored after it; a "
     "stored reference may name only an object stored before it\n"},
    // The objects stand before the jobs: what follows a job is a job, so a tool there is refused as
    // such before its reference is looked at.
    {"AToolStoredAfterItsJob",
     kTool,
     {"new", "Cast"},
     movedLast(2),
     1,
     "zxhost: job.zxdb is no job document\n"},
    {"ASurfaceStoredAfterItsMillingArea",
     kArea,
     {"new", "Cast"},
     swapped(2, 3),
     1,
     "zxhost: job.zxdb: the stored MillingArea object 3 refers to id 2, the Surface object 2, which is "
     "stored "
     "after it; a stored reference may name only an object stored before it\n"},
    // Kept: the job opens without its reference job and says so.
    {"AReferenceJobThatIsTheJobItself", nullptr, kChain, referenceJobMade(3, 2, 3), 0, kMissing},
    {"AReferenceJobOfAnIdNoObjectBears", nullptr, kChain, referenceJobMade(3, 2, 9), 0, kMissing},
};

class ZxhostStoredOrder : public testing::TestWithParam<StoredOrderCase> {};

TEST_P(ZxhostStoredOrder, IsRefusedWhereAReferenceNamesAnObjectStoredAfterIt) {
    const StoredOrderCase& c = GetParam();
    const zxScratchDir dir;
    std::vector<std::string> made = c.made;
    if (c.description) {
        writeFile(dir.path() + "/doc.json", c.description);
        made.insert(made.end(), {"--doc", "doc.json"});
    }
    made.insert(made.end(), {"--save", "job.zxdb"});
    const HostRun saved = runHost(dir.path(), made);
    ASSERT_EQ(saved.mnExit, 0) << saved.msOut << saved.msErr;
    const HostRun intact = runHost(dir.path(), {"load", "job.zxdb"});
    ASSERT_EQ(intact.mnExit, 0) << intact.msErr;
    ASSERT_EQ(intact.msOut.find(kMissing), std::string::npos) << "the saved links hold:\n" << intact.msOut;
    const std::string original = fileText(dir.path() + "/job.zxdb");
    const std::string edited = c.edit(original);
    ASSERT_NE(edited, original) << "the edit found nothing to change";
    writeFile(dir.path() + "/job.zxdb", edited);
    const std::vector<std::string> files = listing(dir.path());

    const HostRun run = runHost(dir.path(), {"load", "job.zxdb", "--save", "again.zxdb"});
    EXPECT_EQ(run.mnExit, c.exit) << run.msOut << run.msErr;
    if (c.exit == 0) {
        EXPECT_NE(run.msOut.find(c.text), std::string::npos) << run.msOut;
        EXPECT_EQ(run.msErr, "");
        return;
    }
    EXPECT_NE(run.msErr.find(c.text), std::string::npos) << "stderr lacks: " << c.text << "\n" << run.msErr;
    EXPECT_EQ(listing(dir.path()), files) << "nothing is saved";
    EXPECT_EQ(fileText(dir.path() + "/job.zxdb"), edited);
}

INSTANTIATE_TEST_SUITE_P(Documents, ZxhostStoredOrder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StoredOrderCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
#endif
