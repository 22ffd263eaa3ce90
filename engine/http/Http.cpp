/*
 * Passes the game's requests to the platform's backend and, apart from that, answers whether a
 * network is present and whether an address needs one. Callbacks run from Run, which polls the
 * backend once per call; the two network questions share no state with the client.
 */
#include "engine/http/Http.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>

namespace engine {

Http::Http() : _backend(MakePlatformHttpBackend()) {}
Http::~Http() = default;

void Http::Run(float) {
    _backend->Poll();
}

HttpRequestId Http::Start(HttpRequest request, HttpCallback callback) {
    return _backend->Start(std::move(request), std::move(callback));
}

void Http::Cancel(HttpRequestId id) {
    _backend->Cancel(id);
}

std::size_t Http::pending() const {
    return _backend->pending();
}

bool NetworkReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    // Stops at the first interface that fits. An entry may have no address, so that is tested
    // first.
    for (const ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next)
        reachable = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
                    !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(interfaces);
    return reachable;
}

bool ReachableWithoutNetwork(std::string_view url) {
    std::string lower(url);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("file://", 0) == 0) return true;
    const std::size_t scheme = lower.find("://");
    if (scheme == std::string::npos) return false;
    std::string_view host = std::string_view(lower).substr(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    // Tested before the cut at the first colon, which would leave just "[" of an IPv6 address.
    if (host.rfind("[::1]", 0) == 0) return true;
    host = host.substr(0, host.find(':'));
    if (host == "localhost") return true;
    // 127.0.0.0/8 written as numbers; a name such as 127.example.org is somewhere else entirely.
    in_addr address{};
    return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 &&
           (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace engine
