#include "print/kx_vertrag_layouts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkdaa.h"
#include "tables/kvrrkdal.h"

namespace {

struct t_Layout {
  const char* name;
  const char* datei;
  const char* beschreibung;
};
constexpr t_Layout kLayouts[] = {
    {"Gebrauchtwagenankauf", "gebrauchtwagenankauf.lst", "Ankaufvertrag"},
    {"Bestellung", "bestellung.lst", "Bestellung"},
};

// The variables of the contract layouts: item of list 4475, type letter of
// the catalogue and sample value.
struct t_Variable {
  std::uint16_t item;
  const char* typ;
  const char* muster;
};
constexpr t_Variable kVariablen[] = {
    {288, "B", "1"},           {1101, "T", "A-000001"}, {1102, "T", "WVWZZZ1JZXW000001"},
    {1103, "T", "Marke"},      {1104, "T", "Modell"},   {1105, "D", "01.01.2020"},
    {1106, "N", "50000"},      {1107, "T", "M-AB 123"}, {1108, "T", "10.000,00"},
    {1109, "D", "01.01.2024"}, {1110, "T", "Ankaufvertrag"}, {1111, "T", "Name"},
    {1112, "T", "Strasse 1"},  {1113, "T", "12345 Ort"}, {1114, "T", "Name"},
    {1115, "T", "Strasse 1"},  {1116, "T", "12345 Ort"},
};

void Put(char* target, std::size_t size, const std::string& text) { std::snprintf(target, size, "%s", text.c_str()); }

bool Lies(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !text->empty();
}

RC Katalogzeile(const std::string& query, const std::string& name, const char* typ, const char* muster) {
  t_KVRRKDAA row;
  RC rc = sql_KVRRKDAA_Init(&row);
  Put(row.KDAA_ABFRAGE, sizeof row.KDAA_ABFRAGE, query);
  Put(row.KDAA_AFELD, sizeof row.KDAA_AFELD, name);
  Put(row.KDAA_LKZ, sizeof row.KDAA_LKZ, cv2_szKdbCountry);
  Put(row.KDAA_SPR, sizeof row.KDAA_SPR, cv2_szKdbLanguage);
  t_KVRRKDAA found = row;
  if (rc == RC_OK) rc = sql_KVRRKDAA_Read(cv2_lDbIdDisk, &found);
  if (rc != RC_NOROW) return rc;
  Put(row.KDAA_KZ_AF_ART, sizeof row.KDAA_KZ_AF_ART, "V");
  Put(row.KDAA_KZ_AF_TYP, sizeof row.KDAA_KZ_AF_TYP, typ);
  Put(row.KDAA_KZ_AF_ORT, sizeof row.KDAA_KZ_AF_ORT, " ");
  Put(row.KDAA_VORSCHAU, sizeof row.KDAA_VORSCHAU, muster);
  row.KDAA_VORSCHAU_ind = 0;
  return sql_KVRRKDAA_Insert(cv2_lDbIdDisk, &row);
}

RC Layout(const std::string& query, const t_Layout& l, const std::string& text) {
  t_KVRRKDAL row;
  RC rc = sql_KVRRKDAL_Init(&row);
  Put(row.KDAL_ABFRAGE, sizeof row.KDAL_ABFRAGE, query);
  Put(row.KDAL_LAYOUT, sizeof row.KDAL_LAYOUT, l.name);
  Put(row.KDAL_LKZ, sizeof row.KDAL_LKZ, cv2_szKdbCountry);
  Put(row.KDAL_SPR, sizeof row.KDAL_SPR, cv2_szKdbLanguage);
  t_KVRRKDAL found = row;
  if (rc == RC_OK) rc = sql_KVRRKDAL_Read(cv2_lDbIdDisk, &found);
  std::free(found.KDAL_DATEN.buffer);
  if (rc != RC_NOROW) return rc;
  Put(row.KDAL_BESCHR, sizeof row.KDAL_BESCHR, l.beschreibung);
  row.KDAL_BESCHR_ind = 0;
  std::string copy = text;
  row.KDAL_DATEN.mode = BLOB_MEMORY;
  row.KDAL_DATEN.buffer = copy.data();
  row.KDAL_DATEN.length = static_cast<std::int32_t>(copy.size());
  rc = sql_KVRRKDAL_Insert(cv2_lDbIdDisk, &row);
  row.KDAL_DATEN.buffer = nullptr;
  return rc;
}

}  // namespace

std::string KX_Layoutordner() {
  std::error_code ec;
  const std::filesystem::path bibliothek =
      std::filesystem::weakly_canonical(std::filesystem::path(cv2_sPathExe.Std()) / cv2_sResDll.Std(), ec);
  return (bibliothek.parent_path() / "layouts").string();
}

RC KX_VertragslayoutsEinrichten(const std::string& folder) {
  std::string texte[std::size(kLayouts)];
  for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
    if (!Lies(folder + "/" + kLayouts[i].datei, &texte[i])) return RC_CANCEL;
  }
  const std::string query = res_String(4977, 57);
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  for (std::size_t i = 0; rc == RC_OK && i < std::size(kLayouts); ++i) rc = Layout(query, kLayouts[i], texte[i]);
  for (const t_Variable& v : kVariablen) {
    if (rc == RC_OK) rc = Katalogzeile(query, res_String(4475, v.item), v.typ, v.muster);
  }
  if (rc == RC_OK) rc = Katalogzeile(res_String(4977, 71), res_String(4977, 94), "N", "1");
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  if (rc != RC_OK) (void)sql_TaAbort(ta);
  return rc;
}
