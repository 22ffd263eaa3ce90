#pragma once

#include <semaphore>
#include <string>

namespace bowline_server {

// Argon2id through libsodium. Hashing takes tens of megabytes of memory, so only a few hashes run at once:
// a burst of registrations queues instead of exhausting the machine.
class Passwords {
public:
    explicit Passwords(int concurrent = 2);
    // The encoded hash (algorithm, parameters and salt included). Throws std::runtime_error when libsodium
    // cannot get the memory.
    std::string Hash(const std::string& password);
    bool Verify(const std::string& hash, const std::string& password);

private:
    std::counting_semaphore<64> _gate;
};

}  // namespace bowline_server
