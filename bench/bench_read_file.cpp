// A process that reads a form file whole into memory and does nothing else: what the start-up
// of panelwright-cli is held against.
//
//   bench_read_file FILE

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: bench_read_file FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return in.bad() || bytes.empty() ? 1 : 0;
}
