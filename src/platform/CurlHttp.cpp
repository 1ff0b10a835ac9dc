/*
 * Runs HTTP transfers on one libcurl multi handle without blocking. get() and postForm() both go
 * through start(), which either registers a Transfer under a new id or stores a ready failure
 * report. Both kinds wait for poll(), which makes the callbacks, so a caller has its id before the
 * result arrives. An entry leaves its map before its callback runs, which lets the callback start
 * or cancel other requests.
 */
#include "platform/CurlHttp.h"

#include "platform/Log.h"
#include "platform/WebAddress.h"

#include <algorithm>
#include <curl/curl.h>

namespace platform {

// The state of one request. libcurl holds raw pointers to this object and to errorText, so it
// stays at one heap address and must outlive its easy handle.
struct CurlHttp::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    Callback done;
    std::string url;
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    bool finished = false;
    CURLcode code = CURLE_OK;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

// Certificate and handshake failures share Tls; codes not listed, such as a failed name lookup,
// become Io.
HttpResult::Error errorOf(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpResult::Error::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpResult::Error::TooLarge;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpResult::Error::Tls;
    default:
        return HttpResult::Error::Io;
    }
}

} // namespace

CurlHttp::CurlHttp(HttpConfig config) : config_(std::move(config)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

// The easy handles go first, then the multi handle, then the library. Callbacks still waiting are
// dropped uncalled.
CurlHttp::~CurlHttp() {
    for (auto& [id, t] : transfers_) {
        release(*t);
    }
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
    curl_global_cleanup();
}

// An easy handle has to leave the multi handle before it is freed. Clearing the pointer makes a
// second call do nothing.
void CurlHttp::release(Transfer& t) {
    if (t.easy != nullptr) {
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
}

Http::RequestId CurlHttp::get(const std::string& url, Callback done, std::size_t maxBodyBytes) {
    return start(url, nullptr, std::move(done), maxBodyBytes);
}

Http::RequestId CurlHttp::postForm(const std::string& url, const QueryString::Fields& fields,
                                   Callback done, std::size_t maxBodyBytes) {
    std::string form = QueryString::encode(fields);
    return start(url, &form, std::move(done), maxBodyBytes);
}

// Keeps the failure as a closure under the request's id, so cancel() can withdraw it and
// inFlight() counts it until poll() reports it.
void CurlHttp::failLater(RequestId id, const std::string& url, HttpResult::Error error,
                         std::string message, Callback done) {
    Log::line("[Http] ", QueryString::withoutQuery(url).substr(0, 200), ": ", message);
    refused_[id] = [done = std::move(done), error, message = std::move(message)] {
        HttpResult r;
        r.error = error;
        r.message = message;
        if (done) {
            done(r);
        }
    };
}

Http::RequestId CurlHttp::start(const std::string& url, const std::string* form, Callback done,
                                std::size_t maxBodyBytes) {
    // Ids start at 1, and a refused request uses one up too.
    RequestId id = ++lastId_;
    if (!WebAddress::isWeb(url)) {
        failLater(id, url, HttpResult::Error::Io, "not an http or https address", std::move(done));
        return id;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr || multi_ == nullptr) {
        failLater(id, url, HttpResult::Error::Io, "cannot start a transfer", std::move(done));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy = easy;
    t->done = std::move(done);
    t->url = url;
    // A caller can lower the configured cap but not raise it: with 8 MiB configured, 1 MiB gives 1
    // MiB, 20 MiB gives 8 MiB, and 0 gives 8 MiB.
    t->cap = maxBodyBytes > 0 ? std::min(maxBodyBytes, config_.maxBodyBytes) : config_.maxBodyBytes;
    Transfer* raw = t.get();

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Leads poll() from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a protocol list of their own; this one keeps a redirect from leading to
    // another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, config_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config_.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, config_.caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, config_.totalTimeoutMs);
    // Ends the transfer early when the server announces a length over the cap. The write function
    // below also covers answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, config_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->errorText);
    // The unary plus turns the lambda into a plain function pointer, which the variadic
    // curl_easy_setopt needs.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto* tr = static_cast<Transfer*>(user);
            std::size_t n = size * count;
            if (tr->body.size() + n > tr->cap) {
                // Taking fewer bytes than offered makes libcurl abort with a general write error,
                // so the flag keeps the real reason for poll().
                tr->tooLarge = true;
                return 0;
            }
            tr->body.append(data, n);
            return n;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    if (form != nullptr) {
        // The size is set first because the next option copies the data at once and would
        // otherwise measure it up to a zero byte. The copy is needed because the form is a local
        // of postForm().
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    // The Transfer is not in the map yet, so release() will not reach this handle and it is freed
    // here.
    if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        failLater(id, url, HttpResult::Error::Io, "cannot start a transfer", std::move(t->done));
        return id;
    }
    transfers_[id] = std::move(t);
    return id;
}

bool CurlHttp::cancel(RequestId id) {
    if (refused_.erase(id) > 0) {
        return true;
    }
    auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        return false;
    }
    // Released before the erase, which destroys the buffers the handle points to.
    release(*it->second);
    transfers_.erase(it);
    return true;
}

std::size_t CurlHttp::inFlight() const {
    return transfers_.size() + refused_.size();
}

void CurlHttp::poll() {
    if (!refused_.empty()) {
        // Taken out as a batch, so a refusal caused by one of these callbacks waits for the next
        // poll().
        auto batch = std::move(refused_);
        refused_.clear();
        for (auto& [id, report] : batch) {
            report();
        }
    }
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    // Only ids are gathered here; callbacks wait until the message loop ends, as they may change
    // transfers_ and the multi handle.
    std::vector<RequestId> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t != nullptr) {
            t->finished = true;
            t->code = msg->data.result;
            finished.push_back(t->id);
        }
    }
    for (RequestId id : finished) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) {
            continue; // cancelled by an earlier callback of this poll
        }
        // Ownership moves to this local, so the Transfer lasts through its own callback although
        // its entry is gone.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        HttpResult r;
        // This means the exchange completed, not that the server agreed: a 404 also comes this
        // way, with its status and body.
        if (t->code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            r.body = std::move(t->body);
        } else {
            // The flag is asked first, since an abort by the write function would otherwise count
            // as Io.
            r.error = t->tooLarge ? HttpResult::Error::TooLarge : errorOf(t->code);
            r.message = t->errorText[0] != '\0' ? t->errorText : curl_easy_strerror(t->code);
            if (r.error == HttpResult::Error::TooLarge) {
                r.message = "the answer is larger than " + std::to_string(t->cap) + " bytes";
            }
            Log::line("[Http] ", QueryString::withoutQuery(t->url).substr(0, 200), " failed (",
                      toString(r.error), "): ", r.message);
        }
        release(*t);
        if (t->done) {
            t->done(r);
        }
    }
}

} // namespace platform
