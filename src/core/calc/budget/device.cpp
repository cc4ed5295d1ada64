// Computing device: the component of the measuring complex, controller, flow computer or
// volume corrector in the error of the volume at standard conditions.
#include <cmath>
#include <string>

#include "calc/budget/budget.h"
#include "calc/budget/error_model.h"

namespace tarikon::calc::budget {

namespace {

// The measuring complex's own lines; they always name the measuring complex, whatever
// device kind is chosen.
constexpr LineText kComplexBasic{
    "Основная относительная погрешность измерительного комплекса ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью измерительного комплекса ±"};
constexpr LineText kComplexAdditional{
    "Дополнительная относительная погрешность измерительного комплекса ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью измерительного "
    "комплекса ±"};

// The component line names the device in the instrumental case, between the two halves.
constexpr std::string_view kDeviceErrors =
    "Составляющая относительной погрешности измерений объема газа, приведенного к стандартным условиям, вносимая ";
constexpr std::string_view kDeviceUncertainty =
    "Составляющая относительной стандартной неопределенности измерений объема газа, приведенного к стандартным "
    "условиям, вносимая ";
constexpr std::string_view kDeviceErrorsAfterName = ", ±";
constexpr std::string_view kDeviceUncertaintyAfterName = ", ";
constexpr std::string_view kDeviceSuffix = " %";
// By VidIBK: "Измерительный комплекс", "Контроллер", "Вычислитель", "Корректор".
constexpr std::string_view kDeviceNames[] = {"измерительным комплексом", "контроллером", "вычислителем",
                                             "корректором"};

std::string_view deviceName(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kDeviceNames))) return {};
  return kDeviceNames[kind];
}

// The measuring complex's error at Q, with its two lines.
double complexError(const DeviceValues::Complex& c, double Q, const LineWriter& write, const SourceRecorder& record) {
  if (Q <= 0) return 0;
  // Below the boundary of the main range the error of the additional range applies,
  // referred to the boundary where it is reduced.
  const bool main = !c.lowerRange || Q >= c.boundary;
  const double basic = main ? primaryError(c.main, Q, c.Qmax) : primaryError(c.lower, Q, c.boundary);
  const double additional = primaryError(c.additional, Q, c.Qmax);
  const std::size_t first = write.count();
  write(kComplexBasic, basic);
  write(kComplexAdditional, additional);
  // The basic and additional errors of a complex are always added geometrically.
  write.instrumentParts(first, basic, additional, 0);
  record.instrument(basic, additional, 0);
  return std::sqrt(basic * basic + additional * additional);
}

}  // namespace

StepResult deviceComponent(const Context& cx, double Q) {
  const DeviceValues& d = cx.pv.device;
  StepResult r;
  const LineWriter write(r, cx.mode, cx.sep, cx.writeLines);
  // A measuring complex whose error covers the transducers (and maybe the flowmeter) has
  // its error stated over the flow range; any other device has one stated error.
  if ((d.pIK5 && !d.pIK8) || d.pIK6) {
    r.component = complexError(d.complex, Q, write, cx.recorder(r.sources));
  } else if (d.addition == 0) {
    r.component = std::sqrt(d.basic * d.basic + d.additional * d.additional);
    cx.recorder(r.sources).instrument(d.basic, d.additional, 0);
  } else {
    r.component = d.basic + d.additional;
    cx.recorder(r.sources).instrument(d.basic, d.additional, kArithmeticAddition);
  }
  if (write.on()) {
    const std::string_view name = deviceName(d.kind);
    const std::string errors = std::string(kDeviceErrors).append(name).append(kDeviceErrorsAfterName);
    const std::string uncertainty =
        std::string(kDeviceUncertainty).append(name).append(kDeviceUncertaintyAfterName);
    write({errors, uncertainty, kDeviceSuffix}, r.component);
    write.markTotal();
  }
  return r;
}

}  // namespace tarikon::calc::budget
