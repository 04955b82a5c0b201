// libFuzzer target: see fuzz/entries.h.
#include "fuzz/entries.h"

// Passes every libFuzzer input to settingsFile, with setUp run once by the static initialiser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::setUp(LR_DATA_DIR), true);
  (void)ready;
  fuzz::settingsFile(data, size);
  return 0;
}
