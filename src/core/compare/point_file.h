#pragma once
// A metering point of a file, loaded and computed as `tarikon-calc run FILE` does it (the inputs
// cleared, the file loaded, one pass), kept with its Form and the result its pass published so
// that another point may be compared with it.
#include <filesystem>
#include <memory>
#include <string>

#include "calc/main_form.h"
#include "calc/result.h"
#include "calc/timer.h"
#include "compare/compare.h"

namespace tarikon::compare {

class PointFile {
 public:
  // `sep`: the decimal separator of the input fields. Nothing throws: why the file could not be
  // read whole, or a failure inside the calculation, is in problem().
  PointFile(const std::filesystem::path& file, char sep);
  PointFile(const PointFile&) = delete;
  PointFile& operator=(const PointFile&) = delete;

  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  const form::Form& form() const { return main_->form(); }
  const calc::PassResult& result() const { return *result_; }
  Point point() const { return {form(), result()}; }

 private:
  calc::ManualTimer timer_;
  std::unique_ptr<calc::MainForm> main_;
  calc::PassResultPtr result_;
  std::string problem_;
};

}  // namespace tarikon::compare
