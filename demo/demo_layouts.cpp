#include "demo/demo_layouts.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "demo/demo_util.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkdaa.h"
#include "tables/kvrrkdab.h"
#include "tables/kvrrkdal.h"
#include "tables/kvrrkdli.h"
#include "tables/kvrrktaf.h"

namespace {

// The evaluation queries (items of string list 4977), their layout file and
// the names of the stored layout and list.
const struct {
  std::uint16_t query;
  const char* file;
  const char* layout;
  const char* list;
} kListen[] = {
    {68, "bestandsliste.lst", "Bestand", "Bestandsliste"},
    {65, "gruppenliste.lst", "Hersteller", "Nach Herstellern"},
    {66, "gruppenliste.lst", "Fahrzeugklassen", "Nach Fahrzeugklassen"},
    {67, "gruppenliste.lst", "Standzeiten", "Nach Standzeiten"},
};

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The names a layout prints: those of its table bodies are fields, the
// others variables.
RC StoreNames(std::int32_t db, const std::string& query, const std::string& layout) {
  const std::regex placeholder("\\{([A-Za-z.]+)\\}");
  std::set<std::string> done;
  std::size_t bodyFrom = layout.find("[Body]");
  const std::size_t bodyTo = layout.find("[Footer]", bodyFrom == std::string::npos ? 0 : bodyFrom);
  for (auto it = std::sregex_iterator(layout.begin(), layout.end(), placeholder); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    if (name == "Page" || !done.insert(name).second) continue;
    const std::size_t at = static_cast<std::size_t>(it->position());
    const bool field = bodyFrom != std::string::npos && at > bodyFrom && at < bodyTo;
    t_KVRRKDAA row;
    DEMO_TRY(sql_KVRRKDAA_Init(&row));
    demo_Text(row.KDAA_ABFRAGE, query);
    demo_Text(row.KDAA_AFELD, name);
    demo_Text(row.KDAA_LKZ, "D  ");
    demo_Text(row.KDAA_SPR, "D  ");
    demo_Text(row.KDAA_KZ_AF_ART, field ? "F" : "V");
    demo_Text(row.KDAA_KZ_AF_TYP, "T");
    demo_Text(row.KDAA_KZ_AF_ORT, field ? "R" : " ");
    DEMO_SET_TEXT(row.KDAA_VORSCHAU, "x");
    DEMO_TRY(sql_KVRRKDAA_Insert(db, &row));
  }
  return RC_OK;
}

}  // namespace

RC demo_FillEvaluationLists(std::int32_t db, const std::string& layouts, std::string* missing) {
  for (const auto& l : kListen) {
    const std::string query = res_String(4977, l.query);
    if (query.empty()) {
      if (missing != nullptr) *missing = "4977/" + std::to_string(l.query);
      return RC_FAIL;
    }
    std::string text;
    if (!ReadFile(layouts + "/" + l.file, &text)) {
      if (missing != nullptr) *missing = l.file;
      return RC_FAIL;
    }
    t_KVRRKDAB dab;
    DEMO_TRY(sql_KVRRKDAB_Init(&dab));
    demo_Text(dab.KDAB_ABFRAGE, query);
    demo_Text(dab.KDAB_LKZ, "D  ");
    demo_Text(dab.KDAB_SPR, "D  ");
    DEMO_SET_TEXT(dab.KDAB_ANW_KURZ, "UQ  ");
    DEMO_TRY(sql_KVRRKDAB_Insert(db, &dab));
    DEMO_TRY(StoreNames(db, query, text));
    t_KVRRKDAL dal;
    DEMO_TRY(sql_KVRRKDAL_Init(&dal));
    demo_Text(dal.KDAL_ABFRAGE, query);
    demo_Text(dal.KDAL_LAYOUT, l.layout);
    demo_Text(dal.KDAL_LKZ, "D  ");
    demo_Text(dal.KDAL_SPR, "D  ");
    demo_Text(dal.KDAL_KB_KUE_ERS, "DEMO");
    demo_Text(dal.KDAL_KB_KUE_LAE, "DEMO");
    dal.KDAL_DATEN.mode = BLOB_MEMORY;
    dal.KDAL_DATEN.buffer = text.data();
    dal.KDAL_DATEN.length = static_cast<std::int32_t>(text.size());
    DEMO_TRY(sql_KVRRKDAL_Insert(db, &dal));
    // A saved filter without restrictions, so that the list administration
    // has a filter to offer.
    t_KVRRKTAF taf;
    DEMO_TRY(sql_KVRRKTAF_Init(&taf));
    demo_Text(taf.KTAF_ABFRAGE, query);
    demo_Text(taf.KTAF_NAME, "alle");
    demo_Text(taf.KTAF_ANW_KURZ, "UQ  ");
    demo_Text(taf.KTAF_SQL, " ");
    demo_Text(taf.KTAF_LKZ, "D  ");
    demo_Text(taf.KTAF_SPR, "D  ");
    DEMO_TRY(sql_KVRRKTAF_Insert(db, &taf));
    t_KVRRKDLI dli;
    DEMO_TRY(sql_KVRRKDLI_Init(&dli));
    demo_Text(dli.KDLI_LISTE, l.list);
    demo_Text(dli.KDLI_ABFRAGE, query);
    demo_Text(dli.KDLI_LAYOUT, l.layout);
    demo_Text(dli.KDLI_KTAF_NAME, "alle");
    demo_Text(dli.KDLI_KB_KUE_ERS, "DEMO");
    demo_Text(dli.KDLI_KB_KUE_LAE, "DEMO");
    demo_Text(dli.KDLI_LKZ, "D  ");
    demo_Text(dli.KDLI_SPR, "D  ");
    demo_Text(dli.KDLI_KZ_V_LISTE, " ");
    DEMO_TRY(sql_KVRRKDLI_Insert(db, &dli));
  }
  return RC_OK;
}
