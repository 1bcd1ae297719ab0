/*
 * Gathers frame times in seconds and crowd counts during a timed demo, and formats them with the
 * peak memory as lines of key=value pairs. The totals build up over the run; the lines can be
 * asked for at any time, even before the first frame.
 */
#include "app/TimeDemo.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tf::app {

std::string TimeDemo::ResultLine() const {
    const double seconds = std::accumulate(frames_.begin(), frames_.end(), 0.0);
    double p95 = 0;
    if (!frames_.empty()) {
        std::vector<double> sorted = frames_;
        // The nearest-rank percentile: the frame time that 95 % of the frames do not exceed.
        const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size()))) - 1;
        // Puts only the wanted rank in place, which is cheaper than a full sort but reorders the
        // data, hence the copy. With 10 frames the rank is ceil(9.5) - 1 = 9, the slowest frame.
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank), sorted.end());
        p95 = sorted[rank];
    }
    const double fps = seconds > 0 ? static_cast<double>(frames_.size()) / seconds : 0;
    return fmt::format("frames={} seconds={:.2f} fps={:.1f} p95_ms={:.1f}", frames_.size(), seconds, fps, p95 * 1e3);
}

void TimeDemo::AddCrowd(int soldiers, int tanks, int cars) {
    ++crowdSamples_;
    soldiers_ += soldiers;
    tanks_ += tanks;
    cars_ += cars;
}

std::string TimeDemo::CrowdLine() const {
    // Without samples the divisor is 1, which avoids 0/0 in the printed averages.
    const double n = crowdSamples_ > 0 ? static_cast<double>(crowdSamples_) : 1.0;
    return fmt::format("soldiers={:.1f} tanks={:.1f} cars={:.1f}", static_cast<double>(soldiers_) / n,
                       static_cast<double>(tanks_) / n, static_cast<double>(cars_) / n);
}

std::string TimeDemo::PeakMemoryLine() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts the peak resident set in kibibytes.
    return fmt::format("peak_mib={:.1f}", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace tf::app
