#pragma once
// The catalogue of instrument types in an SQLite database: the user's own (read and written)
// and a company's (a file on a shared disk, opened read-only). Several windows and processes
// may use one file at once: every change is a transaction, and a database another process
// holds is waited for. A file that is damaged, locked too long, of a newer schema or not a
// catalogue at all is never rewritten: the store says why in one line and holds nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace tarikon::catalogue {

// One instrument type for one kind of page.
struct Entry {
  std::int64_t id = 0;
  bool company = false;      // from the company's catalogue
  std::string kind;          // KindDef::key
  std::string type;          // type designation
  std::string registerNo;    // its number in the State Register of measuring instruments
  std::string maker;
  std::string source;        // where the values come from (the type's description and its date)
  // The values of the fields that describe the type, by control name, as the codec writes
  // them (`--set` takes them so), in the kind's field order.
  std::vector<std::pair<std::string, std::string>> fields;

  // "12" in the user's catalogue, "c12" in the company's.
  std::string idText() const;
  const std::string* field(std::string_view name) const;
};

// Reads "12" or "c12"; false when the text is no such id.
bool parseId(std::string_view text, std::int64_t& id, bool& company);

// The text searched by: the type, the maker and the register number in lower case (Latin and
// Cyrillic letters; "ё" as "е").
std::string searchKey(std::string_view text);

inline constexpr int kSchemaVersion = 1;

class Store {
 public:
  enum class Access {
    Read,    // the user's catalogue for reading: a missing file holds nothing
    Write,   // the user's catalogue for changes: created with its folder when missing
    Shared,  // a company's catalogue: read-only, a missing file is a problem
  };
  Store(std::filesystem::path file, Access access);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // Whether the catalogue can be used; otherwise problem() says why in one line.
  bool available() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // The entries of `kind` ("" any) whose type, maker or register number holds `text` (any case;
  // "" every one), by type, at most `limit`. Without `withFields` the fields are not read.
  std::vector<Entry> search(std::string_view kind, std::string_view text, std::size_t limit,
                            bool withFields = false) const;
  std::optional<Entry> get(std::int64_t id) const;
  std::size_t count() const;

  // Adds the entries in one transaction (all or none), giving each its id; "" or the message.
  std::string add(std::vector<Entry>& entries);
  std::string add(Entry& entry);
  // Replaces an entry's texts and fields; "" or the message (also when there is no such entry).
  std::string update(const Entry& entry);
  std::string remove(std::int64_t id);

 private:
  void open();
  std::string failure(int code) const;
  bool exec(const char* sql, int* code = nullptr) const;
  void readFields(std::vector<Entry>& entries) const;
  std::string writeFields(const Entry& e);

  // The list the search goes through: every entry's texts (no fields) and its search key, by
  // type. Read at the first search and again when the file changed since (this connection's
  // changes, or another's: SQLite's data version).
  struct Listed {
    Entry entry;
    std::string key;
  };
  void refreshList() const;

  std::filesystem::path file_;
  Access access_;
  sqlite3* db_ = nullptr;
  std::string problem_;
  mutable std::vector<Listed> list_;
  mutable std::int64_t listVersion_ = -1;  // the data version the list was read at (-1: not read)
};

// "справочник «…» недоступен: …" for a store that is not available.
std::string unavailable(const Store& s);

}  // namespace tarikon::catalogue
