#pragma once
// The error of a period's volume from a computing device's archive. Each record is the point with
// that record's working volume (or flow × duration), duration, pressure and temperature typed in,
// computed by the pass itself (a MainForm driven like tarikon-calc run, without its control-point
// table); the published budget terms of every record are then combined:
//   each source's term linearly over the records, weighted by Vc_i / Vc — an instrument's error
//   is the same bias hour after hour, it does not average out —
//   then the root sum of squares over the sources, as the budget of one point does.
// Records the pass refuses (a condition outside an instrument's or the gas method's range, …)
// are flagged with the pass's messages and their volume counted as not covered.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "operation/archive.h"

namespace tarikon::operation {

struct PeriodOptions {
  ArchiveColumns columns;
  int pressureUnit = -1;  // the archive's pressure unit (−1: as its header says, else the point's)
  std::function<bool()> cancel;
  // The records computed so far of all there are (the archive is read once before).
  std::function<void(long done, long of)> progress;
  // Each record as computed (for an export or a chart); none: not kept.
  std::function<void(const struct PeriodRecord&)> onRecord;
  std::size_t keepFlagged = 10000;  // the flagged records listed (all are counted)
  std::size_t keepProblems = 50;    // the archive's problems listed (all are counted)
};

struct PeriodRecord {
  long row = 0;
  std::string time;             // as written in the archive
  std::int64_t seconds = 0;
  double V = 0, duration = 0;   // m³ at working conditions, h
  double p = 0, t = 0;          // the pressure in the point's unit, °C
  bool afterGap = false;        // a gap precedes it (its duration is the usual step)
  bool computed = false;        // the pass gave a result
  double Vc = 0, dVc = 0;       // m³, %
  std::string level;            // its accuracy level ("" none or not asked)
  std::vector<std::string> reasons;  // why it is flagged (the pass's messages)
  bool deviceGiven = false;
  double deviceVc = 0, difference = 0;  // the device's Vc, its relative difference from ours, %
  bool deviceFlagged = false;           // beyond the computing device's stated error
};

struct PeriodSource {
  std::string key, name;
  double term = 0;  // the weighted term, % (in the uncertainty mode the standard uncertainty)
};

struct PeriodFlag {
  long row = 0;
  std::string time;
  std::vector<std::string> reasons;
};

struct Period {
  std::string failure;                // the archive or the point refused: nothing computed
  std::vector<std::string> problems;  // the archive's rows that cannot be read (the first ones)
  long problemCount = 0;
  std::vector<std::string> notes;     // the gaps, said (the first ones)
  long gapCount = 0;
  bool uncertainty = false;           // the figures are (expanded) uncertainties
  long records = 0, computed = 0;
  double stepHours = 0;               // the archive's usual step
  int pressureUnit = 0;               // the point's pressure unit, in which the records' P are given
  double Vc = 0;                      // the sum of the computed records' Vc, m³
  double V = 0;                       // the working volume of all records, m³
  double error = 0;                   // the period's δVc (U), %
  double uncoveredShare = 0;          // of the working volume, 0 … 1
  std::vector<std::pair<std::string, double>> levels;  // the level and its share of the working volume
  std::vector<PeriodSource> sources;
  double maxRecordError = 0;
  long maxRecordRow = 0;
  std::vector<PeriodFlag> flagged;
  long flaggedCount = 0;
  bool deviceGiven = false;
  double deviceMaxDifference = 0;  // the largest |difference|, %
  long deviceFlagged = 0;
  bool cancelled = false;
};

// The period's error of the archive `file` for the point held by `trial` (its inputs are set back
// as they were when it returns). The conversion and the pressure unit are those of the point's last
// pass (PassResult::setup).
Period periodError(calc::MainForm& trial, const std::filesystem::path& file, const PeriodOptions& o);

}  // namespace tarikon::operation
