/*
 * A loopback TCP proxy that runs in its own thread (loop()) and forwards each accepted connection
 * to the Unix socket in target_. Each connection becomes a Pair of two Directions. Bytes read from
 * one side wait in a queue as Chunks, due half the set delay later, and are written to the other
 * side once due. Upstream bytes also pass through MessageCounter, which raises the atomic counters
 * that the test thread reads. The destructor sets stop_ and writes to the wake pipe so ppoll
 * returns, then joins the thread.
 */
#include "delayproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <stdexcept>
#include <vector>

namespace tst {

namespace {
using Clock = std::chrono::steady_clock;

// The bytes of one recv and the moment they may be forwarded.
struct Chunk {
    Clock::time_point due;
    std::vector<char> bytes;
};

// One direction of a connection: what was read, waiting for its time.
struct Direction {
    // In a Pair, up.from and down.to are the same client socket, and up.to and down.from the same
    // server socket.
    int from = -1, to = -1;
    // Only the front chunk is ever sent, so chunks leave in the order they were read even if the
    // delay changes between reads.
    std::deque<Chunk> waiting;
};

// Splits the frontend's byte stream into protocol messages: untyped ones
// (SSL request, start-up) until the start-up message, then a type byte and
// a length each.
struct MessageCounter {
    bool started = false;
    std::vector<unsigned char> head; // the message header being read
    long long left = 0; // body bytes of the current message still to come
    void feed(const char* p, size_t n, std::atomic<long long>& queries, std::atomic<long long>& messages) {
        while (n > 0) {
            if (left > 0) {
                const size_t take = size_t(std::min<long long>(left, static_cast<long long>(n)));
                left -= take, p += take, n -= take;
                continue;
            }
            // Headers are collected byte by byte, so a header split across two recv calls is still
            // read whole. A typed header is 5 bytes (type plus length); an untyped one is 8
            // (length plus code).
            const size_t headSize = started ? 5 : 8;
            head.push_back(static_cast<unsigned char>(*p++));
            --n;
            if (head.size() < headSize) continue;
            const unsigned char* l = started ? head.data() + 1 : head.data();
            // The length is big-endian and counts its own four bytes. Example: 'Q' 00 00 00 0D
            // gives 13, so 9 body bytes follow.
            const long long length = (static_cast<long long>(l[0]) << 24) | (l[1] << 16) | (l[2] << 8) | l[3];
            if (started) {
                ++messages;
                if (head[0] == 'Q') ++queries;
                left = length - 4;
            } else {
                const long long code =
                    (static_cast<long long>(head[4]) << 24) | (head[5] << 16) | (head[6] << 8) | head[7];
                if (code == 196608) started = true; // protocol 3.0: the start-up message
                // Untyped messages count their whole 8-byte header, so a bare 8-byte request
                // leaves 0. Any code other than 3.0 keeps started false, and the next 8 bytes are
                // read as another untyped header.
                left = length - 8;
            }
            head.clear();
        }
    }
};

// Both directions of one accepted connection. Closed pairs are removed at the end of each loop
// round, together with their queued chunks.
struct Pair {
    Direction up, down; // to the server, back to the program
    MessageCounter counter;
    bool closed = false;
};

// The two sockets are closed through up alone, because down holds the same descriptors.
void closePair(Pair& p) {
    if (p.up.from >= 0) ::close(p.up.from);
    if (p.up.to >= 0) ::close(p.up.to);
    p.closed = true;
}

// send may write only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into an
// error instead of SIGPIPE. The sockets are blocking, so this waits until the peer takes the
// bytes.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0) return false;
        p += w, n -= size_t(w);
    }
    return true;
}
} // namespace

// Port 0 lets the system choose a free port, which getsockname reads back.
DelayProxy::DelayProxy(const QString& unixSocket) : target_(unixSocket) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("the proxy cannot listen on 127.0.0.1");
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (::pipe(wake_) != 0) throw std::runtime_error("the proxy cannot make its wake-up pipe");
    // The thread starts last, since loop() reads listenFd_, wake_ and target_.
    thread_ = std::thread([this] { loop(); });
}

// stop_ is set before the wake byte is written, so ppoll returns with stop_ already visible.
DelayProxy::~DelayProxy() {
    stop_ = true;
    const char c = 0;
    (void)!::write(wake_[1], &c, 1);
    // The join comes before the descriptors close, because loop() polls them until it ends.
    thread_.join();
    ::close(listenFd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void DelayProxy::loop() {
    // Until the thread reaches this line, threadId() reads 0.
    threadId_ = long(::syscall(SYS_gettid));
    std::list<Pair> pairs;
    const QByteArray path = target_.toLocal8Bit();
    std::vector<char> buffer(1 << 16);
    while (!stop_) {
        // The poll set is rebuilt every round: index 0 is the listener, 1 the wake pipe, then two
        // entries per pair in the same order as owners, so owners[i] matches fds[i + 2].
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        std::vector<std::pair<Pair*, Direction*>> owners;
        Clock::time_point next = Clock::time_point::max();
        for (Pair& p : pairs) {
            for (Direction* d : {&p.up, &p.down}) {
                fds.push_back({d->from, POLLIN, 0});
                owners.emplace_back(&p, d);
                if (!d->waiting.empty()) next = std::min(next, d->waiting.front().due);
            }
        }
        timespec wait{};
        timespec* timeout = nullptr;
        // With nothing queued, ppoll waits without a timeout. Otherwise it waits until the
        // earliest due chunk, clamped at 0. Example: 1.5 ms left gives 0 s and 1500000 ns.
        if (next != Clock::time_point::max()) {
            const auto ns = std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::nanoseconds>(next - Clock::now()).count());
            wait.tv_sec = ns / 1000000000;
            wait.tv_nsec = ns % 1000000000;
            timeout = &wait;
        }
        ::ppoll(fds.data(), fds.size(), timeout, nullptr);
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(listenFd_, nullptr, nullptr);
            // The connection is counted even when reaching the server then fails.
            if (client >= 0) ++connections_;
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un u{};
            u.sun_family = AF_UNIX;
            std::strncpy(u.sun_path, path.constData(), sizeof u.sun_path - 1);
            if (client >= 0 && server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&u), sizeof u) == 0) {
                const int one = 1;
                ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                // std::list keeps the Pair and Direction pointers in owners valid while pairs are
                // added. A new pair is polled only from the next round.
                Pair& p = pairs.emplace_back();
                p.up.from = p.down.to = client;
                p.up.to = p.down.from = server;
            } else {
                if (client >= 0) ::close(client);
                if (server >= 0) ::close(server);
            }
        }
        // Each way takes half the round trip: a delay of 2000 µs holds chunks 1000 µs in each
        // direction. With delay 0, chunks are due at once and are sent later in the same round.
        const auto half = std::chrono::microseconds(delayUs_ / 2);
        for (size_t i = 0; i < owners.size(); ++i) {
            auto [p, d] = owners[i];
            // A pair may have been closed earlier in this round through its other direction.
            // POLLHUP and POLLERR let recv report the end.
            if (p->closed || !(fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::recv(d->from, buffer.data(), buffer.size(), 0);
            // An orderly close (0) and an error both close the whole pair.
            if (n <= 0) {
                closePair(*p);
                continue;
            }
            // Messages are counted as they reach the proxy, before the delay.
            if (d == &p->up) p->counter.feed(buffer.data(), size_t(n), queries_, messages_);
            d->waiting.push_back({Clock::now() + half, std::vector<char>(buffer.data(), buffer.data() + n)});
        }
        const auto now = Clock::now();
        for (Pair& p : pairs) {
            for (Direction* d : {&p.up, &p.down}) {
                // A failed write closes the pair, and closed ends this loop.
                while (!p.closed && !d->waiting.empty() && d->waiting.front().due <= now) {
                    const Chunk& c = d->waiting.front();
                    if (!writeAll(d->to, c.bytes.data(), c.bytes.size())) closePair(p);
                    else d->waiting.pop_front();
                }
            }
        }
        pairs.remove_if([](const Pair& p) { return p.closed; });
    }
    // On stop, chunks not yet due are dropped with their pairs.
    for (Pair& p : pairs)
        if (!p.closed) closePair(p);
}

} // namespace tst
