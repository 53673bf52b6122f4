#include <cstdio>

int main() {
  std::puts("amourette");
  return 0;
}
