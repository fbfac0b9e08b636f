#pragma once

#include <QString>

namespace tessera {

// Large files the program no longer needs are freed after the work that dropped them:
// each is renamed aside at once, so its name is free for the next file, and a worker
// removes it, so the person does not wait while the system frees its blocks. A run
// stopped before the worker got to them leaves them under the aside name, which the
// next start removes (removeLeftAside).
//
// Takes the file's name away now; false when it could not (the file stays).
bool removeLater(const QString& path);
// Puts `replacement` in the place of `target` in one step, as replaceFileWith does; the
// previous target's blocks are freed later instead of by the rename.
bool replaceFreeingLater(const QString& replacement, const QString& target);
// Waits until every removal handed to the worker is done (tests, the end of the program).
void waitForLaterRemovals();
// Removes the aside files a stopped run left in a folder; how many.
int removeLeftAside(const QString& folder);

// The name a file waits under: its own name with this ending.
inline QString asideName(const QString& path) {
    return path + QStringLiteral(".~old");
}

} // namespace tessera
