#include "tool/tv_tool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <utility>

#include "platform/os/os_ini.h"
#include "tool/tv_service.h"

namespace fs = std::filesystem;

namespace {

// Name of the main program whose running processes mark installations.
constexpr const char* kProgramName = "kx";
// Folders the automatic search walks when TOLVIK.INI names none.
const char* const kDefaultSearch[] = {"/opt", "/srv"};
// Deepest folder level below a search folder that is walked.
constexpr int kMaxDepth = 24;
// Longest single pause of a PAUSE line (ten minutes).
constexpr long kMaxPauseMs = 600000;

// Messages of the language file that the tool uses beyond the button texts.
enum Message {
  kMsgManualStatus = 10, kMsgStopped = 11, kMsgNoneFound = 12, kMsgServed = 13, kMsgManualDone = 14,
  kMsgManualHead = 15, kMsgSearching = 16, kMsgFoundCount = 18, kMsgNoVariant = 19, kMsgReplaced = 20,
  kMsgNoSource = 21, kMsgExists = 22, kMsgCopyFailed = 23, kMsgCopied = 24, kMsgRunning = 25,
  kMsgNoIni = 26, kMsgNoLand = 27, kMsgForeignLand = 28, kMsgForeignFolder = 29, kMsgForeignBox = 30,
  kMsgCommand = 31, kMsgTestFailed = 38, kMsgRecorded = 39, kMsgStarted = 42, kMsgNotStarted = 43,
  kMsgProgramRuns = 44, kMsgNotConfirmed = 45, kMsgOutside = 46, kMsgRefused = 47, kMsgExitCode = 48
};

// The built-in variant table (D-ENG stands twice, as shipped).
const TvVariant kKnownVariants[16] = {{"D", "D"},     {"A", "D"},   {"CH", "D"},   {"CH", "F"},
                                      {"F", "F"},     {"I", "I"},   {"E", "E"},    {"RUS", "RUS"},
                                      {"D", "ENG"},   {"RO", "RO"}, {"H", "H"},    {"GR", "GR"},
                                      {"TR", "TR"},   {"D", "ENG"}, {"CZ", "CZ"},  {"SK", "SK"}};

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::size_t FindNoCase(const std::string& text, const std::string& part, std::size_t from = 0) {
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                        part.begin(), part.end(), [](char x, char y) {
                          return std::toupper(static_cast<unsigned char>(x)) ==
                                 std::toupper(static_cast<unsigned char>(y));
                        });
  return it == text.end() ? std::string::npos : static_cast<std::size_t>(it - text.begin());
}

std::string NoTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// True when path lies strictly below base, lexically.
bool Below(const std::string& path, const std::string& base) {
  if (base.empty()) return false;
  const std::string b = NoTrailingSlash(base);
  return path.size() > b.size() + 1 && path.compare(0, b.size(), b) == 0 && path[b.size()] == '/';
}

std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  return NoTrailingSlash(dir != nullptr && *dir == '/' ? dir : "/tmp");
}

// The folders directly in dir, symbolic links left out.
std::vector<std::string> Subfolders(const std::string& dir) {
  std::vector<std::string> folders;
  std::error_code ec;
  for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (fs::is_directory(it->symlink_status(ec))) folders.push_back(it->path().string());
  }
  return folders;
}

}  // namespace

Tolvik::Tolvik(TvService& service, std::string toolFolder)
    : m_service(service),
      m_toolFolder(NoTrailingSlash(std::move(toolFolder))),
      m_toolIni(m_toolFolder + "/" + kTvToolIni),
      m_texts(service, m_toolFolder + "/Sprache.ini"),
      m_known(std::begin(kKnownVariants), std::end(kKnownVariants)) {
  (void)LoadToolConfig();
}

void Tolvik::AppendLog(const std::string& text) { m_log += text + "\r\n"; }

void Tolvik::Show(std::function<void(const std::string&)>& target, const std::string& text) {
  if (target) target(text);
}

void Tolvik::Report(const std::string& text) {
  AppendLog(text);
  Show(inform, text);
}

bool Tolvik::SaveReport(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << m_log << "\r\n";
  out.close();
  if (!out) {
    *error = path + " konnte nicht ge\xF6" "ffnet werden.";
    return false;
  }
  return true;
}

TvConfig::Load Tolvik::LoadToolConfig() {
  const TvConfig::Load load = TvConfig::Read(m_service, m_toolIni, &m_config);
  m_symbols = TvPathSymbols();
  if (load == TvConfig::IniMissing) {
    Show(inform, Msg(kMsgNoIni));
    AppendLog("<<< " + Msg(kMsgNoIni) + " >>>");
  } else if (load == TvConfig::LandMissing) {
    Show(inform, "Keine Land-Angabe !");
    AppendLog("<<< " + Msg(kMsgNoLand) + " >>>");
  } else {
    m_symbols.temp = TempFolder();
    m_symbols.windir = os_WindowsDir();
  }
  return load;
}

bool Tolvik::PollCancel() {
  if (m_cancel && m_runState == 0) m_runState = 1;
  return m_runState >= 1;
}

void Tolvik::Progress() {
  static const char* const kMarks[] = {"  |", "  /", "  -", "  \\", "  "};
  m_progress = m_progress % 281 + 1;
  if (m_progress == 1 || m_progress == 71 || m_progress == 141 || m_progress == 211 || m_progress == 281)
    Show(result, kMarks[m_progress == 281 ? 4 : (m_progress - 1) / 70]);
}

// The name of the entry of dir that equals name without regard to case (an
// exact match first); name itself when there is none. Symbolic links are
// passed over, so a variant folder is never reached through one.
std::string Tolvik::ChildName(const std::string& dir, const std::string& name) {
  std::error_code ec;
  const fs::path exact = fs::path(dir) / name;
  if (fs::exists(fs::symlink_status(exact, ec)) && !fs::is_symlink(fs::symlink_status(exact, ec))) return name;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualNoCase(entry, name) && !it->is_symlink(ec)) return entry;
  }
  return name;
}

void Tolvik::SetVariantFolders(const std::string& root, const TvVariant& variant) {
  const std::string c = ChildName(root, variant.country);
  const std::string v = "/" + c + "/" + ChildName(root + "/" + c, variant.language);
  const std::string base = root + v;
  TvVariantFolders& f = m_symbols.variant;
  f.exe = v + "/" + ChildName(base, "EXE.W95");
  f.help = v + "/" + ChildName(base, "HELP.W95");
  f.bilder = v + "/" + ChildName(base, "BILDER");
  f.tmp = v + "/" + ChildName(base, "TMP");
  f.xfer = v + "/" + ChildName(base, "XFER");
  f.dummy = v + "/" + ChildName(base, "DUMMY.ROM");
  f.disk = "/" + c + "/" + ChildName(root + "/" + c, tv_DiskName(variant.country));
  f.transbas = "/" + ChildName(root, "TRANSBAS");
}

// Looks for a variant folder of the built-in table that LAND does not allow;
// each folder (or, without any, the root) is reported once per program run.
bool Tolvik::ForeignVariant(const std::string& root, std::string* folder) {
  for (TvVariant& known : m_known) {
    if (std::find(m_config.variants.begin(), m_config.variants.end(), known) != m_config.variants.end())
      known = {"?", "?"};
  }
  for (const TvVariant& known : m_known) {
    const std::string path = root + "/" + known.country + "/" + known.language;
    if (known.country == "?" || !m_service.IsDirectory(path)) continue;
    *folder = path;
    if (std::find(m_reported.begin(), m_reported.end(), path) != m_reported.end()) return false;
    m_reported.push_back(path);
    return true;
  }
  if (std::find(m_reported.begin(), m_reported.end(), root) == m_reported.end()) {
    m_reported.push_back(root);
    Report("<<<<<< " + tv_Fill(Msg(kMsgNoVariant), {root}) + " >>>>>>>");
  }
  return false;
}

bool Tolvik::FindVariant(const std::string& root) {
  for (const TvVariant& variant : m_config.variants) {
    if (variant.country.empty() || variant.language.empty()) continue;
    const std::string c = ChildName(root, variant.country);
    const std::string path = root + "/" + c + "/" + ChildName(root + "/" + c, variant.language);
    if (m_service.IsDirectory(path)) {
      AppendLog(path);
      SetVariantFolders(root, variant);
      return true;
    }
  }
  std::string foreign;
  if (ForeignVariant(root, &foreign)) {
    std::string list = "\n";
    for (const TvVariant& variant : m_config.variants) {
      AppendLog("<<<<<< " + tv_Fill(Msg(kMsgForeignLand), {variant.country, variant.language, kTvToolIni}) +
                ". >>>>>>>");
      list += variant.country + "-" + variant.language + "\n";
    }
    const std::string folderLine = "<<<<<< " + tv_Fill(Msg(kMsgForeignFolder), {foreign}) + " >>>>>>>";
    AppendLog(folderLine);
    Show(inform, "<<<<<< " + tv_Fill(Msg(kMsgForeignBox), {list, kTvToolIni}) + "\n" + folderLine);
  }
  return false;
}

bool Tolvik::CheckInstallation(std::size_t i) {
  if (i >= m_installations.size() || !m_installations[i].selected) return false;
  const TvInstallation& at = m_installations[i];
  const std::string folder = m_symbols.variant.exe + "/";
  const std::string exeDir = at.root + m_symbols.variant.exe;
  const std::string index = exeDir + "/" + ChildName(exeDir, kTvIndexFile);
  const std::string data = at.server.empty() ? at.root : NoTrailingSlash(at.server);
  const auto fail = [&](const char* what) {
    Report("<< " + Msg(kMsgTestFailed) + " " + what + " >>\n" + at.root + folder);
    ++m_failures;
  };
  bool ok = true;
  if (m_service.FileSize(index) == 0) {
    fail(kTvIndexFile);
    ok = false;
  }
  const std::pair<const char*, const char*> versions[] = {{"/KUNDE", "DB-Version"}, {"/DATEN", "Update-LNr_Tech"}};
  const std::pair<const TvVersionRule*, const char*> rules[] = {{&m_config.dbstand, "DBSTAND"},
                                                                {&m_config.technr, "TECHNR"}};
  for (int n = 0; n < 2; ++n) {
    std::string value;
    const bool present = m_service.ReadIniValue(data + versions[n].first, versions[n].second, &value, index);
    if (!ok || !present || !rules[n].first->Passes(tv_LeadingNumber(value))) {
      fail(rules[n].second);
      ok = false;
    }
  }
  m_installations[i].selected = ok;
  return ok;
}

bool Tolvik::RecordInstallation(const std::string& path) {
  std::error_code ec;
  const fs::path ini = fs::path(path).lexically_normal();
  if (path.empty() || !fs::is_regular_file(fs::symlink_status(ini, ec)) || m_service.FileSize(ini) == 0)
    return false;
  if (!EqualNoCase(ini.parent_path().filename().string(), "EXE.W95")) return false;
  const std::string root = ini.parent_path().parent_path().parent_path().parent_path().string();
  std::string transbase;
  if (root.size() < 2 || root.front() != '/' || !m_service.ReadIniValue("tbwin", "TRANSBASE", &transbase, ini))
    return false;
  for (const TvInstallation& known : m_installations) {
    if (known.root == root || fs::equivalent(known.root, root, ec)) return false;
  }
  TvInstallation installation;
  installation.root = root;
  m_service.ReadIniValue("DIRECTORIES", "SERVER_NOVELL", &installation.server, ini);
  m_installations.push_back(installation);
  m_found = true;
  AppendLog(Msg(kMsgRecorded) + root);
  return true;
}

void Tolvik::SearchFolder(const std::string& folder) {
  std::error_code ec;
  std::set<std::pair<dev_t, ino_t>> visited;
  std::vector<std::pair<fs::path, int>> pending{{fs::path(folder), 0}};
  while (!pending.empty() && !PollCancel()) {
    auto [dir, depth] = pending.back();
    pending.pop_back();
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !visited.insert({st.st_dev, st.st_ino}).second)
      continue;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      const fs::file_status status = it->symlink_status(ec);
      if (fs::is_directory(status)) {
        if (depth < kMaxDepth) folders.push_back(it->path());
      } else if (fs::is_regular_file(status)) {
        if (EqualNoCase(it->path().filename().string(), kTvMainIni)) RecordInstallation(it->path().string());
        Progress();
        if (PollCancel()) return;
      }
    }
    ec.clear();
    // Depth first, in the order the folder lists its entries.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) pending.push_back({*it, depth + 1});
  }
}

void Tolvik::SearchAutomatic() {
  for (const std::string& program : m_service.RunningPrograms(kProgramName)) {
    const std::string dir = fs::path(program).parent_path().string();
    AppendLog(Msg(kMsgRunning) + dir);
    RecordInstallation(dir + "/" + ChildName(dir, kTvMainIni));
  }
  const std::string windir = os_WindowsDir();
  const std::string systemIni = windir + "/" + ChildName(windir, kTvMainIni);
  std::string transbase;
  if (m_service.ReadIniValue("tbwin", "TRANSBASE", &transbase, systemIni)) {
    // The system folder's INI only points at a root; what counts are the
    // installation INIs that lie in that root's variant folders.
    const std::size_t cut = FindNoCase(transbase, "TRANSBAS");
    const std::string root = cut == std::string::npos ? std::string() : NoTrailingSlash(transbase.substr(0, cut));
    if (root.size() > 1 && root.front() == '/') {
      for (const std::string& country : Subfolders(root)) {
        for (const std::string& language : Subfolders(country)) {
          const std::string exe = language + "/" + ChildName(language, "EXE.W95");
          RecordInstallation(exe + "/" + ChildName(exe, kTvMainIni));
        }
      }
    }
  }
  std::vector<std::string> folders = m_config.searchFolders;
  if (folders.empty()) folders.assign(std::begin(kDefaultSearch), std::end(kDefaultSearch));
  for (const std::string& folder : folders) {
    if (PollCancel()) break;
    Show(status, tv_Fill(Msg(kMsgSearching), {folder}));
    SearchFolder(folder);
  }
  AppendLog("<<< " + tv_Fill(Msg(kMsgFoundCount), {std::to_string(m_installations.size()), kTvMainIni}) + " >>>");
}

void Tolvik::ConfirmFound() {
  if (confirm) confirm(m_installations);
  for (TvInstallation& at : m_installations) {
    if (!at.confirmed && at.selected) {
      at.selected = false;
      AppendLog("<<< " + tv_Fill(Msg(kMsgNotConfirmed), {at.root}) + " >>>");
    }
  }
  // An installation whose program runs is not changed under it.
  for (TvInstallation& at : m_installations) {
    for (const std::string& program : m_service.RunningPrograms(kProgramName)) {
      if (at.selected && Below(program, at.root)) {
        at.selected = false;
        Report("<<< " + tv_Fill(Msg(kMsgProgramRuns), {at.root}) + " >>>");
      }
    }
  }
}

std::string Tolvik::Complete(const TvResolved& path, const std::string& root) const {
  return path.absolute ? path.path : root + path.path;
}

// True when path may be written or deleted: strictly below the root (or
// the system folder its symbol named), reached through no symbolic link.
bool Tolvik::Writable(const TvResolved& target, const std::string& root) {
  const std::string path = Complete(target, root);
  const std::string base = NoTrailingSlash(target.systemFolder.empty() ? root : target.systemFolder);
  if (!Below(path, base)) return false;
  std::error_code ec;
  fs::path at(base);
  for (const fs::path& part : fs::path(path).parent_path().lexically_relative(base)) {
    if (part == ".") continue;
    at /= part;
    if (fs::is_symlink(fs::symlink_status(at, ec))) return false;
  }
  return true;
}

void Tolvik::Refused(const std::string& prefix, const std::string& path) {
  AppendLog(prefix + tv_Fill(Msg(kMsgOutside), {path}));
  ++m_failures;
}

void Tolvik::DoCopy(const std::string& root, const std::vector<TvCommandEntry>& entries) {
  for (const TvCommandEntry& entry : entries) {
    const std::string destination = Complete(entry.second, root);
    const std::string name = fs::path(entry.first.path.empty() ? entry.second.path : entry.first.path)
                                 .filename().string();
    const std::string source = m_toolFolder + "/" + name;
    if (!Writable(entry.second, root)) {
      Refused("Copy: ", destination);
      continue;
    }
    if (entry.second.absolute) m_service.DirMakeAll(fs::path(destination).parent_path().string());
    std::string line = "Copy: " + tv_Fill(Msg(kMsgReplaced), {destination});
    if (entry.replace) m_service.DeleteOneFile(destination);
    if (m_service.FileSize(source) == 0) AppendLog(source + Msg(kMsgNoSource));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(destination, ec))) {
      line = "Copy: " + tv_Fill(Msg(kMsgExists), {destination});
      if (entry.replace) ++m_failures;
    } else {
      if (entry.replace) AppendLog(line);
      const bool ok = m_service.CopyOneFile(source, destination, true);
      line = "Copy: " + tv_Fill(Msg(ok ? kMsgCopied : kMsgCopyFailed), {name, destination});
      if (!ok) ++m_failures;
    }
    AppendLog(line);
  }
}

void Tolvik::DoRen(const std::string& root, const std::vector<TvCommandEntry>& entries) {
  for (const TvCommandEntry& entry : entries) {
    const std::string target = Complete(entry.second, root);
    const std::string source = Complete(entry.first, root);
    if (!Writable(entry.second, root)) {
      Refused("Ren: ", target);
      continue;
    }
    if (m_service.FileSize(source) == 0) AppendLog(source + Msg(kMsgNoSource));
    bool ok = true;
    if (entry.replace) {
      m_service.DeleteOneFile(target);
      std::error_code ec;
      ok = !fs::exists(fs::symlink_status(target, ec));
      if (ok) AppendLog("Ren: " + tv_Fill(Msg(kMsgReplaced), {target}));
    }
    if (ok) {
      if (entry.second.absolute) m_service.DirMakeAll(fs::path(target).parent_path().string());
      ok = m_service.CopyOneFile(source, target, false);
    }
    if (!ok) ++m_failures;
    AppendLog("Ren: " + tv_Fill(Msg(ok ? kMsgCopied : kMsgCopyFailed), {source, target}));
  }
}

void Tolvik::DoStart(const std::string& root, const std::vector<TvCommandEntry>& entries) {
  for (const TvCommandEntry& entry : entries) {
    std::vector<std::string> argv{Complete(entry.second, root)};
    argv.insert(argv.end(), entry.args.begin(), entry.args.end());
    std::string commandLine;
    for (const std::string& arg : argv) commandLine += (commandLine.empty() ? "" : " ") + arg;
    if (m_service.FileSize(argv.front()) == 0) AppendLog(argv.front() + Msg(kMsgNoSource));
    int exitCode = -1;
    const bool started = m_service.StartAndWait(argv, fs::path(argv.front()).parent_path().string(), &exitCode);
    const bool ok = started && exitCode == 0;
    std::string line = "Start: " + tv_Fill(Msg(ok ? kMsgStarted : kMsgNotStarted), {commandLine});
    line += started ? " " + tv_Fill(Msg(kMsgExitCode), {std::to_string(exitCode)})
                    : " (" + m_service.LastErrorText() + ")";
    if (!ok) ++m_failures;
    AppendLog(line);
  }
}

void Tolvik::DoDelete(const std::string& root, const std::vector<TvCommandEntry>& entries) {
  for (const TvCommandEntry& entry : entries) {
    const std::string path = Complete(entry.second, root);
    if (!Writable(entry.second, root)) {
      Refused("Delete: ", path);
      continue;
    }
    if (m_service.FileSize(path) == 0) AppendLog(path + Msg(kMsgNoSource));
    const bool ok = m_service.DeleteOneFile(path);
    if (!ok) ++m_failures;
    AppendLog(tv_Fill(ok ? "Delete: File %s gel\xF6scht." : "Delete: File %s nicht gel\xF6scht.", {path}));
  }
}

void Tolvik::RunCommand(const std::string& name, TvKind kind) {
  AppendLog("<<<<<< " + Msg(kMsgCommand) + name + " >>>>>>>");
  for (std::size_t i = 0; m_found && i < m_installations.size() && !PollCancel(); ++i) {
    const std::string root = m_installations[i].root;
    if (!m_installations[i].selected) continue;
    if (!FindVariant(root)) {
      if (kind == TvKind::Copy) m_installations[i].selected = false;
      continue;
    }
    std::vector<TvCommandEntry> entries;
    std::string error;
    if (!tv_ParseCommandSection(m_service, m_toolIni, name, kind, m_symbols, &entries, &error)) {
      AppendLog("<<< " + tv_Fill(Msg(kMsgRefused), {error}) + " >>>");
      ++m_failures;
      continue;
    }
    if (entries.empty() || !CheckInstallation(i)) continue;
    if (std::find(m_served.begin(), m_served.end(), root) == m_served.end()) m_served.push_back(root);
    switch (kind) {
      case TvKind::Copy: DoCopy(root, entries); break;
      case TvKind::Ren: DoRen(root, entries); break;
      case TvKind::Start: DoStart(root, entries); break;
      case TvKind::Delete: DoDelete(root, entries); break;
      case TvKind::Pause:
      case TvKind::None: break;
    }
  }
}

void Tolvik::RunPause(const std::string& name) {
  AppendLog("<<<<<< " + Msg(kMsgCommand) + name + " >>>>>>>");
  std::string value;
  for (int k = 1; m_found && m_service.ReadIniValue(name, std::to_string(k), &value, m_toolIni); ++k) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(std::clamp<long>(tv_LeadingNumber(value), 0, kMaxPauseMs));
    while (std::chrono::steady_clock::now() < until && !PollCancel())
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          until - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
  }
}

void Tolvik::RunCommands(bool automatic) {
  std::string name;
  for (int n = 1; m_service.ReadIniValue("SORT", std::to_string(n), &name, m_toolIni); ++n) {
    if (automatic && PollCancel()) break;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const TvKind kind = tv_CommandKind(name);
    if (kind == TvKind::Pause) {
      RunPause(name);
    } else if (kind != TvKind::None) {
      RunCommand(name, kind);
    }
  }
}

void Tolvik::ClearRun() {
  m_installations.clear();
  m_found = false;
}

void Tolvik::RunAutomatic() {
  if (m_config.buttons == TvButtonMode::NoIni || m_config.buttons == TvButtonMode::Manual ||
      m_config.variants.empty())
    return;
  m_log.clear();
  m_failures = 0;
  m_served.clear();
  m_cancel = false;
  m_runState = 0;
  // A stopped run leaves its installations; they are searched and confirmed
  // afresh, so none keeps a flag of the run before.
  ClearRun();
  AppendLog(std::string("<<<    ") + kTvVersion + "     >>>");
  SearchAutomatic();
  if (!PollCancel() && m_found) ConfirmFound();
  RunCommands(true);
  if (m_runState >= 1) {
    AppendLog(Msg(kMsgStopped));
    Show(result, Msg(kMsgStopped));
  } else if (!m_found) {
    AppendLog(Msg(kMsgNoneFound));
    Show(result, Msg(kMsgNoneFound));
  } else {
    std::string served;
    // Only installations a command acted on and that passed every test.
    for (const TvInstallation& at : m_installations) {
      if (at.selected && std::find(m_served.begin(), m_served.end(), at.root) != m_served.end())
        served += at.root + ";  ";
    }
    const std::string text = tv_Fill(Msg(kMsgServed), {served});
    AppendLog(text);
    if (!served.empty()) Show(result, text);
    ClearRun();
  }
  m_runState = -1;
  (void)LoadToolConfig();
}

// Records the installation of a folder the technician chose: the folder
// itself or any folder of the installation down to its EXE.W95 folder.
bool Tolvik::RecordChosenFolder(const std::string& folder) {
  const std::string chosen = NoTrailingSlash(folder);
  std::string ini;
  const std::size_t exe = FindNoCase(chosen + "/", "/EXE.W95/");
  if (exe != std::string::npos && exe > 5) {
    const std::string exeDir = chosen.substr(0, exe + 8);
    ini = exeDir + "/" + ChildName(exeDir, kTvMainIni);
  } else {
    for (const TvVariant& variant : m_config.variants) {
      const std::string c = ChildName(chosen, variant.country);
      const std::string l = chosen + "/" + c + "/" + ChildName(chosen + "/" + c, variant.language);
      const std::string exeDir = l + "/" + ChildName(l, "EXE.W95");
      if (m_service.FileSize(exeDir + "/" + ChildName(exeDir, kTvMainIni)) > 0) {
        ini = exeDir + "/" + ChildName(exeDir, kTvMainIni);
        break;
      }
    }
  }
  if (!RecordInstallation(ini)) return false;
  m_installations.back().confirmed = true;
  return true;
}

bool Tolvik::RunManual(const std::string& chosenFolder) {
  if (m_config.buttons == TvButtonMode::NoIni || m_config.buttons == TvButtonMode::Automatic ||
      m_config.variants.empty())
    return false;
  m_log.clear();
  m_failures = 0;
  m_served.clear();
  ClearRun();
  AppendLog(std::string("<<<    ") + kTvVersion + "     >>>");
  Show(status, Msg(kMsgManualStatus));
  AppendLog("<<< " + Msg(kMsgManualHead) + " >>>");
  bool recorded = false;
  if (chosenFolder.empty()) {
    AppendLog(Msg(kMsgStopped));
    Show(result, Msg(kMsgStopped));
  } else if (!(recorded = RecordChosenFolder(chosenFolder))) {
    AppendLog(Msg(kMsgNoneFound) + " " + chosenFolder);
    Show(result, Msg(kMsgNoneFound));
    ++m_failures;
  } else {
    ConfirmFound();
    RunCommands(false);
    if (m_installations.front().selected) Show(result, Msg(kMsgManualDone));
    ClearRun();
  }
  (void)LoadToolConfig();
  return recorded;
}
