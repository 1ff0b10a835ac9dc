#pragma once

#include <atomic>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <thread>
#include <vector>

// An in-process HTTP(S) server on 127.0.0.1 with a free port, run on its own thread.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::unique_ptr<httplib::Server> server);
    ~LoopbackHttpServer();
    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    std::string url(const std::string& path, bool tls = false) const;
    bool running() const { return port_ > 0; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

// A bare TCP listener on 127.0.0.1 for faults a real server would not make on purpose: it
// either accepts and never answers, or resets each connection once the request arrives.
class MisbehavingServer {
public:
    enum class Mode { NeverAnswer, Reset };
    explicit MisbehavingServer(Mode mode);
    ~MisbehavingServer();
    std::string url(const std::string& path) const;

private:
    void loop();
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

// A self-signed certificate for 127.0.0.1 and its key, made with the TLS library at test time.
struct SelfSignedCert {
    std::filesystem::path cert;
    std::filesystem::path key;
    static SelfSignedCert make(const std::filesystem::path& folder);
};
