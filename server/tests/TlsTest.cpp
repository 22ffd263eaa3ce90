/*
 * Starts an HTTPS server with a certificate made on the spot and checks both ends of the trust:
 * which clients accept it, and which settings the server refuses to start with. It sets up its own
 * server because the shared fixture's client speaks plain HTTP.
 */
#include <httplib.h>

#include "ServerFixture.h"
#include "support/SelfSignedCertificate.h"

namespace server_tests {
namespace {

TEST(ServerTls, ServesHttpsWithItsCertificateAndRefusesAMissingKey) {
    testing_support::TempDir folder;
    const testing_support::SelfSignedCertificate certificate(folder.path());
    if (certificate.empty()) GTEST_SKIP() << "openssl could not make a test certificate";
    bowline_server::ServerSettings settings;
    settings.port = 0;
    settings.dataDir = folder.path().string();
    settings.logRequests = false;
    settings.tlsCertificate = certificate.certificate;
    settings.tlsKey = certificate.key;
    bowline_server::BowlineServer server(settings, bowline_server::OpenStorage(settings));
    server.Bind();
    server.Start();

    httplib::SSLClient trusting("127.0.0.1", server.port());
    // A self-signed certificate is its own issuer, so naming it as the CA file lets verification
    // succeed. The second client gets no such file and must fail.
    trusting.set_ca_cert_path(certificate.certificate.c_str());
    trusting.enable_server_certificate_verification(true);
    const auto answer = trusting.Get("/");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);

    httplib::SSLClient verifying("127.0.0.1", server.port());
    verifying.enable_server_certificate_verification(true);
    EXPECT_FALSE(verifying.Get("/")) << "an unknown certificate is refused by a verifying client";

    bowline_server::ServerSettings halfSet = settings;
    // A certificate without a key has to throw during construction, before a port is bound; so
    // does a key path with no file behind it.
    halfSet.tlsKey.clear();
    EXPECT_THROW(bowline_server::BowlineServer(halfSet, bowline_server::OpenStorage(halfSet)),
                 std::runtime_error);
    bowline_server::ServerSettings missing = settings;
    missing.tlsKey = (folder / "none.key").string();
    EXPECT_THROW(bowline_server::BowlineServer(missing, bowline_server::OpenStorage(missing)),
                 std::runtime_error);
}

}  // namespace
}  // namespace server_tests
