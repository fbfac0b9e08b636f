#pragma once

#include "internet/websites.h"

#include <QObject>
#include <functional>

namespace tessera {

// The connection check: a short connection attempt to the host. Blocking, for worker threads;
// a refused or unroutable address answers false at once, a silent one after timeoutMs.
bool hostReachable(const WebHost& host, int timeoutMs = 3000);

// The same off the calling thread: done runs on the receiver's thread with the answer, unless
// the receiver is gone by then. The interface never waits for it.
void checkConnection(const WebHost& host, QObject* receiver, std::function<void(bool)> done,
                     int timeoutMs = 3000);

} // namespace tessera
