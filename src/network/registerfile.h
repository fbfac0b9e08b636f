#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace tessera {

class Context;

// A register of the shared users folder read and changed whole. Readers only read; every
// change goes through the register's lock file, so that two computers never change it at
// once and no change is lost, and the changed register takes the old one's place in a
// single rename, so that a reader finds the old one or the new one, never none and never
// half of one.
namespace registerfile {

// A lock older than this was left by a computer that died while it changed the register
// (a change takes milliseconds); the next writer breaks it.
inline constexpr int StaleLockMs = 10000;

QString lockPath(const QString& path);

// The register's bytes under the access rule; nothing after ten failed attempts.
std::optional<QByteArray> read(Context& ctx, const QString& path);

// Under the access rule, each attempt: the lock taken (waiting while another computer holds
// it), the register read, edit given its bytes, and what edit returns written in its place.
// edit returns nothing when there is nothing to change. False after ten failed attempts.
bool change(Context& ctx, const QString& path,
            const std::function<std::optional<QByteArray>(const QByteArray&)>& edit);

} // namespace registerfile
} // namespace tessera
