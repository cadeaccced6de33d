#pragma once
// Values shared between the link thread and the user-interface thread without a lock.
// Each is read and written whole; relaxed atomics keep that well defined and cost the
// same as plain byte and word moves.

#include <atomic>
#include <cstdint>

class SharedByte;

// Watches the shared bytes this thread reads (null: none). Tests set it around a paint to
// learn which status bytes a window shows; unset it costs one test per read.
using SharedByteReadWatch = void (*)(const SharedByte* byte);
inline thread_local SharedByteReadWatch sharedByteReadWatch = nullptr;

class SharedByte {
public:
    constexpr SharedByte() = default;
    constexpr explicit SharedByte(uint8_t v) : v_(v) {}
    SharedByte(const SharedByte&) = delete;
    operator uint8_t() const {
        if (sharedByteReadWatch) [[unlikely]]
            sharedByteReadWatch(this);
        return v_.load(std::memory_order_relaxed);
    }
    // Copies the value (status byte into request byte and the like).
    SharedByte& operator=(const SharedByte& other) { return *this = uint8_t{other}; }
    SharedByte& operator=(uint8_t x) {
        v_.store(x, std::memory_order_relaxed);
        return *this;
    }
    // Replaces the value only when it still equals `expected`.
    bool replaceIf(uint8_t expected, uint8_t next) {
        return v_.compare_exchange_strong(expected, next, std::memory_order_relaxed);
    }

private:
    std::atomic<uint8_t> v_{0};
};

class SharedWord {
public:
    constexpr SharedWord() = default;
    operator uint32_t() const { return v_.load(std::memory_order_relaxed); }
    SharedWord& operator=(uint32_t x) {
        v_.store(x, std::memory_order_relaxed);
        return *this;
    }
    // Lowers the value by one unless it is 0; a concurrent store made between the read and
    // the write is never overwritten.
    void decrementIfAboveZero() {
        uint32_t cur = v_.load(std::memory_order_relaxed);
        while (cur > 0 && !v_.compare_exchange_weak(cur, cur - 1, std::memory_order_relaxed)) {
        }
    }

private:
    std::atomic<uint32_t> v_{0};
};
