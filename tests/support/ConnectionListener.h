#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A listener on a free port of 127.0.0.1, on a thread of its own, that notes every connection made to it with
// the first bytes it was sent (a request line, a TLS hello, or nothing), and answers an HTTP request with a
// small PNG picture, so that a program that fetches what a document links to finds something there. Anything
// that reaches it is seen: the test asks for none.
class ConnectionListener
{
public:
    ConnectionListener()
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer buffer(&m_picture);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");

        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_socket, 64) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ConnectionListener()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ConnectionListener(const ConnectionListener &) = delete;
    ConnectionListener &operator=(const ConnectionListener &) = delete;

    // 0 when no port could be had.
    quint16 Port() const { return m_port; }
    // One line per connection: what it began with.
    QStringList Seen() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.clear();
    }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd waiting = {m_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int connection = ::accept(m_socket, nullptr, nullptr);
            if (connection < 0)
                continue;
            QByteArray head;
            pollfd reading = {connection, POLLIN, 0};
            if (::poll(&reading, 1, 500) > 0) {
                char bytes[512];
                const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
                head = QByteArray(bytes, got > 0 ? int(got) : 0);
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen << (head.isEmpty() ? QStringLiteral("(nothing sent)")
                                          : QString::fromLatin1(head.left(head.indexOf('\r') < 0 ? 40 : head.indexOf('\r'))
                                                                    .toPercentEncoding(" /:.?=&")));
            }
            if (!head.isEmpty() && std::isalpha(uchar(head[0]))) {
                QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                                    + QByteArray::number(m_picture.size()) + "\r\n\r\n";
                if (head.startsWith("GET"))
                    answer += m_picture;
                (void)!::send(connection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }

    int m_socket = -1;
    quint16 m_port = 0;
    QByteArray m_picture;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QStringList m_seen;
};
