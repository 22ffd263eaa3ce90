#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace save_test {

// A file from tests/game/save/fixtures, byte for byte.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(BOWLINE_SOURCE_DIR) + "/tests/game/save/fixtures/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A save file as the platform's standard XML serializer writes it.
inline std::string StandardFixture() {
    return ReadFixture("standard_serializer_layout.xml");
}

}  // namespace save_test
