// Document streams larger than the chunks the writer grows by: objects that stand across a chunk's
// end keep their size and check value, a file gets the same bytes as memory, and a file that refuses a
// chunk midway leaves the old file.
#include "zxDbStreams.h"
#include "zxHostFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Objects of one long string each, of different lengths, to about total bytes: enough of them stand
// across a chunk's end.
template <class Stream> void writeObjects(Stream& out, std::size_t total) {
    std::uint32_t id = 1;
    for (std::size_t written = 0; written < total; ++id) {
        const std::string text(1000 + (id * 7919) % 60000, static_cast<char>('a' + id % 26));
        ASSERT_EQ(out.writeObject(id, "Chunked"), 0);
        ASSERT_EQ(out.writeString(text.c_str()), 0);
        ASSERT_EQ(out.writeCount(id), 0);
        written += text.size() + 40;
    }
}

// Every object of the bytes reads with its items; the number of objects.
std::uint32_t readObjects(zxDbIStream& in) {
    std::uint32_t objects = 0;
    for (;;) {
        std::uint32_t id = 0;
        vqCString tag, text;
        unsigned long count = 0;
        if (in.atEnd()) return objects;
        EXPECT_EQ(in.readObject(id, tag), 0) << "object " << objects + 1 << " at " << in.position();
        EXPECT_EQ(in.readString(text), 0);
        EXPECT_EQ(in.readCount(count), 0);
        if (id != objects + 1 || count != id) return 0;
        EXPECT_EQ(text.length(), 1000 + (id * 7919) % 60000);
        ++objects;
    }
}

TEST(DbChunks, ALargeStreamReadsBackWholeFromMemoryAndFromAFile) {
    const std::size_t total = std::size_t(5) << 20;
    zxRef<zxDbOStream> memory = zxDbOStream::overMemory();
    writeObjects(*memory, total);
    const std::size_t size = memory->size();
    ASSERT_GT(size, total);
    const std::string bytes = memory->bytes();
    EXPECT_EQ(bytes.size(), size);
    // Writing goes on after the bytes were joined, into the open object.
    ASSERT_EQ(memory->writeObject(100000, "Last"), 0);
    ASSERT_EQ(memory->writeCount(7), 0);
    EXPECT_EQ(memory->bytes().compare(0, bytes.size(), bytes), 0);
    EXPECT_EQ(memory->size(), bytes.size() + 17 + 4 + 5);

    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    const std::uint32_t objects = readObjects(*in);
    EXPECT_GT(objects, 100u);

    const std::string path = testing::TempDir() + "zx_db_chunks.zxdb";
    std::string error;
    zxRef<zxDbOStream> file = zxDbOStream::overFile(path, nullptr, &error);
    ASSERT_TRUE(file) << error;
    writeObjects(*file, total);
    ASSERT_EQ(file->close(), 0) << file->error();
    EXPECT_EQ(zxFileBytes(path), bytes);
    // Read from the file as the reads need it, the objects already read let go of.
    zxRef<zxDbIStream> back = zxDbIStream::fromFile(path, nullptr, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(readObjects(*back), objects);
    EXPECT_EQ(back->position(), bytes.size());
    std::remove(path.c_str());
}

#if !defined(_WIN32)
// A file that cannot grow past 2 MiB refuses the stream's second chunk: the write breaks the stream
// there, tells the system's reason, and the old file stays whole.
TEST(DbChunks, AFileThatRefusesAChunkLeavesTheOldFile) {
    const std::string path = testing::TempDir() + "zx_db_chunks_refused.zxdb";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "the old document";
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = rlim_t(2) << 20;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    zxRef<zxDbOStream> file = zxDbOStream::overFile(path, nullptr, &error);
    int refused = 0;
    for (std::uint32_t id = 1; id < 200 && refused == 0; ++id) {
        const std::string text(50000, 'x');
        refused = file->writeObject(id, "Chunked") | file->writeString(text.c_str());
    }
    const int closed = file->close();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    EXPECT_NE(refused, 0) << "a write past the limit fails";
    EXPECT_NE(closed, 0);
    EXPECT_NE(file->error().find("cannot write"), std::string::npos) << file->error();
    EXPECT_EQ(zxFileBytes(path), "the old document");
    std::remove(path.c_str());
}
#endif

} // namespace
