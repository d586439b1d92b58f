// The answers of bench/hard_task.h on standard output, one a line, for deduktion's keyboard:
//   task_answers PREMISES [SEED]
#include <cstdio>
#include <cstdlib>

#include "bench/hard_task.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: task_answers PREMISES [SEED]\n");
    return 2;
  }
  for (const std::string& line : hard_task::Answers(std::atoi(argv[1]), argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1))
    std::printf("%s\n", line.c_str());
  return 0;
}
