/*
 * Runs a minimal HTTP/1.1 server on the loopback address for tests that fetch files over the
 * network. The constructor listens on a port the system picks and hooks each new socket's
 * readyRead to answer. answer gathers the request until the headers end, records the method and
 * path, and replies once with the body registered by serve or with a 404. Tests read the base URL
 * from address and the requests seen from requested.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

namespace orvella::test {

// A small HTTP server on 127.0.0.1 for the version check: it answers a GET of a known path
// with its body, any other path with 404, or, when silent, accepts and never answers.
class TestServer : public QObject {
public:
    TestServer() {
        // Port 0 lets the system choose a free port, which address() reads back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // The loop drains every pending connection, since one signal may stand for several.
            // Parenting each socket to the server deletes it along with the server.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(*socket); });
            }
        });
    }

    void serve(const QByteArray& path, const QByteArray& body) { bodies_[path] = body; }
    void setSilent(bool silent) { silent_ = silent; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QList<QByteArray> requested() const { return requested_; }

private:
    void answer(QTcpSocket& socket) {
        // A request can arrive in pieces, so bytes are kept per socket until the blank line that
        // ends the headers. A silent server keeps collecting and never replies, leaving the
        // connection open.
        QByteArray& request = pending_[&socket];
        request += socket.readAll();
        if (!request.contains("\r\n\r\n") || silent_)
            return;
        // A request line such as GET /version/orvella/ver.txt HTTP/1.1 splits on spaces into
        // method, path and protocol. value() gives an empty array when a word is missing, so a
        // short line finds no body and gets the 404.
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray path = words.value(1);
        requested_.push_back(words.value(0) + ' ' + path);
        const auto found = bodies_.constFind(path);
        const QByteArray body = found == bodies_.constEnd() ? QByteArray("not here") : *found;
        const QByteArray status = found == bodies_.constEnd() ? "404 Not Found" : "200 OK";
        // Content-Length and Connection: close mark where the body ends. The buffer entry is then
        // dropped, so a closed socket leaves nothing in the map.
        socket.write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket.disconnectFromHost();
        pending_.remove(&socket);
    }

    QTcpServer server_;
    QMap<QByteArray, QByteArray> bodies_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QList<QByteArray> requested_;
    bool silent_ = false;
};

} // namespace orvella::test
