// The news download end to end: a server on 127.0.0.1 answers with the input, and the
// transfer's check of the status line and the stated length decides whether the response
// and its body replace the previous ones, which must otherwise stay whole.
#include "harness.h"

#include "internet/news.h"
#include "shell/textfile.h"

#include <QFile>
#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tessera;
using namespace tessera::fuzz;

namespace {

// answerLock guards answer, which each run sets on the fuzzer's thread and the server thread
// copies for each client; port is set once, before the server thread starts.
std::mutex answerLock;
QByteArray answer;
quint16 port = 0;

// Reads the request up to its empty line, sends the answer of the moment and closes.
void serve(int listener) {
    // The loop never ends, and the thread is detached, so it serves every run of the process.
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        // A failed accept is retried.
        if (client < 0) continue;
        QByteArray request;
        char buffer[512];
        // Reads until the blank line that ends the request headers, or until the client closes or
        // an error ends the read.
        while (!request.contains("\r\n\r\n")) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, n);
        }
        QByteArray reply;
        {
            // The answer is copied under the lock so that a run setting a new answer cannot change
            // it while it is being sent.
            const std::lock_guard<std::mutex> hold(answerLock);
            reply = answer;
        }
        // send may take only part of the buffer, so the loop resumes at the byte where it stopped;
        // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the process.
        for (qsizetype sent = 0; sent < reply.size();) {
            const ssize_t n =
                send(client, reply.constData() + sent, size_t(reply.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += n;
        }
        // Closing the connection ends the response, which is how a reply without a length reaches
        // its end.
        close(client);
    }
}

void startServer() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // sin_port stays zero from the value initialization, so bind takes a free port and getsockname
    // then reads back the one chosen.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        fail("no server on 127.0.0.1");
    port = ntohs(address.sin_port);
    // The listener is owned by the detached thread from here on and is never closed.
    std::thread(serve, listener).detach();
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A missing file reads as "(missing)" rather than as empty, so it does not match an empty
    // response.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// The harness is started by hand here, with false as in the other files, and the server is started
// once per process before any run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startProcess(argc, argv, false);
    startServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = bytes(data, size);
    {
        const std::lock_guard<std::mutex> hold(answerLock);
        // The answer is set before the fetch, so the server sends this run's input to this run's
        // request.
        answer = input;
    }
    const QString response = appPath(news::responseFile(1));
    const QString body = appPath(news::bodyFile(1));
    // Before each fetch, the previous response and body are laid down; a refused fetch must leave
    // both byte for byte as they are.
    const QByteArray previous = "HTTP/1.0 200 OK\r\n\r\n0001 01/12/2026 Kept\r\n";
    const QByteArray previousBody = "0001 01/12/2026 Kept\r\n";
    if (!writeFile(response, previous) || !writeFile(body, previousBody))
        fail("cannot write the previous news");
    // closing stays false, so the fetch is never cancelled from outside and ends only by its own
    // checks or limits.
    const std::atomic<bool> closing = false;
    news::FetchLimits limits;
    // Both limits are 2000 ms, so a server that answers and closes does not keep the run waiting.
    limits.connectMs = 2000;
    limits.stallMs = 2000;
    const news::FetchResult result =
        news::fetch({QStringLiteral("127.0.0.1"), port}, QStringLiteral("/news/eng"), response,
                    body, closing, limits);
    if (result == news::FetchResult::Done) {
        // A taken response must start with an HTTP/1. status line, be stored exactly as sent, and
        // leave in the body file the same lines that news::body extracts from it.
        if (!input.startsWith("HTTP/1.")) fail("a response without a status line was taken");
        if (contentOf(response) != input) fail("the response file differs from the response");
        const auto lines = readTextLines(response);
        if (!lines || readTextLines(body) != news::body(*lines))
            fail("the body file is not the response's body");
    } else if (contentOf(response) != previous || contentOf(body) != previousBody) {
        fail("a refused response changed the previous news");
    }
    return 0;
}
