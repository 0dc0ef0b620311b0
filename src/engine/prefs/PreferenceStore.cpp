/*
 * Keeps typed key-value preferences in a one-table SQLite database, with each row holding a key, a
 * type tag and a value. Open decides what backs a store: a checked existing file, a fresh file
 * after a damaged one is moved aside, or an in-memory database when the disk cannot be used. After
 * that, getters go through Read and Lookup, setters through Write and deletes through Run, all
 * sharing one connection and its cached statements under one mutex. Failures are logged and not
 * returned, so callers see defaults. Prefs and SetPrefs hold the process-wide store.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite's own name for a private in-memory database. It also marks such a store: Flush compares
// path_ with it.
constexpr const char* MemoryPath = ":memory:";

const char* TypeName(PreferenceStore::ValueType type) {
    switch (type) {
        case PreferenceStore::ValueType::Int:
            return "int";
        case PreferenceStore::ValueType::Float:
            return "float";
        case PreferenceStore::ValueType::Text:
            return "text";
    }
    return "unknown";
}

// Maps the stored tag back to the enum. A tag outside 0 to 2, say 7, gives nullopt, which Read
// reports as malformed instead of casting it to an enum value that does not exist.
std::optional<PreferenceStore::ValueType> TypeFromColumn(int64_t v) {
    if (v < 0 || v > 2) return std::nullopt;
    return static_cast<PreferenceStore::ValueType>(v);
}

// Runs a statement that returns at most one interesting text cell (PRAGMAs); empty on error.
bool QueryText(sqlite3* db, const char* sql, std::string& text, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // here; a NULL cell becomes an empty string.
            text = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            text.clear();
            rc = SQLITE_OK;
        }
    }
    // Copied before the finalize below, because the message belongs to the connection and later
    // calls may replace it.
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

// Decides what Open does with an existing file: Valid keeps using it, Invalid moves it aside and
// starts afresh, Unreadable leaves it untouched and runs in memory.
enum class Validity { Valid, Invalid, Unreadable };

// Checks an existing file: a SQLite database that passes quick_check and either is empty or
// holds exactly our table. Unreadable means we could not look (locked, no permission): that is
// no proof of damage, so the file must not be moved aside.
Validity Validate(sqlite3* db, std::string& why) {
    std::string result, error;
    if (!QueryText(db, "PRAGMA quick_check", result, error)) {
        // The low byte is the primary result code. An extended code such as SQLITE_CORRUPT_INDEX
        // (779) reduces to SQLITE_CORRUPT (11), so it still counts as damage.
        const int code = sqlite3_errcode(db) & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT) {
            why = error;
            return Validity::Invalid;
        }
        why = error;
        return Validity::Unreadable;
    }
    if (result != "ok") {
        // The report can run to a line per page; the first says enough for one log line.
        const size_t eol = result.find('\n');
        why = "integrity check failed: " + result.substr(0, eol) + (eol == std::string::npos ? "" : " ...");
        return Validity::Invalid;
    }

    sqlite3_stmt* stmt = nullptr;
    // Asking for the columns of a table that does not exist yields no rows rather than an error,
    // so an empty list below means there is no prefs table. Sorting by cid makes the comparison
    // depend on column order: key,value,type would be rejected.
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return Validity::Unreadable;
    }
    std::string columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (!columns.empty()) columns += ",";
        columns += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (columns == "key,type,value") return Validity::Valid;
    if (!columns.empty()) {
        why = "table prefs has columns (" + columns + "), expected (key,type,value)";
        return Validity::Invalid;
    }
    // No prefs table: fine for a new, empty database, wrong for some other program's database.
    if (!QueryText(db, "SELECT name FROM sqlite_master LIMIT 1", result, error)) {
        why = error;
        return Validity::Unreadable;
    }
    if (!result.empty()) {
        why = "it is a database without the prefs table";
        return Validity::Invalid;
    }
    return Validity::Valid;
}

// Fixed-width, zero-padded fields make the names sort by time, and there is no colon, which
// Windows does not allow in file names.
std::string TimeStamp() {
    int y, mo, d, h, mi, s;
    SystemClock().Now().ToCivil(y, mo, d, h, mi, s);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", y, mo, d, h, mi, s);
}

// Moves a damaged store and its journal files aside. A journal left behind would be replayed
// into the fresh store, so failing to move one counts as failing.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".corrupt-" + TimeStamp();
    aside = base;
    std::error_code ec;
    // Tries base, then base-2, base-3 and so on. The -wal name is tested too, so that a journal
    // left from an earlier move is not overwritten by this one.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = fmt::format("{}-{}", base, n);
    // The database goes first: if this rename fails, nothing has been touched and the journals
    // still sit beside their file.
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = path + suffix;
        if (!fs::exists(journal, ec)) continue;
        fs::rename(journal, aside + suffix, ec);
        // Deleting the journal is the second choice when it cannot be renamed; what matters is
        // that none remains under the old name.
        if (ec && !fs::remove(journal, ec)) {
            error = fmt::format("cannot move {} out of the way: {}", journal, ec.message());
            return false;
        }
    }
    fs::remove(path + "-shm", ec);  // only an index of the WAL; rebuilt on open
    return true;
}

}  // namespace

// Owns the connection and its cached statements. Write, Run and Read take the mutex themselves,
// while Lookup expects its caller to hold it; the mutex is not recursive, so none of the locking
// methods may call another.
struct PreferenceStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    std::string path;
    // Ad and analytics stand-ins may touch the store from worker threads; the cached statements
    // are shared, so every operation holds this.
    std::mutex mutex;

    ~Impl() { Close(); }

    // Statements are finalized before the connection that owns them. Finalizing null does nothing
    // and every pointer is reset, so this works on a half-opened store and can run again, as it
    // does when Open falls back to memory and the destructor follows.
    void Close() {
        for (sqlite3_stmt* s : {get, set, del, delAll}) sqlite3_finalize(s);
        get = set = del = delAll = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool Exec(const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }

    // Needs the prefs table to exist, since SQLite resolves table names while preparing. If one
    // statement fails, those already prepared stay in their fields until Close.
    bool Prepare(std::string& error) {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&set, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
            {&del, "DELETE FROM prefs WHERE key = ?1"},
            {&delAll, "DELETE FROM prefs"},
        };
        for (auto [stmt, sql] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
                error = sqlite3_errmsg(db);
                return false;
            }
        }
        return true;
    }

    // Opens (or creates) the file and sets it up; false with a reason on failure.
    bool OpenFile(const std::string& file, bool persistent, std::string& error) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // SQLite usually hands back a handle even when opening fails. It stays in db so the reason
        // can be read and Close can release it.
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : "out of memory";
            return false;
        }
        // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
        return Configure(persistent, error);
    }

    // Shared by new files, validated files and the in-memory store. The last skips the journal
    // settings, because an in-memory database cannot use WAL.
    bool Configure(bool persistent, std::string& error) {
        if (persistent) {
            // WAL with NORMAL: a commit is in the log before Set returns, so a killed process
            // loses nothing; only a power cut can lose the last commits until Flush().
            std::string mode;
            if (!QueryText(db, "PRAGMA journal_mode=WAL", mode, error)) return false;
            if (mode != "wal") LogWarning("preference store {}: journal mode is {}, not wal", path, mode);
            if (!Exec("PRAGMA synchronous=NORMAL", error)) return false;
        }
        // The value column has no declared type, so SQLite keeps integers, doubles and text as
        // they were bound. The && matters: Prepare must not run before the table exists.
        return Exec(
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                   "value)",
                   error) &&
               Prepare(error);
    }

    // Looks a key up; calls onRow(type, stmt) with the row while the statement is positioned on it.
    template <typename F>
    bool Lookup(const std::string& key, F&& onRow) {
        // Bind parameters count from 1, while the result columns read below count from 0.
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(get);
        bool found = false;
        if (rc == SQLITE_ROW) {
            // The row counts as found even if its type tag is malformed; onRow then receives
            // nullopt.
            found = true;
            onRow(TypeFromColumn(sqlite3_column_int64(get, 0)), get);
        } else if (rc != SQLITE_DONE) {
            LogError("cannot read preference \"{}\" from {}: {}", key, path, sqlite3_errmsg(db));
        }
        // The reset ends the read, which would otherwise hold its snapshot open, and lets the next
        // call bind again. It also invalidates the row, so onRow must copy what it needs.
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return found;
    }

    // Replaces the whole row, so SetInt on a key that held text changes its type as well.
    // bindValue has to fill parameter 3. A failure is only logged, and the caller is not told.
    void Write(const std::string& key, ValueType type, const std::function<void(sqlite3_stmt*)>& bindValue) {
        std::lock_guard lock(mutex);
        sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(set, 2, static_cast<int>(type));
        bindValue(set);
        if (sqlite3_step(set) != SQLITE_DONE)
            LogError("cannot write preference \"{}\" to {}: {}", key, path, sqlite3_errmsg(db));
        sqlite3_reset(set);
        sqlite3_clear_bindings(set);
    }

    // Executes a cached statement that returns no rows; key is null for one without parameters.
    // Deleting a key that does not exist also ends in SQLITE_DONE and logs nothing.
    void Run(sqlite3_stmt* stmt, const std::string* key, const char* what) {
        std::lock_guard lock(mutex);
        if (key) sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            LogError("cannot {} in preference store {}: {}", what, path, sqlite3_errmsg(db));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    // The value of key if it is stored with the wanted type; a warning when the type differs.
    template <typename T, typename ReadFn>
    T Read(const std::string& key, ValueType wanted, T fallback, ReadFn&& read) {
        std::lock_guard lock(mutex);
        T result = fallback;
        // A missing key never reaches this callback, so the fallback is returned silently. The
        // warning is written with the mutex held, so a log sink must not call back into the same
        // store.
        Lookup(key, [&](std::optional<ValueType> type, sqlite3_stmt* stmt) {
            // An empty optional never equals a value, so a malformed tag takes the warning branch.
            if (type == wanted) {
                result = read(stmt);
            } else {
                LogWarning("preference \"{}\" in {} holds a {} value, read as {}; using the default", key,
                           path, type ? TypeName(*type) : "malformed", TypeName(wanted));
            }
        });
        return result;
    }
};

// Returns a store in every case, falling back to memory when the file cannot be used. An existing
// file is validated before Configure runs, so another program's database is not switched to WAL or
// given a prefs table.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    std::string error;

    // Drops whatever handle an earlier attempt left, then renames the store so that Flush treats
    // it as in-memory. It moves store out, so each call must be returned at once.
    auto openInMemory = [&]() {
        impl.Close();
        store->path_ = impl.path = MemoryPath;
        if (!impl.OpenFile(MemoryPath, false, error))
            LogError("cannot create an in-memory preference store: {}", error);
        return std::move(store);
    };

    if (path.empty() || path == MemoryPath) return openInMemory();
    store->path_ = impl.path = path;

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent and needs no directory; for saves/user/prefs.db, both
    // missing levels are created.
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            LogError("cannot create directory {} for preference store {}: {}; nothing will be saved this run",
                     parent.string(), path, ec.message());
            return openInMemory();
        }
    }

    if (fs::exists(path, ec)) {
        std::string why;
        // Starts as Unreadable so that a file that cannot even be opened is left where it is.
        Validity validity = Validity::Unreadable;
        // Opened without SQLITE_OPEN_CREATE: this step only inspects a file that is already there.
        if (sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(impl.db, 2000);
            validity = Validate(impl.db, why);
        } else {
            why = impl.db ? sqlite3_errmsg(impl.db) : "out of memory";
        }
        if (validity == Validity::Valid) {
            // Keeps the connection that was just validated. If setup fails, the file is sound and
            // stays in place.
            if (impl.Configure(true, error)) return store;
            LogError("cannot set up preference store {}: {}; nothing will be saved this run", path, error);
            return openInMemory();
        }
        // The connection has to be closed before its files are renamed, and OpenFile below stores
        // a new handle in db.
        impl.Close();
        if (validity == Validity::Unreadable) {
            LogError("cannot open preference store {}: {}; nothing will be saved this run", path, why);
            return openInMemory();
        }
        std::string aside;
        if (!MoveAside(path, aside, error)) {
            LogError(
                "preference store {} is not a valid store ({}) and cannot be moved aside ({}); nothing will "
                "be "
                "saved this run",
                path, why, error);
            return openInMemory();
        }
        LogError("preference store {} is not a valid store ({}); kept it as {} and started a fresh store",
                 path, why, aside);
    }

    // Reached when there was no file, or when the damaged one has just been moved away.
    if (!impl.OpenFile(path, true, error)) {
        LogError("cannot create preference store {}: {}; nothing will be saved this run", path, error);
        return openInMemory();
    }
    return store;
}

// Defined here, where Impl is a complete type; destroying it closes the connection.
PreferenceStore::~PreferenceStore() = default;

// Clamps instead of truncating: with a 32-bit int, a stored 3000000000 reads as 2147483647. SetInt
// cannot write such a value, but the column can hold 64 bits.
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return impl_->Read(key, ValueType::Int, defaultValue, [](sqlite3_stmt* stmt) {
        const int64_t v = sqlite3_column_int64(stmt, 1);
        constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
    });
}

// The NULL test is needed because sqlite3_column_double turns NULL into 0.0, so a saved NaN would
// come back as zero.
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return impl_->Read(key, ValueType::Float, defaultValue, [](sqlite3_stmt* stmt) {
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(stmt, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(stmt, 1));
    });
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return impl_->Read(key, ValueType::Text, defaultValue, [](sqlite3_stmt* stmt) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // Uses the byte count, not the terminator, so text with embedded zero bytes comes back
        // whole. The count is asked for after the text, once any conversion has been done.
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 1))) : std::string();
    });
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    impl_->Write(key, ValueType::Int, [value](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 3, value); });
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    impl_->Write(key, ValueType::Float, [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, value); });
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    impl_->Write(key, ValueType::Text, [&value](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->Lookup(key, [](std::optional<ValueType>, sqlite3_stmt*) {});
}

// Gives nullopt both for a missing key and for a malformed tag; HasKey tells them apart, being
// true for the latter.
std::optional<PreferenceStore::ValueType> PreferenceStore::TypeOf(const std::string& key) const {
    std::lock_guard lock(impl_->mutex);
    std::optional<ValueType> result;
    impl_->Lookup(key, [&](std::optional<ValueType> type, sqlite3_stmt*) { result = type; });
    return result;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    impl_->Run(impl_->del, &key, "delete a key");
}

void PreferenceStore::DeleteAll() {
    impl_->Run(impl_->delAll, nullptr, "delete all keys");
}

void PreferenceStore::Flush() {
    std::lock_guard lock(impl_->mutex);
    // Also covers a store that was asked for a file but fell back to memory, since path_ was
    // changed then.
    if (path_ == MemoryPath) return;
    // A full checkpoint syncs the log, copies it into the database file and syncs that too.
    const int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) LogError("cannot flush preference store {}: {}", path_, sqlite3_errmsg(impl_->db));
}

namespace {

std::unique_ptr<PreferenceStore>& GlobalStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

// Without a store set, the first call creates an in-memory one, so preferences work but are not
// saved.
PreferenceStore& Prefs() {
    auto& store = GlobalStore();
    if (!store) store = PreferenceStore::Open(MemoryPath);
    return *store;
}

// Destroys the previous store, so references obtained from Prefs() before this call become
// invalid. Nothing locks the pointer itself, so this must not overlap with use on other threads.
// Passing null makes the next Prefs() start an empty in-memory store.
void SetPrefs(std::unique_ptr<PreferenceStore> store) {
    GlobalStore() = std::move(store);
}

}  // namespace engine
