/*
 * Finds the two catalogue files and presents them as one library. The user's path follows the XDG
 * data-home rule, and the company's comes from the start directory's settings. Library owns a
 * Store for each file, the company's opened with Shared access. A search asks the user's store
 * first and lets the company's fill what the limit leaves. A lookup picks the store by the id's
 * prefix. A store that cannot be used is reported by problems() and by find rather than searched.
 */
#include "catalogue/library.h"

#include <cstdlib>

#include "io/settings.h"
#include "text/quote.h"

namespace tarikon::catalogue {

std::filesystem::path userCataloguePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // The base directory specification: a relative value is to be ignored.
  if (data && *data && std::filesystem::path(data).is_absolute()) {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    // Without HOME the base is taken relative to the current directory ".".
    base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
  }
  return base / "tarikon" / kCatalogueFile;
}

std::filesystem::path companyCataloguePath(const std::filesystem::path& startDir) {
  const io::SettingsRead r = io::loadSettings(startDir, io::defaultSettings());
  if (r.settings.companyCatalogue.empty()) return {};
  const std::filesystem::path p(r.settings.companyCatalogue);
  // A relative name is joined to the start directory: "cat/c.sqlite" with start directory /w gives
  // /w/cat/c.sqlite.
  return p.is_absolute() ? p : startDir / p;
}

Library::Library(const std::filesystem::path& user, const std::filesystem::path& company, Store::Access userAccess)
    : user_(std::make_unique<Store>(user, userAccess)) {
  if (!company.empty()) company_ = std::make_unique<Store>(company, Store::Access::Shared);
}

std::vector<std::string> Library::problems() const {
  std::vector<std::string> out;
  if (!user_->available()) out.push_back(unavailable(*user_));
  if (company_ && !company_->available()) out.push_back(unavailable(*company_));
  return out;
}

std::vector<Entry> Library::search(std::string_view kind, std::string_view text, std::size_t limit,
                                   bool withFields) const {
  std::vector<Entry> out = user_->search(kind, text, limit, withFields);
  // With limit 20 and 15 user entries the company store is asked for 5, and it is not asked at all
  // once the user's reaches 20.
  if (company_ && out.size() < limit) {
    std::vector<Entry> more = company_->search(kind, text, limit - out.size(), withFields);
    out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return out;
}

std::optional<Entry> Library::find(std::string_view id, std::string& why) const {
  std::int64_t n = 0;
  bool company = false;
  if (!parseId(id, n, company)) {
    why = "номер записи справочника — целое число (c… для справочника организации): " + text::guillemets(id);
    return std::nullopt;
  }
  // "c12" goes to the company store and "12" to the user's; company_ is null when the settings
  // name no company catalogue.
  const Store* s = company ? company_.get() : user_.get();
  if (!s) {
    why = "справочник организации не задан в настройках";
    return std::nullopt;
  }
  if (!s->available()) {
    why = unavailable(*s);
    return std::nullopt;
  }
  std::optional<Entry> e = s->get(n);
  if (!e) why = "в справочнике нет записи " + std::string(id);
  return e;
}

}  // namespace tarikon::catalogue
