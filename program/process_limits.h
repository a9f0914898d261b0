#pragma once

#include <optional>
#include <string>

namespace zq {

// Why the process has no room to start the toolkit, as one line, or nothing. Where a resource
// limit leaves too little, the toolkit does not fail cleanly: it waits for ever for a thread
// that never starts, or ends in an assertion for want of a descriptor. Touches no display.
std::optional<std::string> processLimitProblem();

}  // namespace zq
