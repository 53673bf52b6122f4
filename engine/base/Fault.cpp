/*
 * Turns a caught exception into one error log line, "where: what"; a thrown object that is not a
 * std::exception is logged as "unknown exception".
 */
#include "engine/base/Fault.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {

std::string DescribeException(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

void LogFault(std::string_view where, const std::exception_ptr& e) {
  std::string text(where);
  text += ": ";
  text += DescribeException(e);
  Log::Error(text);
}

}  // namespace engine
