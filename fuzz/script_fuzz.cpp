// libFuzzer target for the korvelix-cli script interpreter: any bytes as a
// script.  A run ends with status 0 or with the status of a malformed line;
// every error of a handler is caught and printed by the interpreter itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/script.h"
#include "core/decimal_separator.h"
#include "core/fpu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The separator and the unit's state belong to the process; every run
  // starts from those of a program start.
  korvelix::core::SetDecimalSeparator('.');
  korvelix::core::fpu::Reset();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream err;
  const int status = korvelix::cli::RunScript(in, out, err);
  if (status != 0 && status != korvelix::cli::kRunFailed) {
    std::fprintf(stderr, "script_fuzz: RunScript returned %d\n", status);
    std::abort();
  }
  if (status == korvelix::cli::kRunFailed && err.str().rfind("korvelix-cli: line ", 0) != 0) {
    std::fprintf(stderr, "script_fuzz: a malformed script without its line report\n");
    std::abort();
  }
  return 0;
}
