#pragma once
// A TCP proxy on 127.0.0.1 in front of a PostgreSQL server's Unix socket
// that holds every message back for a set time, as a network between a
// workstation and the department's server would: half the delay on the way
// to the server, half on the way back, so a round trip costs the delay.
// It also counts the messages the program sends (the frontend's simple-query
// messages: each PREPARE, EXECUTE, DEALLOCATE or plain statement is one)
// and the connections it opens, as the server receives them, independently
// of the program's own recording. With no delay it only counts (the tests
// that bound what a path sends the server; bench_latency times them).
//
// The proxy runs in a thread of its own, so a program waiting on the
// database keeps the proxy going.
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace tst {

class DelayProxy {
public:
    // Listens on a free port of 127.0.0.1 and forwards to the socket file.
    explicit DelayProxy(const QString& unixSocket);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    int port() const { return port_; }
    // The round-trip delay, in microseconds.
    void setDelay(int microseconds) { delayUs_ = microseconds; }
    // Simple-query messages, and all messages, the program sent.
    long long queries() const { return queries_; }
    long long messages() const { return messages_; }
    // Connections the program opened through the proxy.
    long long connections() const { return connections_; }
    void resetCounts() { queries_ = 0, messages_ = 0, connections_ = 0; }
    // The proxy's own thread (its kernel id), left out of the program's wakes.
    long threadId() const { return threadId_; }

private:
    void loop();
    QString target_;
    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> delayUs_{0};
    std::atomic<long long> queries_{0}, messages_{0}, connections_{0};
    std::atomic<bool> stop_{false};
    std::atomic<long> threadId_{0};
    std::thread thread_;
};

} // namespace tst
