#pragma once
// The page catalogues of the main window, one file each. The registry allCatalogues()
// (form/catalogue.cpp) lists them in window order.
#include "form/catalogue.h"

namespace tarikon::form {

const std::vector<ControlDef>& windowCatalogue();               // page controls, pages and tabs
const std::vector<ControlDef>& pageParametersCatalogue();       // "Параметры расчета"
const std::vector<ControlDef>& pageMediumCatalogue();           // "Измеряемая среда"
const std::vector<ControlDef>& pageDeviceCatalogue();           // "Вычислительное устройство"
const std::vector<ControlDef>& pageFlowmeterCatalogue();        // "Расходомер (счетчик)"
const std::vector<ControlDef>& pageTemperatureCatalogue();      // "СИ температуры"
const std::vector<ControlDef>& pagePressureCatalogue();         // "СИ избыточного давления"
const std::vector<ControlDef>& pageAtmosphericCatalogue();      // "Атмосферное давление"
const std::vector<ControlDef>& pageWorkingDensityCatalogue();   // "Плотность газа при рабочих условиях"
const std::vector<ControlDef>& pageStandardDensityCatalogue();  // "Плотность газа при стандартных условиях"
const std::vector<ControlDef>& pageAmbientCatalogue();          // "Окружающая среда"
const std::vector<ControlDef>& pageErrorsCatalogue();           // "Расчет погрешностей"

}  // namespace tarikon::form
