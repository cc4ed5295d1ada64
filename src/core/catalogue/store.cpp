/*
 * Keeps instrument-type entries in an SQLite file, with one table of entries and one of their
 * named fields, and reads them back for search, lookup and change. open() decides once whether the
 * file is usable: it creates the schema for a new writable file, rejects foreign or newer files,
 * and retries while another process holds the file. Search goes through an in-memory list of
 * entries that is reloaded only when SQLite's data version moves or a change of this connection
 * resets it. Every change runs in a transaction that is rolled back on any error, and a failure
 * becomes one line of text.
 */
#include "catalogue/store.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <thread>
#include <charconv>
#include <map>
#include <system_error>

#include "text/quote.h"

namespace tarikon::catalogue {
namespace {

// The database's mark: a file without it is not a catalogue of this program.
constexpr int kApplicationId = 0x54524B4E;  // "TRKN"
// The open check is retried every kRetryMs until kBusyMs have passed, at most 500 sleeps; kBusyMs
// is also the busy timeout set on the connection.
constexpr int kBusyMs = 10000;
constexpr int kRetryMs = 20;

// Deleting an entry removes its field rows through the cascade, which SQLite applies only with
// foreign_keys on (set in open). A field's name is unique within its entry, and pos keeps the
// order the fields were written in.
constexpr const char* kSchema =
    "CREATE TABLE entry(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, type TEXT NOT NULL,"
    " register TEXT NOT NULL, maker TEXT NOT NULL, source TEXT NOT NULL, search TEXT NOT NULL);"
    "CREATE TABLE field(entry INTEGER NOT NULL REFERENCES entry(id) ON DELETE CASCADE, pos INTEGER NOT NULL,"
    " name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(entry, name)) WITHOUT ROWID;"
    "CREATE INDEX entry_order ON entry(type, id);";

// A prepared statement, finalized at the end of its scope.
class Statement {
 public:
  // The preparation result is kept in code_ and later replaced by each step's result, so code()
  // reports the last failure.
  Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return code_ == SQLITE_OK; }
  int code() const { return code_; }
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as keyOf's result can be
  // bound.
  void bind(int i, std::string_view v) {
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); }
  // SQLITE_ROW, SQLITE_DONE or the error.
  int step() { return code_ = sqlite3_step(s_); }
  // Used before each reuse of a statement: it rewinds the statement and clears the old parameters
  // so that none carries over.
  void reset() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  // A NULL column gives an empty string; the length is taken from the column so that embedded zero
  // bytes are kept.
  std::string text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col))) : std::string();
  }
  std::int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }

 private:
  sqlite3_stmt* s_ = nullptr;
  int code_ = SQLITE_OK;
};

// Appends the lower case of one code point (Latin, Cyrillic, "ё" as "е").
void appendLower(std::string& out, char32_t c) {
  // Only A–Z, А–Я and Ё are changed (Ё and ё both to е); every other code point is written back
  // unchanged.
  if (c >= U'A' && c <= U'Z') c += 32;
  else if (c >= U'А' && c <= U'Я') c += 32;
  else if (c == U'Ё' || c == U'ё') c = U'е';
  // Re-encodes as UTF-8 with one to four bytes, chosen by the code point's size.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// "file:/path?immutable=1", the path's bytes that a URI cannot hold written as %XX.
std::string immutableUri(const std::filesystem::path& file) {
  // Bytes at or above 0x80 pass unchanged, and other bytes outside the allowed set become %XX: "/a
  // b/c.sqlite" gives "file:/a%20b/c.sqlite?immutable=1".
  const std::string path = std::filesystem::absolute(file).string();
  std::string uri = "file:";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c >= 0x80) {
      uri += ch;
    } else {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::string Entry::idText() const { return (company ? "c" : "") + std::to_string(id); }

const std::string* Entry::field(std::string_view name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return &v;
  return nullptr;
}

// "c12" or "C12" gives company true and 12; "12" gives false and 12. The empty string, a sign,
// trailing text, zero and a value that overflows int64 all fail.
bool parseId(std::string_view text, std::int64_t& id, bool& company) {
  company = !text.empty() && (text.front() == 'c' || text.front() == 'C');
  if (company) text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && p == text.data() + text.size() && id > 0;
}

std::string searchKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 110xxxxx means 2, 1110xxxx means 3, 11110xxx means
    // 4. A continuation or other stray byte gives 0.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<std::size_t>(n) > text.size()) {  // not UTF-8: kept as it is
      out += text[i++];
      continue;
    }
    // The payload bits of the lead byte; each continuation byte then adds six bits. "Метран"
    // becomes "метран" and "Ёж" becomes "еж".
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = true;
    for (int k = 1; k < n; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      // A byte in the sequence that is not of the form 10xxxxxx makes the lead byte be copied as
      // it is, and decoding resumes at the next byte.
      if ((cont >> 6) != 2) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!valid) {
      out += text[i++];
      continue;
    }
    appendLower(out, c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string unavailable(const Store& s) {
  return "справочник " + text::guillemets(s.file().string()) + " недоступен: " + s.problem();
}

// The file is opened in the constructor, so available() and problem() are settled before any other
// call.
Store::Store(std::filesystem::path file, Access access) : file_(std::move(file)), access_(access) { open(); }

Store::~Store() { sqlite3_close_v2(db_); }

std::string Store::failure(int code) const {
  // Masking keeps the primary result code, so extended codes such as a specific I/O error fall
  // into their base case.
  switch (code & 0xFF) {
    case SQLITE_NOTADB: return "файл поврежден или не является базой данных";
    case SQLITE_CORRUPT: return "файл поврежден";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "файл занят другой программой";
    case SQLITE_CANTOPEN: return "файл не открывается";
    case SQLITE_READONLY: return "нет права записи в файл";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "нет доступа к файлу";
    case SQLITE_FULL: return "диск заполнен";
    case SQLITE_IOERR: return "ошибка чтения или записи файла";
    default: break;
  }
  std::string m = "ошибка базы данных: ";
  // With an open connection its last error message is used; otherwise the generic text of the
  // code.
  m += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  return m;
}

bool Store::exec(const char* sql, int* code) const {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code) *code = rc;
  return rc == SQLITE_OK;
}

// Decides how the store is used. A missing file is empty for Read, a problem for Shared, and
// created for Write. An empty file under Read leaves db_ null with no problem, so the store holds
// nothing. Any other failure sets problem_.
void Store::open() {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file_, ec);
  // Read of a missing file leaves db_ null with problem_ empty: available, with zero entries.
  if (!exists && access_ == Access::Read) return;  // nothing kept yet
  if (!exists && access_ == Access::Shared) {
    problem_ = "файл не найден";
    return;
  }
  if (!exists) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
      problem_ = "не удалось создать папку " + text::guillemets(file_.parent_path().string()) + ": " + ec.message();
      return;
    }
  }
  // Read and Shared open the file read-only, so neither can create or change it.
  const int flags = access_ == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // Only read-only connections try the immutable URI, and only when the first read fails with
  // CANTOPEN.
  if (rc == SQLITE_OK && access_ != Access::Write && !exec("SELECT count(*) FROM sqlite_master", &rc) &&
      (rc & 0xFF) == SQLITE_CANTOPEN) {
    // A catalogue written with its log, on a disk where the log's files cannot be made: read as
    // a file nobody changes meanwhile.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    rc = sqlite3_open_v2(immutableUri(file_).c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) {
    problem_ = failure(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  // The busy timeout makes ordinary statements wait up to kBusyMs for a lock before returning
  // busy.
  sqlite3_busy_timeout(db_, kBusyMs);
  exec("PRAGMA foreign_keys = ON");
  // Reads the first column of a one-row statement into v; a statement with no row leaves v as it
  // was and still gives SQLITE_OK.
  auto pragma = [&](const char* sql, std::int64_t& v) {
    Statement s(db_, sql);
    if (!s.ok()) return s.code();
    const int r = s.step();
    if (r == SQLITE_ROW) v = s.integer(0);
    return r == SQLITE_ROW || r == SQLITE_DONE ? SQLITE_OK : r;
  };
  // Returns -1 for a file with neither the application id nor any schema object, meaning a file
  // still to be initialised. It returns an SQLite error code when a read fails, and otherwise
  // SQLITE_OK with problem_ set for a foreign file or a newer schema.
  auto checkOnce = [&]() -> int {
    std::int64_t app = 0, version = 0, objects = 0;
    if (int r = pragma("PRAGMA application_id", app)) return r;
    if (int r = pragma("PRAGMA user_version", version)) return r;
    if (int r = pragma("SELECT count(*) FROM sqlite_master", objects)) return r;
    // A foreign SQLite file with tables but no application id is not taken as new: it gets the
    // "not a catalogue" problem.
    if (app == 0 && objects == 0) return -1;  // a new, empty file
    if (app != kApplicationId) problem_ = "файл не является справочником средств измерений";
    else if (version > kSchemaVersion)
      problem_ = "справочник создан более новой версией программы (схема " + std::to_string(version) + ")";
    return SQLITE_OK;
  };
  // The mark, the version and the objects read at one moment: another process may commit the
  // new file's schema between two reads of their own.
  auto check = [&]() -> int {
    // The savepoint opens a read transaction, so the three reads see one snapshot.
    exec("SAVEPOINT catalogue_check");
    const int r = checkOnce();
    exec("RELEASE catalogue_check");
    return r;
  };
  // Another process creating the file or turning on its log holds it for a moment (a state in
  // which SQLite answers "busy" without waiting): asked again for as long as a write would wait.
  for (int waited = 0;; waited += kRetryMs) {
    // Only busy and locked results are retried; -1, success and other errors end the loop at once,
    // as does reaching kBusyMs.
    rc = check();
    if (waited >= kBusyMs || ((rc & 0xFF) != SQLITE_BUSY && (rc & 0xFF) != SQLITE_LOCKED)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
  }
  // BEGIN IMMEDIATE takes the write lock before the second check, so two processes creating the
  // same file cannot both write the schema.
  if (rc == -1 && access_ == Access::Write) {
    // Created under a write lock, checked again: another process may have been first.
    if (!exec("BEGIN IMMEDIATE", &rc)) {
      problem_ = failure(rc);
      return;
    }
    // Checked again under the lock: when another process wrote the schema first, the check now
    // returns SQLITE_OK or its problem instead of -1.
    rc = check();
    if (rc == -1) {
      // The schema and both marks are written in one transaction, so another process sees either
      // an empty file or a complete catalogue.
      const std::string init = std::string(kSchema) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
      if (!exec(init.c_str(), &rc)) problem_ = failure(rc);
      // A failed init has already set problem_, so the next line keeps that message and the
      // transaction is rolled back.
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && problem_.empty()) problem_ = failure(rc);
    exec(problem_.empty() ? "COMMIT" : "ROLLBACK");
    // Writes go to a log beside the file: a change commits without waiting for the disk twice,
    // and readers never wait for a writer. The user's catalogue is a local file.
    if (problem_.empty()) exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
    return;
  }
  // For Write with an existing catalogue only synchronous is set here; WAL mode is set only when
  // the file is created.
  if (access_ == Access::Write) exec("PRAGMA synchronous = NORMAL");
  // A Read or Shared store reaching this point with an empty file closes it; db_ null with no
  // problem makes every query return nothing.
  if (rc == -1) {  // an empty file read before anything was added: it holds nothing
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  if (rc != SQLITE_OK && problem_.empty()) problem_ = failure(rc);
}

// One statement serves every entry: it is reset and rebound per id. Rows are appended to whatever
// fields the entry already holds, in pos order.
void Store::readFields(std::vector<Entry>& entries) const {
  Statement s(db_, "SELECT name, value FROM field WHERE entry = ?1 ORDER BY pos");
  for (Entry& e : entries) {
    s.reset();
    s.bind(1, e.id);
    while (s.step() == SQLITE_ROW) e.fields.emplace_back(s.text(0), s.text(1));
  }
}

// data_version changes when another connection commits. Changes of this connection do not move it,
// so add, update and remove set listVersion_ to -1 to force a reload.
void Store::refreshList() const {
  std::int64_t version = 0;
  {
    Statement v(db_, "PRAGMA data_version");
    if (v.step() == SQLITE_ROW) version = v.integer(0);
  }
  // listVersion_ starts at -1, and data_version is never negative, so the first search always
  // loads the list.
  if (version == listVersion_) return;
  list_.clear();
  Statement s(db_, "SELECT id, kind, type, register, maker, source, search FROM entry ORDER BY type, id");
  while (s.step() == SQLITE_ROW) {
    Listed l;
    l.entry.id = s.integer(0);
    // The company flag comes from the access mode: every entry of a Shared store is marked as the
    // company's.
    l.entry.company = access_ == Access::Shared;
    l.entry.kind = s.text(1);
    l.entry.type = s.text(2);
    l.entry.registerNo = s.text(3);
    l.entry.maker = s.text(4);
    l.entry.source = s.text(5);
    l.key = s.text(6);
    list_.push_back(std::move(l));
  }
  listVersion_ = version;
}

std::vector<Entry> Store::search(std::string_view kind, std::string_view text, std::size_t limit,
                                 bool withFields) const {
  std::vector<Entry> out;
  // A store with no open file, or with a problem, yields no entries rather than an error.
  if (!db_ || !available()) return out;
  refreshList();
  const std::string key = searchKey(text);
  for (const Listed& l : list_) {
    // The limit is checked before each match, so limit 0 gives nothing; the list's order by type,
    // then id, carries over to the result.
    if (out.size() >= limit) break;
    if ((kind.empty() || l.entry.kind == kind) && (key.empty() || l.key.find(key) != std::string::npos))
      out.push_back(l.entry);
  }
  // The fields are read only for the entries returned, one query per entry.
  if (withFields) readFields(out);
  return out;
}

std::optional<Entry> Store::get(std::int64_t id) const {
  if (!db_ || !available()) return std::nullopt;
  Statement s(db_, "SELECT kind, type, register, maker, source FROM entry WHERE id = ?1");
  s.bind(1, id);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  // A vector of one lets readFields, which takes a list, fill this single entry.
  std::vector<Entry> one(1);
  Entry& e = one.front();
  e.id = id;
  e.company = access_ == Access::Shared;
  e.kind = s.text(0);
  e.type = s.text(1);
  e.registerNo = s.text(2);
  e.maker = s.text(3);
  e.source = s.text(4);
  readFields(one);
  return std::move(one.front());
}

std::size_t Store::count() const {
  if (!db_ || !available()) return 0;
  Statement s(db_, "SELECT count(*) FROM entry");
  return s.step() == SQLITE_ROW ? static_cast<std::size_t>(s.integer(0)) : 0;
}

// Replaces all of an entry's field rows: the old rows are deleted, then the current ones are
// inserted with pos 0, 1, 2… in vector order. Two fields with the same name break the primary key,
// so the insert fails and its message is returned. It must run inside the caller's transaction.
std::string Store::writeFields(const Entry& e) {
  Statement del(db_, "DELETE FROM field WHERE entry = ?1");
  del.bind(1, e.id);
  if (del.step() != SQLITE_DONE) return failure(del.code());
  Statement ins(db_, "INSERT INTO field(entry, pos, name, value) VALUES(?1, ?2, ?3, ?4)");
  std::int64_t pos = 0;
  for (const auto& [name, value] : e.fields) {
    ins.reset();
    ins.bind(1, e.id);
    ins.bind(2, pos++);
    ins.bind(3, name);
    ins.bind(4, value);
    if (ins.step() != SQLITE_DONE) return failure(ins.code());
  }
  return "";
}

namespace {
// The unit separator byte between the three texts means that a search text without that byte
// cannot match across the end of one text and the start of the next.
std::string keyOf(const Entry& e) { return searchKey(e.type + "\x1f" + e.maker + "\x1f" + e.registerNo); }

// The entry's own columns and its search key as the parameters first … first + 5 (kind, type,
// register, maker, source, search), in the order both the insertion and the update name them.
void bindEntry(Statement& s, int first, const Entry& e) {
  s.bind(first, e.kind);
  s.bind(first + 1, e.type);
  s.bind(first + 2, e.registerNo);
  s.bind(first + 3, e.maker);
  s.bind(first + 4, e.source);
  s.bind(first + 5, keyOf(e));
}
}  // namespace

// BEGIN IMMEDIATE takes the write lock before the first insert, so the whole batch waits once for
// another writer. On any failure everything is rolled back and every id is set back to 0,
// including those already assigned in this call.
std::string Store::add(std::vector<Entry>& entries) {
  if (!available()) return unavailable(*this);
  if (!db_ || access_ != Access::Write) return "справочник открыт только для чтения";
  int rc = SQLITE_OK;
  if (!exec("BEGIN IMMEDIATE", &rc)) return failure(rc);
  std::string error;
  {
    Statement ins(db_, "INSERT INTO entry(kind, type, register, maker, source, search) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (Entry& e : entries) {
      ins.reset();
      bindEntry(ins, 1, e);
      if (ins.step() != SQLITE_DONE) {
        error = failure(ins.code());
        break;
      }
      // The new rowid becomes the entry's id and is used by writeFields for its field rows.
      e.id = sqlite3_last_insert_rowid(db_);
      e.company = false;
      if (error = writeFields(e); !error.empty()) break;
    }
  }
  // A failed COMMIT is reported like a failed insert and leads to the same rollback.
  if (error.empty() && !exec("COMMIT", &rc)) error = failure(rc);
  if (!error.empty()) {
    exec("ROLLBACK");
    for (Entry& e : entries) e.id = 0;
  }
  listVersion_ = -1;  // this connection's own change does not move the data version
  return error;
}

// Runs through the batch add with a one-element copy. The copy's id is written back: 0 when the
// add failed.
std::string Store::add(Entry& entry) {
  std::vector<Entry> one{entry};
  std::string error = add(one);
  entry.id = one.front().id;
  entry.company = false;
  return error;
}

// Parameter 1 is the id and 2…7 the entry's columns, bound by bindEntry. A missing id shows as
// zero changed rows and becomes a message, with the transaction rolled back.
std::string Store::update(const Entry& e) {
  if (!available()) return unavailable(*this);
  if (!db_ || access_ != Access::Write) return "справочник открыт только для чтения";
  int rc = SQLITE_OK;
  if (!exec("BEGIN IMMEDIATE", &rc)) return failure(rc);
  std::string error;
  {
    Statement up(db_,
                 "UPDATE entry SET kind = ?2, type = ?3, register = ?4, maker = ?5, source = ?6, search = ?7"
                 " WHERE id = ?1");
    up.bind(1, e.id);
    bindEntry(up, 2, e);
    if (up.step() != SQLITE_DONE) error = failure(up.code());
    else if (sqlite3_changes(db_) == 0) error = "в справочнике нет записи " + e.idText();
    else error = writeFields(e);
  }
  if (error.empty() && !exec("COMMIT", &rc)) error = failure(rc);
  if (!error.empty()) exec("ROLLBACK");
  listVersion_ = -1;
  return error;
}

// The entry's field rows go with it through the cascade. Without its own transaction the delete is
// committed on its own.
std::string Store::remove(std::int64_t id) {
  if (!available()) return unavailable(*this);
  if (!db_ || access_ != Access::Write) return "справочник открыт только для чтения";
  Statement del(db_, "DELETE FROM entry WHERE id = ?1");
  del.bind(1, id);
  if (del.step() != SQLITE_DONE) return failure(del.code());
  // The version is reset before the count check, so the next search reloads the list whether or
  // not a row was deleted.
  listVersion_ = -1;
  if (sqlite3_changes(db_) == 0) return "в справочнике нет записи " + std::to_string(id);
  return "";
}

}  // namespace tarikon::catalogue
