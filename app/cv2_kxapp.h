// The main program's application object: the resource library and the
// database phases before the start-up, and the program body: the right to
// work with the program (8000), the lists the body keeps, the main window
// with its placement from the parameter store and the event loop, or the
// one residual-value action with the argument "NVX".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/cv2_application.h"
#include "platform/ui/ui_types.h"

class KXHPT;

class cv2_KXApplication : public cv2_Application {
 public:
  cv2_KXApplication();
  ~cv2_KXApplication() override;

  Window* GetMainWindow() override;
  void PreInit() override;
  RC AfterLogon() override { return RC_OK; }
  void RunProgram(int argc, char** argv) override;
  RC BeforeLogoff() override { return RC_OK; }

  // Whether an argument equals the word (without regard to case), or with
  // prefix set begins with it; the program path counts as an argument.
  bool IstArgumentVorhanden(const char* word, bool prefix) const;
  // The rest behind the prefix of the last argument that begins with it
  // (without regard to case), or null.
  const char* GetArgumentWert(const char* prefix) const;
  // Switches the help to another file (or HTML folder); the previous name.
  String SetHelpFile(const String& file);
  // Restore and save the main window's placement (parameter store, group
  // "WINDOW"); 0.
  RC LeseIniDaten();
  RC SchreibeIniDaten();

  KXHPT* GetKxMainWindow() const { return m_pMainWindow; }
  const Point& GetWindowPos() const { return m_pos; }
  const Size& GetWindowSize() const { return m_size; }
  std::int16_t GetWindowState() const { return m_nState; }

 protected:
  void DestroyMainWindow() override;

 private:
  KXHPT* m_pMainWindow = nullptr;
  Point m_pos;
  Size m_size;
  std::int16_t m_nState = 1;
};

// Version texts: 1 "32", 2 the version ("3.46"), 3 the build number, 4 the
// build date, 5 the build time, 6 "44"; any other kind an empty text.
std::string sb_GetVersionText(std::int16_t kind);

// The residual-value action of the main window (action 60, mode 4).
constexpr std::int16_t KX_ACTION_NVX = 60;
