#include "valuation/c_kunde.h"

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkaha.h"

namespace {

String Col(const char* text, std::int16_t ind) { return ind == 0 ? String(text) : String(); }

}  // namespace

c_Kunde& c_Kunde::operator=(const t_KVRRKAHA& r) {
  adrNr = r.KAHA_KFAD_LNR_ind == 0 ? r.KAHA_KFAD_LNR : 0;
  kundenNr = Col(r.KAHA_KUN_NR, r.KAHA_KUN_NR_ind);
  anrede = Col(r.KAHA_ANREDE, r.KAHA_ANREDE_ind);
  name = Col(r.KAHA_NAME, r.KAHA_NAME_ind);
  vorname = Col(r.KAHA_VORNAME, r.KAHA_VORNAME_ind);
  strasse = Col(r.KAHA_STRASSE, r.KAHA_STRASSE_ind);
  plz = Col(r.KAHA_PLZ_STR, r.KAHA_PLZ_STR_ind);
  ort = Col(r.KAHA_ORT, r.KAHA_ORT_ind);
  telPrivat = Col(r.KAHA_TEL_PRIVAT, r.KAHA_TEL_PRIVAT_ind);
  telGesch = Col(r.KAHA_TEL_GESCH, r.KAHA_TEL_GESCH_ind);
  telMobil = Col(r.KAHA_TEL_MOBIL, r.KAHA_TEL_MOBIL_ind);
  telFax = Col(r.KAHA_TEL_FAX, r.KAHA_TEL_FAX_ind);
  eMail = Col(r.KAHA_E_MAIL, r.KAHA_E_MAIL_ind);
  land = Col(r.KAHA_ADR_LKZ, r.KAHA_ADR_LKZ_ind);
  geburt = Date();
  if (r.KAHA_GEBURT_ind == 0) {
    geburt = Date(static_cast<std::uint16_t>(sqlt_DtGet(r.KAHA_GEBURT, DT_DD)),
                  static_cast<std::uint16_t>(sqlt_DtGet(r.KAHA_GEBURT, DT_MO)),
                  static_cast<std::uint16_t>(sqlt_DtGet(r.KAHA_GEBURT, DT_YY)));
  }
  nameGeb = Col(r.KAHA_NAME_GEB, r.KAHA_NAME_GEB_ind);
  ortGeb = Col(r.KAHA_ORT_GEB, r.KAHA_ORT_GEB_ind);
  plzPostfach = Col(r.KAHA_PLZ_POSTF, r.KAHA_PLZ_POSTF_ind);
  postfach = Col(r.KAHA_POSTFACH, r.KAHA_POSTFACH_ind);
  beruf = Col(r.KAHA_BERUF, r.KAHA_BERUF_ind);
  firma = Col(r.KAHA_FIRMA, r.KAHA_FIRMA_ind);
  kzUst = r.KAHA_KZ_UST != 0 ? String(static_cast<char>(r.KAHA_KZ_UST)) : String();
  steuerId = Col(r.KAHA_STEU_ID, r.KAHA_STEU_ID_ind);
  kundenartBenennung = Col(r.KAHA_KFKA_BENN, r.KAHA_KFKA_BENN_ind);
  kzStkun = String(r.KAHA_KZ_STKUN);
  kundenart = Col(r.KAHA_KA_KUERZEL, r.KAHA_KA_KUERZEL_ind);
  az = String(r.KAHA_AZ);
  sprache = r.KAHA_ISO_SPR_ind == 0 ? String(std::string(r.KAHA_ISO_SPR).substr(0, 2)) : String();
  return *this;
}

String c_Kunde::IsoSprache(const String& code) {
  std::string c = code.Std();
  c.erase(c.find_last_not_of(' ') + 1);
  if (c == "D") return String("de");
  if (c == "I") return String("it");
  if (c == "E") return String("es");
  if (c == "F") return String("fr");
  if (c == "RUS") return String("ru");
  return String();
}

std::string Kx_LikeLiteral(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == '!') out += '!';
    out += c;
  }
  return out;
}

std::int32_t c_kxKunde::SelectListe() {
  const c_Kunde& k = m_aKunde;
  // Criteria in their fixed order; each a bound, escaped value.
  struct Criterion {
    const char* column;
    const String* value;
  };
  const Criterion criteria[] = {{"KAHA_KUN_NR", &k.kundenNr}, {"KAHA_NAME", &k.name},   {"KAHA_VORNAME", &k.vorname},
                                {"KAHA_STRASSE", &k.strasse}, {"KAHA_PLZ_STR", &k.plz}, {"KAHA_ORT", &k.ort}};
  std::vector<std::string> values;
  std::string where = "KAHA_ST IN ( '1' , '2' , '3' )";
  const auto like = [&](const char* column, const String& value) {
    values.push_back(Kx_LikeLiteral(value.Std()));
    return std::string("LOWER ( ") + column + " ) LIKE LOWER ( %s ) ESCAPE '!'";
  };
  for (const Criterion& c : criteria) {
    if (!c.value->IsEmpty()) where += " AND " + like(c.column, *c.value);
  }
  if (!k.kundenart.IsEmpty() && !k.kundenartBenennung.IsEmpty()) {
    where += " AND ( " + like("KAHA_KA_KUERZEL", k.kundenart);
    where += " OR " + like("KAHA_KFKA_BENN", k.kundenartBenennung) + " )";
  } else if (!k.kundenart.IsEmpty()) {
    where += " AND " + like("KAHA_KA_KUERZEL", k.kundenart);
  } else if (!k.kundenartBenennung.IsEmpty()) {
    where += " AND " + like("KAHA_KFKA_BENN", k.kundenartBenennung);
  }
  if (!k.land.IsEmpty()) where += " AND " + like("KAHA_ADR_LKZ", k.land);

  // Host buffers: a criterion is cut to the widest column it can meet.
  std::vector<std::vector<char>> buffers;
  std::vector<t_HostVar> in;
  for (const std::string& v : values) {
    buffers.emplace_back(v.begin(), v.end());
    buffers.back().push_back('\0');
  }
  for (std::vector<char>& b : buffers) {
    in.push_back({b.data(), HT_CHAR, static_cast<std::int16_t>(-static_cast<int>(b.size() - 1)), 0, nullptr});
  }

  const std::string text =
      "SELECT DISTINCT KAHA_AZ , KAHA_KUN_NR , KAHA_ANREDE , KAHA_NAME , KAHA_VORNAME , KAHA_STRASSE , "
      "KAHA_PLZ_STR , KAHA_ORT , KAHA_TEL_PRIVAT , KAHA_TEL_GESCH , KAHA_TEL_FAX , KAHA_TEL_MOBIL , KAHA_E_MAIL , "
      "KAHA_ADR_LKZ , KAHA_GEBURT , KAHA_BERUF , KAHA_PLZ_POSTF , KAHA_KZ_STKUN , KAHA_KA_KUERZEL , KAHA_POSTFACH , "
      "KAHA_FIRMA , KAHA_KZ_UST , KAHA_ORT_GEB , KAHA_KFKA_BENN , KAHA_STEU_ID FROM KVRRKAHA WHERE " +
      where;
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return sqlc_GetStatus()->code;
  static std::int32_t cursor = 0;
  constexpr const char* kName = "KXKUNDE";
  std::int32_t rc = sqlc_OpenCursor(&cursor, kName, text.c_str(), static_cast<int>(in.size()), in.data());
  while (rc == 0) {
    t_KVRRKAHA r;
    (void)sql_KVRRKAHA_Init(&r);
    const auto ch = [](char* buf, std::size_t size, std::int16_t* ind) {
      return t_HostVar{buf, HT_CHAR, static_cast<std::int16_t>(-static_cast<int>(size - 1)), 0, ind};
    };
    std::int16_t azInd = 0, ustInd = -1, gebInd = -1, stkunInd = 0;
    std::int8_t ust = 0;
    t_DateTime geb;
    sqlt_DtInit(geb, DT_RANGE_YYDD);
    const t_HostVar out[] = {
        ch(r.KAHA_AZ, sizeof r.KAHA_AZ, &azInd),
        ch(r.KAHA_KUN_NR, sizeof r.KAHA_KUN_NR, &r.KAHA_KUN_NR_ind),
        ch(r.KAHA_ANREDE, sizeof r.KAHA_ANREDE, &r.KAHA_ANREDE_ind),
        ch(r.KAHA_NAME, sizeof r.KAHA_NAME, &r.KAHA_NAME_ind),
        ch(r.KAHA_VORNAME, sizeof r.KAHA_VORNAME, &r.KAHA_VORNAME_ind),
        ch(r.KAHA_STRASSE, sizeof r.KAHA_STRASSE, &r.KAHA_STRASSE_ind),
        ch(r.KAHA_PLZ_STR, sizeof r.KAHA_PLZ_STR, &r.KAHA_PLZ_STR_ind),
        ch(r.KAHA_ORT, sizeof r.KAHA_ORT, &r.KAHA_ORT_ind),
        ch(r.KAHA_TEL_PRIVAT, sizeof r.KAHA_TEL_PRIVAT, &r.KAHA_TEL_PRIVAT_ind),
        ch(r.KAHA_TEL_GESCH, sizeof r.KAHA_TEL_GESCH, &r.KAHA_TEL_GESCH_ind),
        ch(r.KAHA_TEL_FAX, sizeof r.KAHA_TEL_FAX, &r.KAHA_TEL_FAX_ind),
        ch(r.KAHA_TEL_MOBIL, sizeof r.KAHA_TEL_MOBIL, &r.KAHA_TEL_MOBIL_ind),
        ch(r.KAHA_E_MAIL, sizeof r.KAHA_E_MAIL, &r.KAHA_E_MAIL_ind),
        ch(r.KAHA_ADR_LKZ, sizeof r.KAHA_ADR_LKZ, &r.KAHA_ADR_LKZ_ind),
        {&geb, HT_DATETIME, DT_YY, DT_DD, &gebInd},
        ch(r.KAHA_BERUF, sizeof r.KAHA_BERUF, &r.KAHA_BERUF_ind),
        ch(r.KAHA_PLZ_POSTF, sizeof r.KAHA_PLZ_POSTF, &r.KAHA_PLZ_POSTF_ind),
        ch(r.KAHA_KZ_STKUN, sizeof r.KAHA_KZ_STKUN, &stkunInd),
        ch(r.KAHA_KA_KUERZEL, sizeof r.KAHA_KA_KUERZEL, &r.KAHA_KA_KUERZEL_ind),
        ch(r.KAHA_POSTFACH, sizeof r.KAHA_POSTFACH, &r.KAHA_POSTFACH_ind),
        ch(r.KAHA_FIRMA, sizeof r.KAHA_FIRMA, &r.KAHA_FIRMA_ind),
        {&ust, HT_TINYINT, 0, 0, &ustInd},
        ch(r.KAHA_ORT_GEB, sizeof r.KAHA_ORT_GEB, &r.KAHA_ORT_GEB_ind),
        ch(r.KAHA_KFKA_BENN, sizeof r.KAHA_KFKA_BENN, &r.KAHA_KFKA_BENN_ind),
        ch(r.KAHA_STEU_ID, sizeof r.KAHA_STEU_ID, &r.KAHA_STEU_ID_ind),
    };
    rc = sqlc_Fetch(cursor, kName, static_cast<int>(std::size(out)), out);
    if (rc != 0) break;
    r.KAHA_GEBURT = geb;
    r.KAHA_GEBURT_ind = gebInd;
    r.KAHA_KZ_UST = ustInd == 0 ? ust : 0;
    auto customer = std::make_unique<c_Kunde>();
    *customer = r;
    m_aListe.push_back(std::move(customer));
  }
  (void)sqlc_CloseCursor(&cursor, kName);
  (void)sql_TaAbort(ta);
  return rc == 100 ? 0 : rc;
}

bool c_kxKunde::SeekListe(std::size_t pos) {
  if (pos >= m_aListe.size()) return false;
  m_aKunde = *m_aListe[pos];
  return true;
}
