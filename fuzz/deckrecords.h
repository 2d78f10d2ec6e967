#pragma once

// A mutator that knows the deck file's 1192-byte record: plain byte
// mutation seldom builds a whole record, a card number the reader checks
// or an "X" record where one matters.

#include "deckfile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace quillo::fuzz {

inline size_t MutateDeckRecords(uint8_t *data, size_t size, size_t maxSize, unsigned seed)
{
    constexpr size_t R = CardRecord::kSize;
    std::minstd_rand rng(seed);
    const size_t records = size / R;
    auto pick = [&](size_t n) { return size_t(rng() % n); };
    auto setNumber = [&](size_t record, int16_t value) {
        uint8_t *p = data + record * R + CardRecord::CardNumber.offset;
        p[0] = uint8_t(uint16_t(value) & 0xFF);
        p[1] = uint8_t(uint16_t(value) >> 8);
    };
    auto blankRecord = [&](uint8_t *at, char type, int16_t number) {
        std::memset(at, ' ', R);
        at[0] = uint8_t(type);
        const uint16_t n = uint16_t(number);
        at[CardRecord::CardNumber.offset] = uint8_t(n & 0xFF);
        at[CardRecord::CardNumber.offset + 1] = uint8_t(n >> 8);
    };
    static const char kTypes[] = {'E', 'M', 'T', 'I', 'X', ' ', 'e', '\0'};
    static const int16_t kNumbers[] = {-1, 0, 1, 2, 3, 199, 200, 201, 202, 203, 255, 256, 32767, -32768};

    switch (rng() % 9) {
    case 0: // another card type letter
        if (records) {
            data[pick(records) * R] = uint8_t(kTypes[pick(sizeof kTypes)]);
            return size;
        }
        break;
    case 1: // a card number at a border, or the record's own position
        if (records) {
            const size_t r = pick(records);
            setNumber(r, rng() % 3 == 0 ? int16_t(r) : kNumbers[pick(sizeof kNumbers / sizeof kNumbers[0])]);
            return size;
        }
        break;
    case 2: // a new record
        if (size + R <= maxSize) {
            const size_t at = pick(records + 1) * R;
            std::memmove(data + at + R, data + at, size - at);
            blankRecord(data + at, kTypes[pick(sizeof kTypes)], int16_t(pick(204)));
            return size + R;
        }
        break;
    case 3: // a record less
        if (records) {
            const size_t at = pick(records) * R;
            std::memmove(data + at, data + at + R, size - at - R);
            return size - R;
        }
        break;
    case 4: // a record twice
        if (records && size + R <= maxSize) {
            const size_t from = pick(records) * R;
            const size_t at = pick(records + 1) * R;
            uint8_t copy[R];
            std::memcpy(copy, data + from, R);
            std::memmove(data + at + R, data + at, size - at);
            std::memcpy(data + at, copy, R);
            return size + R;
        }
        break;
    case 5: // the end record somewhere
        if (records) {
            blankRecord(data + pick(records) * R, 'X', 0);
            return size;
        }
        break;
    case 6: { // a cut-off or lengthened end
        const size_t tail = pick(R);
        if (rng() % 2 && size > tail)
            return size - tail;
        if (size + tail <= maxSize) {
            std::memset(data + size, int(rng() % 256), tail);
            return size + tail;
        }
        break;
    }
    case 7: // many cards at once, up to the store's size
        if (records < 203 && size + 50 * R <= maxSize) {
            const size_t from = size - size % R;
            std::memmove(data + from + 50 * R, data + from, size - from);
            for (size_t i = 0; i < 50; ++i)
                blankRecord(data + from + i * R, 'E', int16_t(records + i));
            return size + 50 * R;
        }
        break;
    default:
        break;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

} // namespace quillo::fuzz
