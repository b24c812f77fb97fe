/*
 * Tests a store of integers under string keys that holds writes in memory until flush() puts them
 * in its file. Most tests open a store, set and flush values, destroy it, then reopen the same
 * file to see what lasted. The damage test alters a real file between two opens, and the kill and
 * full-disk tests run in forked children whose wait status carries the result back. The last test
 * covers the process-wide store, which works without a file until it is opened in a folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using engine::KeyValueStore;
using testing_support::LogCapture;
using testing_support::TempDir;

// Binary mode keeps each byte as it is, which the damage test needs for its exact comparison. A
// file that can't be opened reads as an empty string.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With a negative `at` the file is emptied or created and `bytes` becomes its whole content.
// Otherwise the file must exist, and only the bytes from that offset on are overwritten; opening
// for input as well as output keeps the rest.
void writeBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = -1) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out | (at < 0 ? std::ios::trunc : std::ios::openmode{}));
  if (at >= 0) out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string starKey(int level) {
  char key[64];
  std::snprintf(key, sizeof key, "Mode%d_Level%d_Star", 1, level);
  return key;
}

// Runs `body` in a child process and returns how it ended (the wait status).
template <class Body>
int inChild(Body body) {
  pid_t child = fork();
  if (child == 0) {
    // A body may leave early through _exit with its own code; one that returns ends with 0. _exit
    // skips the exit handlers and destructors copied from the parent, and keeps the child from
    // running on into the remaining tests.
    body();
    _exit(0);
  }
  int status = 0;
  // The raw status mixes exit code and signal, so callers take it apart with WIFEXITED,
  // WIFSIGNALED and their companions.
  waitpid(child, &status, 0);
  return status;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> open() { return KeyValueStore::open(file); }

  TempDir folder;
  // Members are initialised in declaration order, so `folder` has to stay above `file`, whose path
  // is built from it.
  std::filesystem::path file = folder / "data" / KeyValueStore::kFileName;
};

TEST_F(KeyValueStoreTest, MissingFileStartsEmptyAndReadsSeeHeldWrites) {
  auto store = open();
  EXPECT_EQ(store->getInteger("m_isSound", 1), 1);
  EXPECT_EQ(store->getInteger("Mode1_Level", -1), -1);
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(store->file(), file);

  store->setInteger("Mode1_Level", 12);
  store->setInteger("Mode1_Level", 13);
  EXPECT_EQ(store->getInteger("Mode1_Level", 1), 13);
  EXPECT_TRUE(store->hasHeldWrites());
}

TEST_F(KeyValueStoreTest, HeldWritesNeedAFlushToOutliveTheStore) {
  {
    auto store = open();
    store->setInteger("m_iQianBi", 300);
    store->setInteger("TOOLNUM_1", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->hasHeldWrites());
    // Destroying the store doesn't save held writes: after the reopen this key still reads 300,
    // and the key set next reads as its fallback 0.
    store->setInteger("m_iQianBi", 900);  // never flushed
    store->setInteger("m_GetRecordTime1", 5);
  }
  auto reopened = open();
  EXPECT_EQ(reopened->getInteger("m_iQianBi", 0), 300);
  EXPECT_EQ(reopened->getInteger("TOOLNUM_1", 0), 2);
  EXPECT_EQ(reopened->getInteger("m_GetRecordTime1", 0), 0);

  // Negative values and the ends of the 32-bit range survive a round trip.
  reopened->setInteger("min", INT32_MIN);
  reopened->setInteger("max", INT32_MAX);
  reopened->setInteger("minus", -1);
  ASSERT_TRUE(reopened->flush());
  // The store goes away before the third open, so the values read next must come from the file.
  reopened.reset();
  auto third = open();
  EXPECT_EQ(third->getInteger("min", 0), INT32_MIN);
  EXPECT_EQ(third->getInteger("max", 0), INT32_MAX);
  EXPECT_EQ(third->getInteger("minus", 0), -1);
}

TEST_F(KeyValueStoreTest, KeysAreDataNeverSql) {
  const std::vector<std::string> keys = {"x'); DROP TABLE kv; --", "quote\"d", "%d%s%n", "Mode1_Level%d_Star",
                                         "caf\xc3\xa9", ""};
  {
    auto store = open();
    // Each key gets its own value, counting up from 10, so two keys that were mixed up or merged
    // would show in the reads below.
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInteger(keys[i], static_cast<int>(i) + 10);
    ASSERT_TRUE(store->flush());
  }
  auto store = open();
  EXPECT_EQ(store->size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInteger(keys[i], -1), static_cast<int>(i) + 10);
}

TEST_F(KeyValueStoreTest, ClearAllForgetsFlushedAndHeldValuesDurably) {
  auto store = open();
  store->setInteger("PlayerId", 77);
  store->setInteger("Mode1_Level", 40);
  ASSERT_TRUE(store->flush());
  store->setInteger("m_iQianBi", 5);  // held, also forgotten

  ASSERT_TRUE(store->clearAll());
  EXPECT_EQ(store->getInteger("PlayerId", 0), 0);
  EXPECT_EQ(store->getInteger("m_iQianBi", 0), 0);
  EXPECT_EQ(store->size(), 0u);

  store->setInteger("Mode1_Level", 1);
  ASSERT_TRUE(store->flush());
  store.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->getInteger("PlayerId", 0), 0);
  // The fallback 99 differs from the stored 1, so this read can't pass by falling back.
  EXPECT_EQ(reopened->getInteger("Mode1_Level", 99), 1);
  EXPECT_EQ(reopened->size(), 1u);
}

TEST_F(KeyValueStoreTest, EntriesListWhatReadsGiveFlushedAndHeldInKeyOrder) {
  auto store = open();
  store->setInteger("Mode1_Level", 4);
  store->setInteger("PlayerId", 77);
  ASSERT_TRUE(store->flush());
  store->setInteger("Mode1_Level", 5);  // held over a flushed value
  store->setInteger("m_iQianBi", 300);  // held only
  using Entries = std::map<std::string, int>;
  // The held 5 hides the flushed 4, and each key is listed once. std::map orders keys by byte
  // value, which puts the capitals M and P before the small m.
  EXPECT_EQ(store->entries(), (Entries{{"Mode1_Level", 5}, {"PlayerId", 77}, {"m_iQianBi", 300}}));
  ASSERT_TRUE(store->clearAll());
  store->setInteger("PlayerId", 1);
  EXPECT_EQ(store->entries(), (Entries{{"PlayerId", 1}}));
}

TEST_F(KeyValueStoreTest, ManyKeysReadBackFromMemory) {
  {
    auto store = open();
    for (int level = 0; level < 9999; ++level) store->setInteger(starKey(level), level % 4);
    ASSERT_TRUE(store->flush());
  }
  auto store = open();
  EXPECT_EQ(store->size(), 9999u);
  // The file is gone from under the store: reads still answer from memory.
  std::filesystem::remove(file);
  int total = 0;
  for (int level = 0; level < 9999; ++level) total += store->getInteger(starKey(level), 0);
  // Levels 0 to 9998 make 2499 full rounds of 0, 1, 2, 3, worth 6 each, and three levels more
  // worth 0, 1 and 2: 14994 + 3 = 14997.
  EXPECT_EQ(total, (0 + 1 + 2 + 3) * 2499 + 0 + 1 + 2);
}

// Makes a real store file with enough rows to span several pages.
void makeStore(const std::filesystem::path& file) {
  auto store = KeyValueStore::open(file);
  for (int level = 0; level < 2000; ++level) store->setInteger(starKey(level), 3);
  ASSERT_TRUE(store->flush());
}

// One way to spoil a closed store file. The lambdas below capture nothing, which lets them convert
// to this plain function pointer.
struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

// The last two entries count in blocks of 4096 bytes. Offset 12788 lies 500 bytes into the fourth
// block, and its 3000 bytes end inside that block; the cut at 12388 leaves 100 bytes of it. The
// first three blocks stay whole in both, so the start of the file still looks right and the damage
// sits further in.
const Damage kDamages[] = {
    {"not a database", [](const std::filesystem::path& file) { writeBytes(file, "{\"level\": 12}\nnot sqlite\n"); }},
    {"header overwritten", [](const std::filesystem::path& file) { writeBytes(file, std::string(100, '\x5a'), 0); }},
    {"page scribbled over",
     [](const std::filesystem::path& file) { writeBytes(file, std::string(3000, '\xff'), 4096 * 3 + 500); }},
    {"truncated", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 4096 * 3 + 100); }},
};

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideKeptAndTheStoreStartsEmpty) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir where;
    std::filesystem::path store_file = where / KeyValueStore::kFileName;
    makeStore(store_file);
    damage.apply(store_file);
    // Read after the damage and before the open, so the comparison below shows that moving the
    // file aside changed nothing in it.
    std::string damagedBytes = readBytes(store_file);

    LogCapture log;
    auto store = KeyValueStore::open(store_file);
    EXPECT_EQ(log.count("damaged"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    ASSERT_FALSE(store->movedAside().empty());
    EXPECT_EQ(readBytes(store->movedAside()), damagedBytes);
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(store->getInteger(starKey(1), 0), 0);

    // The fresh file works and the damaged copy stays untouched.
    store->setInteger("Mode1_Level", 3);
    ASSERT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(KeyValueStore::open(store_file)->getInteger("Mode1_Level", 0), 3);
    // Exactly two entries may remain, the fresh store file and the copy moved aside. A leftover
    // side file would make it three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(where.path()), {}), 2);
  }
}

TEST_F(KeyValueStoreTest, FlushedValueSurvivesTheProcessBeingKilledRightAfterFlush) {
  int status = inChild([&] {
    auto store = open();
    store->setInteger("m_iQianBi", 120);
    // Exit code 3 marks a failed flush. The parent then sees a normal exit instead of a signal,
    // and its first assertion prints the status.
    if (!store->flush()) _exit(3);
    store->setInteger("m_iQianBi", 4000);  // held only
    store->setInteger("Mode1_Level", 7);
    // This flush carries both writes held since the last one, so m_iQianBi goes from 120 to 4000
    // along with the new level.
    if (!store->flush()) _exit(3);
    store->setInteger("TOOLNUM_2", 9);  // held, never flushed
    // SIGKILL can't be caught, so no destructor or exit handler gets a chance to save anything.
    raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = open();
  EXPECT_TRUE(store->movedAside().empty());
  EXPECT_EQ(store->getInteger("m_iQianBi", 0), 4000);
  EXPECT_EQ(store->getInteger("Mode1_Level", 0), 7);
  EXPECT_EQ(store->getInteger("TOOLNUM_2", 0), 0);
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsTheLastFlushedStateAndTheHeldWrites) {
  {
    auto store = open();
    store->setInteger("m_iQianBi", 250);
    ASSERT_TRUE(store->flush());
  }
  // The size with a single flushed key becomes the child's limit, so the file can be rewritten
  // within its length but not grow.
  auto sizeBefore = std::filesystem::file_size(file);
  // In a child whose files may not grow, as on a full disk.
  int status = inChild([&] {
    // The default action of SIGXFSZ would end the child at the first write past the limit.
    // Ignored, it lets the write fail with an error that flush() can report.
    signal(SIGXFSZ, SIG_IGN);
    auto store = open();
    rlimit limit{static_cast<rlim_t>(sizeBefore), static_cast<rlim_t>(sizeBefore)};
    setrlimit(RLIMIT_FSIZE, &limit);
    store->setInteger("m_iQianBi", 999);
    // 3000 more keys need far more room than a file holding one key has, so the flush has to run
    // into the limit.
    for (int level = 0; level < 3000; ++level) store->setInteger(starKey(level), 2);
    LogCapture log;
    bool flushed = store->flush();
    bool logged = log.count("flush failed") == 1;
    bool stillHeld = store->getInteger("m_iQianBi", 0) == 999 && store->hasHeldWrites();
    _exit(!flushed && logged && stillHeld ? 0 : 4);
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the flush should fail, log once and keep its writes";

  auto store = open();
  EXPECT_TRUE(store->movedAside().empty());
  EXPECT_EQ(store->getInteger("m_iQianBi", 0), 250);
  // One key means that none of the child's 3001 writes reached the file in part. The limit applied
  // only to the child, so this open is free of it.
  EXPECT_EQ(store->size(), 1u);
}

TEST(ProcessKeyValueStore, OpensInTheHostsFolderAndIsMemoryOnlyUntilThen) {
  TempDir folder;
  // The store is shared by the whole process, so closing it first drops whatever an earlier test
  // left open.
  engine::closeKeyValueStore();
  {
    LogCapture log;
    engine::keyValueStore().setInteger("k", 1);
    EXPECT_TRUE(engine::keyValueStore().flush());
    EXPECT_TRUE(engine::keyValueStore().file().empty());
    // The store is fetched three times above but the notice is logged once.
    EXPECT_EQ(log.count("memory only"), 1u);
  }

  engine::openKeyValueStore(folder.path());
  EXPECT_EQ(engine::keyValueStore().file(), folder / KeyValueStore::kFileName);
  // A value set while the store was memory only isn't carried into the opened file.
  EXPECT_EQ(engine::keyValueStore().getInteger("k", 0), 0);
  engine::keyValueStore().setInteger("k", 2);
  engine::keyValueStore().flush();
  engine::openKeyValueStore(folder.path());
  EXPECT_EQ(engine::keyValueStore().getInteger("k", 0), 2);
  engine::closeKeyValueStore();
}

}  // namespace
