#pragma once
// State rules of the main window: which groups, panels and inputs are shown or enabled, and
// their captions, as functions of other inputs. Each handler is named after its control and
// event and is attached to that control's changes.
#include "form/form.h"

namespace tarikon::form {

void TipPerClick(Form& f);
void pr_PbarChange(Form& f);
void Tip_rstChange(Form& f);
void pr_NormaChange(Form& f);
void pr_U1Change(Form& f);
void RaschetChange(Form& f);
void pr_VClick(Form& f);
void TipPogrMetanClick(Form& f);
void AmbientChecksClick(Form& f);
void KTtipChange(Form& f);

// Attaches every rule to its controls.
void installStateRules(Form& f);
// Runs every rule once, so that the view state follows the current values (after loading or
// clearing).
void applyAllRules(Form& f);

}  // namespace tarikon::form
