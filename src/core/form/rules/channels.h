#pragma once
// The measuring chains of the instrument pages and the conversion channels of the computing
// device. A chain is an instrument followed by up to two converters; the last converter in use
// feeds the computing device, so its output decides whether the device converts an electrical
// signal (its channel row) and what units the errors are stated in. Everything here is a
// function of the inputs: the state rules call it after changing values, the replay after a
// load calls it over the values read.
#include "form/form.h"

namespace tarikon::form::channels {

enum class Chain { Flow, Temperature, Pressure };
enum class Channel { Flow, Temperature, Pressure, Atmospheric, WorkingDensity, StandardDensity };

// How the device's error is stated (the coverage boxes pIK5, pIK6, pIK8):
// A — a measuring complex whose error covers the temperature and pressure transducers;
// B — its error covers the flowmeter too; C — a computing device with its own error.
enum class Layout { A, B, C };
Layout deviceLayout(const Form& f);

// The elements of a chain in use, 1 … 3: a converter counts while its check box is shown and
// checked, and the third only behind the second.
int elementsInUse(const Form& f, Chain c);
// The output of the last element in use (0: digital).
int lastOutput(const Form& f, Chain c);
// Whether the computing device converts the channel's signal (its row is shown).
bool rowShown(const Form& f, Channel c);

// The chains' check boxes and groups, the item lists of their error kinds (an index stays
// selected while it is valid, otherwise the first item), the channel rows, the group PanelIK
// and every unit label of the instrument errors.
void deriveChains(Form& f);
// PanelIK: shown in layout C while pIK4 is unchecked and some channel row is shown.
void InitPanelIK(Form& f);

// Every unit label of the instrument errors (form/rules/units.cpp).
void applyUnitLabels(Form& f);

}  // namespace tarikon::form::channels
