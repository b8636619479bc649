// The seven operations, run against every store. The SQLite store is also checked after a
// reopen, so each promise holds for what reached the disk, not only for the session copy.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "prefs_test_support.h"

namespace {

using platform::PrefStore;
using prefs_test::CapturingLog;
using prefs_test::TempDir;

// Memory has no second place to look at, so the live store is the single view.
class MemoryKind {
public:
    PrefStore& store() { return store_; }
    std::vector<PrefStore*> views() { return {&store_}; }

private:
    platform::MemoryPrefStore store_;
};

// The folder and the log are declared before the stores because the constructor hands both to the
// store. Members are destroyed in reverse order, so the stores close before the folder is removed.
class SqliteKind {
public:
    SqliteKind() : store_(std::make_unique<platform::SqlitePrefStore>(file(), log_)) {}
    // The streamed front() is evaluated when the check fails, and then the list has at least one
    // entry. This body runs before the members are destroyed, so lines logged while the stores
    // close are not covered.
    ~SqliteKind() { EXPECT_TRUE(log_.errors().empty()) << log_.errors().front(); }

    PrefStore& store() { return *store_; }
    // The live store, then a second one opened on the same file.
    std::vector<PrefStore*> views() {
        // Setters can return before their change is on disk; without settling first, the second
        // store could open a file that lacks the latest values.
        store_->settle();
        reopened_ = std::make_unique<platform::SqlitePrefStore>(file(), log_);
        return {store_.get(), reopened_.get()};
    }

private:
    std::filesystem::path file() const { return dir_.path() / "prefs.sqlite"; }

    TempDir dir_;
    CapturingLog log_;
    std::unique_ptr<platform::SqlitePrefStore> store_;
    std::unique_ptr<platform::SqlitePrefStore> reopened_;
};

// googletest builds a new fixture for each test, so each one begins with its own Kind and an empty
// store.
template <typename Kind>
class PrefStoreTest : public testing::Test {
protected:
    PrefStore& store() { return kind_.store(); }
    // Runs `expect` on every view of what has been stored.
    template <typename Expect>
    void expectEverywhere(Expect expect) {
        // Call this after the last write of a test: the views are taken at this moment.
        for (PrefStore* view : kind_.views()) expect(*view);
    }

private:
    Kind kind_;
};

using Kinds = testing::Types<MemoryKind, SqliteKind>;
class KindNames {
public:
    template <typename T>
    static std::string GetName(int) {
        // Anything other than MemoryKind is named "Sqlite"; a third kind needs its own branch
        // here.
        return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PrefStoreTest, Kinds, KindNames);

using Value = std::variant<int32_t, float, std::string>;

// A variant holds one alternative, so exactly one of the three setters runs.
void put(PrefStore& store, const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// The key holds exactly `value`: its own getter returns it, the other two read as absent.
void expectHolds(PrefStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.hasKey(key));
    const auto* i = std::get_if<int32_t>(&value);
    const auto* f = std::get_if<float>(&value);
    const auto* s = std::get_if<std::string>(&value);
    EXPECT_EQ(store.getInt(key), i ? *i : 0);
    // Comparing bits tells 0.0f from -0.0f, which == treats as equal: their patterns are
    // 0x00000000 and 0x80000000.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key)), std::bit_cast<uint32_t>(f ? *f : 0.0f));
    EXPECT_EQ(store.getString(key), s ? *s : "");
}

TYPED_TEST(PrefStoreTest, AbsentKeysReadAsDefaults) {
    // One stored key gives the lookups something to match by mistake: the list below tries it with
    // a trailing space, with a capital, and cut short by a letter.
    this->store().setInt("numsesiones", 4);
    this->expectEverywhere([](PrefStore& store) {
        for (const char* key : {"idioma", "", "numsesiones ", "Numsesiones", "numsesione"}) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(store.hasKey(key));
            EXPECT_EQ(store.getInt(key), 0);
            EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key)), 0u);
            EXPECT_EQ(store.getString(key), "");
        }
    });
}

TYPED_TEST(PrefStoreTest, LastWriteWins) {
    this->store().setInt("numpartidas", 1);
    this->store().setInt("numpartidas", 2);
    this->store().setFloat("time1", 9.5f);
    this->store().setFloat("time1", 7.25f);
    this->store().setString("idioma", "es");
    this->store().setString("idioma", "pt");
    this->expectEverywhere([](PrefStore& store) {
        expectHolds(store, "numpartidas", int32_t{2});
        expectHolds(store, "time1", 7.25f);
        expectHolds(store, "idioma", std::string("pt"));
    });
}

TYPED_TEST(PrefStoreTest, StoringAnotherTypeReplacesTheValue) {
    // The six pairs are every ordered change from one of the three types to another. Each case has
    // its own key, so a leftover of the first type shows up as a second getter returning
    // something.
    const std::vector<std::pair<Value, Value>> cases = {
        {int32_t{7}, 1.5f},         {int32_t{7}, std::string("seven")}, {2.5f, int32_t{-3}},
        {2.5f, std::string("2.5")}, {std::string("on"), int32_t{1}},    {std::string("on"), 0.75f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string key = "key" + std::to_string(i);
        put(this->store(), key, cases[i].first);
        put(this->store(), key, cases[i].second);
    }
    this->expectEverywhere([&](PrefStore& store) {
        for (size_t i = 0; i < cases.size(); ++i) {
            expectHolds(store, "key" + std::to_string(i), cases[i].second);
        }
    });
}

TYPED_TEST(PrefStoreTest, TextsAndKeysKeepEveryByte) {
    // The strings with a NUL inside are built with an explicit length, 10 and 3 bytes. From a
    // plain literal they would end at the NUL, as "nul" and "a", and the case would test nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"txttime1", "01:07.350"},
        {"empty", ""},
        {"accents", "¿Qué tal? «Ça va», grüße, coração"},
        {"wide", "日本語 🎴🃏 \u200d"},
        {"clé «ü»", "key with accents"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"lines", "one\ntwo\r\nthree\ttab"},
    };
    for (const auto& [key, text] : cases) this->store().setString(key, text);
    this->expectEverywhere([&](PrefStore& store) {
        for (const auto& [key, text] : cases) expectHolds(store, key, text);
    });
}

TYPED_TEST(PrefStoreTest, KeysAreOpaqueText) {
    // The keys hold quotes, SQL text, parameter names and format codes: a store that pasted a key
    // into a statement or a format string would fail on them or mix them up.
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs; --",
        "it's",
        "say \"hi\"",
        "a' OR '1'='1",
        "?1",
        ":value",
        "%s%n",
        "0Word Search Level",
        "Memory Puzzle Level",
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Values start at 100 so that none of them equals the 0 an absent key reads as, and each
        // differs from the rest, which exposes two keys sharing one entry.
        this->store().setInt(keys[i], static_cast<int32_t>(i + 100));
    }
    this->expectEverywhere([&](PrefStore& store) {
        for (size_t i = 0; i < keys.size(); ++i) {
            expectHolds(store, keys[i], static_cast<int32_t>(i + 100));
        }
        // The table's name and the digit from "?1" were not stored as keys, so they must read as
        // absent.
        EXPECT_FALSE(store.hasKey("prefs"));
        EXPECT_FALSE(store.hasKey("1"));
    });
}

TYPED_TEST(PrefStoreTest, IntegersKeepTheirFullRange) {
    // The stored 0 looks the same as the default through getInt(); the hasKey() check in
    // expectHolds() is what tells them apart.
    const std::vector<int32_t> values = {std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(), -1, 0, 1};
    for (size_t i = 0; i < values.size(); ++i)
        this->store().setInt("i" + std::to_string(i), values[i]);
    this->expectEverywhere([&](PrefStore& store) {
        for (size_t i = 0; i < values.size(); ++i)
            expectHolds(store, "i" + std::to_string(i), values[i]);
    });
}

TYPED_TEST(PrefStoreTest, FloatsComeBackBitForBit) {
    using limits = std::numeric_limits<float>;
    // The list covers the ends of the range, a subnormal and infinity, besides fractions such as
    // 0.1f that have no exact binary form. A store that went through text with too few digits
    // would return a neighbouring float.
    const std::vector<float> values = {
        0.1f,
        67.35f,
        1.0f / 3.0f,
        -0.0f,
        limits::min(),
        limits::max(),
        limits::lowest(),
        limits::denorm_min(),
        limits::epsilon(),
        16777215.0f,
        limits::infinity(),
    };
    for (size_t i = 0; i < values.size(); ++i)
        this->store().setFloat("f" + std::to_string(i), values[i]);
    this->expectEverywhere([&](PrefStore& store) {
        for (size_t i = 0; i < values.size(); ++i)
            expectHolds(store, "f" + std::to_string(i), values[i]);
    });
}

TYPED_TEST(PrefStoreTest, SetTogetherStoresEveryWriteInOrder) {
    // An older value set on its own, which the group below must replace.
    this->store().setString("txttime1", "09:59.000");
    const std::string clock = "01:07.350";
    this->store().setTogether({{"time1", 67.35f}, {"txttime1", clock}});
    // The same key twice in one group: the writes apply in order, so 150 stays and 140 does not.
    this->store().setTogether({{"scorearcade", 140}, {"levelarcade", 3}, {"scorearcade", 150}});
    // An empty group is allowed and changes nothing.
    this->store().setTogether({});
    this->expectEverywhere([&](PrefStore& store) {
        expectHolds(store, "time1", 67.35f);
        expectHolds(store, "txttime1", clock);
        expectHolds(store, "scorearcade", int32_t{150});
        expectHolds(store, "levelarcade", int32_t{3});
    });
}

TEST(MemoryPrefStoreTest, KeysListsEveryStoredKeyOnce) {
    platform::MemoryPrefStore store;
    store.setInt("sonido", 1);
    store.setString("sonido", "on");
    store.setFloat("time2", 3.0f);
    store.setString("idioma", "");
    // The list comes back sorted by key, not in the order of storing. "sonido" appears once
    // although it was set with two types, and an empty text still counts as stored.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"idioma", "sonido", "time2"}));
}

}  // namespace
