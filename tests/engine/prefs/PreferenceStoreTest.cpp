/*
 * Tests the SQLite-backed preference store through its public calls, both in memory and in files
 * below a scratch directory. A typical test writes values, destroys the store to close it, and
 * opens the same path again to see what reached the disk. Captured log lines are part of the
 * expected result: a read under the wrong type warns, and replacing an unusable file logs one
 * error. Later tests damage files on purpose, kill a writing process, and swap the global store.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <variant>
#include <vector>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;

// A scratch directory per test and the log lines the store wrote.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tessaline-prefs-XXXXXX";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its directory.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::SetLogSink([this](LogLevel level, std::string_view text) {
            log.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        engine::SetLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // Lists the copies that Open set aside, found by prefix: for "prefs.db" that is
    // "prefs.db.corrupt-". Write-ahead logs moved along with a database are left out, so the size
    // of the result counts databases. The order is that of the directory listing, which is
    // unspecified.
    std::vector<fs::path> MovedAside(const std::string& path) const {
        std::vector<fs::path> found;
        const std::string prefix = fs::path(path).filename().string() + ".corrupt-";
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos)
                found.push_back(e.path());
        }
        return found;
    }
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& [l, text] : log) n += l == level ? 1 : 0;
        return n;
    }

    fs::path dir;
    std::vector<std::pair<LogLevel, std::string>> log;
};

using Value = std::variant<int, float, std::string>;

// A variant holds one alternative at a time, so just one of the three branches runs.
void Store(PreferenceStore& store, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) store.SetString(key, *s);
}

// The fallbacks -12345 and "default" occur in no sample, so a read that falls back cannot pass for
// a match. The ASSERT only leaves this helper; the calling loop goes on with the next key.
void ExpectStored(const PreferenceStore& store, const std::string& key, const Value& v) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store.HasKey(key));
    if (auto* i = std::get_if<int>(&v)) {
        EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::Int);
        EXPECT_EQ(store.GetInt(key, -12345), *i);
    }
    if (auto* f = std::get_if<float>(&v)) {
        EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::Float);
        const float got = store.GetFloat(key, -12345);
        // NaN compares unequal even to itself, so it needs a check of its own.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, *f);
            // -0.0f and 0.0f compare equal, so only the sign bit shows whether the minus sign
            // survived.
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
        }
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::Text);
        EXPECT_EQ(store.GetString(key, "default"), *s);
    }
}

// Chosen from the values that a conversion or careless SQL would spoil: integer limits, the
// smallest denormal, infinity, NaN, an empty key and a key with quotes. The explicit length 3
// keeps the NUL byte inside "a\0b"; without it the string would end after "a".
const std::vector<std::pair<std::string, Value>>& Samples() {
    static const std::vector<std::pair<std::string, Value>> samples = {
        {"level_unlock", 7},
        {"int_min", INT_MIN},
        {"int_max", INT_MAX},
        {"ONOFF_SOUND", 0},
        {"volume", 0.7f},
        {"negative_zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"not_a_number", std::numeric_limits<float>::quiet_NaN()},
        {"date_time_refill_heart", std::string("-8584035868854775808")},
        {"empty", std::string()},
        {"Language", std::string("Tiếng Việt, 日本語, العربية")},
        {"with_nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"", std::string("empty key")},
        {"key with 'quotes'; DROP TABLE prefs", 1},
    };
    return samples;
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsInMemoryAndAcrossReopen) {
    auto memory = PreferenceStore::Open(":memory:");
    EXPECT_EQ(memory->Path(), ":memory:");
    for (const auto& [key, value] : Samples()) Store(*memory, key, value);
    // Reading starts only after all samples are written, so a key that overwrote another one would
    // show up here.
    for (const auto& [key, value] : Samples()) ExpectStored(*memory, key, value);

    const std::string path = PathOf("nested/deeper/prefs.db");  // parents are created
    {
        // The enclosing braces destroy this store, so the reads below have to come from the file.
        auto store = PreferenceStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        for (const auto& [key, value] : Samples()) Store(*store, key, value);
    }
    auto reopened = PreferenceStore::Open(path);
    for (const auto& [key, value] : Samples()) ExpectStored(*reopened, key, value);
    EXPECT_EQ(Count(LogLevel::Error), 0);
    EXPECT_EQ(Count(LogLevel::Warning), 0);
}

TEST_F(PreferenceStoreTest, MissingKeysReadAsDefaults) {
    auto store = PreferenceStore::Open(":memory:");
    EXPECT_FALSE(store->HasKey("Heart"));
    EXPECT_FALSE(store->TypeOf("Heart").has_value());
    EXPECT_EQ(store->GetInt("Heart", 5), 5);
    EXPECT_EQ(store->GetFloat("Heart", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("Heart", "none"), "none");
    EXPECT_EQ(store->GetInt("Heart"), 0);
    EXPECT_EQ(store->GetString("Heart"), "");
    // A missing key is an ordinary case and logs nothing, unlike a key of another type.
    EXPECT_TRUE(log.empty());
}

TEST_F(PreferenceStoreTest, ReadUnderAnotherTypeGivesDefaultAndNamesTheKey) {
    auto store = PreferenceStore::Open(":memory:");
    store->SetInt("Coins", 150);
    store->SetFloat("ratio", 0.25f);
    store->SetString("name", "Mia");
    // Nothing is converted: the stored integer 150 is not returned as 150.0f, the caller gets its
    // own 1.5f.
    EXPECT_EQ(store->GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("Coins", "d"), "d");
    EXPECT_EQ(store->GetInt("ratio", 3), 3);
    EXPECT_EQ(store->GetInt("name", 4), 4);
    // Four mismatched reads give four warnings in the order of the calls. This has to be an ASSERT
    // because log[0] and log[3] are read next.
    ASSERT_EQ(Count(LogLevel::Warning), 4);
    EXPECT_NE(log[0].second.find("\"Coins\""), std::string::npos) << log[0].second;
    EXPECT_NE(log[3].second.find("\"name\""), std::string::npos) << log[3].second;
    // The value itself is untouched by the failed read.
    EXPECT_EQ(store->GetInt("Coins"), 150);
}

TEST_F(PreferenceStoreTest, SetReplacesTypeAndDeleteRemoves) {
    auto store = PreferenceStore::Open(PathOf("prefs.db"));
    store->SetInt("k", 1);
    // A key has a single slot, so the text replaces both the earlier integer and its type.
    store->SetString("k", "now text");
    EXPECT_EQ(store->TypeOf("k"), PreferenceStore::ValueType::Text);
    EXPECT_EQ(store->GetString("k"), "now text");
    store->SetInt("other", 2);
    store->DeleteKey("k");
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_TRUE(store->HasKey("other"));
    // Deleting a key that does not exist is not an error, as the count at the end confirms.
    store->DeleteKey("never there");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("other"));
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, FlushPutsCommittedWritesIntoTheDatabaseFileItself) {
    const std::string path = PathOf("prefs.db");
    auto store = PreferenceStore::Open(path);
    store->SetInt("CURRENT_LEVEL", 4);
    // The store stays open while the file is copied, so the value can only have got there through
    // Flush and not through closing.
    store->Flush();
    // A copy of the main file alone, without its write-ahead log, must already hold the value.
    const std::string copy = PathOf("copy.db");
    fs::copy_file(path, copy);
    auto fromCopy = PreferenceStore::Open(copy);
    EXPECT_EQ(fromCopy->GetInt("CURRENT_LEVEL"), 4);
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Goes through plain SQLite and not the store, to get valid databases whose tables are not the
// ones the store uses.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, InvalidFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // The first two are no databases at all, the next two are valid ones with the wrong table or
    // columns, and the last has a good header but broken pages.
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteFile(p, "this is not a database, just some text\n"); }},
        {"binary", [](const std::string& p) { WriteFile(p, std::string(4096, '\xA5')); }},
        {"foreign",
         [](const std::string& p) { MakeDatabase(p, "CREATE TABLE scores (player TEXT, points INT)"); }},
        {"schema",
         [](const std::string& p) { MakeDatabase(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, v)"); }},
        {"damaged",
         [](const std::string& p) {
             {
                 // The inner braces close this store before its file is read back and overwritten.
                 auto store = PreferenceStore::Open(p);
                 for (int i = 0; i < 2000; ++i)
                     store->SetString("key" + std::to_string(i), std::string(64, 'v'));
             }
             // Scribble over the pages after the first one: the header stays, the tree breaks.
             std::string bytes = ReadFile(p);
             // 2000 values of 64 characters make at least 128000 bytes, so a smaller file would
             // mean that the data had not reached the main database file.
             ASSERT_GT(bytes.size(), 20000u);
             for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
             WriteFile(p, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts below are per case, so lines from earlier cases and from making the file are
        // dropped first.
        log.clear();
        const std::string path = PathOf(std::string(c.name) + ".db");
        c.make(path);
        // Taken before Open touches the file, to show that the copy set aside is identical byte
        // for byte.
        const std::string original = ReadFile(path);

        auto store = PreferenceStore::Open(path);
        const auto aside = MovedAside(path);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), original);
        // ".corrupt-" has 9 characters, the date 8, the dash 1 and the time 6, which makes 24.
        EXPECT_EQ(aside[0].filename().string().size(), fs::path(path).filename().string().size() + 24)
            << aside[0];  // ".corrupt-YYYYMMDD-HHMMSS"
        ASSERT_EQ(Count(LogLevel::Error), 1);
        const std::string& line = log.back().second;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The new name also begins with the old path, so the trailing space is needed to prove
        // that the original path is named separately.
        EXPECT_NE(line.find(path + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

        EXPECT_EQ(store->Path(), path);
        // "key1" was in the damaged database; nothing is carried over into the fresh store.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("fresh", 1);
        // Closes the store so that the next Open reads the file. That file must be accepted, which
        // is why the error count stays at 1.
        store.reset();
        EXPECT_EQ(PreferenceStore::Open(path)->GetInt("fresh"), 1);
        EXPECT_EQ(Count(LogLevel::Error), 1);
    }
}

TEST_F(PreferenceStoreTest, SecondDamageTheSameSecondKeepsBothCopies) {
    const std::string path = PathOf("prefs.db");
    WriteFile(path, "garbage one");
    // The returned store is destroyed at once, so the file is closed before it is overwritten with
    // new garbage.
    PreferenceStore::Open(path);
    WriteFile(path, "garbage two");
    PreferenceStore::Open(path);
    const auto aside = MovedAside(path);
    ASSERT_EQ(aside.size(), 2u);
    // The listing has no fixed order, so the two copies are only required to differ, which shows
    // that neither replaced the other.
    EXPECT_NE(ReadFile(aside[0]), ReadFile(aside[1]));
}

TEST_F(PreferenceStoreTest, EmptyFileIsAcceptedAsANewStore) {
    const std::string path = PathOf("prefs.db");
    // SQLite treats a file of zero length as a new, empty database, so nothing is moved aside.
    WriteFile(path, "");
    auto store = PreferenceStore::Open(path);
    store->SetInt("a", 1);
    EXPECT_TRUE(MovedAside(path).empty());
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, KilledWriterLosesNoReportedWrite) {
    const std::string path = PathOf("crash.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Far more writes than are needed, so that the child is still busy when the signal arrives.
    constexpr int burst = 1'000'000;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        auto store = PreferenceStore::Open(path);
        for (int i = 0; i < burst; ++i) {
            store->SetInt(std::to_string(i), i);
            // The number is sent only after SetInt has returned, so each one the parent reads
            // stands for a write that was reported as done.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        // _exit ends the child without running the exit handlers and destructors it shares with
        // the parent's test program.
        _exit(0);
    }
    // The parent must give up its own copy of the write end, or read would never see end of file
    // after the child dies.
    close(fds[1]);
    int reported = 0, last = -1;
    bool killed = false;
    while (true) {
        int i;
        const ssize_t n = read(fds[0], &i, sizeof i);
        if (n != sizeof i) break;  // the child is gone
        ASSERT_EQ(i, last + 1);
        last = i;
        if (++reported == 500 && !killed) {
            // SIGKILL cannot be caught, so the child gets no chance to flush or close its store.
            kill(child, SIGKILL);
            killed = true;  // keep reading: reports already in the pipe count too
        }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ASSERT_LT(reported, burst);

    auto store = PreferenceStore::Open(path);
    // Reports arrived without gaps from 0, so keys 0 to reported - 1 must all be present. The
    // child may have stored one more that it could not report, and that is not checked.
    for (int i = 0; i < reported; ++i) ASSERT_EQ(store->GetInt(std::to_string(i), -1), i) << "key " << i;
    EXPECT_TRUE(MovedAside(path).empty());
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, GlobalStoreIsInMemoryUntilReplaced) {
    // Null selects an in-memory store, so the global one can be used without opening a file first.
    engine::SetPrefs(nullptr);
    EXPECT_EQ(engine::Prefs().Path(), ":memory:");
    engine::Prefs().SetInt("x", 1);
    EXPECT_EQ(engine::Prefs().GetInt("x"), 1);

    const std::string path = PathOf("global.db");
    engine::SetPrefs(PreferenceStore::Open(path));
    EXPECT_EQ(engine::Prefs().Path(), path);
    // Replacing the store does not copy values over from the old one.
    EXPECT_FALSE(engine::Prefs().HasKey("x"));
    // Lets go of the file store before TearDown deletes the directory that its database is in.
    engine::SetPrefs(nullptr);
    EXPECT_EQ(engine::Prefs().Path(), ":memory:");
}

}  // namespace
