#pragma once

#include "platform/QueryString.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The outcome of one request. An answer with any status (404 too) is an answer: error None,
// status and body as the server sent them. Without an answer, error says why.
struct HttpResult {
    enum class Error {
        None,
        Io,       // could not connect, connection reset, bad address, protocol trouble
        Timeout,  // connect or total time-out
        TooLarge, // the body passed the answer-size cap
        Tls,      // the peer's certificate or the TLS handshake failed
    };
    Error error = Error::None;
    int status = 0;
    std::string body;
    std::string message;

    bool answered() const { return error == Error::None; }
    bool ok() const { return answered() && status >= 200 && status < 300; }
};

const char* toString(HttpResult::Error error);

// HTTP GET and form POST with text answers. Results are delivered on the game thread inside
// poll(), never during the call that started the request. Only http and https addresses are
// fetched; certificates are always verified.
class Http {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~Http() = default;
    // maxBodyBytes: this request's answer-size cap (0: the configured one; a larger one does
    // not raise it). The transfer stops as soon as the body passes it: TooLarge.
    virtual RequestId get(const std::string& url, Callback done, std::size_t maxBodyBytes = 0) = 0;
    // POST with the fields url-encoded as application/x-www-form-urlencoded.
    virtual RequestId postForm(const std::string& url, const QueryString::Fields& fields,
                               Callback done, std::size_t maxBodyBytes = 0) = 0;
    // Drops a request; its callback is never called. False when it was not in flight.
    virtual bool cancel(RequestId id) = 0;
    // Requests started whose result has not been delivered yet.
    virtual std::size_t inFlight() const = 0;
    // Moves the transfers on without blocking and delivers finished results.
    virtual void poll() = 0;
};

} // namespace platform
