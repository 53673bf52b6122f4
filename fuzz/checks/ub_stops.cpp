// Not a fuzz target: a check that the fuzz build stops at the first undefined-behaviour report.
// The sanitizer goes on after a report unless told otherwise, and a fuzzer that goes on finds
// nothing. Given any input, this overflows a signed int; test.sh expects it to fail.
#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  volatile int largest = INT_MAX;
  volatile int step = size > 0 ? 1 + data[0] % 2 : 1;
  volatile int overflowed = largest + step;
  return overflowed == 0 ? 1 : 0;
}
