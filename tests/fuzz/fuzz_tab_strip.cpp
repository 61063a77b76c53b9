// Colour codes into the stripper, and names into the log-file and label
// encoders: no read past the end, and the promised output properties.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tabs/StripColors.h"
#include "tabs/TabNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FXString in;
  in.assign(reinterpret_cast<const FXchar*>(data), (FXint)size);

  FXString kept = ircStripColors(in, FALSE);
  FXString all = ircStripColors(in, TRUE);
  if (kept.length() > in.length() || all.length() > kept.length()) abort();
  for (FXint i = 0; i < all.length(); i++) {
    FXuchar c = (FXuchar)all[i];
    if (c == 0x02 || c == 0x03 || c == 0x0f || c == 0x1f || c == 0) abort();
  }
  for (FXint i = 0; i < kept.length(); i++) {
    FXuchar c = (FXuchar)kept[i];
    if (c == 0x03 || c == 0x0f || c == 0) abort();
  }
  // Nothing is left for a second pass.
  if (ircStripColors(all, TRUE) != all) abort();

  FXString clean = ircStripControls(in);
  for (FXint i = 0; i < clean.length(); i++) {
    FXuchar c = (FXuchar)clean[i];
    if (c < 0x20 || c == 0x7f) abort();
  }

  FXString comp = logNameComponent(in);
  if (comp.empty() || comp == "." || comp == "..") abort();
  for (FXint i = 0; i < comp.length(); i++) {
    FXuchar c = (FXuchar)comp[i];
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) abort();
  }

  FXString label = labelFromName(in);
  FXint amps = 0;
  for (FXint i = 0; i < in.length(); i++)
    if (in[i] == '&') amps++;
  if (label.length() != in.length() + amps) abort();
  return 0;
}
