/*
 * Encodes a password of up to MaxPlainLength alphabet characters into a fixed-length string. Each
 * character is shifted by its own random amount, and each shift is stored shifted by one random
 * key. The length is stored the same way, and decode reverses each step. Both work on the 1-based
 * positions of the 62-character alphabet.
 */
#include "network/passwordcode.h"

#include "shell/feedback.h"

#include <array>

namespace tessera::passwordcode {

namespace {

constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr int Size = 62;
static_assert(sizeof(Alphabet) == Size + 1);

// 1..62 for a character of the alphabet, 0 for any other.
int pos(QChar c) {
    for (int i = 0; i < Size; ++i)
        if (c == QLatin1Char(Alphabet[i])) return i + 1;
    return 0;
}

QChar at(int number) {
    return QLatin1Char(Alphabet[number - 1]);
}

// Encoding brings a value above 62 back into 1..62; decoding one below 1.
int wrapUp(int v) {
    // One subtraction is enough because both summed values are at most 62. For example 'c' (3)
    // shifted by 61 gives 64, which wraps to 2, 'b'.
    return v > Size ? v - Size : v;
}
int wrapDown(int v) {
    return v < 1 ? v + Size : v;
}

int draw(Random& random) {
    return random.below(Size) + 1;
}

// Where each shifted character c1..c8 and each shift r1..r8 stands (1-based).
constexpr std::array<int, 8> CharacterAt{7, 14, 21, 2, 17, 24, 5, 1};
constexpr std::array<int, 8> ShiftAt{11, 19, 4, 23, 15, 8, 6, 13};
constexpr int KeyAt = 3;
constexpr int LengthAt = 9;
// Together with the key and length positions, these tables place each of positions 1 to 24 exactly
// once.
constexpr std::array<int, 6> FillerAt{10, 12, 16, 18, 20, 22};

} // namespace

bool encodable(const QString& plain) {
    if (plain.size() > MaxPlainLength) return false;
    for (const QChar c : plain)
        if (pos(c) == 0) return false;
    return true;
}

QString encode(const QString& plain, Random& random) {
    const QString kept = plain.left(MaxPlainLength);
    const int length = int(kept.size());
    // Short passwords are padded in front with '0', so every MaxPlainLength slot is encoded;
    // decode drops the fill with right(length).
    const QString padded = QString(MaxPlainLength - length, QLatin1Char('0')) + kept;
    QString out(EncodedLength, QLatin1Char('a'));
    const auto put = [&out](int position, QChar c) { out[position - 1] = c; };

    const int key = draw(random);
    put(KeyAt, at(key));
    for (int i = 0; i < MaxPlainLength; ++i) {
        const int shift = draw(random);
        put(CharacterAt[std::size_t(i)], at(wrapUp(pos(padded.at(i)) + shift)));
        put(ShiftAt[std::size_t(i)], at(wrapUp(shift + key)));
    }
    put(LengthAt, at(wrapUp(length + key)));
    for (const int position : FillerAt)
        put(position, at(draw(random)));
    return out;
}

std::optional<QString> decode(const QString& encoded) {
    if (encoded.size() != EncodedLength) return std::nullopt;
    for (const QChar c : encoded)
        if (pos(c) == 0) return std::nullopt;
    const auto number = [&encoded](int position) { return pos(encoded.at(position - 1)); };

    const int key = number(KeyAt);
    // The length is 0..8; the empty password's 0 wraps to 62.
    const int wrapped = wrapDown(number(LengthAt) - key);
    const int length = wrapped == Size ? 0 : wrapped;
    if (length > MaxPlainLength) return std::nullopt;
    QString padded;
    for (int i = 0; i < MaxPlainLength; ++i) {
        const int shift = wrapDown(number(ShiftAt[std::size_t(i)]) - key);
        // Decoding 'b' with shift 61 gives 2 - 61 = -59, which wraps to 3, 'c' again.
        padded += at(wrapDown(number(CharacterAt[std::size_t(i)]) - shift));
    }
    return padded.right(length);
}

} // namespace tessera::passwordcode
