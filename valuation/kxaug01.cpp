#include "valuation/kxaug01.h"

#include <cstdlib>
#include <cstring>

#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/cv2_globals.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr std::uint16_t DLG_KXAUG01 = 4323;

std::uint32_t Be32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t Crc32(const char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= static_cast<unsigned char>(data[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

const char* Tabelle(char archive) {
  switch (archive) {
    case 'J': return "XGRH";
    case 'N': return "XGRC";
    case '3': return "XGR3";
    case '4': return "XGR4";
    default: return "XGR5";
  }
}

}  // namespace

bool Kx_RimBildGroesse(const std::string& bytes, std::uint32_t* width, std::uint32_t* height) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return false;
  std::size_t at = 8;
  bool header = false;
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = Be32(bytes, at);
    if (length > bytes.size() - at - 12) return false;  // the chunk runs past the bytes
    const std::string type = bytes.substr(at + 4, 4);
    if (Crc32(bytes.data() + at + 4, length + 4) != Be32(bytes, at + 8 + length)) return false;
    if (!header) {
      if (type != "IHDR" || length != 13) return false;
      *width = Be32(bytes, at + 8);
      *height = Be32(bytes, at + 12);
      if (*width == 0 || *height == 0 || *width > 4096 || *height > 4096) return false;
      header = true;
    } else if (type == "IEND") {
      return at + 12 + length == bytes.size();
    }
    at += 12 + length;
  }
  return false;
}

c_AvGrafik::c_AvGrafik(std::int8_t fza, std::int16_t hst, std::int16_t ht, const t_AvZeiger& candidates)
    : m_fza(fza), m_hst(hst), m_ht(ht), m_elemente(candidates) {}

RC c_AvGrafik::Kx_LadeGrafiken() {
  m_geladen = 0;
  m_grafiken.clear();
  std::string numbers;
  for (const t_AvElement* e : m_elemente) numbers += (numbers.empty() ? "" : ",") + std::to_string(e->Av);
  if (numbers.empty()) return RC_OK;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  std::int32_t fza = m_fza, hst = m_hst, ht = m_ht;
  const t_HostVar keys[3] = {{&fza, HT_INTEGER, 0, 0, nullptr}, {&hst, HT_INTEGER, 0, 0, nullptr},
                             {&ht, HT_INTEGER, 0, 0, nullptr}};
  // The numbers are the program's own integers, written in decimal.
  const std::string query =
      "SELECT DTAV_GRA, DTHT_KZ_ARCHIV, DTAV_AV FROM KVRRDTAV, KVRRDTHT WHERE DTAV_FZA=%s AND DTAV_FZA = DTHT_FZA "
      "AND DTAV_HST=%s AND DTAV_HST = DTHT_HST AND DTAV_HT=%s AND DTAV_HT = DTHT_HT AND DTAV_GRA IS NOT NULL "
      "AND DTAV_AV IN (" + numbers + ")";
  std::int32_t cursor = 0;
  if (sqlc_OpenCursor(&cursor, "KXAUG01_DTAV", query.c_str(), 3, keys) != 0) rc = sql_CheckError();
  while (rc == RC_OK) {
    double gra = 0;
    char archive[2] = {};
    std::int32_t av = 0;
    const t_HostVar out[3] = {{&gra, HT_DOUBLE, 0, 0, nullptr},
                              {archive, HT_CHAR, -1, 0, nullptr},
                              {&av, HT_INTEGER, 0, 0, nullptr}};
    const std::int32_t status = sqlc_Fetch(cursor, "KXAUG01_DTAV", 3, out);
    if (status == 100) break;
    if (status != 0) {
      rc = sql_CheckError();
      break;
    }
    t_AvGrafikEintrag entry;
    entry.Tabelle = Tabelle(archive[0]);
    entry.Hst = m_hst;
    entry.Gra = gra;
    entry.Av = av;
    for (const t_AvElement* e : m_elemente)
      if (e->Av == av) entry.AvBenn = e->AvBenn;
    m_grafiken.push_back(entry);
  }
  (void)sqlc_CloseCursor(&cursor, "KXAUG01_DTAV");
  for (t_AvGrafikEintrag& entry : m_grafiken) {
    if (rc != RC_OK) break;
    // The table name is one of five fixed names.
    const std::string& t = entry.Tabelle;
    const std::string text = "SELECT " + t + "_DATEN FROM KVRR" + t + " WHERE " + t + "_HST=%s AND " + t + "_GRA=%s";
    std::int32_t make = entry.Hst;
    double number = entry.Gra;
    const t_HostVar in[2] = {{&make, HT_INTEGER, 0, 0, nullptr}, {&number, HT_DOUBLE, 0, 0, nullptr}};
    std::int32_t c = 0;
    if (sqlc_OpenCursor(&c, "KXAUG01_BILD", text.c_str(), 2, in) != 0) {
      rc = sql_CheckError();
      break;
    }
    if (sqlc_Fetch(c, "KXAUG01_BILD", 0, nullptr) == 0 && !sqlc_ColumnIsNull(c, 0)) {
      t_BlobValue blob{};
      blob.mode = BLOB_ALLOCATE;
      if (sqlc_GetColumn(c, 0, {&blob, HT_BLOB, 0, 0, nullptr}) == 0 && blob.mode == BLOB_MEMORY) {
        std::string bytes(static_cast<const char*>(blob.buffer), static_cast<std::size_t>(blob.length));
        std::free(blob.buffer);
        if (Kx_RimBildGroesse(bytes, &entry.Breite, &entry.Hoehe)) {
          entry.Bild = std::move(bytes);
          ++m_geladen;
        }
      }
    }
    (void)sqlc_CloseCursor(&c, "KXAUG01_BILD");
  }
  (void)sql_TaAbort(ta);
  return rc;
}

c_dlg_kxaug01::c_dlg_kxaug01(Window* parent, const c_AvGrafik* grafik)
    : ModalDialog(parent, ResId(DLG_KXAUG01)), m_pGrafik(grafik) {
  m_pGrid = std::make_unique<ListBox>(this, ResId(ID_GRID));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  m_pOk->SetClickHdl(tl_MakeLink<&c_dlg_kxaug01::Kx_ClickButton>(this));
  m_pCancel->SetClickHdl(tl_MakeLink<&c_dlg_kxaug01::Kx_ClickButton>(this));
  m_pGrid->SetDoubleClickHdl(tl_MakeLink<&c_dlg_kxaug01::DoppelklickHdl>(this));
}

c_dlg_kxaug01::~c_dlg_kxaug01() = default;

PushButton* c_dlg_kxaug01::Button(std::uint16_t id) const {
  return id == ID_OK ? m_pOk.get() : id == ID_CANCEL ? m_pCancel.get() : nullptr;
}

void c_dlg_kxaug01::Fuellen() {
  m_pGrid->Clear();
  if (m_pGrafik == nullptr) return;
  for (const t_AvGrafikEintrag& e : m_pGrafik->Grafiken()) {
    std::string name = e.AvBenn;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    m_pGrid->InsertEntry(String((e.Av == m_markiert ? "* " : "  ") + name));
  }
}

std::int32_t c_dlg_kxaug01::Kx_Execute(std::int32_t preset) {
  m_markiert = preset;
  Fuellen();
  if (Execute() != 0) return 0;
  return m_markiert != 0 ? m_markiert : -1;
}

void c_dlg_kxaug01::Kx_ZelleDoppelklick(std::uint16_t pos) {
  if (m_pGrafik == nullptr || pos >= m_pGrafik->Grafiken().size()) return;
  const std::int32_t av = m_pGrafik->Grafiken()[pos].Av;
  m_markiert = m_markiert == av ? 0 : av;
  Fuellen();
}

std::int32_t c_dlg_kxaug01::DoppelklickHdl(Control*) {
  if (m_pGrid->GetSelectEntryCount() > 0) Kx_ZelleDoppelklick(m_pGrid->GetSelectEntryPos(0));
  return 0;
}

std::int32_t c_dlg_kxaug01::Kx_ClickButton(Control* button) {
  EndDialog(button == m_pOk.get() ? 0 : 2);
  return 1;
}
