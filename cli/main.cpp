// korvelix-cli: runs a script of field edits and clicks against the
// calculators, from the file named as its one argument or from standard input.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <signal.h>

#include "cli/script.h"

namespace {

int Run(int argc, char** argv) {
  // Russian unless told: every script prints what it always has.
  auto language = korvelix::core::kRussian;
  if (argc >= 3 && std::strcmp(argv[1], "--language") == 0) {
    const auto chosen = korvelix::core::LanguageNamed(argv[2]);
    if (!chosen) {
      std::string quoted = "'";
      quoted += korvelix::cli::Quoted(argv[2]);
      quoted += '\'';
      std::cerr << "korvelix-cli: " << korvelix::core::NotALanguage(quoted) << '\n';
      return korvelix::cli::kRunFailed;
    }
    language = *chosen;
    argc -= 2;
    argv += 2;
  }
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
    std::cerr << "usage: korvelix-cli [--language CODE] [SCRIPT]\n";
    return argc > 2 ? korvelix::cli::kRunFailed : 0;
  }
  if (argc == 2) {
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
      const int error = errno;
      std::cerr << "korvelix-cli: cannot open '" << korvelix::cli::Quoted(argv[1]) << "'" << (error != 0 ? ": " : "")
                << (error != 0 ? std::strerror(error) : "") << '\n';
      return korvelix::cli::kRunFailed;
    }
    return korvelix::cli::RunScript(file, std::cout, std::cerr, language);
  }
  return korvelix::cli::RunScript(std::cin, std::cout, std::cerr, language);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that goes away (korvelix-cli ... | head -1) is an output that
  // cannot be written: status 2 and the message, not a silent death by the
  // signal.
  signal(SIGPIPE, SIG_IGN);
#endif
  std::ios::sync_with_stdio(false);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "korvelix-cli: out of memory\n";
    return korvelix::cli::kRunFailed;
  }
}
