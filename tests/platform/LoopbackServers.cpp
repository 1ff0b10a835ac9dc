/*
 * Runs small servers on the loopback address so that network code can be tested without leaving
 * the machine. Both kinds let the system pick a free port, serve from their own thread and join it
 * in the destructor; the address they hand out is built from the port found in the constructor.
 * The certificate maker writes a PEM pair into a given folder.
 */
#include "LoopbackServers.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackHttpServer::LoopbackHttpServer(std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)) {
    // On either early return the port is not positive, so running() is false, and no thread
    // exists, which is why the destructor asks joinable() first.
    if (!server_->is_valid()) {
        return;
    }
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits until the server thread accepts requests, for at most 400 x 5 ms = 2 s.
    for (int i = 0; i < 400 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string LoopbackHttpServer::url(const std::string& path, bool tls) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

MisbehavingServer::MisbehavingServer(Mode mode) : mode_(mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free one; getsockname then tells which it was.
    addr.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the listener at once.
    thread_ = std::thread([this] { loop(); });
}

MisbehavingServer::~MisbehavingServer() {
    stop_ = true;
    thread_.join();
    // The loop thread fills this list without a lock, so it may be read only after the join.
    for (int fd : held_) {
        ::close(fd);
    }
    ::close(listener_);
}

std::string MisbehavingServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void MisbehavingServer::loop() {
    while (!stop_) {
        // The 20 ms limit bounds how long the loop takes to notice stop_ when nobody connects.
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        if (mode_ == Mode::NeverAnswer) {
            // Kept open, since closing the socket would end the client's wait for an answer.
            held_.push_back(fd);
            continue;
        }
        // Waits up to 2 s for the request, so that the reset comes after the client has sent
        // something. If nothing came, MSG_DONTWAIT keeps the read from blocking.
        pollfd in{fd, POLLIN, 0};
        ::poll(&in, 1, 2000);
        char buf[512];
        [[maybe_unused]] auto n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        // Linger switched on with a time of zero makes close send a reset instead of an orderly
        // end.
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(fd);
    }
}

SelfSignedCert SelfSignedCert::make(const std::filesystem::path& folder) {
    SelfSignedCert out{folder / "cert.pem", folder / "key.pem"};
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the key signs its own certificate.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    if (FILE* f = std::fopen(out.cert.c_str(), "w")) {
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    if (FILE* f = std::fopen(out.key.c_str(), "w")) {
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}
