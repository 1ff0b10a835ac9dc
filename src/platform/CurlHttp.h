#pragma once

#include "platform/CallbackQueue.h"
#include "platform/Http.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpConfig {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    // Extra certificate authorities (PEM), e.g. for a local test server; empty: the system's.
    std::string caFile;
    std::string userAgent = "FrostyChef/1.0";
    long maxRedirects = 5;
};

// HTTP on the transfer library's multi interface, moved on only by poll(), so nothing ever
// blocks the game thread and every result arrives on it.
class CurlHttp : public Http {
public:
    explicit CurlHttp(HttpConfig config = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    RequestId get(const std::string& url, Callback done, std::size_t maxBodyBytes = 0) override;
    RequestId postForm(const std::string& url, const QueryString::Fields& fields, Callback done,
                       std::size_t maxBodyBytes = 0) override;
    bool cancel(RequestId id) override;
    std::size_t inFlight() const override;
    void poll() override;

private:
    struct Transfer;
    RequestId start(const std::string& url, const std::string* form, Callback done,
                    std::size_t maxBodyBytes);
    void failLater(RequestId id, const std::string& url, HttpResult::Error error,
                   std::string message, Callback done);
    void release(Transfer& t);

    HttpConfig config_;
    void* multi_ = nullptr;
    RequestId lastId_ = 0;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    // Requests refused before any transfer began; reported at the next poll().
    std::map<RequestId, std::function<void()>> refused_;
};

} // namespace platform
