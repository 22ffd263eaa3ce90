/*
 * Runs openssl through the shell and keeps the two files' paths, not their contents.
 */
#include "support/SelfSignedCertificate.h"

#include <cstdlib>

namespace testing_support {

SelfSignedCertificate::SelfSignedCertificate(const std::filesystem::path& folder) {
    const std::string cert = (folder / "server.crt").string();
    const std::string keyFile = (folder / "server.key").string();
    // -nodes leaves the key without a passphrase, so loading it needs no prompt.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost -addext "
        "subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
        keyFile + " -out " + cert + " > /dev/null 2>&1";
    // Both paths are set together or not at all, so empty() need check only one.
    if (std::system(command.c_str()) == 0) {
        certificate = cert;
        key = keyFile;
    }
}

}  // namespace testing_support
