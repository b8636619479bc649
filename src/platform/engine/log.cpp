#include "platform/engine/log.h"

namespace engine {

std::string_view logPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return "info: ";
        case LogLevel::warning:
            return "warning: ";
        case LogLevel::error:
            return "error: ";
    }
    return "info: ";
}

}  // namespace engine
