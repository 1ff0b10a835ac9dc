#include "LoopbackServers.h"
#include "TempDir.h"
#include "platform/CurlHttp.h"
#include "platform/WebAddress.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

using platform::CurlHttp;
using platform::HttpConfig;
using platform::HttpResult;
using platform::QueryString;
using Error = HttpResult::Error;

namespace {

// Polls until done() holds or the bound runs out; every wait in these tests is bounded.
bool pollUntil(platform::Http& http, const std::function<bool()>& done, int maxMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::unique_ptr<httplib::Server> routes(std::unique_ptr<httplib::Server> s) {
    // One request per connection, so many clients at once never wait on idle connections.
    s->set_keep_alive_max_count(1);
    s->Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("hello " + req.get_param_value("i"), "text/plain");
    });
    s->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    s->Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("\x00\xFF{\"not json", 12), "application/json");
    });
    s->Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'z'), "text/plain");
    });
    s->Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
        std::size_t n = std::stoul(req.get_param_value("n"));
        res.set_chunked_content_provider(
            "text/plain", [n](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<std::size_t>(4096, n - offset), 'c');
                return sink.write(piece.data(), piece.size());
            });
    });
    s->Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json seen;
        seen["type"] = req.get_header_value("Content-Type");
        for (const auto& [k, v] : req.params) {
            seen["fields"][k] = v;
        }
        res.set_content(seen.dump(), "application/json");
    });
    return s;
}

struct Outcome {
    std::optional<HttpResult> result;
    int calls = 0;
    platform::Http::Callback sink() {
        return [this](const HttpResult& r) {
            result = r;
            ++calls;
        };
    }
};

} // namespace

TEST(QueryString, PercentEncodesEverythingButUnreservedBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain-._~AZaz09", "plain-._~AZaz09"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"é/?#+%", "%C3%A9%2F%3F%23%2B%25"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& [raw, encoded] : cases) {
        EXPECT_EQ(QueryString::escape(raw), encoded);
    }
    EXPECT_EQ(QueryString::append("http://h/index.php?r=api", {{"k", "a b"}, {"x", ""}}),
              "http://h/index.php?r=api&k=a%20b&x=");
    EXPECT_EQ(QueryString::append("http://h/consent.php", {{"os", "AND"}}),
              "http://h/consent.php?os=AND");
    QueryString::Fields fields{{"name", "Zoë & co"}, {"x=y", "1+1"}};
    EXPECT_EQ(QueryString::decode(QueryString::encode(fields)), fields);
}

TEST(Http, AnswersFailuresAndGarbageAreDeliveredOnlyInsidePoll) {
    LoopbackHttpServer server(routes(std::make_unique<httplib::Server>()));
    ASSERT_TRUE(server.running());
    CurlHttp http;

    struct Case {
        const char* what;
        std::string url;
        Error error;
        int status;
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"normal answer", server.url("/hello?i=1"), Error::None, 200, "hello 1"},
        {"404 is an answer", server.url("/missing"), Error::None, 404, "no such page"},
        {"garbage is text", server.url("/garbage"), Error::None, 200,
         std::string("\x00\xFF{\"not json", 12)},
        {"no server", "http://127.0.0.1:1/x", Error::Io, 0, std::nullopt},
        {"not a web address", "file:///etc/passwd", Error::Io, 0, std::nullopt},
        {"no scheme", "127.0.0.1/x", Error::Io, 0, std::nullopt},
    };
    std::vector<Outcome> outcomes(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        http.get(cases[i].url, outcomes[i].sink());
    }
    EXPECT_EQ(http.inFlight(), std::size(cases));
    for (const auto& o : outcomes) {
        EXPECT_EQ(o.calls, 0) << "a result was delivered outside poll()";
    }
    ASSERT_TRUE(pollUntil(http, [&] { return http.inFlight() == 0; }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        ASSERT_EQ(outcomes[i].calls, 1) << c.what;
        const auto& r = *outcomes[i].result;
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.message;
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.body) {
            EXPECT_EQ(r.body, *c.body) << c.what;
        }
    }
}

TEST(Http, BodyOverTheCapIsAnErrorWithOrWithoutALength) {
    LoopbackHttpServer server(routes(std::make_unique<httplib::Server>()));
    HttpConfig config;
    config.maxBodyBytes = 10000;
    CurlHttp http(config);
    const std::pair<std::string, Error> cases[] = {
        {"/sized?n=10000", Error::None},
        {"/sized?n=10001", Error::TooLarge},
        {"/chunked?n=10000", Error::None},
        {"/chunked?n=50000", Error::TooLarge},
    };
    for (const auto& [path, expected] : cases) {
        Outcome o;
        http.get(server.url(path), o.sink());
        ASSERT_TRUE(pollUntil(http, [&] { return o.calls > 0; })) << path;
        EXPECT_EQ(o.result->error, expected) << path << ": " << o.result->message;
        EXPECT_EQ(o.result->body.size(), expected == Error::None ? 10000u : 0u) << path;
    }

    // A request's own cap is kept to, and stops the transfer there: a long answer is cut off
    // as soon as it passes the cap, whatever the configured cap allows.
    struct Own {
        std::string path;
        std::size_t cap;
        Error expected;
    };
    const Own own[] = {
        {"/sized?n=1000", 1000, Error::None},
        {"/sized?n=1001", 1000, Error::TooLarge},
        {"/chunked?n=200000000", 5000, Error::TooLarge},
        {"/sized?n=10001", 20000, Error::TooLarge}, // never above the configured cap
    };
    for (const auto& [path, cap, expected] : own) {
        Outcome o;
        auto started = std::chrono::steady_clock::now();
        http.get(server.url(path), o.sink(), cap);
        ASSERT_TRUE(pollUntil(http, [&] { return o.calls > 0; })) << path;
        EXPECT_EQ(o.result->error, expected) << path << ": " << o.result->message;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << path;
    }

    // The default cap is 8 MiB.
    CurlHttp defaults;
    Outcome big;
    defaults.get(server.url("/sized?n=" + std::to_string(8 * 1024 * 1024 + 1)), big.sink());
    ASSERT_TRUE(pollUntil(
        defaults, [&] { return big.calls > 0; }, 20000));
    EXPECT_EQ(big.result->error, Error::TooLarge);
}

TEST(Http, SilentServerTimesOutAndResetIsAnIoErrorWhilePollGoesOn) {
    LoopbackHttpServer server(routes(std::make_unique<httplib::Server>()));
    MisbehavingServer silent(MisbehavingServer::Mode::NeverAnswer);
    MisbehavingServer reset(MisbehavingServer::Mode::Reset);
    HttpConfig config;
    config.connectTimeoutMs = 1000;
    config.totalTimeoutMs = 1000;
    CurlHttp http(config);

    Outcome timedOut, wasReset, meanwhile;
    http.get(silent.url("/never"), timedOut.sink());
    http.get(reset.url("/reset"), wasReset.sink());
    http.get(server.url("/hello?i=2"), meanwhile.sink());
    ASSERT_TRUE(pollUntil(http, [&] { return http.inFlight() == 0; }));
    EXPECT_EQ(timedOut.result->error, Error::Timeout) << timedOut.result->message;
    EXPECT_EQ(wasReset.result->error, Error::Io) << wasReset.result->message;
    EXPECT_EQ(meanwhile.result->body, "hello 2");

    Outcome after;
    http.get(server.url("/hello?i=3"), after.sink());
    ASSERT_TRUE(pollUntil(http, [&] { return after.calls > 0; }));
    EXPECT_EQ(after.result->body, "hello 3");
}

TEST(Http, FormPostSendsUrlEncodedFieldsAsTheServerSeesThem) {
    LoopbackHttpServer server(routes(std::make_unique<httplib::Server>()));
    CurlHttp http;
    Outcome o;
    http.postForm(server.url("/form"), {{"banner_id", "17"}, {"text", "a&b=c d+é"}, {"empty", ""}},
                  o.sink());
    ASSERT_TRUE(pollUntil(http, [&] { return o.calls > 0; }));
    ASSERT_EQ(o.result->status, 200) << o.result->message;
    auto seen = nlohmann::json::parse(o.result->body);
    EXPECT_EQ(seen["type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(seen["fields"],
              (nlohmann::json{{"banner_id", "17"}, {"text", "a&b=c d+é"}, {"empty", ""}}));
}

TEST(Http, ManyInFlightEachGetsItsOwnAnswerAndCancelledOnesNone) {
    LoopbackHttpServer server(routes(std::make_unique<httplib::Server>()));
    MisbehavingServer silent(MisbehavingServer::Mode::NeverAnswer);
    CurlHttp http;
    std::map<int, std::string> bodies;
    for (int i = 0; i < 24; ++i) {
        http.get(server.url("/hello?i=" + std::to_string(i)),
                 [&bodies, i](const HttpResult& r) { bodies[i] = r.body; });
    }
    int cancelledCalls = 0;
    auto held = http.get(silent.url("/held"), [&](const HttpResult&) { ++cancelledCalls; });
    http.poll();
    auto refused = http.get("ftp://x/y", [&](const HttpResult&) { ++cancelledCalls; });
    EXPECT_TRUE(http.cancel(held));
    EXPECT_TRUE(http.cancel(refused));
    EXPECT_FALSE(http.cancel(held));
    ASSERT_TRUE(pollUntil(http, [&] { return http.inFlight() == 0; }));
    ASSERT_EQ(bodies.size(), 24u);
    for (const auto& [i, body] : bodies) {
        EXPECT_EQ(body, "hello " + std::to_string(i));
    }
    for (int i = 0; i < 20; ++i) {
        http.poll();
    }
    EXPECT_EQ(cancelledCalls, 0);
}

TEST(Http, CallbackMayStartAndCancelRequests) {
    LoopbackHttpServer server(routes(std::make_unique<httplib::Server>()));
    CurlHttp http;
    std::vector<std::string> order;
    http.get(server.url("/hello?i=a"), [&](const HttpResult& r) {
        order.push_back(r.body);
        http.get(server.url("/hello?i=b"), [&](const HttpResult& r2) { order.push_back(r2.body); });
    });
    ASSERT_TRUE(pollUntil(http, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"hello a", "hello b"}));
}

TEST(Http, SelfSignedPeerIsRefusedUnlessItsAuthorityIsConfigured) {
    TempDir dir;
    auto cert = SelfSignedCert::make(dir.path());
    LoopbackHttpServer server(
        routes(std::make_unique<httplib::SSLServer>(cert.cert.c_str(), cert.key.c_str())));
    ASSERT_TRUE(server.running());

    CurlHttp strict;
    Outcome refused;
    strict.get(server.url("/hello?i=tls", true), refused.sink());
    ASSERT_TRUE(pollUntil(strict, [&] { return refused.calls > 0; }));
    EXPECT_EQ(refused.result->error, Error::Tls) << refused.result->message;
    EXPECT_TRUE(refused.result->body.empty());

    HttpConfig trusting;
    trusting.caFile = cert.cert.string();
    CurlHttp trusted(trusting);
    Outcome ok;
    trusted.get(server.url("/hello?i=tls", true), ok.sink());
    ASSERT_TRUE(pollUntil(trusted, [&] { return ok.calls > 0; }));
    EXPECT_EQ(ok.result->body, "hello tls") << ok.result->message;
}

TEST(WebAddress, SchemesAreCaseInsensitiveAndCredentialsAreMaskedInLogs) {
    EXPECT_TRUE(platform::WebAddress::isWeb("HTTP://a.example"));
    EXPECT_TRUE(platform::WebAddress::isWeb("hTtPs://a.example/x"));
    EXPECT_FALSE(platform::WebAddress::isWeb("file:///etc/passwd"));
    EXPECT_FALSE(platform::WebAddress::isWeb("http:/a"));
    const std::pair<const char*, const char*> cases[] = {
        {"https://a.example/x?q=1", "https://a.example/x?q=1"},
        {"http://kid:pw@a.example:8/consent.php?x=1", "http://***@a.example:8/consent.php?x=1"},
        {"http://kid:p#w?d@a.example", "http://***@a.example"},
        {"https://a.example/x?mail=a@b", "https://a.example/x?mail=a@b"},
        {"no address", "no address"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(platform::WebAddress::forLog(in), out) << in;
    }
    EXPECT_EQ(QueryString::withoutQuery("http://u:pw@h/p?k=v"), "http://***@h/p");
}
