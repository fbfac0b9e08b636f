#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace tessera::test {

// An HTTP server on 127.0.0.1 for the tests of the Internet services. It records every
// request and answers it with whatever the test's handler returns, byte for byte, then closes
// the connection; a handler that returns Stall keeps the connection open without a word.
// Requests are read on the test's event loop, so a test waits with QTRY_*.
class LocalHttpServer : public QObject {
public:
    struct Request {
        QByteArray raw;    // everything up to and including the empty line
        QByteArray method; // "GET"
        QByteArray path;   // "/pub/news_esp.txt"
    };
    // A handler's answer that sends nothing and leaves the connection open.
    static QByteArray stall() { return QByteArrayLiteral("\x01stall"); }
    // A complete response of status 200 with that body.
    static QByteArray ok(const QByteArray& body, const QByteArray& type = "text/plain") {
        return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    std::function<QByteArray(const Request&)> respond = [](const Request&) {
        return ok("<html><head><title>Tessera test page</title></head><body>page</body></html>",
                  "text/html");
    };
    QList<Request> requests;

    // On a free port, or again on the port of an earlier listen after close().
    bool listen(quint16 port = 0) {
        if (!connected_) {
            connected_ = true;
            QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket* socket = server_.nextPendingConnection()) {
                    held_ << socket;
                    QObject::connect(socket, &QTcpSocket::readyRead, this,
                                     [this, socket] { read(socket); });
                }
            });
        }
        return server_.listen(QHostAddress::LocalHost, port);
    }
    // Answers every request that the handler stalled, and forgets them.
    void answerStalled(const QByteArray& answer) {
        for (const QPointer<QTcpSocket>& socket : std::as_const(stalled_)) {
            if (!socket) continue;
            socket->write(answer);
            socket->disconnectFromHost();
        }
        stalled_.clear();
    }
    int stalledCount() const { return int(stalled_.size()); }
    quint16 port() const { return server_.serverPort(); }
    // What TESSERA_WEB_HOST takes to send the program here.
    QByteArray hostOverride() const { return "127.0.0.1:" + QByteArray::number(port()); }
    // Closes the listening socket and every connection.
    void close() {
        server_.close();
        for (const QPointer<QTcpSocket>& socket : std::as_const(held_))
            if (socket) socket->abort();
        held_.clear();
        stalled_.clear();
    }
    QList<QByteArray> paths() const {
        QList<QByteArray> all;
        for (const Request& r : requests) all << r.path;
        return all;
    }

private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        Request request;
        request.raw = buffer.left(end + 4);
        const QList<QByteArray> words = request.raw.left(request.raw.indexOf("\r\n")).simplified().split(' ');
        request.method = words.value(0);
        request.path = words.value(1);
        requests << request;
        pending_.remove(socket);
        const QByteArray answer = respond(request);
        if (answer == stall()) {
            stalled_ << socket;
            return;
        }
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QList<QPointer<QTcpSocket>> held_;
    QList<QPointer<QTcpSocket>> stalled_;
    bool connected_ = false;
    QHash<QTcpSocket*, QByteArray> pending_;
};

} // namespace tessera::test
