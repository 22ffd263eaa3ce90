/*
 * Turns values into the packed byte form the network messages use, and reads them back without
 * trusting the input. The writer only appends to its buffer. The reader walks one offset through
 * borrowed bytes, and larger reads are built on smaller ones, so a failure in any of them surfaces
 * through the shared error state. Callers can therefore read several fields in a row and check
 * ok() once before using them.
 */
#include "engine/net/Wire.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace engine::net {

// Values below 0x80 skip the loop and take one byte, zero included. 300 (0x12C) goes out as AC 02:
// the low seven bits 0x2C with the top bit set, then 300 >> 7 = 2.
void WireWriter::VarUInt32(std::uint32_t value) {
    while (value >= 0x80u) {
        _bytes.push_back(static_cast<std::uint8_t>((value & 0x7Fu) | 0x80u));
        value >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(value));
}

void WireWriter::Float(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Shifting the integer fixes the byte order whatever the machine's own: 1.0f is 0x3F800000 and
    // is written 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) _bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void WireWriter::String(std::string_view text) {
    VarUInt32(static_cast<std::uint32_t>(text.size()));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void WireWriter::Color(Vector4 color) {
    Float(color.x);
    Float(color.y);
    Float(color.z);
    Float(color.w);
}

void WireWriter::Bytes(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void WireReader::Fail(std::string reason) {
    if (_error.empty()) _error = std::move(reason);
    // Jumping to the end leaves nothing for later reads to take. atEnd() is then true as well, so
    // it says nothing about success unless ok() is checked too.
    _offset = _bytes.size();
}

std::uint8_t WireReader::U8() {
    if (!ok()) return 0;
    if (remaining() < 1) {
        Fail("packet ends early");
        return 0;
    }
    return _bytes[_offset++];
}

std::uint32_t WireReader::VarUInt32() {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kMaxVarUInt32Bytes; ++i) {
        if (!ok()) return 0;
        if (remaining() < 1) {
            Fail("packet ends inside a number");
            return 0;
        }
        const std::uint8_t byte = _bytes[_offset++];
        // Four bytes have already supplied 28 bits, so the fifth may add only four. The limit also
        // refuses a fifth byte whose top bit announces a sixth.
        if (i == kMaxVarUInt32Bytes - 1 && byte > 0x0Fu) {
            Fail("number does not fit 32 bits");
            return 0;
        }
        // A lone 00 is the proper form of zero, hence i > 0; 80 00 would be a second spelling of
        // it and is refused.
        if (i > 0 && byte == 0) {
            Fail("number in a longer form than it needs");
            return 0;
        }
        value |= static_cast<std::uint32_t>(byte & 0x7Fu) << (7 * i);
        if ((byte & 0x80u) == 0) return value;
    }
    Fail("number does not fit 32 bits");
    return 0;
}

float WireReader::Float() {
    if (!ok()) return 0;
    if (remaining() < 4) {
        Fail("packet ends inside a float");
        return 0;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(_bytes[_offset++]) << (8 * i);
    return std::bit_cast<float>(bits);
}

float WireReader::FiniteFloat() {
    const float value = Float();
    // After an earlier failure Float() gives 0, which is finite, so the first reason stands.
    if (!std::isfinite(value)) {
        Fail("a number that is not finite");
        return 0;
    }
    return value;
}

std::string WireReader::String(std::size_t cap) {
    const std::uint32_t length = VarUInt32();
    if (!ok()) return {};
    if (length > cap) {
        Fail("text longer than " + std::to_string(cap) + " bytes");
        return {};
    }
    // Both length checks come before the string is built, so a huge claimed length costs no
    // allocation.
    if (remaining() < length) {
        Fail("packet ends inside a text");
        return {};
    }
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
    _offset += length;
    if (!IsValidUtf8(text)) {
        Fail("text is not UTF-8");
        return {};
    }
    return text;
}

Vector4 WireReader::Color() {
    Vector4 c;
    c.x = FiniteFloat();
    c.y = FiniteFloat();
    c.z = FiniteFloat();
    c.w = FiniteFloat();
    return ok() ? c : Vector4{};
}

std::span<const std::uint8_t> WireReader::Bytes(std::size_t count) {
    if (!ok()) return {};
    if (remaining() < count) {
        Fail("packet ends inside a block");
        return {};
    }
    // The result is a view into the reader's input, not a copy, and lasts only as long as that
    // buffer.
    auto block = _bytes.subspan(_offset, count);
    _offset += count;
    return block;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // Must precede the loop below, which reads text[i + k] unchecked.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length: C0 80 decodes to 0, under the 0x80 a two-byte
        // form must reach, and ED A0 80 decodes to the surrogate 0xD800.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace engine::net
