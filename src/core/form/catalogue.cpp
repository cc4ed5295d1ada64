/*
 * Maps each control kind to a short tag and says which kinds take input. It also lists every
 * page's control table in one fixed order, which is the order in which code that walks all
 * controls sees them.
 */
#include "form/catalogue.h"

#include "form/pages/pages.h"

namespace tarikon::form {

// Every enumerator has a case, so "?" comes back only for a value outside the enumeration.
const char* kindName(Kind k) {
  switch (k) {
    case Kind::NumberField: return "number";
    case Kind::ErrorField: return "error";
    case Kind::TextField: return "text";
    case Kind::List: return "list";
    case Kind::UnitList: return "unit";
    case Kind::FixedUnit: return "fixed-unit";
    case Kind::CheckBox: return "check";
    case Kind::ChoiceGroup: return "choice";
    case Kind::Grid: return "grid";
    case Kind::PageControl: return "pages";
    case Kind::Page: return "page";
    case Kind::Group: return "group";
    case Kind::Panel: return "panel";
    case Kind::Label: return "label";
    case Kind::Note: return "note";
  }
  return "?";
}

// Fixed units, labels, notes and containers are not inputs. Grids are, even though their value is
// set cell by cell.
bool isInput(Kind k) {
  switch (k) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField:
    case Kind::List:
    case Kind::UnitList:
    case Kind::CheckBox:
    case Kind::ChoiceGroup:
    case Kind::Grid:
      return true;
    default:
      return false;
  }
}

// This order is the order of Form::controls() and of control positions, so adding a page here
// shifts the position of every later control.
std::vector<const std::vector<ControlDef>*> allCatalogues() {
  return {&windowCatalogue(),
          &pageParametersCatalogue(),
          &pageMediumCatalogue(),
          &pageDeviceCatalogue(),
          &pageFlowmeterCatalogue(),
          &pageTemperatureCatalogue(),
          &pagePressureCatalogue(),
          &pageAtmosphericCatalogue(),
          &pageWorkingDensityCatalogue(),
          &pageStandardDensityCatalogue(),
          &pageAmbientCatalogue(),
          &pageErrorsCatalogue()};
}

}  // namespace tarikon::form
