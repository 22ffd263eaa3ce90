#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A certificate for "localhost" and 127.0.0.1, signed by itself, with its key, written into `folder` by the
// openssl program. empty() when openssl is missing or failed.
struct SelfSignedCertificate {
    explicit SelfSignedCertificate(const std::filesystem::path& folder);
    bool empty() const { return certificate.empty(); }
    std::string certificate;
    std::string key;
};

}  // namespace testing_support
