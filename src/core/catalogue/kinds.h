#pragma once
// The kinds of instrument the catalogue holds, one per instrument page, and which fields of
// that page describe the type (its errors, ranges, output signals, how the errors add) as
// opposed to the point's own values (serial numbers, working conditions, the further
// converters of a chain). Read from the page catalogues, so a field added to a page is known
// here without a list of its own.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"

namespace tarikon::catalogue {

struct KindDef {
  std::string_view key;        // "temperature": the command line, the database, the CSV
  std::string_view title;      // "СИ температуры": the window
  std::string_view page;       // its sub-page of "Средства измерений"
  std::string_view typeField;  // the page's "Тип" field, filled with the entry's type designation
  // The containers (or single controls) whose inputs describe the type, and those left out of
  // them (the serial number, the chain's further converters, condition-constant values).
  std::span<const std::string_view> within;
  std::span<const std::string_view> without;
};

std::span<const KindDef> kinds();
// The kind with this key; null when there is none.
const KindDef* findKind(std::string_view key);
// The kind whose instrument the sub-page holds; null for another page.
const KindDef* kindOfPage(std::string_view page);
// "flowmeter, device, …": the keys in order, for messages.
std::string kindKeys();

// The names of the inputs of the kind's page that describe the type, in window order (the
// order applying an entry follows, so a selector comes before the fields it governs). The type
// field is not among them: it holds the entry's type designation.
const std::vector<std::string>& typeFields(const KindDef& k);
bool isTypeField(const KindDef& k, std::string_view name);

// Whether an input of the page counts for the point as it is filled: visible and enabled
// itself and in every container up to its page (whether the page's tab is shown is not asked:
// a page hidden by the conversion still describes its instrument).
bool filledIn(const form::Form& f, const form::Control& c);

}  // namespace tarikon::catalogue
