// libFuzzer target of the .dU reader: any bytes are loaded into a Form with its state rules,
// as "Загрузить" does, and saved again. Besides AddressSanitizer and UBSan the target aborts
// when the reader breaks its promises:
//   - no value read from a file holds a CR or LF (a save would then break the line order);
//   - a file that is not rejected saves to 628 lines;
//   - a load followed by a save is a fixed point: loading the saved bytes into a fresh Form
//     and saving again gives the same bytes.
// A fresh Form is a copy of one built once (building one with its rules costs more than the
// load itself). That Form has been through one load of its own save, as the window has after
// start-up (it loads the last-entered data): the window as built has no unit selected on
// line 47, and only a load that gets there sets it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "form/form.h"
#include "form/rules.h"
#include "io/du_file.h"

using namespace tarikon;

namespace {

struct Forms {
  form::Form pristine, work;
  Forms() {
    for (form::Form* f : {&pristine, &work}) {
      form::installStateRules(*f);
      form::replayRules(*f);
    }
    const std::string built = io::writeDu(pristine, "");
    if (!io::readDu(pristine, built).problems.empty()) std::abort();
  }
};

std::string loadAndSave(Forms& forms, std::string_view bytes, bool* rejected) {
  form::Form& f = forms.work;
  f.copyStateFrom(forms.pristine);
  const io::DuRead r = io::readDu(f, bytes);
  if (rejected) *rejected = r.wrongFormat;
  if (r.wrongFormat) return {};
  std::string error;
  std::string out = io::writeDu(f, r.kept.value_or(""), &error);
  if (!error.empty()) std::abort();  // a value with a line break got in
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Forms forms;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  bool rejected = false;
  const std::string first = loadAndSave(forms, bytes, &rejected);
  if (rejected) return 0;  // nothing was changed: the save would be the pristine Form's
  std::size_t lines = 0;
  for (char c : first) lines += c == '\n';
  if (lines != 628) std::abort();
  if (loadAndSave(forms, first, nullptr) != first) std::abort();
  return 0;
}
