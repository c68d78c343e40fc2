#include "print/cllprojectpatcher.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/report/rpt_project.h"

namespace {

constexpr std::uint32_t kCopyAll = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kSectionOffset = 8;

bool Has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

const char* LevelName(std::int32_t level) {
  switch (level) {
    case PL_DATA: return "PL_DATA";
    case PL_HEADER: return "PL_HEADER";
    case PL_FOOTER: return "PL_FOOTER";
    case PL_GROUP_HEADER: return "PL_GROUP_HEADER";
    default: return "PL_GROUP_FOOTER";
  }
}

}  // namespace

cLLProjectPatcher::cLLProjectPatcher() {
  cLLTraceScope t("cLLProjectPatcher::cLLProjectPatcher() - Konstruktor");
  Init();
}

cLLProjectPatcher::~cLLProjectPatcher() {
  cLLTraceScope t("cLLProjectPatcher::~cLLProjectPatcher() - Destruktor");
  Init();
}

void cLLProjectPatcher::Init() {
  cLLTraceScope t("cLLProjectPatcher::Init()");
  m_header.Init();
  m_body.Init();
  m_footer.Init();
  m_groupHeader.Init();
  m_groupFooter.Init();
  m_defaultFont = String();
  m_level = PL_NONE;
}

bool cLLProjectPatcher::PatchProject(String sFileNamePath) {
  cLLTraceScope t("PatchProject( String sFileNamePath )");
  m_level = PL_NONE;
  const std::string path = sFileNamePath.Std();
  std::ifstream in(path, std::ios::binary);
  if (!in || path.size() < 3) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  t.Message(("Projekt-Datei fehlerfrei ge\xF6" "ffnet: " + path).c_str());

  struct Marker {
    const char* text;
    cLLTableArea* area;
    std::int32_t level;
  } const markers[] = {{"[Body]", &m_body, PL_DATA},
                       {"[Header]", &m_header, PL_HEADER},
                       {"[Footer]", &m_footer, PL_FOOTER},
                       {"[GroupHeader]", &m_groupHeader, PL_GROUP_HEADER},
                       {"[GroupFooter]", &m_groupFooter, PL_GROUP_FOOTER}};

  std::string out;
  std::uint32_t counter = 0;
  std::uint32_t resume = kCopyAll;
  bool sectionRun = false;         // resume was set by a section marker
  String pending;
  std::vector<std::string> held;   // lines given way to a section's text, until its "LCondition=" line
  std::string heldText;            // that section's text
  const auto flushHeld = [&] {
    for (const std::string& h : held) out += h;
    held.clear();
    heldText.clear();
  };

  for (std::size_t from = 0; from < text.size();) {
    const std::size_t lf = text.find('\n', from);
    const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
    const std::string raw = text.substr(from, end - from);
    from = end;
    ++counter;

    if (Has(raw, "Identifier=<StammdatenTemplate>")) {
      m_level = PL_FOUND;
      t.Message("Tabellen-Template gefunden");
      t.Message("Patch-Level: PL_FOUND");
    } else if (Has(raw, "DefaultFont/Default") && m_level == PL_FOUND) {
      if (!m_defaultFont.IsEmpty()) {
        pending = cLLFont(m_defaultFont).GetProjectString(true);
        resume = counter;
        sectionRun = false;
        m_level = PL_FONT;
        t.Message("Patch-Level: PL_FONT");
      }
    } else if (m_level >= PL_FOUND) {
      for (const Marker& m : markers) {
        if (!Has(raw, m.text)) continue;
        if (m.area->GetCellCount() > 0) {
          pending = m.area->GetProjectString();
          resume = counter + kSectionOffset;
          sectionRun = true;
          m_level = m.level;
          t.Message((std::string("Patch-Level: ") + LevelName(m.level)).c_str());
        }
        break;
      }
    }

    if (counter < resume) {
      // A section whose replacement met no "LCondition=" line before copying
      // began again keeps its own lines.
      if (!held.empty()) flushHeld();
      if (!(Has(raw, "DefaultFont/") && m_level == PL_FONT)) out += raw;
    } else if (sectionRun) {
      held.push_back(raw);
      if (!pending.IsEmpty()) {
        heldText = pending.Std();
        pending = String();
      }
    } else if (!pending.IsEmpty()) {
      out += pending.Std();
      pending = String();
    }

    if (Has(raw, "LCondition=") || m_level == PL_FONT) {
      if (resume != kCopyAll) t.Message("Patch Abbruchbedingung ist TRUE");
      resume = kCopyAll;
      if (!held.empty()) {
        out += heldText;
        held.clear();
        heldText.clear();
      }
    }
  }
  flushHeld();

  const std::string patched = path.substr(0, path.size() - 3) + "plf";
  std::string error;
  if (rpt_WriteFileWhole(patched, out, &error) != 0) {
    t.Message(error.c_str());
    return false;
  }
  t.Message(("Neue Projekt-Datei fehlerfrei angelegt: " + patched).c_str());
  if (std::rename(patched.c_str(), path.c_str()) != 0) {
    std::remove(patched.c_str());
    return false;
  }
  t.Message("gepatchte Projekt-Datei umbenannt");
  return true;
}
