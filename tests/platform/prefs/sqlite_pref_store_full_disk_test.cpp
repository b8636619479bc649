// A nearly full disk: the store's log must not eat the last free space, a full disk is retried
// once the log gives its space back, and a disk full at start-up only delays the saves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/prefs/sqlite_pref_store.h"
#include "prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefStore;
using prefs_test::CapturingLog;
using prefs_test::TempDir;

// A disk with a given number of free bytes, as SQLite sees it: the system's own files, with
// every write that grows a file taken from the free bytes and every cut or deletion given back.
// It is the default while it lives, so the store under test uses it without knowing.
class SmallDisk {
public:
    // Looks up the current default VFS before registering its own copy, because the same lookup
    // afterwards would find the small disk itself. Copying the whole structure keeps every entry
    // that is not overridden below, such as the path and randomness calls, pointing at the
    // system's functions.
    explicit SmallDisk(sqlite3_int64 freeBytes) {
        free_ = freeBytes;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "small-disk";
        // SQLite allocates this many bytes for each open file, so the size must cover the wrapper
        // and, right behind it, whatever the real VFS keeps for its own handle.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = open;
        vfs_.xDelete = remove;
        vfs_.pAppData = this;
        // The 1 makes it the default VFS, which is how a connection opened without naming a VFS
        // ends up here.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Connections opened through this VFS must be closed by now, since SQLite would still reach
    // into vfs_ and methods_. The tests get that order by declaring the store after the disk in
    // the same block, so the store is destroyed first.
    ~SmallDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData points back at this object, so a copy would
    // have no registration of its own.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Changes the free space under a store that is already open. Both tests that do so call
    // settle() first, so earlier sets have had their turn under the old figure.
    static void setFree(sqlite3_int64 bytes) { free_ = bytes; }

private:
    // `base` must stay the first member: SQLite passes around a sqlite3_file pointer, which is
    // cast straight back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    // Asks the real file directly each time, so no running size has to be kept in step with writes
    // and cuts.
    static sqlite3_int64 sizeOf(sqlite3_file* real) {
        sqlite3_int64 size = 0;
        real->pMethods->xFileSize(real, &size);
        return size;
    }

    // Opens the real file in the memory behind the wrapper, then gives SQLite a method table whose
    // entries lead back here. Each entry has to be replaced: a system function called with the
    // wrapper's handle would take a File for its own structure.
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<SmallDisk*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // SQLite calls xClose only when pMethods is set, so it stays null unless the real open has
        // produced something to close.
        f->base.pMethods = nullptr;
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        // Tests the method table and not rc, because an open may fail and still set the table, in
        // which case SQLite will call close.
        if (f->real->pMethods) {
            // The copy also carries iVersion, by which SQLite decides whether the shared memory
            // and fetch entries may be used, so replacing them promises nothing the real file
            // lacks.
            self->methods_ = *f->real->pMethods;
            self->methods_.xClose = close;
            self->methods_.xWrite = write;
            self->methods_.xTruncate = truncate;
            self->methods_.xRead = read;
            self->methods_.xSync = sync;
            self->methods_.xFileSize = fileSize;
            self->methods_.xLock = lock;
            self->methods_.xUnlock = unlock;
            self->methods_.xCheckReservedLock = checkReserved;
            self->methods_.xFileControl = control;
            self->methods_.xSectorSize = sectorSize;
            self->methods_.xDeviceCharacteristics = characteristics;
            self->methods_.xShmMap = shmMap;
            self->methods_.xShmLock = shmLock;
            self->methods_.xShmBarrier = shmBarrier;
            self->methods_.xShmUnmap = shmUnmap;
            self->methods_.xFetch = fetch;
            self->methods_.xUnfetch = unfetch;
            f->base.pMethods = &self->methods_;
        }
        return rc;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto* self = static_cast<SmallDisk*>(vfs->pAppData);
        std::error_code ec;
        // The size has to be read before the deletion. If the file is missing, ec is set and
        // nothing is given back.
        const auto size = fs::file_size(name, ec);
        const int rc = self->real_->xDelete(self->real_, name, syncDir);
        if (rc == SQLITE_OK && !ec) free_ += static_cast<sqlite3_int64>(size);
        return rc;
    }
    static int close(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = realOf(f);
        // Only bytes past the present end cost space. With a file of 4096 bytes, writing 4096 at
        // offset 4096 costs 4096, while the same write at offset 0 costs nothing and succeeds even
        // with no byte free. A write that does not fit is refused whole, before the real file is
        // touched.
        const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - sizeOf(real));
        if (growth > free_) return SQLITE_FULL;
        free_ -= growth;
        return real->pMethods->xWrite(real, data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        sqlite3_file* real = realOf(f);
        const sqlite3_int64 before = sizeOf(real);
        const int rc = real->pMethods->xTruncate(real, size);
        // Cutting a file from 100 KB to 0 gives 100 KB back; a failed cut, or one to the same or a
        // larger size, leaves the count alone.
        if (rc == SQLITE_OK && size < before) free_ += before - size;
        return rc;
    }
    static int read(sqlite3_file* f, void* into, int amount, sqlite3_int64 offset) {
        return realOf(f)->pMethods->xRead(realOf(f), into, amount, offset);
    }
    static int sync(sqlite3_file* f, int flags) {
        return realOf(f)->pMethods->xSync(realOf(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return realOf(f)->pMethods->xFileSize(realOf(f), size);
    }
    static int lock(sqlite3_file* f, int level) {
        return realOf(f)->pMethods->xLock(realOf(f), level);
    }
    static int unlock(sqlite3_file* f, int level) {
        return realOf(f)->pMethods->xUnlock(realOf(f), level);
    }
    static int checkReserved(sqlite3_file* f, int* out) {
        return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
    }
    static int control(sqlite3_file* f, int op, void* arg) {
        return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
    static int characteristics(sqlite3_file* f) {
        return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
    }
    // Shared memory grows through this call and not through write, so the index beside the log is
    // not charged to the free bytes.
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
    }
    static int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
    }

    // Static because write and truncate receive only a file handle, with no way back to the
    // SmallDisk. One count therefore serves the whole process, and only one small disk can be in
    // use at a time.
    static inline sqlite3_int64 free_ = 0;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    // One table shared by all files opened through this disk and filled again at each open; open
    // files point at it, so it must outlive them.
    sqlite3_io_methods methods_{};
};

// What a round of the memory game saves, more or less: a few counters and a record.
void playRound(SqlitePrefStore& store, int round) {
    store.setInt("numpartidas", round);
    store.setInt("nivel", round % 4);
    // The remainder keeps the number of keys fixed: round 6 writes 36.0 to tiempoRecord2,
    // replacing what round 2 left there. However many rounds are played, the same eight keys are
    // rewritten.
    store.setFloat("tiempoRecord" + std::to_string(round % 4), 30.0f + round);
    store.setTogether({{"memoryPuzzleLevel", int32_t{round}}, {"memoryPuzzleScore", round * 10}});
}

int32_t storedRounds(const fs::path& file) {
    // Opens a second store on the file, so the answer comes from the disk and not from the memory
    // of the store under test. Callers use it after the small disk is gone, through the system's
    // own VFS.
    CapturingLog log;
    SqlitePrefStore store(file, log);
    return store.getInt("numpartidas");
}

TEST(SqlitePrefStoreFullDiskTest, TheLogStaysSmallSoThatANearlyFullDiskKeepsEveryRound) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    CapturingLog log;
    {
        // 200 rounds make 800 store calls on eight keys. The rows stay tiny, so what could fill
        // these 200 KB is a log that keeps growing.
        SmallDisk disk(200 * 1024);
        SqlitePrefStore store(file, log);
        for (int round = 1; round <= 200; ++round) playRound(store, round);
        store.settle();
        EXPECT_EQ(store.unsaved(), 0u);
        EXPECT_LT(fs::file_size(dir.path() / "prefs.sqlite-wal"), 100u * 1024);
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_EQ(storedRounds(file), 200);
}

TEST(SqlitePrefStoreFullDiskTest, AFullDiskIsRetriedOnceTheLogGivesItsSpaceBack) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    CapturingLog log;
    {
        SmallDisk disk(1 << 30);
        SqlitePrefStore store(file, log);
        for (int round = 1; round <= 5; ++round) playRound(store, round);
        store.settle();
        // Without a log of some size there would be no space to win back, and the rest of the test
        // would prove nothing.
        ASSERT_GT(fs::file_size(dir.path() / "prefs.sqlite-wal"), 0u);
        // Another program takes every free byte.
        SmallDisk::setFree(0);
        // From here a write that grows a file fails until a cut or a deletion raises the count
        // again, and the test itself never does. Zero unsaved sets therefore means the store made
        // its own room.
        playRound(store, 6);
        store.settle();
        EXPECT_EQ(store.unsaved(), 0u);
    }
    EXPECT_EQ(storedRounds(file), 6);
}

TEST(SqlitePrefStoreFullDiskTest, ADiskFullAtStartUpOnlyDelaysTheSaves) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    CapturingLog log;
    {
        SmallDisk disk(0);
        auto waits = SqlitePrefStore::Waits{};
        // The test never sleeps between making room and expecting the save, so the wait before a
        // retry is set to nothing.
        waits.retry = std::chrono::milliseconds(0);
        SqlitePrefStore store(file, log, waits);
        store.setInt("numpartidas", 1);
        // Reads answer with the new value although no file can grow yet.
        EXPECT_EQ(store.getInt("numpartidas"), 1);
        // Returns even though the set cannot be saved, so settle() alone is no proof of storage;
        // unsaved() is what tells.
        store.settle();
        SmallDisk::setFree(1 << 30);  // room again
        store.setInt("numpartidas", 2);
        store.settle();
        EXPECT_EQ(store.unsaved(), 0u);
    }
    EXPECT_EQ(storedRounds(file), 2);
    // A full disk is reported as a warning, and the first warning must already name the cause.
    const auto said = log.at(engine::LogLevel::warning);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.front().find("is full"), std::string::npos) << said.front();
}

}  // namespace
