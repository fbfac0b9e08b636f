#pragma once

#include <QString>
#include <optional>

namespace tessera {

class Random;

// A user's password as the shared register keeps it: 24 characters of a 62-character
// alphabet, drawn afresh at every encoding, so that the register shows no password at a
// glance. It uses no key: this hides, it does not protect.
namespace passwordcode {

inline constexpr int EncodedLength = 24;
inline constexpr int MaxPlainLength = 8;

// Whether the encoding keeps this password as it is: at most 8 characters, each a
// letter a-z, A-Z or a digit. Other characters (the password fields accept "ñ", "Ñ",
// "_" and ".") would come back as "0" and lock their owner out, so a password holding
// them must be refused where it is set.
bool encodable(const QString& plain);

// The 24-character text for a password of 0 to 8 characters (a longer one keeps its
// first 8); characters outside the alphabet encode as "0".
QString encode(const QString& plain, Random& random);

// The password an encoded text holds; empty for the empty password (also as a register
// written elsewhere stores it), nothing for a text that no encoding can have made.
std::optional<QString> decode(const QString& encoded);

} // namespace passwordcode
} // namespace tessera
