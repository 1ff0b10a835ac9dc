#include "platform/Http.h"

namespace platform {

const char* toString(HttpResult::Error error) {
    switch (error) {
    case HttpResult::Error::None:
        return "none";
    case HttpResult::Error::Io:
        return "io";
    case HttpResult::Error::Timeout:
        return "timeout";
    case HttpResult::Error::TooLarge:
        return "too large";
    case HttpResult::Error::Tls:
        return "tls";
    }
    return "io";
}

} // namespace platform
