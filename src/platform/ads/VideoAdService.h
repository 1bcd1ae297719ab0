#pragma once

#include <functional>
#include <string>

namespace tf::ads {

// The engine's video advertising service: videos by placement, each reporting how it ended.

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};

}  // namespace tf::ads
