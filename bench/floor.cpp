// The cheapest C++ program: what every run pays before doing any work.
#include <cstdio>

int main() {
  std::printf("hello\n");
  return 0;
}
