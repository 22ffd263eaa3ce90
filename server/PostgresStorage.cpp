/*
 * Keeps the server's data in PostgreSQL behind the Storage interface. The public methods hand a
 * lambda to Run, which takes a connection from the pool, runs the lambda in one transaction,
 * commits, and gives the connection back; database failures come out as StorageError. The pool is
 * shared between threads under a mutex, and a caller waits while it is empty. Repeated requests
 * are recognised by unique keys in the tables, not by state held here.
 */
#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <type_traits>

#include "server/Storage.h"

namespace bowline_server {
namespace {

// The same tables as the SQLite file, in PostgreSQL's words.
constexpr const char* kPostgresSchema = R"sql(
CREATE TABLE IF NOT EXISTS paths (
    id BIGSERIAL PRIMARY KEY,
    request_id TEXT UNIQUE,
    course TEXT NOT NULL,
    boat TEXT NOT NULL,
    seconds DOUBLE PRECISION,
    frames BIGINT NOT NULL,
    document TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS paths_by_course ON paths (course, boat, seconds);
CREATE TABLE IF NOT EXISTS course_marks (course TEXT PRIMARY KEY, marks TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (email TEXT PRIMARY KEY, password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS subscriptions (
    install_id TEXT PRIMARY KEY, permission BOOLEAN NOT NULL, subscribed BOOLEAN NOT NULL, tags TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS newsletter (install_id TEXT NOT NULL, email TEXT NOT NULL,
    PRIMARY KEY (install_id, email));
CREATE TABLE IF NOT EXISTS event_batches (request_id TEXT PRIMARY KEY, events BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS events (
    id BIGSERIAL PRIMARY KEY, install_id TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_name ON events (name);
)sql";

// A UNIQUE column accepts many NULLs but only one empty string, so paths sent without a request id
// must be stored with NULL or the second would conflict with the first.
std::optional<std::string> NullWhenEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

class PostgresStorage final : public Storage {
public:
    PostgresStorage(const std::string& connection, int connections) : _connection(connection) {
        try {
            // At least one connection, since Take would wait for ever on a pool that has none.
            for (int i = 0; i < std::max(1, connections); ++i)
                _idle.push_back(std::make_unique<pqxx::connection>(connection));
            // Two servers starting on one fresh database would race to create the tables; the lock orders
            // them.
            Run([](pqxx::work& work) {
                // The lock lasts until the transaction ends, so a second server waits here and
                // then finds the tables made. The number matters only in being the same for the
                // servers that share a database.
                work.exec("SELECT pg_advisory_xact_lock(7411)");
                work.exec(kPostgresSchema);
                // Run keeps the lambda's result in a variable, so a lambda with nothing to report
                // must still return a value.
                return 0;
            });
        } catch (const pqxx::failure& failure) {
            // Serves the connections opened above; Run already turns its own failures into
            // StorageError.
            throw StorageError(std::string("database: ") + failure.what());
        }
    }

    // Stores a run once per request id and returns its row id. A repeat gets the id of the first
    // row, and the record it carries is not stored.
    std::int64_t StorePath(const std::string& requestId, const PathRecord& r) override {
        return Run([&](pqxx::work& work) {
            const pqxx::result inserted = work.exec_params(
                "INSERT INTO paths (request_id, course, boat, seconds, frames, document) VALUES ($1, $2, $3, "
                "$4, "
                "$5, $6) ON CONFLICT (request_id) DO NOTHING RETURNING id",
                NullWhenEmpty(requestId), r.course, r.boat, r.seconds, r.frames, r.document);
            // No row comes back when the insert met a conflict. That takes a request id that is
            // not empty, as NULLs do not conflict, so the lookup below has an id to find.
            if (!inserted.empty()) return inserted[0][0].as<std::int64_t>();
            return work.exec_params("SELECT id FROM paths WHERE request_id = $1", requestId)[0][0]
                .as<std::int64_t>();
        });
    }

    std::optional<std::string> PathDocument(std::int64_t id) override {
        return Run([&](pqxx::work& work) -> std::optional<std::string> {
            const pqxx::result rows = work.exec_params("SELECT document FROM paths WHERE id = $1", id);
            if (rows.empty()) return std::nullopt;
            return rows[0][0].as<std::string>();
        });
    }

    std::optional<StoredPath> FastestPath(const std::string& course, const std::string& boat) override {
        return Run([&](pqxx::work& work) -> std::optional<StoredPath> {
            // Runs without a time are left out, and of equal times the lower id, the one numbered
            // first, wins.
            const pqxx::result rows = work.exec_params(
                "SELECT id, boat, seconds, document FROM paths WHERE course = $1 AND boat = $2 AND seconds "
                "IS NOT "
                "NULL ORDER BY seconds, id LIMIT 1",
                course, boat);
            if (rows.empty()) return std::nullopt;
            return Row(rows[0]);
        });
    }

    std::vector<StoredPath> FastestPerBoat(const std::string& course) override {
        return Run([&](pqxx::work& work) {
            // DISTINCT ON keeps the first row of each boat in the inner order, so that order must
            // begin with the boat. With boat A at 70 and 65 seconds and boat B at 60, the inner
            // query leaves A 65 and B 60, and the outer one puts B first.
            const pqxx::result rows = work.exec_params(
                "SELECT id, boat, seconds, document FROM (SELECT DISTINCT ON (boat) id, boat, seconds, "
                "document "
                "FROM paths WHERE course = $1 AND seconds IS NOT NULL ORDER BY boat, seconds, id) fastest "
                "ORDER BY seconds, id",
                course);
            std::vector<StoredPath> paths;
            for (const auto& row : rows) paths.push_back(Row(row));
            return paths;
        });
    }

    std::vector<std::string> Courses() override {
        // Lists only named courses with at least one timed run, so a course whose runs have no
        // time does not appear.
        return Run([](pqxx::work& work) {
            std::vector<std::string> courses;
            for (const auto& row : work.exec("SELECT DISTINCT course FROM paths WHERE course <> '' AND "
                                             "seconds IS NOT NULL ORDER BY course"))
                courses.push_back(row[0].as<std::string>());
            return courses;
        });
    }

    void StoreCourseMarks(const std::string& course, const std::string& marks) override {
        Run([&](pqxx::work& work) {
            // One row per course: a later upload replaces the marks.
            work.exec_params(
                "INSERT INTO course_marks (course, marks) VALUES ($1, $2) ON CONFLICT (course) DO UPDATE SET "
                "marks = excluded.marks",
                course, marks);
            return 0;
        });
    }

    std::optional<std::string> CourseMarks(const std::string& course) override {
        return Run([&](pqxx::work& work) -> std::optional<std::string> {
            const pqxx::result rows =
                work.exec_params("SELECT marks FROM course_marks WHERE course = $1", course);
            if (rows.empty()) return std::nullopt;
            return rows[0][0].as<std::string>();
        });
    }

    // Returns false when the address is already registered, and leaves the stored hash as it was.
    // The primary key decides, so of two registrations at the same moment only one succeeds.
    bool AddUser(const std::string& email, const std::string& passwordHash) override {
        return Run([&](pqxx::work& work) {
            return work.exec_params(
                           "INSERT INTO users (email, password_hash) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                           email, passwordHash)
                       .affected_rows() == 1;
        });
    }

    std::optional<std::string> PasswordHash(const std::string& email) override {
        return Run([&](pqxx::work& work) -> std::optional<std::string> {
            const pqxx::result rows =
                work.exec_params("SELECT password_hash FROM users WHERE email = $1", email);
            if (rows.empty()) return std::nullopt;
            return rows[0][0].as<std::string>();
        });
    }

    void StoreSubscription(const std::string& installId, bool permission, bool subscribed,
                           const std::string& tags) override {
        Run([&](pqxx::work& work) {
            // One row per installation; a later call overwrites all three values.
            work.exec_params(
                "INSERT INTO subscriptions (install_id, permission, subscribed, tags) VALUES ($1, $2, $3, "
                "$4) "
                "ON CONFLICT (install_id) DO UPDATE SET permission = excluded.permission, subscribed = "
                "excluded.subscribed, tags = excluded.tags",
                installId, permission, subscribed, tags);
            return 0;
        });
    }

    std::optional<Subscription> FindSubscription(const std::string& installId) override {
        return Run([&](pqxx::work& work) -> std::optional<Subscription> {
            const pqxx::result rows = work.exec_params(
                "SELECT permission, subscribed, tags FROM subscriptions WHERE install_id = $1", installId);
            if (rows.empty()) return std::nullopt;
            return Subscription{rows[0][0].as<bool>(), rows[0][1].as<bool>(), rows[0][2].as<std::string>()};
        });
    }

    // The pair is the primary key, so signing up again from the same installation changes nothing.
    void StoreNewsletterAddress(const std::string& installId, const std::string& email) override {
        Run([&](pqxx::work& work) {
            work.exec_params(
                "INSERT INTO newsletter (install_id, email) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                installId, email);
            return 0;
        });
    }

    std::int64_t NewsletterAddressCount(const std::string& email) override {
        return Run([&](pqxx::work& work) {
            // Counts installations that gave this address, since each pair is stored once.
            return work.exec_params("SELECT COUNT(*) FROM newsletter WHERE email = $1", email)[0][0]
                .as<std::int64_t>();
        });
    }

    // Stores a batch of events and returns its size. The batch row and its events share one
    // transaction, so a failure part way leaves neither and the same request can be sent again.
    std::int64_t StoreEvents(const std::string& requestId, const std::string& installId,
                             const std::vector<EventRecord>& events) override {
        return Run([&](pqxx::work& work) -> std::int64_t {
            // Without a request id a repeat cannot be recognised, and its events are added again.
            if (!requestId.empty()) {
                const pqxx::result fresh = work.exec_params(
                    "INSERT INTO event_batches (request_id, events) VALUES ($1, $2) ON CONFLICT DO NOTHING "
                    "RETURNING events",
                    requestId, static_cast<std::int64_t>(events.size()));
                // Already stored: answer with the count recorded the first time. A batch of 12
                // sent twice returns 12 both times and adds 12 rows in all.
                if (fresh.empty())
                    return work
                        .exec_params("SELECT events FROM event_batches WHERE request_id = $1",
                                     requestId)[0][0]
                        .as<std::int64_t>();
            }
            for (const EventRecord& event : events)
                work.exec_params("INSERT INTO events (install_id, name, parameters) VALUES ($1, $2, $3)",
                                 installId, event.name, event.parameters);
            return static_cast<std::int64_t>(events.size());
        });
    }

    std::int64_t EventCount(const std::string& name) override {
        return Run([&](pqxx::work& work) {
            return work.exec_params("SELECT COUNT(*) FROM events WHERE name = $1", name)[0][0]
                .as<std::int64_t>();
        });
    }

private:
    // Reads columns by position, so a query must select id, boat, seconds, document in that order.
    // It must also leave out rows with a null time, which cannot be converted to a double.
    static StoredPath Row(const pqxx::row& row) {
        return {row[0].as<std::int64_t>(), row[1].as<std::string>(), row[2].as<double>(),
                row[3].as<std::string>()};
    }

    // Runs `work` in one transaction on a connection of the pool, committing it when it returns. A lost
    // connection fails its request and is opened afresh for the next one.
    template <class Work>
    auto Run(Work&& work) -> std::invoke_result_t<Work&, pqxx::work&> {
        std::unique_ptr<pqxx::connection> connection = Take();
        // Gives the connection back however the function is left. It refers to the variable, not
        // to the connection held at the start, so a replacement opened below is what returns to
        // the pool.
        struct Return {
            PostgresStorage& storage;
            std::unique_ptr<pqxx::connection>& connection;
            ~Return() { storage.Give(std::move(connection)); }
        } giveBack{*this, connection};
        try {
            // Destroyed without a commit, the transaction rolls back, so an exception from the
            // work leaves nothing half stored.
            pqxx::work transaction(*connection);
            auto result = work(transaction);
            transaction.commit();
            return result;
        } catch (const pqxx::broken_connection& broken) {
            try {
                // If opening fails, the assignment does not happen and the broken connection goes
                // back to the pool, so the pool keeps its size and no entry is null.
                connection = std::make_unique<pqxx::connection>(_connection);
            } catch (const std::exception&) {
                // Still down: the next request tries again.
            }
            // The work is not run again here. A caller may repeat the request; the request ids
            // keep StorePath and StoreEvents from storing it twice.
            throw StorageError(std::string("database connection lost: ") + broken.what());
        } catch (const pqxx::failure& failure) {
            throw StorageError(std::string("database: ") + failure.what());
        } catch (const std::exception& failure) {
            // A conversion that failed (pqxx::conversion_error derives from std::domain_error).
            throw StorageError(std::string("database: ") + failure.what());
        }
    }

    std::unique_ptr<pqxx::connection> Take() {
        std::unique_lock lock(_mutex);
        // Waits without a time limit. The condition is tested again after waking, as another
        // thread may have taken the connection first.
        _available.wait(lock, [this] { return !_idle.empty(); });
        std::unique_ptr<pqxx::connection> connection = std::move(_idle.back());
        _idle.pop_back();
        return connection;
    }

    void Give(std::unique_ptr<pqxx::connection> connection) {
        {
            // The inner scope releases the mutex before the notify, so the woken thread need not
            // wait for it.
            std::lock_guard lock(_mutex);
            _idle.push_back(std::move(connection));
        }
        _available.notify_one();
    }

    // Kept so that Run can open a new connection after one is lost.
    std::string _connection;
    std::mutex _mutex;
    std::condition_variable _available;
    // Guarded by `_mutex` once the constructor is done; connections in use are not in it.
    std::vector<std::unique_ptr<pqxx::connection>> _idle;
};

}  // namespace

// Connects and creates the tables at once, so a database that cannot be reached shows here as a
// StorageError, not at the first request.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& connection, int connections) {
    return std::make_unique<PostgresStorage>(connection, connections);
}

}  // namespace bowline_server
