/*
 * Keeps paths, course marks, users, subscriptions, newsletter addresses and events in one SQLite
 * file behind the Storage interface. Each operation locks the one shared connection, prepares a
 * Statement, binds its values, steps it and copies the results out before the statement is
 * finalised. StorePath and StoreEvents also open a Transaction, so that the look for an earlier
 * request id and the inserts form one unit. A failed SQLite call in an operation surfaces as
 * StorageError. The constructor opens the file and creates the tables, so the operations can count
 * on the schema.
 */
#include <sqlite3.h>

#include <filesystem>
#include <mutex>

#include "server/Storage.h"

namespace bowline_server {
namespace {

// Runs at every start; IF NOT EXISTS leaves present tables alone, so a column changed here does
// not reach an existing file. The UNIQUE request_id still admits many rows without an id, because
// SQLite counts NULLs as distinct. The index on course, boat and seconds matches the filter and
// order of the fastest-run queries.
constexpr const char* kSqliteSchema = R"sql(
CREATE TABLE IF NOT EXISTS paths (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    request_id TEXT UNIQUE,
    course TEXT NOT NULL,
    boat TEXT NOT NULL,
    seconds DOUBLE PRECISION,
    frames INTEGER NOT NULL,
    document TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS paths_by_course ON paths (course, boat, seconds);
CREATE TABLE IF NOT EXISTS course_marks (course TEXT PRIMARY KEY, marks TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (email TEXT PRIMARY KEY, password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS subscriptions (
    install_id TEXT PRIMARY KEY, permission INTEGER NOT NULL, subscribed INTEGER NOT NULL, tags TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS newsletter (install_id TEXT NOT NULL, email TEXT NOT NULL,
    PRIMARY KEY (install_id, email));
CREATE TABLE IF NOT EXISTS event_batches (request_id TEXT PRIMARY KEY, events INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY AUTOINCREMENT, install_id TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_name ON events (name);
)sql";

// One prepared statement, finalised when it goes; values are always bound, never written into the text.
class Statement {
public:
    // The -1 lets SQLite read the text up to its terminator. When preparing fails the handle stays
    // null, so nothing is left to finalise although the destructor will not run.
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK)
            throw StorageError(std::string("database: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    // A copy would finalise the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, whereas the columns read below count from 0. SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the string may go before Step() runs. An empty string is bound
    // as empty text, not NULL, which the NOT NULL columns for course and boat depend on.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // Stores NULL for an empty string. In a UNIQUE column two empty texts would clash, while any
    // number of NULLs may stand side by side.
    Statement& BindOptional(int index, const std::string& text) {
        if (text.empty()) {
            Check(sqlite3_bind_null(_statement, index));
            return *this;
        }
        return Bind(index, text);
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(_statement, index, value));
        return *this;
    }
    // Pass the optional itself: a bare double would pick the int64 overload, as a standard
    // conversion outranks building an optional, and 83.5 would be stored as 83.
    Statement& Bind(int index, std::optional<double> value) {
        Check(value ? sqlite3_bind_double(_statement, index, *value) : sqlite3_bind_null(_statement, index));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw StorageError(std::string("database: ") + sqlite3_errmsg(_db));
    }
    // Ready for the next set of values.
    void Reset() {
        // Resetting keeps the old bindings, hence the second call. The result is ignored because
        // it only repeats a failure that Step() has already thrown.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(_statement, column); }
    double Double(int column) const { return sqlite3_column_double(_statement, column); }
    std::string Text(int column) const {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change its length. SQLite's pointer dies with the next step or the finalising, so a copy
        // is returned; a NULL column gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                    : std::string();
    }

private:
    void Check(int result) {
        if (result != SQLITE_OK) throw StorageError(std::string("database: ") + sqlite3_errmsg(_db));
    }
    // Borrowed from the storage, which closes it.
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when the scope is left by an exception.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once. With a plain BEGIN another process could write
    // between the look for a request id and the insert. If this fails the constructor throws and
    // no rollback is tried.
    explicit Transaction(sqlite3* db) : _db(db) { Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Also reached by an early return without Commit(). The result is ignored because a
        // destructor must not throw.
        if (!_done) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        // When COMMIT fails this throws before _done is set, so the destructor still rolls back.
        Run("COMMIT");
        _done = true;
    }

private:
    void Run(const char* sql) {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw StorageError(std::string("database: ") + sqlite3_errmsg(_db));
    }
    sqlite3* _db;
    bool _done = false;
};

// Each override takes _mutex itself, and std::mutex is not recursive: an override that called
// another one would block forever. Shared steps belong in helpers that do not lock, as Row does.
class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::string& dataDir) {
        std::error_code error;
        // An error here is not reported by itself; a folder that could not be made shows up as a
        // failure to open the file.
        std::filesystem::create_directories(dataDir, error);
        const std::string file = (std::filesystem::path(dataDir) / "bowline.sqlite").string();
        if (sqlite3_open_v2(file.c_str(), &_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which holds the message and has to be
            // closed. The message is copied first, because closing frees it.
            const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw StorageError("cannot open " + file + ": " + message);
        }
        sqlite3_busy_timeout(_db, 5000);
        // WAL with NORMAL syncing keeps every committed run through a crash of the server itself.
        Exec("PRAGMA journal_mode=WAL");
        // NORMAL does not sync on each commit in WAL mode, so a power cut may lose the newest
        // commits but leaves the file consistent.
        Exec("PRAGMA synchronous=NORMAL");
        Exec("PRAGMA foreign_keys=ON");
        Exec(kSqliteSchema);
    }
    // Closing needs all statements finalised, which holds because each one is local to an
    // operation.
    ~SqliteStorage() override { sqlite3_close(_db); }

    std::int64_t StorePath(const std::string& requestId, const PathRecord& record) override {
        // Declared first and so released last, after the transaction has been committed or rolled
        // back.
        std::lock_guard lock(_mutex);
        Transaction transaction(_db);
        if (!requestId.empty()) {
            Statement seen(_db, "SELECT id FROM paths WHERE request_id = ?1");
            // A resent request leaves here with the first id; the transaction has written nothing
            // and is rolled back. The statement, declared later, is finalised before that.
            if (seen.Bind(1, requestId).Step()) return seen.Int(0);
        }
        Statement insert(_db,
                         "INSERT INTO paths (request_id, course, boat, seconds, frames, document) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        // A path without a time gets NULL seconds: it can be fetched by id but stays out of the
        // leaderboards.
        insert.BindOptional(1, requestId).Bind(2, record.course).Bind(3, record.boat).Bind(4, record.seconds);
        insert.Bind(5, record.frames).Bind(6, record.document).Step();
        // Belongs to the connection, not to the statement, so it must be read before the lock lets
        // another insert in.
        const std::int64_t id = sqlite3_last_insert_rowid(_db);
        transaction.Commit();
        return id;
    }

    std::optional<std::string> PathDocument(std::int64_t id) override {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT document FROM paths WHERE id = ?1");
        if (!select.Bind(1, id).Step()) return std::nullopt;
        return select.Text(0);
    }

    std::optional<StoredPath> FastestPath(const std::string& course, const std::string& boat) override {
        std::lock_guard lock(_mutex);
        // SQLite sorts NULL first, so without the IS NOT NULL an untimed path would win. Equal
        // times go to the lower id: with runs 4 and 7 both at 61.2 seconds, run 4 is returned.
        Statement select(_db,
                         "SELECT id, boat, seconds, document FROM paths WHERE course = ?1 AND boat = ?2 "
                         "AND seconds IS NOT NULL ORDER BY seconds, id LIMIT 1");
        if (!select.Bind(1, course).Bind(2, boat).Step()) return std::nullopt;
        return Row(select);
    }

    std::vector<StoredPath> FastestPerBoat(const std::string& course) override {
        std::lock_guard lock(_mutex);
        // The inner query finds the best id for the boat of each outer row, and only that row is
        // kept. With boat A at 70.0 (id 1) and 65.0 (id 2) and boat B at 66.0 (id 3), the result
        // is ids 2 and 3. A boat without timed runs makes the inner query NULL, which equals no
        // id, so it drops out.
        Statement select(
            _db,
            "SELECT p.id, p.boat, p.seconds, p.document FROM paths p WHERE p.course = ?1 AND p.id = "
            "(SELECT q.id FROM paths q WHERE q.course = p.course AND q.boat = p.boat AND q.seconds "
            "IS NOT NULL ORDER BY q.seconds, q.id LIMIT 1) ORDER BY p.seconds, p.id");
        select.Bind(1, course);
        std::vector<StoredPath> rows;
        while (select.Step()) rows.push_back(Row(select));
        return rows;
    }

    std::vector<std::string> Courses() override {
        std::lock_guard lock(_mutex);
        // Bare paths have an empty course and are left out. Names sort by their bytes, so "Zulu"
        // comes before "alpha".
        Statement select(_db,
                         "SELECT DISTINCT course FROM paths WHERE course <> '' AND seconds IS NOT NULL "
                         "ORDER BY course");
        std::vector<std::string> courses;
        while (select.Step()) courses.push_back(select.Text(0));
        return courses;
    }

    void StoreCourseMarks(const std::string& course, const std::string& marks) override {
        std::lock_guard lock(_mutex);
        // "excluded" is the row that was to be inserted, so a second upload replaces the marks and
        // a course keeps a single row.
        Statement upsert(_db,
                         "INSERT INTO course_marks (course, marks) VALUES (?1, ?2) "
                         "ON CONFLICT (course) DO UPDATE SET marks = excluded.marks");
        upsert.Bind(1, course).Bind(2, marks).Step();
    }

    std::optional<std::string> CourseMarks(const std::string& course) override {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT marks FROM course_marks WHERE course = ?1");
        if (!select.Bind(1, course).Step()) return std::nullopt;
        return select.Text(0);
    }

    bool AddUser(const std::string& email, const std::string& passwordHash) override {
        std::lock_guard lock(_mutex);
        // Check and insert are one statement, so two registrations of an address cannot both
        // succeed, and the first password hash stays. Addresses are compared byte by byte, so case
        // matters.
        Statement insert(_db,
                         "INSERT INTO users (email, password_hash) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
        insert.Bind(1, email).Bind(2, passwordHash).Step();
        // Zero when the conflict made the insert do nothing. The count belongs to the connection
        // and must be read under the lock.
        return sqlite3_changes(_db) == 1;
    }

    std::optional<std::string> PasswordHash(const std::string& email) override {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT password_hash FROM users WHERE email = ?1");
        if (!select.Bind(1, email).Step()) return std::nullopt;
        return select.Text(0);
    }

    void StoreSubscription(const std::string& installId, bool permission, bool subscribed,
                           const std::string& tags) override {
        std::lock_guard lock(_mutex);
        Statement upsert(
            _db,
            "INSERT INTO subscriptions (install_id, permission, subscribed, tags) VALUES (?1, ?2, ?3, "
            "?4) ON CONFLICT (install_id) DO UPDATE SET permission = excluded.permission, "
            "subscribed = excluded.subscribed, tags = excluded.tags");
        // SQLite has no boolean type: the flags are stored as 0 or 1, and FindSubscription turns
        // them back with "!= 0".
        upsert.Bind(1, installId).Bind(2, std::int64_t{permission}).Bind(3, std::int64_t{subscribed});
        upsert.Bind(4, tags).Step();
    }

    std::optional<Subscription> FindSubscription(const std::string& installId) override {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT permission, subscribed, tags FROM subscriptions WHERE install_id = ?1");
        if (!select.Bind(1, installId).Step()) return std::nullopt;
        return Subscription{select.Int(0) != 0, select.Int(1) != 0, select.Text(2)};
    }

    void StoreNewsletterAddress(const std::string& installId, const std::string& email) override {
        std::lock_guard lock(_mutex);
        // The key is the pair, so a repeat from one install adds nothing, while the same address
        // from two installs makes two rows and counts as 2 in NewsletterAddressCount.
        Statement insert(_db,
                         "INSERT INTO newsletter (install_id, email) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
        insert.Bind(1, installId).Bind(2, email).Step();
    }

    std::int64_t NewsletterAddressCount(const std::string& email) override {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT COUNT(*) FROM newsletter WHERE email = ?1");
        // COUNT(*) yields one row even when nothing matches, so the result of Step() needs no look
        // and an unknown address gives 0.
        select.Bind(1, email).Step();
        return select.Int(0);
    }

    std::int64_t StoreEvents(const std::string& requestId, const std::string& installId,
                             const std::vector<EventRecord>& events) override {
        std::lock_guard lock(_mutex);
        Transaction transaction(_db);
        if (!requestId.empty()) {
            Statement seen(_db, "SELECT events FROM event_batches WHERE request_id = ?1");
            // Answers with the size of the batch stored first, whatever the repeated one holds.
            if (seen.Bind(1, requestId).Step()) return seen.Int(0);
            // Shares the transaction with the events: if one of them fails, this row goes too, and
            // a retry is not mistaken for a repeat. A batch without a request id skips this and is
            // stored each time it arrives.
            Statement batch(_db, "INSERT INTO event_batches (request_id, events) VALUES (?1, ?2)");
            batch.Bind(1, requestId).Bind(2, static_cast<std::int64_t>(events.size())).Step();
        }
        Statement insert(_db, "INSERT INTO events (install_id, name, parameters) VALUES (?1, ?2, ?3)");
        for (const EventRecord& event : events) {
            insert.Bind(1, installId).Bind(2, event.name).Bind(3, event.parameters).Step();
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // second event would fail without this.
            insert.Reset();
        }
        transaction.Commit();
        return static_cast<std::int64_t>(events.size());
    }

    std::int64_t EventCount(const std::string& name) override {
        std::lock_guard lock(_mutex);
        Statement select(_db, "SELECT COUNT(*) FROM events WHERE name = ?1");
        select.Bind(1, name).Step();
        return select.Int(0);
    }

private:
    // Expects the columns id, boat, seconds, document in that order; a query that uses it must
    // select them so and leave out NULL seconds, which would read as 0.
    static StoredPath Row(const Statement& row) {
        return {row.Int(0), row.Text(1), row.Double(2), row.Text(3)};
    }

    // For fixed SQL without values. Unlike Statement, which compiles just the first statement of
    // its text, sqlite3_exec runs them all, as the schema needs.
    void Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            // The message was allocated by SQLite and is freed by it, after the copy above.
            sqlite3_free(message);
            throw StorageError("database: " + text);
        }
    }

    sqlite3* _db = nullptr;
    // One connection for every worker: SQLite writes one at a time anyway, and the lock keeps each
    // statement's reads and its transaction together.
    std::mutex _mutex;
};

}  // namespace

// The only way to the class from outside; throws StorageError when the file cannot be opened.
std::unique_ptr<Storage> OpenSqliteStorage(const std::string& dataDir) {
    return std::make_unique<SqliteStorage>(dataDir);
}

}  // namespace bowline_server
