#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Writes the whole text to an open file, going on after a signal or a short write. Returns how
// many bytes went out: all of them, or fewer with errno saying why (0 when the file simply
// took no more).
size_t WriteAll(int fd, std::string_view text);

}  // namespace engine
