#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Text of a caught exception, for the log.
std::string DescribeException(const std::exception_ptr& e);

// Runs fn; an exception thrown inside becomes an error log line "<where>: <what>" and the
// rest of fn is skipped. Every callback the engine makes into game code goes through this.
template <class F>
bool Guarded(std::string_view where, F&& fn);

void LogFault(std::string_view where, const std::exception_ptr& e);

template <class F>
bool Guarded(std::string_view where, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    LogFault(where, std::current_exception());
    return false;
  }
}

}  // namespace engine
