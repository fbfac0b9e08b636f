#pragma once

#include <QString>

namespace tessera {

class Context;

// What a copy does when the destination still cannot be replaced after every try.
enum class CopyFailure {
    Fatal,     // error 95: the program cannot go on without the copy
    Tolerated, // "ERR 95" in the log only; the caller carries on and tells the person itself
};

// Copies a file byte for byte in 2048-byte blocks into a twin that then replaces the
// destination, retried under the access rule. With showProgress the status text and the
// progress bars follow the copy. A failure of the copy itself is error 95 (fatal).
// False when the destination was not replaced.
[[nodiscard]] bool copyFile(Context& ctx, const QString& source, const QString& destination,
                            bool showProgress, CopyFailure failure = CopyFailure::Fatal);

} // namespace tessera
