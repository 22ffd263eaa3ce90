/*
 * Serves the HTTP API that stores ghost paths, accounts, push subscriptions, newsletter addresses
 * and analytics events, and renders the leaderboard pages. The constructor builds an HTTP or HTTPS
 * server and adds the routes; Bind comes next, then Serve or Start, and Stop ends it. A request
 * first meets the pre-routing handler (CORS, preflight, rate limit), then a route that checks its
 * input and calls Storage. Checks refuse by throwing BadRequest, which Guarded turns into a JSON
 * error. Handlers run on pool threads and share one storage, one password object and one limiter.
 */
#include "server/Server.h"

#include <httplib.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "server/Pages.h"
#include "server/Passwords.h"
#include "server/RateLimiter.h"
#include "server/Validation.h"
#include "server/Version.h"

namespace bowline_server {
namespace {

using Json = nlohmann::json;

constexpr const char* kRequestIdHeader = "Idempotency-Key";
// Applied to both signs, for frame positions and for course marks.
constexpr double kMaxCoordinate = 1e6;
constexpr std::size_t kMaxMarks = 500;
constexpr std::size_t kMaxTags = 100;
constexpr std::size_t kMaxEvents = 500;
constexpr std::size_t kMaxParameters = 32;

void SendJson(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& response, int status, const std::string& reason) {
    SendJson(response, status, Json{{"error", reason}});
}

// Whether a page of `origin` may call the server: listed exactly (scheme, host and port), or "*" listed.
bool OriginAllowed(const std::vector<std::string>& allowed, const std::string& origin) {
    // Tested before the list, so even a "*" entry does not admit these. Browsers send "null" for
    // opaque origins such as sandboxed frames.
    if (origin.empty() || origin == "null") return false;
    for (const std::string& entry : allowed)
        if (entry == "*" || entry == origin) return true;
    return false;
}

// The request's id for resends: empty when the client sent none; refused when it is malformed.
std::string RequestId(const httplib::Request& request) {
    if (!request.has_header(kRequestIdHeader)) return {};
    std::string id = request.get_header_value(kRequestIdHeader);
    if (!IsToken(id))
        throw BadRequest{400, std::string(kRequestIdHeader) + " must be 1 to 64 letters, digits, - or _"};
    return id;
}

std::string RequireToken(const Json& object, const char* key) {
    const auto found = object.find(key);
    // The order of the tests matters: get_ref throws a JSON type error on anything but a string,
    // which would end as a 500 instead of this 400.
    if (found == object.end() || !found->is_string() || !IsToken(found->get_ref<const std::string&>()))
        throw BadRequest{400, std::string("\"") + key + "\" must be 1 to 64 letters, digits, - or _"};
    return found->get<std::string>();
}

// Takes only a real JSON boolean: a missing key, 1 or "true" is refused rather than converted or
// given a default.
bool RequireBool(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean())
        throw BadRequest{400, std::string("\"") + key + "\" must be true or false"};
    return found->get<bool>();
}

// Checks an uploaded ghost path and takes out what the leaderboard needs. The bare form (only "frames") is
// accepted; a course, boat and time come together or not at all.
PathRecord CheckPath(const Json& upload, std::size_t maxFrames, Json& marks) {
    const auto frames = upload.find("frames");
    if (frames == upload.end() || !frames->is_array()) throw BadRequest{400, "\"frames\" must be an array"};
    if (frames->empty()) throw BadRequest{400, "\"frames\" is empty"};
    // Comes before the loop so that an oversized path is refused without visiting its frames. It
    // answers 413 where malformed input gets 400.
    if (frames->size() > maxFrames)
        throw BadRequest{413, "a path may hold at most " + std::to_string(maxFrames) + " frames"};
    for (const Json& frame : *frames) {
        // contains() must come before frame["posV"], because operator[] on a const object needs
        // the key to exist.
        if (!frame.is_object() || !frame.contains("posV") || !frame["posV"].is_object())
            throw BadRequest{400, "every frame needs \"posV\" and \"yRot\""};
        // The returned numbers are dropped here; the calls matter only for refusing a missing or
        // out-of-range value.
        for (const char* axis : {"x", "y", "z"})
            RequireNumber(frame["posV"], axis, -kMaxCoordinate, kMaxCoordinate);
        RequireNumber(frame, "yRot", 0, 360);
    }
    PathRecord record;
    record.frames = static_cast<std::int64_t>(frames->size());
    const std::optional<std::string> course = OptionalName(upload, "course");
    const std::optional<std::string> boat = OptionalName(upload, "boat");
    const bool timed = upload.contains("time");
    if (course || boat || timed) {
        // With course and boat but no time, timed is false and the upload is refused. With none of
        // the three, this block is skipped and the record carries only the frame count and the
        // document.
        if (!course || !boat || !timed)
            throw BadRequest{400, "\"course\", \"boat\" and \"time\" come together"};
        record.course = *course;
        record.boat = *boat;
        record.seconds = RequireNumber(upload, "time", 0.001, 86400);
    }
    if (const auto found = upload.find("marks"); found != upload.end()) {
        // seconds is set only in the block above, so it also tells whether a course was given. The
        // /data route relies on this, as it files the marks under record.course.
        if (!record.seconds) throw BadRequest{400, "\"marks\" belong to a course"};
        if (!found->is_array() || found->size() > kMaxMarks)
            throw BadRequest{
                400, "\"marks\" must be an array of at most " + std::to_string(kMaxMarks) + " points"};
        // marks stays null when the upload has none, which is how the caller tells "no marks" from
        // an empty list. An empty array in the upload still counts as marks.
        marks = Json::array();
        for (const Json& mark : *found) {
            if (!mark.is_object()) throw BadRequest{400, "every mark needs \"x\" and \"z\""};
            // Rebuilt from the two checked numbers alone, so other members of a mark do not reach
            // the course's marks.
            marks.push_back({{"x", RequireNumber(mark, "x", -kMaxCoordinate, kMaxCoordinate)},
                             {"z", RequireNumber(mark, "z", -kMaxCoordinate, kMaxCoordinate)}});
        }
    }
    // The whole upload is kept, marks and unlisted members included, not just the fields copied
    // into the record.
    record.document = upload.dump();
    return record;
}

// Returns the tags as JSON text ready for storage. Absent tags become "{}" rather than empty text,
// because the subscription route parses the stored text again and an empty string is not valid
// JSON.
std::string CheckTags(const Json& body) {
    const auto tags = body.find("tags");
    if (tags == body.end()) return "{}";
    if (!tags->is_object() || tags->size() > kMaxTags)
        throw BadRequest{400, "\"tags\" must be an object of at most " + std::to_string(kMaxTags) + " texts"};
    for (const auto& [name, value] : tags->items())
        if (!IsName(name, 64) || !value.is_string() || value.get_ref<const std::string&>().size() > 256 ||
            !(value.get_ref<const std::string&>().empty() ||
              IsName(value.get_ref<const std::string&>(), 256)))
            throw BadRequest{400, "every tag needs a name of at most 64 bytes and a text of at most 256"};
    return tags->dump();
}

// Turns the batch into records, all or nothing: one bad event throws and the events before it are
// dropped with the vector. Unlike tags, "events" is required, though an empty array passes and
// gives no records.
std::vector<EventRecord> CheckEvents(const Json& body) {
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->size() > kMaxEvents)
        throw BadRequest{400,
                         "\"events\" must be an array of at most " + std::to_string(kMaxEvents) + " events"};
    std::vector<EventRecord> records;
    for (const Json& event : *events) {
        if (!event.is_object()) throw BadRequest{400, "every event must be an object"};
        // An event without parameters keeps the "{}" set here, so the field holds a JSON object in
        // either case.
        EventRecord record{RequireName(event, "name"), "{}"};
        if (const auto parameters = event.find("parameters"); parameters != event.end()) {
            if (!parameters->is_object() || parameters->size() > kMaxParameters)
                throw BadRequest{400, "\"parameters\" must be an object of at most " +
                                          std::to_string(kMaxParameters) + " values"};
            for (const auto& [name, value] : parameters->items()) {
                const bool text = value.is_string() && value.get_ref<const std::string&>().size() <= 256;
                // is_number() comes first because get<double>() throws on a string. Booleans,
                // null, arrays and objects are neither text nor number, so they are refused.
                const bool number = value.is_number() && std::isfinite(value.get<double>());
                if (!IsName(name, 64) || !(text || number))
                    throw BadRequest{400, "every parameter needs a name and a number or a short text"};
            }
            record.parameters = parameters->dump();
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Accepts only a positive number that fills the whole text. "12a" stops at the "a" and is refused,
// and so is "0". 9999999999999999999 has the 19 digits the route allows but overflows 64 bits, so
// from_chars reports an error and the result is empty.
std::optional<std::int64_t> ParseId(const std::string& text) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

// Every handler through one door: refusals become their 4xx answer, storage failures 503, and nothing
// escapes into the HTTP library.
template <class Handler>
httplib::Server::Handler Guarded(Handler handler) {
    // The handler is copied into the returned function, which outlives this call. What the handler
    // itself captured by reference must live as long as the server does.
    return [handler](const httplib::Request& request, httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const BadRequest& bad) {
            SendError(response, bad.status, bad.reason);
        } catch (const StorageError& failure) {
            // The details go to stderr only; the client gets a fixed text, here and in the 500
            // below.
            std::fprintf(stderr, "bowline-server: %s\n", failure.what());
            SendError(response, 503, "storage unavailable, try again later");
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "bowline-server: %s %s failed: %s\n", request.method.c_str(),
                         request.path.c_str(), failure.what());
            SendError(response, 500, "internal error");
        }
    };
}

// The HTTP library listens with a queue of five waiting connections, so a class of learners connecting at
// once would find it full; once bound, the queue is widened to what the system allows.
template <class Base>
class WideBacklog : public Base {
public:
    using Base::Base;
    // svr_sock_ is a protected member of the library's server, which is why a subclass is needed.
    // The socket must be bound already.
    void Widen() { ::listen(this->svr_sock_, SOMAXCONN); }
};

// The casts are unchecked, so `secure` must match the type the constructor created: WideBacklog
// over SSLServer or over Server. Creating a plain httplib server there instead would make them
// undefined behaviour.
void WidenBacklog(httplib::Server& server, bool secure) {
    if (secure)
        static_cast<WideBacklog<httplib::SSLServer>&>(server).Widen();
    else
        static_cast<WideBacklog<httplib::Server>&>(server).Widen();
}

}  // namespace

// Takes ownership of the storage. The limiter reads _settings, not the parameter, which has been
// moved from by then; _settings must therefore be declared before _limiter.
BowlineServer::BowlineServer(ServerSettings settings, std::unique_ptr<Storage> storage)
    : _settings(std::move(settings)),
      _storage(std::move(storage)),
      _passwords(std::make_unique<Passwords>()),
      _limiter(std::make_unique<RateLimiter>(_settings.requestsPerSecond, _settings.requestBurst)) {
    // Either option alone selects this branch, so a half-given pair stops the start instead of
    // quietly serving plain HTTP.
    if (!_settings.tlsCertificate.empty() || !_settings.tlsKey.empty()) {
        if (_settings.tlsCertificate.empty() || _settings.tlsKey.empty())
            throw std::runtime_error("HTTPS needs both --tls-cert and --tls-key");
        auto secure = std::make_unique<WideBacklog<httplib::SSLServer>>(_settings.tlsCertificate.c_str(),
                                                                        _settings.tlsKey.c_str());
        // The library's constructor does not throw on an unreadable or mismatched certificate and
        // key; it only leaves the server invalid, so this has to be asked.
        if (!secure->is_valid())
            throw std::runtime_error("cannot read the TLS certificate " + _settings.tlsCertificate +
                                     " or key " + _settings.tlsKey);
        _http = std::move(secure);
    } else {
        _http = std::make_unique<WideBacklog<httplib::Server>>();
    }
    const int threads = std::max(1, _settings.threads);
    // The library calls this when it starts listening, after the constructor has returned, hence
    // the copy of threads. It takes ownership of the returned pool.
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // The library answers a larger body with 413 itself; the error handler in AddRoutes then
    // supplies the JSON text.
    _http->set_payload_max_length(_settings.maxBodyBytes);
    // Timeouts are in seconds. A connection holds a pool thread while it is open, so these limits
    // and the short keep-alive bound how long an idle client occupies one.
    _http->set_read_timeout(10);
    _http->set_write_timeout(10);
    _http->set_keep_alive_timeout(2);
    // Comes last because the routes take references to the HTTP server, storage, passwords and
    // limiter, which must exist by now.
    AddRoutes();
}

BowlineServer::~BowlineServer() {
    // Joins the background thread while the members its handlers refer to are still alive.
    // Destroying a thread that is still joinable would also terminate the process.
    Stop();
}

// Returns the port really in use, which matters for port 0, where the system picks a free one.
// Both ways of binding report failure as a port of zero or less, so one check serves both.
int BowlineServer::Bind() {
    if (_settings.port == 0)
        _port = _http->bind_to_any_port(_settings.host);
    else
        _port = _http->bind_to_port(_settings.host, _settings.port) ? _settings.port : -1;
    if (_port <= 0)
        throw std::runtime_error("cannot listen on " + _settings.host + ":" + std::to_string(_settings.port));
    // The constructor has refused a lone certificate or key, so a certificate here means that the
    // HTTPS server was built.
    WidenBacklog(*_http, !_settings.tlsCertificate.empty());
    return _port;
}

// Blocks the calling thread until Stop is called. Bind must have succeeded first.
void BowlineServer::Serve() {
    _http->listen_after_bind();
}

// Runs Serve on a thread of its own and returns once the server is accepting, so it too needs Bind
// first.
void BowlineServer::Start() {
    _thread = std::thread([this] { Serve(); });
    // listen_after_bind marks the server running only once its loop begins; wait for that, so Stop() cannot
    // come first and be lost.
    while (!_http->is_running()) std::this_thread::yield();
}

// Stopping makes listen_after_bind return, which lets the join finish; joining first would wait
// forever. The joinable test allows a second call, such as the destructor's after an explicit
// Stop, and a server run through Serve, which has no thread.
void BowlineServer::Stop() {
    if (_http) _http->stop();
    if (_thread.joinable()) _thread.join();
}

// The handlers outlive this function. Capturing these local references by reference is still
// valid, since the captures refer to the objects themselves and not to the locals. It does mean
// that the members must not be replaced or moved while the server exists.
void BowlineServer::AddRoutes() {
    httplib::Server& http = *_http;
    Storage& storage = *_storage;
    Passwords& passwords = *_passwords;
    RateLimiter& limiter = *_limiter;
    const ServerSettings& settings = _settings;

    http.set_pre_routing_handler(
        [&limiter, &settings](const httplib::Request& request, httplib::Response& response) {
            // The browser build reaches the server from the game's own origin: its answers (errors too) carry
            // the CORS headers, and its preflight is answered here, before any route.
            const bool crossOrigin = request.has_header("Origin");
            const bool allowed =
                crossOrigin && OriginAllowed(settings.allowedOrigins, request.get_header_value("Origin"));
            if (allowed) {
                // Names the caller's own origin even when "*" is listed; Vary tells caches that
                // the answer differs by origin. Both are set before the rate limit, so a page can
                // read a 429 as well.
                response.set_header("Access-Control-Allow-Origin", request.get_header_value("Origin"));
                response.set_header("Vary", "Origin");
            }
            // Every OPTIONS request ends in this block, so preflights take no token from the
            // client's bucket.
            if (request.method == "OPTIONS") {
                if (!allowed) {
                    SendError(response, 403,
                              crossOrigin ? "this origin may not call the server" : "not a preflight");
                    return httplib::Server::HandlerResponse::Handled;
                }
                response.status = 204;
                response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
                response.set_header("Access-Control-Allow-Headers",
                                    std::string("Content-Type, ") + kRequestIdHeader);
                // In seconds: a browser may reuse the preflight's answer for ten minutes.
                response.set_header("Access-Control-Max-Age", "600");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Unhandled passes the request on to the routes; Handled sends the response as it
            // stands.
            if (limiter.Allow(request.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
            response.set_header("Retry-After", "1");
            SendError(response, 429, "too many requests, slow down");
            return httplib::Server::HandlerResponse::Handled;
        });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A body means that a handler has already explained the error. An unknown path id keeps
        // its "no path with that id", while an unknown URL arrives empty and gets "no such page".
        if (!response.body.empty()) return;
        const char* reason = response.status == 404   ? "no such page"
                             : response.status == 413 ? "request too large"
                             : response.status == 405 ? "method not allowed"
                                                      : "bad request";
        SendError(response, response.status, reason);
    });
    // Catches what Guarded does not: exceptions from the pre-routing handler or an unwrapped
    // route, and thrown values that are not a std::exception.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        SendError(response, 500, "internal error");
    });
    if (settings.logRequests)
        http.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            // Method, path and status only: bodies carry passwords and addresses.
            std::fprintf(stderr, "%s %s %s %d\n", request.remote_addr.c_str(), request.method.c_str(),
                         request.path.c_str(), response.status);
        });

    http.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(kServerName) + " " + kServerVersion + "\n", "text/plain");
    });

    http.Post("/data",
              Guarded([&storage, &settings](const httplib::Request& request, httplib::Response& response) {
                  const std::string requestId = RequestId(request);
                  const Json upload = ParseObject(request.body);
                  Json marks;
                  // The header, the JSON and the path are all checked before the first storage
                  // call, so a refused upload stores nothing.
                  const PathRecord record = CheckPath(upload, settings.maxFrames, marks);
                  const std::int64_t id = storage.StorePath(requestId, record);
                  // Marks are filed under the course, not under this path's id; the leaderboard
                  // page reads them back by course name.
                  if (!marks.is_null()) storage.StoreCourseMarks(record.course, marks.dump());
                  SendJson(response, 201, Json{{"id", id}});
              }));

    http.Get(R"(/data/([0-9]{1,19}))",
             Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                 const std::optional<std::int64_t> id = ParseId(request.matches[1]);
                 // An id that does not parse and one that storage does not know both end in the
                 // same 404.
                 std::optional<std::string> document = id ? storage.PathDocument(*id) : std::nullopt;
                 if (!document) throw BadRequest{404, "no path with that id"};
                 response.set_content(*document, "application/json");
             }));

    http.Get("/ghosts/fastest",
             Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                 const std::string course = request.get_param_value("course");
                 const std::string boat = request.get_param_value("boat");
                 if (!IsName(course, 64) || !IsName(boat, 64))
                     throw BadRequest{400, "\"course\" and \"boat\" are needed"};
                 const std::optional<StoredPath> fastest = storage.FastestPath(course, boat);
                 if (!fastest) throw BadRequest{404, "no run of that course with that boat yet"};
                 SendJson(response, 200,
                          Json{{"id", fastest->id},
                               {"time", fastest->seconds},
                               {"path", Json::parse(fastest->document)}});
             }));

    http.Post("/register",
              Guarded([&storage, &passwords](const httplib::Request& request, httplib::Response& response) {
                  const Json body = ParseObject(request.body, 2);
                  const std::string email =
                      body.value("email", Json()).is_string() ? body["email"].get<std::string>() : "";
                  if (!IsEmailAddress(email)) throw BadRequest{400, "\"email\" is not an e-mail address"};
                  const auto password = body.find("password");
                  if (password == body.end() || !password->is_string() ||
                      password->get_ref<const std::string&>().size() < 8 ||
                      password->get_ref<const std::string&>().size() > 1024)
                      throw BadRequest{400, "\"password\" must be 8 to 1024 bytes"};
                  // Spares the hashing when the address is already taken. It cannot settle the
                  // matter alone: two registrations may both pass here at once, and then AddUser's
                  // result decides, with the same 409.
                  if (storage.PasswordHash(email))
                      throw BadRequest{409, "that address is registered already"};
                  if (!storage.AddUser(email, passwords.Hash(password->get<std::string>())))
                      throw BadRequest{409, "that address is registered already"};
                  SendJson(response, 201, Json{{"registered", true}});
              }));

    http.Post("/login",
              Guarded([&storage, &passwords](const httplib::Request& request, httplib::Response& response) {
                  const Json body = ParseObject(request.body, 2);
                  const auto email = body.find("email");
                  const auto password = body.find("password");
                  if (email == body.end() || !email->is_string() || password == body.end() ||
                      !password->is_string() || password->get_ref<const std::string&>().size() > 1024)
                      throw BadRequest{400, "\"email\" and \"password\" are needed"};
                  const std::optional<std::string> hash = storage.PasswordHash(email->get<std::string>());
                  // The missing hash is tested first, so *hash is never read when empty. An
                  // unknown address and a wrong password share one answer.
                  if (!hash || !passwords.Verify(*hash, password->get<std::string>()))
                      throw BadRequest{401, "wrong e-mail address or password"};
                  SendJson(response, 200, Json{{"signedIn", true}});
              }));

    http.Post("/push/subscriptions",
              Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                  const Json body = ParseObject(request.body, 3);
                  const std::string installId = RequireToken(body, "installId");
                  // The checks run while the arguments are evaluated, so a bad field throws before
                  // StoreSubscription is entered.
                  storage.StoreSubscription(installId, RequireBool(body, "permission"),
                                            RequireBool(body, "subscribed"), CheckTags(body));
                  SendJson(response, 200, Json{{"stored", true}});
              }));

    http.Get(R"(/push/subscriptions/([A-Za-z0-9_-]{1,64}))",
             Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                 const std::optional<Storage::Subscription> found =
                     storage.FindSubscription(request.matches[1]);
                 if (!found) throw BadRequest{404, "no subscription for that install"};
                 SendJson(response, 200,
                          Json{{"permission", found->permission},
                               {"subscribed", found->subscribed},
                               {"tags", Json::parse(found->tags)}});
             }));

    http.Post("/push/email",
              Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                  const Json body = ParseObject(request.body, 2);
                  const std::string installId = RequireToken(body, "installId");
                  const auto email = body.find("email");
                  if (email == body.end() || !email->is_string() ||
                      !IsEmailAddress(email->get_ref<const std::string&>())) {
                      // Answered here rather than thrown, because Guarded's error body has no
                      // "accepted" member.
                      SendJson(response, 400, Json{{"accepted", false}, {"error", "not an e-mail address"}});
                      return;
                  }
                  storage.StoreNewsletterAddress(installId, email->get<std::string>());
                  SendJson(response, 200, Json{{"accepted", true}});
              }));

    http.Post("/analytics/events",
              Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                  const std::string requestId = RequestId(request);
                  const Json body = ParseObject(request.body, 4);
                  const std::string installId = RequireToken(body, "installId");
                  // CheckEvents finishes before StoreEvents begins, so a batch with one bad event
                  // stores none of them.
                  const std::int64_t stored = storage.StoreEvents(requestId, installId, CheckEvents(body));
                  SendJson(response, 200, Json{{"stored", stored}});
              }));

    http.Get("/leaderboard", Guarded([&storage](const httplib::Request&, httplib::Response& response) {
                 response.set_content(CourseListPage(storage.Courses()), "text/html; charset=utf-8");
             }));

    http.Get(R"(/leaderboard/([^/]{1,200}))",
             Guarded([&storage](const httplib::Request& request, httplib::Response& response) {
                 const std::string course = request.matches[1];
                 // The route pattern lets through up to 200 characters; the tighter limit of 64 is
                 // the one uploads to /register-free course lookups share with /ghosts/fastest.
                 if (!IsName(course, 64)) throw BadRequest{400, "not a course name"};
                 const std::vector<StoredPath> runs = storage.FastestPerBoat(course);
                 if (runs.empty()) throw BadRequest{404, "no runs of that course yet"};
                 // A course can have runs but no marks; the page then gets empty text in their
                 // place.
                 response.set_content(LeaderboardPage(course, runs, storage.CourseMarks(course).value_or("")),
                                      "text/html; charset=utf-8");
             }));
}

// Chooses the backend: no database setting means SQLite in the data directory, otherwise
// PostgreSQL. Any other text throws, so a mistyped setting does not fall back to SQLite.
std::unique_ptr<Storage> OpenStorage(const ServerSettings& settings) {
    if (settings.database.empty()) return OpenSqliteStorage(settings.dataDir);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (settings.database.rfind("postgresql://", 0) != 0 && settings.database.rfind("postgres://", 0) != 0)
        throw std::runtime_error("--database takes a postgresql:// connection string");
    // Clamped like the worker pool in the constructor, so the number passed equals the count of
    // handler threads.
    return OpenPostgresStorage(settings.database, std::max(1, settings.threads));
}

}  // namespace bowline_server
