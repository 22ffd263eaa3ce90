#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A PostgreSQL server of its own for a test program: a fresh cluster in a temporary folder (Debian's initdb
// and pg_ctl), listening on a free port of 127.0.0.1, stopped and removed with the object. Run as the
// superuser, it runs the cluster as the "postgres" account, since PostgreSQL refuses to run as root.
class ThrowawayPostgres {
public:
    ThrowawayPostgres();
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    // False when the server could not be started; whyNot() then says what is missing.
    bool running() const { return _running; }
    const std::string& whyNot() const { return _whyNot; }
    // A fresh, empty database; its connection string.
    std::string CreateDatabase();

private:
    std::string Command(const std::string& program) const;

    std::filesystem::path _folder;
    int _port = 0;
    int _databases = 0;
    bool _running = false;
    std::string _whyNot;
};

// A port of 127.0.0.1 that nothing listened on a moment ago.
int FreeLoopbackPort();

}  // namespace testing_support
