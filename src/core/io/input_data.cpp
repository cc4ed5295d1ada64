// The file side of the .dU procedures: LoadInputData and SaveInputData on the main form.

#include "calc/main_form.h"
#include "io/du_file.h"

namespace tarikon::io {

// A relative name is taken from the start folder; an empty startDir leaves the name as given.
std::filesystem::path resolve(const std::filesystem::path& startDir, const std::filesystem::path& name) {
  return name.is_absolute() ? name : startDir / name;
}

// Empty unless the file shrank between taking its size and reading it; e.g. size 900 with 600
// bytes read gives a note naming both counts.
std::string shrankNote(const FileRead& r, std::size_t got) {
  if (!r.shorter) return "";
  return "файл укоротился во время чтения: было " + std::to_string(r.size) + " байт, прочитано " + std::to_string(got);
}

// Sets the form's loading flag for the whole load and restores its earlier value on every return,
// so a load nested in another does not clear the outer flag.
LoadOutcome LoadInputData(calc::MainForm& m, const std::filesystem::path& startDir, const std::filesystem::path& name) {
  LoadOutcome out;
  form::Form& f = m.form();
  calc::Recalc& rc = m.recalc();
  const bool wasLoading = f.loading();
  f.setLoading(true);
  std::string bytes;
  const FileRead file = readRegularFile(resolve(startDir, name), bytes);
  out.status = loadStatusOf(file);
  out.reason = file.reason;
  if (out.loaded()) {
    // A file holding a value no one types is refused whole before anything of it is applied.
    if (std::string line = overlongLine(bytes); !line.empty()) {
      out.status = LoadStatus::Unreadable;
      out.reason = std::move(line) + "; такой файл программа не читает";
    }
  }
  if (!out.loaded()) {
    f.setLoading(wasLoading);
    return out;
  }
  // Recalculation is held off while lines are applied and switched back on on both ways out;
  // ProverkaSoob runs only after a read in the right format.
  rc.ready = false;
  out.read = readDu(f, bytes, shrankNote(file, bytes.size()));
  if (out.read.wrongFormat) {
    out.status = LoadStatus::WrongFormat;
    rc.ready = true;
    f.setLoading(wasLoading);
    return out;
  }
  // Only a file that held the kept line replaces it; otherwise the form keeps its earlier text.
  if (out.read.kept) m.keptLine = *out.read.kept;
  rc.ready = true;
  rc.ProverkaSoob();
  f.setLoading(wasLoading);
  return out;
}

// Clears the inputs first, so that lines the file leaves alone do not carry values over from the
// earlier point.
LoadOutcome openPointFile(calc::MainForm& m, const std::filesystem::path& file) {
  m.ClearInputs();
  return LoadInputData(m, std::filesystem::path(), file);
}

// Like the other overload, but resets from a cleared form the caller keeps instead of clearing in
// place.
LoadOutcome openPointFile(calc::MainForm& m, const calc::MainForm& cleared, const std::filesystem::path& file) {
  m.copyStateFrom(cleared);
  return LoadInputData(m, std::filesystem::path(), file);
}

SaveOutcome SaveInputData(const calc::MainForm& m, const std::filesystem::path& startDir,
                          const std::filesystem::path& name) {
  std::string error;
  // A write error stops the save before any file is touched; otherwise writeFileAtomic replaces
  // the file whole.
  const std::string bytes = writeDu(m.form(), m.keptLine, &error);
  if (!error.empty()) return {SaveStatus::NotCreated, error};
  return writeFileAtomic(resolve(startDir, name), bytes);
}

}  // namespace tarikon::io
