#pragma once
// The catalogues a user works with: the user's own (in the user's data folder) and, when the
// settings name one, the company's (read-only). Entries of both are found by their ids ("12",
// "c12"); a catalogue that is not available is left out with its reason.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/store.h"

namespace tarikon::catalogue {

inline constexpr const char* kCatalogueFile = "catalogue.sqlite";

// $XDG_DATA_HOME/tarikon/catalogue.sqlite, by default ~/.local/share/tarikon/catalogue.sqlite.
std::filesystem::path userCataloguePath();

// The company catalogue named by the settings of the start directory ("" none): a relative
// name is taken from the start directory.
std::filesystem::path companyCataloguePath(const std::filesystem::path& startDir);

class Library {
 public:
  // `company` empty: none.
  Library(const std::filesystem::path& user, const std::filesystem::path& company, Store::Access userAccess);

  Store& user() { return *user_; }
  const Store& user() const { return *user_; }
  const Store* company() const { return company_.get(); }

  // One line for each catalogue that cannot be used ("справочник «…» недоступен: …").
  std::vector<std::string> problems() const;

  // The entries of both catalogues (the user's first), as Store::search.
  std::vector<Entry> search(std::string_view kind, std::string_view text, std::size_t limit,
                            bool withFields = false) const;
  // The entry of an id ("12", "c12"); nothing with the reason in `why`.
  std::optional<Entry> find(std::string_view id, std::string& why) const;

 private:
  std::unique_ptr<Store> user_, company_;
};

}  // namespace tarikon::catalogue
