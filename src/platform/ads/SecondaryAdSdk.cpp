/*
 * Turns the SDK's two error enums into short fixed names; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "platform/ads/SecondaryAdSdk.h"

namespace tf::ads {

std::string_view ToString(ImpressionError error) {
    switch (error) {
        case ImpressionError::Internal: return "Internal";
        case ImpressionError::NoAdFound: return "NoAdFound";
        case ImpressionError::NotInitialized: return "NotInitialized";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view ToString(ClickError error) {
    switch (error) {
        case ClickError::UriInvalid: return "UriInvalid";
        case ClickError::UriUnrecognized: return "UriUnrecognized";
        case ClickError::Internal: return "Internal";
    }
    return "Unknown";
}

}  // namespace tf::ads
