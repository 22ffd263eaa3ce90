// The browser build's ENet: a page has no UDP sockets, so the race cannot run there until its transport
// speaks WebSocket. Every call that would touch the network reports failure, as ENet does when the system
// refuses it, so the race's own error handling tells the learner; packets are still made and freed.
#if defined(__EMSCRIPTEN__)
#include <enet/enet.h>

#include <cstdlib>
#include <cstring>

extern "C" {

int enet_initialize() {
    return -1;
}
void enet_deinitialize() {}

ENetHost* enet_host_create(const ENetAddress*, size_t, size_t, enet_uint32, enet_uint32) {
    return nullptr;
}
void enet_host_destroy(ENetHost*) {}
void enet_host_flush(ENetHost*) {}
int enet_host_service(ENetHost*, ENetEvent* event, enet_uint32) {
    if (event) event->type = ENET_EVENT_TYPE_NONE;
    return -1;
}
ENetPeer* enet_host_connect(ENetHost*, const ENetAddress*, size_t, enet_uint32) {
    return nullptr;
}

int enet_peer_send(ENetPeer*, enet_uint8, ENetPacket*) {
    return -1;
}
void enet_peer_reset(ENetPeer*) {}
void enet_peer_timeout(ENetPeer*, enet_uint32, enet_uint32, enet_uint32) {}
void enet_peer_disconnect_now(ENetPeer*, enet_uint32) {}
void enet_peer_disconnect_later(ENetPeer*, enet_uint32) {}

ENetPacket* enet_packet_create(const void* data, size_t length, enet_uint32 flags) {
    auto* packet = static_cast<ENetPacket*>(std::calloc(1, sizeof(ENetPacket)));
    if (!packet) return nullptr;
    packet->data = static_cast<enet_uint8*>(std::malloc(length ? length : 1));
    if (!packet->data) {
        std::free(packet);
        return nullptr;
    }
    if (data && length) std::memcpy(packet->data, data, length);
    packet->dataLength = length;
    packet->flags = flags;
    packet->referenceCount = 0;
    return packet;
}
void enet_packet_destroy(ENetPacket* packet) {
    if (!packet) return;
    std::free(packet->data);
    std::free(packet);
}

ENetSocket enet_socket_create(ENetSocketType) {
    return ENET_SOCKET_NULL;
}
void enet_socket_destroy(ENetSocket) {}
int enet_socket_bind(ENetSocket, const ENetAddress*) {
    return -1;
}
int enet_socket_set_option(ENetSocket, ENetSocketOption, int) {
    return -1;
}
int enet_socket_send(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t) {
    return -1;
}
int enet_socket_receive(ENetSocket, ENetAddress*, ENetBuffer*, size_t) {
    return -1;
}
int enet_socket_get_address(ENetSocket, ENetAddress*) {
    return -1;
}

int enet_address_set_host(ENetAddress*, const char*) {
    return -1;
}
int enet_address_set_host_ip(ENetAddress*, const char*) {
    return -1;
}
int enet_address_get_host_ip(const ENetAddress*, char* name, size_t length) {
    if (name && length) name[0] = '\0';
    return -1;
}
}
#endif
