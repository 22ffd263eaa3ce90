#pragma once

#include <cstdint>
#include <utility>

namespace engine::net {

// A value the server owns and the network mirrors. Setting it marks its bit in the owner's dirty mask, so
// the next partial update carries it; the owner's change handler runs on the receiving side.
template <class T>
class SyncVar {
public:
    explicit SyncVar(std::uint32_t bit, T initial = T{}) : _bit(bit), _value(std::move(initial)) {}

    const T& value() const { return _value; }
    operator const T&() const { return _value; }
    // Marks the bit only when the value really changes.
    void Set(T value) {
        if (value == _value) return;
        _value = std::move(value);
        _dirty = true;
    }
    // Taking a value from the network: no change is marked to send back.
    void Receive(T value) { _value = std::move(value); }
    std::uint32_t bit() const { return _bit; }
    std::uint32_t dirtyBit() const { return _dirty ? _bit : 0u; }
    void ClearDirty() { _dirty = false; }

private:
    std::uint32_t _bit;
    T _value;
    bool _dirty = false;
};

}  // namespace engine::net
