// The download mode of compilebench: dbpush's download road beside a bare copy of the same
// package to the same simulated CPU.
#pragma once

#include <vector>

namespace compilebench {

// Packages of each size in MB, each sent `runs` times both ways; prints the medians and their
// ratio. Returns the exit code.
int runDownloadBench(const std::vector<int> &megabytes, int runs);

} // namespace compilebench
