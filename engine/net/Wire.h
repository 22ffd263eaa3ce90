#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::net {

// The race's wire encodings, fixed here so that every build of the game speaks the same bytes:
//
//   packed unsigned 32-bit integer  seven bits a byte, lowest first; the top bit of a byte says another
//                                   follows. At most five bytes, the fifth holding only the top four bits,
//                                   and never a longer form than the value needs (a trailing zero byte).
//   string                          its length in bytes (packed integer, at most the reader's cap), then
//                                   that many bytes of UTF-8: no overlong forms, no surrogates, nothing
//                                   above U+10FFFF.
//   32-bit float                    IEEE-754 binary32, little-endian.
//   colour                          four floats r, g, b, a.
//
// A reader never reads past its bytes: the first problem marks it failed, names what went wrong, and every
// later read returns zero or empty.
inline constexpr std::size_t kMaxVarUInt32Bytes = 5;
inline constexpr std::size_t kDefaultStringCap = 64;

class WireWriter {
public:
    void U8(std::uint8_t value) { _bytes.push_back(value); }
    void VarUInt32(std::uint32_t value);
    void Float(float value);
    void String(std::string_view text);
    void Color(Vector4 color);
    void Bytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::uint8_t U8();
    std::uint32_t VarUInt32();
    float Float();
    // A float that must be a number (not NaN or infinite): anything else fails the reader.
    float FiniteFloat();
    std::string String(std::size_t cap = kDefaultStringCap);
    Vector4 Color();
    std::span<const std::uint8_t> Bytes(std::size_t count);

    bool ok() const { return _error.empty(); }
    bool atEnd() const { return _offset == _bytes.size(); }
    std::size_t remaining() const { return _bytes.size() - _offset; }
    const std::string& error() const { return _error; }
    // Marks the reader failed with the first reason given.
    void Fail(std::string reason);

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    std::string _error;
};

// True when the bytes are well-formed UTF-8 as the string encoding above defines it.
bool IsValidUtf8(std::string_view text);

}  // namespace engine::net
