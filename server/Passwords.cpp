/*
 * Hashes and checks passwords, with a semaphore limiting how many of either run at once. Both
 * methods hold a GatePlace, which waits for a free place and gives it back when the scope ends,
 * even by an exception.
 */
#include "server/Passwords.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace bowline_server {

namespace {
// Holds one place at the gate for the scope.
class GatePlace {
public:
    explicit GatePlace(std::counting_semaphore<64>& gate) : _gate(gate) { _gate.acquire(); }
    ~GatePlace() { _gate.release(); }
    GatePlace(const GatePlace&) = delete;
    GatePlace& operator=(const GatePlace&) = delete;

private:
    std::counting_semaphore<64>& _gate;
};
}  // namespace

// Clamped because zero places would block the first call for good, and 64 is the semaphore's
// maximum.
Passwords::Passwords(int concurrent) : _gate(std::clamp(concurrent, 1, 64)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

std::string Passwords::Hash(const std::string& password) {
    GatePlace place(_gate);
    // The salt is random, so hashing one password twice gives different strings; compare through
    // Verify.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

bool Passwords::Verify(const std::string& hash, const std::string& password) {
    // Too long to have come from Hash, so it is refused before waiting at the gate.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    GatePlace place(_gate);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace bowline_server
