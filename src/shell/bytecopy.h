#pragma once

#include <QByteArray>
#include <QIODevice>
#include <functional>

namespace tessera {

// Copies `length` bytes of `from`, starting at `start`, to where `to` stands, leaving
// both devices just after the bytes copied. Between two files the system copies them
// itself where it can, without a trip through the program's memory; otherwise they go
// through `buffer`, which the caller keeps for the next copy. `advanced` hears of each
// run of bytes as it is done. False when fewer bytes than asked could be read or written.
bool copyBytes(QIODevice& from, qint64 start, qint64 length, QIODevice& to, QByteArray& buffer,
               const std::function<void(qint64 bytes)>& advanced = {});

} // namespace tessera
