/*
 * Keeps a test's files in one randomly named folder: the constructor draws names until one is
 * unused, Write and Read move whole files byte for byte, and the destructor deletes the tree.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    do {
        _path = base / ("bowline-test-" + std::to_string(device()));
    } while (std::filesystem::exists(_path));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // Taking an error_code makes a failed removal go unreported instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempDir::Write(const std::string& name, const std::string& contents) const {
    // For "a/b.txt" this makes "a" first, since ofstream creates no folders.
    std::filesystem::create_directories((_path / name).parent_path());
    std::ofstream out(_path / name, std::ios::binary);
    out << contents;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace testing_support
