#include "app/in_resdll.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/cv2_globals.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNameLength = 12;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string AppPrefix() { return std::string(ProgInfo.szAnwKurz, 2); }

const char kNoLibrary[] =
    "Keine Ressource DLL vorhanden!\nNo Resource DLL available!\nNessuna risorsa DLL presente!\n"
    "Ressource DLL inexistante!\nNo existe ning\xFAn recurso DLL!\n"
    "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF0\xE5\xF1\xF3\xF0\xF1 \xE2 DLL!\n"
    "       DLL f\xE1jl nem tal\xE1lhat\xF3!\n";

const char kPrompt[] =
    "Bitte w\xE4hlen Sie Ihre Landes-/Sprach-Kombination aus\n"
    "Please choose your national country & language code\n"
    "Selezionare la combinazione paese/lingua desiderata\n"
    "Veuillez s\xE9lectionner votre langue\n"
    "Por favor, escoja Vd. su combinaci\xF3n pa\xEDs/idioma \n"
    "\xC2\xFB\xE1\xE5\xF0\xE8 \xF1\xF2\xF0\xE0\xED\xF3 \xE8 \xFF\xE7\xFB\xEA\n"
    "K\xE9rem, v\xE1lasszon orsz\xE1got \xE9s nyelvet\n";

// The part of a name at [from, from + 3) with trailing "_" removed.
std::string CodePart(const std::string& name, std::size_t from) {
  std::string part = name.size() >= from + 3 ? name.substr(from, 3) : std::string();
  while (!part.empty() && part.back() == '_') part.pop_back();
  return Upper(part);
}

std::string Padded(std::string code) {
  code.resize(3, ' ');
  return code;
}

// The list of the choice window: Page Up and Home select the first entry,
// Page Down and End the last, Left and Up the one before, Right and Down the
// one after; any other key ends the choice.
class cResDllList : public ListBox {
 public:
  cResDllList(Window* parent, const Link& done) : ListBox(parent), m_done(done) {}
  void KeyInput(const KeyEvent& event) override {
    const std::uint16_t count = GetEntryCount();
    const std::uint16_t pos = GetSelectEntryPos();
    switch (event.GetKeyCode().GetCode()) {
      case 0: break;  // a modifier alone
      case KEY_PAGEUP:
      case KEY_HOME:
        if (count > 0) SelectEntryPos(0);
        break;
      case KEY_PAGEDOWN:
      case KEY_END:
        if (count > 0) SelectEntryPos(static_cast<std::uint16_t>(count - 1));
        break;
      case KEY_LEFT:
      case KEY_UP:
        if (pos != LISTBOX_ENTRY_NOTFOUND && pos > 0) SelectEntryPos(static_cast<std::uint16_t>(pos - 1));
        break;
      case KEY_RIGHT:
      case KEY_DOWN:
        if (pos == LISTBOX_ENTRY_NOTFOUND && count > 0) SelectEntryPos(0);
        else if (pos + 1 < count) SelectEntryPos(static_cast<std::uint16_t>(pos + 1));
        break;
      default:
        (void)m_done.Call(this);
        break;
    }
  }

 private:
  Link m_done;
};

// The choice window: prompt, list of the libraries and OK.
class cResDllDialog : public ModalDialog {
 public:
  cResDllDialog(const std::vector<std::string>& names, const String& caption)
      : ModalDialog(nullptr), m_prompt(this), m_list(this, tl_MakeLink<&cResDllDialog::Done>(this)), m_ok(this) {
    SetText(caption);
    SetSizePixel(Size{400, 300});
    if (Application* app = ui_GetApplication()) {
      const Size screen = app->GetScreenSize();
      SetPosPixel(Point{screen.width / 2 - 200, screen.height / 2 - 150});
    }
    m_prompt.SetPosSizePixel(Point{10, 10}, Size{380, 140});
    m_prompt.SetText(String(kPrompt));
    m_list.SetPosSizePixel(Point{10, 160}, Size{380, 100});
    for (const std::string& name : names) m_list.InsertEntry(String(IN_ResDllEntry(name)));
    if (!names.empty()) m_list.SelectEntryPos(0);
    m_list.SetDoubleClickHdl(tl_MakeLink<&cResDllDialog::Done>(this));
    m_ok.SetPosSizePixel(Point{175, 268}, Size{50, 24});
    m_ok.SetText(String("OK"));
    m_ok.SetClickHdl(tl_MakeLink<&cResDllDialog::Done>(this));
    for (Window* w : {static_cast<Window*>(&m_prompt), static_cast<Window*>(&m_list), static_cast<Window*>(&m_ok)})
      w->Show();
    m_list.GrabFocus();
  }

  std::uint16_t Chosen() const {
    const std::uint16_t pos = m_list.GetSelectEntryPos();
    return pos >= m_list.GetEntryCount() ? 0 : pos;
  }

  // Closing the window (its title bar, Escape) ends the choice as well.
  bool Close() override {
    EndDialog(1);
    return true;
  }

 private:
  std::int32_t Done(void*) {
    EndDialog(1);
    return 0;
  }

  FixedText m_prompt;
  cResDllList m_list;
  PushButton m_ok;
};

}  // namespace

std::string IN_ResDllFolder(const char* arg0) {
  std::error_code ec;
  fs::path program;
  if (arg0 != nullptr && std::string(arg0).find('/') != std::string::npos) {
    program = fs::absolute(arg0, ec);
  } else {
    program = fs::read_symlink("/proc/self/exe", ec);
  }
  std::string folder = program.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string IN_NormaliseResDllName(const std::string& value) {
  std::string rest = value;
  std::string name;
  while (!rest.empty()) {
    const std::size_t plus = rest.find('+');
    std::string candidate = Upper(rest.substr(0, plus));
    rest = plus == std::string::npos ? std::string() : rest.substr(plus + 1);
    if (candidate.find(".DLL") == std::string::npos) candidate += ".DLL";
    if (candidate.size() == kNameLength) {
      if (candidate.compare(0, 2, AppPrefix()) == 0) return candidate;
      continue;  // a library of another program: try the rest
    }
    name = AppPrefix() + candidate;
    break;
  }
  return name;
}

std::vector<std::string> IN_FindResDlls(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  const std::string prefix = Upper(AppPrefix());
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string upper = Upper(name);
    if (upper.size() == kNameLength && upper.compare(0, 2, prefix) == 0 &&
        upper.compare(upper.size() - 4, 4, ".DLL") == 0)
      names.push_back(name);
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
  return names;
}

std::string IN_ResDllEntry(const std::string& name) { return CodePart(name, 2) + " - " + CodePart(name, 5); }

std::uint16_t IN_RunResDllDialog(const std::vector<std::string>& names, const String& caption) {
  if (!ui_HasGui()) return 0;  // nobody to ask: the first library
  cResDllDialog dialog(names, caption);
  (void)dialog.Execute();
  return dialog.Chosen();
}

int IN_CheckResDllExists(const std::string& folder, const std::string& name, const String& caption) {
  for (const std::string& found : IN_FindResDlls(folder)) {
    if (Upper(found) == Upper(name)) return 0;
  }
  const std::string text = "<" + name +
                           ">\nnicht gefunden!\nnot found!\nnon trovato!\nnon trouv\xE9!\nNo se encontr\xF3!\n"
                           "\xED\xE5 \xED\xE0\xE9\xE4\xE5\xED!\nnem tal\xE1lhat\xF3!\n";
  (void)ui_ShowBox(BoxKind::Error, BOX_OK, caption.Std(), text);
  return 3;
}

void IN_ChooseResDll(String* result, int argc, char** argv) {
  if (result == nullptr || argc < 1 || argv == nullptr) return;
  const std::string folder = IN_ResDllFolder(argv[0]);
  const String caption(argv[0]);
  std::string name;
  for (int i = 0; argc > 1 && i < argc; ++i) {
    if (argv[i] != nullptr && Upper(std::string(argv[i]).substr(0, 4)) == "-RES") {
      name = IN_NormaliseResDllName(std::string(argv[i]).substr(4));
      break;
    }
  }
  if (name.empty()) {
    const std::vector<std::string> names = IN_FindResDlls(folder);
    if (names.empty()) {
      (void)ui_ShowBox(BoxKind::Error, BOX_OK, caption.Std(), kNoLibrary);
    } else if (names.size() == 1) {
      name = names.front();
    } else {
      name = names[std::min<std::size_t>(IN_RunResDllDialog(names, caption), names.size() - 1)];
    }
  }
  if (!name.empty() && IN_CheckResDllExists(folder, name, caption) == 0) *result = String(name);
}

void IN_SetResCountry() {
  std::string country = "D";
  std::string language = "D";
  if (!cv2_sResDll.Std().empty()) {
    const std::string name = Upper(cv2_sResDll.Std());
    country = CodePart(name, 2);
    language = CodePart(name, 5);
  }
  const std::string c = Padded(country);
  const std::string l = Padded(language);
  std::copy(c.begin(), c.end(), cv2_szResCountry);
  cv2_szResCountry[3] = '\0';
  std::copy(l.begin(), l.end(), cv2_szResLanguage);
  cv2_szResLanguage[3] = '\0';
}

bool IN_LoadResDll(const std::string& folder, std::string* error) {
  if (cv2_sResDll.Std().empty()) {
    if (error) *error = "no resource library chosen";
    return false;
  }
  // The library's own spelling of the name (names compare without regard to case).
  std::string path = folder + cv2_sResDll.Std();
  for (const std::string& found : IN_FindResDlls(folder)) {
    if (Upper(found) == Upper(cv2_sResDll.Std())) path = folder + found;
  }
  return res_LoadResourceLibrary(path, error) && ui_LoadResources(path, error);
}
