/*
 * Names the server and its version; BOWLINE_SERVER_VERSION must be defined as a string literal.
 */
#pragma once

namespace bowline_server {
inline constexpr const char* kServerName = "bowline-server";
inline constexpr const char* kServerVersion = BOWLINE_SERVER_VERSION;
}  // namespace bowline_server
