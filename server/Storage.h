#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bowline_server {

// The database could not do what was asked (full disk, read-only file, lost connection). Requests that meet
// it are answered 503; what was already stored stays as it was.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One uploaded ghost path as it is kept: the checked document and the keys taken out of it.
struct PathRecord {
    std::string course;  // empty for a bare path without a course
    std::string boat;    // empty for a bare path
    std::optional<double> seconds;
    std::int64_t frames = 0;
    std::string document;  // the whole upload, as JSON text
};

struct StoredPath {
    std::int64_t id = 0;
    std::string boat;
    double seconds = 0;
    std::string document;
};

struct EventRecord {
    std::string name;
    std::string parameters;  // a JSON object as text
};

// Where the server keeps everything. Every operation binds its values as statement parameters; every write
// that carries a request id is stored once, so a client resending after a lost reply changes nothing.
// Implementations are safe to call from the server's worker threads at once.
class Storage {
public:
    virtual ~Storage() = default;

    // The stored path's id; the id stored the first time when `requestId` was seen before.
    virtual std::int64_t StorePath(const std::string& requestId, const PathRecord& record) = 0;
    virtual std::optional<std::string> PathDocument(std::int64_t id) = 0;
    // The fastest run of a course with a boat.
    virtual std::optional<StoredPath> FastestPath(const std::string& course, const std::string& boat) = 0;
    // The fastest run of each boat on a course, fastest first.
    virtual std::vector<StoredPath> FastestPerBoat(const std::string& course) = 0;
    // Every course with at least one timed run, in name order.
    virtual std::vector<std::string> Courses() = 0;
    // The course's marks (a JSON array of {"x","z"}), as last uploaded with a run.
    virtual void StoreCourseMarks(const std::string& course, const std::string& marks) = 0;
    virtual std::optional<std::string> CourseMarks(const std::string& course) = 0;

    // False when the address is registered already.
    virtual bool AddUser(const std::string& email, const std::string& passwordHash) = 0;
    virtual std::optional<std::string> PasswordHash(const std::string& email) = 0;

    // Replaces the install's push subscription (its permission, subscription and tags as a JSON object).
    virtual void StoreSubscription(const std::string& installId, bool permission, bool subscribed,
                                   const std::string& tags) = 0;
    struct Subscription {
        bool permission = false;
        bool subscribed = false;
        std::string tags;
    };
    virtual std::optional<Subscription> FindSubscription(const std::string& installId) = 0;
    virtual void StoreNewsletterAddress(const std::string& installId, const std::string& email) = 0;
    virtual std::int64_t NewsletterAddressCount(const std::string& email) = 0;

    // Stores a batch of analytics events once per request id; the number of events the batch holds.
    virtual std::int64_t StoreEvents(const std::string& requestId, const std::string& installId,
                                     const std::vector<EventRecord>& events) = 0;
    virtual std::int64_t EventCount(const std::string& name) = 0;
};

// SQLite in one file of `dataDir` ("bowline.sqlite", WAL mode), created on first start.
std::unique_ptr<Storage> OpenSqliteStorage(const std::string& dataDir);
// PostgreSQL through a connection string ("postgresql://user@host:port/db"); the schema is created when
// missing. `connections` connections are kept open for the worker threads.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& connection, int connections);

}  // namespace bowline_server
