#pragma once

// The figures of a timed demo: the wall time of every frame, summed up in the line the demo
// ends with, how busy the battle was, and the peak memory of the process.

#include <string>
#include <vector>

namespace tf::app {

class TimeDemo {
public:
    // The wall time one frame took, in seconds.
    void AddFrame(double seconds) { frames_.push_back(seconds); }
    std::size_t frames() const { return frames_.size(); }

    // "frames=<n> seconds=<s> fps=<x> p95_ms=<y>": the frames drawn, their total wall time,
    // frames per second over it and the 95th percentile of a frame's time.
    std::string ResultLine() const;
    // What is alive in the battle at one moment; sampled now and then.
    void AddCrowd(int soldiers, int tanks, int cars);
    // "soldiers=<x> tanks=<y> cars=<z>": how many of each were alive on average over the samples.
    std::string CrowdLine() const;
    // "peak_mib=<x>": the most memory the process has held resident so far.
    static std::string PeakMemoryLine();

private:
    std::vector<double> frames_;
    long crowdSamples_ = 0;
    long soldiers_ = 0, tanks_ = 0, cars_ = 0;
};

}  // namespace tf::app
