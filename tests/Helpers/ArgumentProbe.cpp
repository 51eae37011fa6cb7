// A program for the run tests: appends its argument count and each argument, one a
// line, to the file named by ORN_PROBE_OUT, and ends with the code in ORN_PROBE_EXIT.

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
  const char* out = std::getenv("ORN_PROBE_OUT");
  if (out) {
    std::ofstream file(out, std::ios::app);
    file << argc - 1 << "\n";
    for (int i = 1; i < argc; ++i) file << argv[i] << "\n";
  }
  const char* code = std::getenv("ORN_PROBE_EXIT");
  return code ? std::atoi(code) : 0;
}
