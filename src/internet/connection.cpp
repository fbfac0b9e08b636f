#include "internet/connection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace tessera {

bool hostReachable(const WebHost& host, int timeoutMs) {
    if (!host.isSet()) return false;
    QTcpSocket socket;
    socket.connectToHost(host.name, host.port);
    const bool reached = socket.waitForConnected(timeoutMs);
    socket.abort();
    return reached;
}

void checkConnection(const WebHost& host, QObject* receiver, std::function<void(bool)> done,
                     int timeoutMs) {
    QPointer<QObject> guard(receiver);
        (void)QtConcurrent::run([host, guard, done = std::move(done), timeoutMs] {
        const bool reached = hostReachable(host, timeoutMs);
        // Queued to the application, which outlives every window: the receiver may go
        // meanwhile, and then nobody hears the answer.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, reached] {
                if (guard) done(reached);
            },
            Qt::QueuedConnection);
    });
}

} // namespace tessera
