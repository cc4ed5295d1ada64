/*
 * Manages the recovery slots of a start folder's Kvoc folder: slot n is a lock file held with
 * flock by one live window, plus that window's copy file. leftCopies offers only copies whose
 * locks it can take, meaning their windows are gone, and keeps those locks inside the returned
 * entries. freeSlot gives a new window the lowest slot with neither a copy nor a holder.
 * writeRecovery appends the document's name as the line after the .dU lines, and leftCopies reads
 * it back from there. restoreRecovery loads into a scratch form first and into the real window
 * only when that read is clean, otherwise it renames the copy aside.
 */
#include "io/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "io/du_lines.h"
#include "io/startup.h"
#include "text/quote.h"

namespace tarikon::io {

namespace {

// More windows than this in one folder are not kept apart (their work still reaches the last data).
constexpr int kSlots = 999;

// localtime_r fills a local tm, so no static buffer shared with other calls is used.
std::string localTime(std::time_t t, const char* format) {
  std::tm tm{};
  ::localtime_r(&t, &tm);
  std::array<char, 48> buf{};
  std::strftime(buf.data(), buf.size(), format, &tm);
  return buf.data();
}

// Compares modification times to the nanosecond: seconds first, nanoseconds only when the seconds
// are equal.
bool newer(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec > b.st_mtim.tv_sec ||
         (a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec > b.st_mtim.tv_nsec);
}

// The slot of a copy's file name in Kvoc ("recovery.dU" 1, "recovery-7.dU" 7), 0 for any other.
int slotOf(const std::string& name) {
  if (name == "recovery.dU") return 1;
  constexpr std::string_view head = "recovery-", tail = ".dU";
  // At least one character must lie between head and tail, so "recovery-.dU" gives 0.
  if (name.size() <= head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return 0;
  const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
  // One to three digits without a leading zero, so "recovery-07.dU" and "recovery-1000.dU" give 0;
  // slot 1 is spelled only without a number, hence n >= 2 below.
  if (digits.size() > 3 || digits.front() == '0' || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return 0;
  const int n = std::stoi(digits);
  return n >= 2 && n <= kSlots ? n : 0;
}

std::string lockName(int n) { return n == 1 ? "Kvoc/recovery.lock" : "Kvoc/recovery-" + std::to_string(n) + ".lock"; }

}  // namespace

std::string recoveryCopyName(int n) { return n == 1 ? "Kvoc/recovery.dU" : "Kvoc/recovery-" + std::to_string(n) + ".dU"; }

// The moved-from slot is left unheld (fd −1, number 0), so only one object ever closes the
// descriptor.
RecoverySlot::RecoverySlot(RecoverySlot&& o) noexcept : fd_(std::exchange(o.fd_, -1)), n_(std::exchange(o.n_, 0)) {}

RecoverySlot& RecoverySlot::operator=(RecoverySlot&& o) noexcept {
  if (this != &o) {
    // Closing the old descriptor drops the lock this slot held before it takes over the other one.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    n_ = std::exchange(o.n_, 0);
  }
  return *this;
}

RecoverySlot::~RecoverySlot() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

std::string RecoverySlot::copyFile() const { return recoveryCopyName(n_); }

RecoverySlot RecoverySlot::hold(const std::filesystem::path& startDir, int n) {
  RecoverySlot s;
  // O_NOFOLLOW refuses a link in the lock file's place, and O_NONBLOCK keeps the open from
  // waiting; the S_ISREG check then refuses anything but a regular file.
  const int fd = ::open(resolve(startDir, lockName(n)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                        0600);
  if (fd < 0) return s;
  struct stat st{};
  // LOCK_NB makes a slot held by a live window fail at once; every failure returns a slot with fd
  // −1, so held() is false.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return s;
  }
  s.fd_ = fd;
  s.n_ = n;
  return s;
}

std::vector<RecoveryCopy> leftCopies(const std::filesystem::path& startDir) {
  std::vector<RecoveryCopy> copies;
  std::error_code ec;
  // A missing or unlistable Kvoc folder gives no copies; an error while listing ends the scan with
  // what was found.
  std::filesystem::directory_iterator it(resolve(startDir, "Kvoc"), ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const int n = slotOf(it->path().filename().string());
    if (n == 0) continue;
    // The lock is moved into the entry, so the caller holds the slot until it has restored,
    // removed or set aside the copy.
    RecoverySlot slot = RecoverySlot::hold(startDir, n);
    if (!slot.held()) continue;  // its window lives
    // Looked at only now that it is held: its window may have closed and removed it meanwhile.
    struct stat copy{};
    // lstat, so that a link in the copy's place is not taken for a copy.
    if (::lstat(resolve(startDir, slot.copyFile()).c_str(), &copy) != 0 || !S_ISREG(copy.st_mode)) continue;
    RecoveryCopy c;
    c.written = copy.st_mtim.tv_sec;
    c.when = localTime(c.written, "%d.%m.%Y %H:%M");
    std::string bytes;
    if (readWholeFile(resolve(startDir, slot.copyFile()), bytes) == 0) {
      const auto lines = splitLines(bytes);
      // The document's name is the line after the 628 .dU lines, index 628 of the split lines; a
      // copy with fewer lines leaves documentFile empty, as for new work.
      constexpr std::size_t kNameLine = kDuLines + 1;
      if (lines.size() >= kNameLine) c.documentFile = std::string(lines[kNameLine - 1]);
    }
    struct stat document{};
    // savedLater is set only when the document exists and is strictly newer than the copy.
    if (!c.documentFile.empty() && ::stat(resolve(startDir, c.documentFile).c_str(), &document) == 0 &&
        newer(document, copy))
      c.savedLater = localTime(document.st_mtim.tv_sec, "%d.%m.%Y %H:%M");
    c.slot = std::move(slot);
    copies.push_back(std::move(c));
  }
  // Newest first; copies written in the same second go by slot number, lowest first.
  std::sort(copies.begin(), copies.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
    return a.written != b.written ? a.written > b.written : a.slot.number() < b.slot.number();
  });
  return copies;
}

RecoverySlot freeSlot(const std::filesystem::path& startDir) {
  for (int n = 1; n <= kSlots; ++n) {
    struct stat st{};
    // A slot with a copy is passed over, even one whose window is gone, so that leftCopies can
    // still offer that copy.
    if (::lstat(resolve(startDir, recoveryCopyName(n)).c_str(), &st) == 0) continue;
    RecoverySlot slot = RecoverySlot::hold(startDir, n);
    if (!slot.held()) continue;
    // Looked at again under the lock, since a copy may have appeared between the first look and
    // the lock.
    if (::lstat(resolve(startDir, recoveryCopyName(n)).c_str(), &st) == 0) continue;
    return slot;
  }
  // With all 999 slots taken the slot is unheld, and writeRecovery refuses it.
  return {};
}

std::string recoveryQuestion(const RecoveryCopy& c) {
  std::string q = "Восстановить несохраненные данные от " + c.when + "?";
  if (!c.savedLater.empty())
    q += "\nВнимание: файл " + text::guillemets(std::filesystem::path(c.documentFile).filename().string()) +
         " сохранен позже: " + c.savedLater + ". Сохранив восстановленные данные, вы замените его.";
  return q;
}

SaveOutcome writeRecovery(const calc::MainForm& m, const std::filesystem::path& startDir, const RecoverySlot& slot,
                          std::string_view documentFile) {
  if (!slot.held()) return {SaveStatus::NotCreated, "нет места для копии"};
  std::string error;
  std::string bytes = writeDu(m.form(), m.keptLine, &error);
  if (!error.empty()) return {SaveStatus::NotCreated, error};
  // A name the line cannot hold is left out: the work comes back as new work.
  if (documentFile.find_first_of("\r\n") == std::string_view::npos) bytes += documentFile;
  // Closes the name's line even when the name is left out, so the copy still ends with that line.
  bytes += "\n";
  return writeFileAtomic(resolve(startDir, slot.copyFile()), bytes);
}

void removeRecovery(const std::filesystem::path& startDir, const RecoverySlot& slot) {
  if (slot.held()) ::unlink(resolve(startDir, slot.copyFile()).c_str());
}

std::string keepRecoveryAside(const std::filesystem::path& startDir, const RecoveryCopy& c, std::string_view kind,
                              std::string* why) {
  // Named from the copy's write time to the second; of up to 100 names, the first free one is
  // used, e.g. "… (2).dU" when the plain name exists.
  const std::string base = "Kvoc/" + std::string(kind) + " от " + localTime(c.written, "%Y-%m-%d %H-%M-%S");
  for (int i = 1; i <= 100; ++i) {
    const std::string name = base + (i == 1 ? "" : " (" + std::to_string(i) + ")") + ".dU";
    struct stat st{};
    if (::lstat(resolve(startDir, name).c_str(), &st) == 0) continue;
    // A failed rename ends the search instead of trying later names, so the copy stays in its slot
    // and is offered again.
    if (std::rename(resolve(startDir, c.slot.copyFile()).c_str(), resolve(startDir, name).c_str()) == 0) return name;
    break;
  }
  if (why)
    *why = "Копию " + text::guillemets(c.slot.copyFile()) + " не удалось переименовать; она будет предложена снова.";
  return {};
}

RecoveryRestore restoreRecovery(calc::MainForm& m, const std::filesystem::path& startDir, const RecoveryCopy& c) {
  RecoveryRestore r;
  const std::string file = c.slot.copyFile();
  // Read first into a point of its own: only a copy that reads whole reaches the window.
  calc::ManualTimer timer;
  // A scratch form with its own manual timer and the window's separator, so a damaged copy never
  // reaches m.
  calc::MainForm check(timer, m.recalc().reader().sep);
  const LoadOutcome o = LoadInputData(check, startDir, file);
  std::string damage;
  if (!o.loaded()) damage = loadFailureMessage(file, o, true);
  else {
    constexpr std::size_t kShown = 20;
    const auto& problems = o.read.problems;
    // At most 20 problems are listed; e.g. 25 problems show 20 lines and then "… и еще 5".
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) damage += (i ? "\n" : "") + problems[i];
    if (problems.size() > kShown) damage += "\n… и еще " + std::to_string(problems.size() - kShown);
  }
  if (damage.empty()) {
    // Loaded a second time into the window; a problem now can only come from the file changing
    // between the two reads, and the copy is then set aside as damaged.
    const LoadOutcome again = LoadInputData(m, startDir, file);
    r.restored = again.loaded() && again.read.problems.empty();
    if (r.restored) return r;
    damage = !again.loaded() ? loadFailureMessage(file, again, true) : "файл изменился при чтении";
  }
  r.message = "Копия несохраненных данных от " + c.when + " повреждена и не восстановлена:\n" + damage;
  std::string why;
  const std::string kept = keepRecoveryAside(startDir, c, kDamagedCopy, &why);
  r.message += "\n" + (kept.empty() ? why : "Она сохранена как " + text::guillemets(kept) + ".");
  return r;
}

}  // namespace tarikon::io
