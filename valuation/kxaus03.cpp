// The reads of the equipment engine over the supplier's reference data and
// the installation's residual-value equipment list. Every value of the type
// key reaches SQL as a bound value.
#include <cmath>
#include <cstring>
#include <ctime>

#include "base/sql_check.h"
#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "valuation/kxaus01.h"

namespace {

// One open cursor; closed when the scope ends.
class Cursor {
 public:
  explicit Cursor(const char* name) : m_name(name) {}
  ~Cursor() { (void)sqlc_CloseCursor(&m_cursor, m_name); }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Opens the query on the database with its bound values: RC_OK or the
  // database result.
  RC Open(std::int32_t db, const char* text, std::initializer_list<std::int32_t> values) {
    m_in.assign(values.begin(), values.end());
    std::vector<t_HostVar> in;
    for (std::int32_t& v : m_in) in.push_back({&v, HT_INTEGER, 0, 0, nullptr});
    if (sqlc_UseDb(db) != 0) return sql_CheckError();
    if (sqlc_OpenCursor(&m_cursor, m_name, text, static_cast<int>(in.size()), in.data()) != 0) return sql_CheckError();
    return RC_OK;
  }
  // The next row: RC_OK, RC_NOROW after the last, or the database result.
  RC Next() {
    m_column = 0;
    const std::int32_t status = sqlc_Fetch(m_cursor, m_name, 0, nullptr);
    if (status == 100) return RC_NOROW;
    return status == 0 ? RC_OK : sql_CheckError();
  }
  // The next column; -1 for NULL (the value then stays).
  template <typename T>
  std::int16_t Int(T* value) {
    const int i = m_column++;
    if (sqlc_ColumnIsNull(m_cursor, i)) return -1;
    std::int32_t v = 0;
    if (sqlc_GetColumn(m_cursor, i, {&v, HT_INTEGER, 0, 0, nullptr}) != 0) return -1;
    *value = static_cast<T>(v);
    return 0;
  }
  std::int16_t Double(double* value) {
    const int i = m_column++;
    if (sqlc_ColumnIsNull(m_cursor, i)) return -1;
    return sqlc_GetColumn(m_cursor, i, {value, HT_DOUBLE, 0, 0, nullptr}) == 0 ? 0 : -1;
  }
  // A text without its trailing blanks (at most `width` characters).
  std::int16_t Text(std::string* value, int width) {
    const int i = m_column++;
    if (sqlc_ColumnIsNull(m_cursor, i)) return -1;
    std::string buffer(static_cast<std::size_t>(width) + 1, '\0');
    std::int16_t ind = 0;
    if (sqlc_GetColumn(m_cursor, i, {buffer.data(), HT_CHAR, static_cast<std::int16_t>(-width), 0, &ind}) != 0 ||
        ind != 0)
      return -1;
    buffer.resize(std::strlen(buffer.c_str()));
    while (!buffer.empty() && buffer.back() == ' ') buffer.pop_back();
    *value = buffer;
    return 0;
  }
  char Char() {
    std::string text;
    return Text(&text, 2) == 0 && !text.empty() ? text[0] : ' ';
  }
  void Bits(std::uint8_t (&out)[4]) {
    const int i = m_column++;
    std::memset(out, 0, sizeof out);
    if (sqlc_ColumnIsNull(m_cursor, i)) return;
    auto bits = std::make_unique<t_Bits>();
    if (sqlc_GetColumn(m_cursor, i, {bits.get(), HT_BITS, 0, 0, nullptr}) == 0)
      std::memcpy(out, bits->bits, sizeof out);
  }

 private:
  const char* m_name;
  std::int32_t m_cursor = 0;
  int m_column = 0;
  std::vector<std::int32_t> m_in;
};

// A devaluation class text's class character, or 0 when the text is not a
// class: "RW" gives 'R', 'T' and a digit give the digit.
char KlassenZeichen(const std::string& text) {
  if (text.size() != 2) return 0;
  if (text == "RW") return 'R';
  if (text[0] == 'T' && text[1] >= '0' && text[1] <= '9') return text[1];
  return 0;
}

}  // namespace

RC c_DLG_KXAUS01::sql_KxSelKaAv(const t_AvTypSchluessel& key, t_AvListe* list) {
  if (list == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  Cursor c("KXAUS03_MSUA");
  RC rc = c.Open(m_refDb,
                 "SELECT MSUA_AV FROM KVRRMSUA WHERE MSUA_FZA_MA=%s AND MSUA_HST=%s AND MSUA_HT_MA=%s AND "
                 "MSUA_UT_REF_TX=%s",
                 {key.FzaMa, key.Hst, key.HtMa, key.UtRefTx});
  while (rc == RC_OK && (rc = c.Next()) == RC_OK) {
    auto e = std::make_unique<t_AvElement>();
    (void)c.Int(&e->Av);
    e->KzAvArt = 'S';
    e->AvGrp = 1;
    list->push_back(std::move(e));
  }
  return rc_NoRowIsOk(rc);
}

RC c_DLG_KXAUS01::Kx_SelMotorAv(const t_AvTypSchluessel& key, t_AvListe* list) {
  Cursor c("KXAUS03_MSUT");
  RC rc = c.Open(m_refDb,
                 "SELECT MSUT_AV_MOTOR FROM KVRRMSUT WHERE MSUT_FZA_MA=%s AND MSUT_HST=%s AND MSUT_HT_MA=%s AND "
                 "MSUT_UT_REF_TX=%s",
                 {key.FzaMa, key.Hst, key.HtMa, key.UtRefTx});
  if (rc == RC_OK && (rc = c.Next()) == RC_OK) {
    auto e = std::make_unique<t_AvElement>();
    e->Av = 0;
    (void)c.Int(&e->Av);
    e->KzAvArt = 'S';
    e->AvGrp = 1;
    list->push_back(std::move(e));
  }
  return rc_NoRowIsOk(rc);
}

RC c_DLG_KXAUS01::sql_KxSelFnAv(const t_AvTypSchluessel& key, t_AvListe* list) {
  if (list == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  // Build years are stored counting down (3000 - year): the following year
  // of a vehicle offered ahead of its build year is one less.
  const std::int32_t year = key.Bj - (key.KzAngebra == 'V' ? 1 : 0);
  Cursor c("KXAUS03_MSFN");
  RC rc = c.Open(
      m_refDb,
      "SELECT 'direkt', MSFN_FN, MSFN_AV, MSFN_FN_VERWEND, MSFN_KZ_PREIS, MSFN_TE, MSFN_PREIS_ANG "
      "FROM KVRRMSFN, KVRRMDUF WHERE MDUF_FZA_MA=%s AND MDUF_HST=%s AND MDUF_HT_MA=%s AND MDUF_UT_REF_TX=%s "
      "AND MDUF_BJ=%s AND MDUF_FZA_MA=MSFN_FZA_MA AND MDUF_HST=MSFN_HST AND MDUF_FN=MSFN_FN "
      "AND MSFN_AV IS NOT NULL AND MSFN_FN_GRUPPE <> '*' AND MSFN_FN_VERWEND <> ' ' "
      "UNION "
      "SELECT 'über Gruppe', fn.MSFN_FN, fn.MSFN_AV, fn.MSFN_FN_VERWEND, fn.MSFN_KZ_PREIS, fn.MSFN_TE, "
      "fn.MSFN_PREIS_ANG FROM KVRRMSFN fn, KVRRMSFN fng, KVRRMDUF mdg, KVRRMSFG "
      "WHERE mdg.MDUF_FZA_MA=%s AND mdg.MDUF_HST=%s AND mdg.MDUF_HT_MA=%s AND mdg.MDUF_UT_REF_TX=%s "
      "AND mdg.MDUF_BJ=%s AND mdg.MDUF_FZA_MA=fng.MSFN_FZA_MA AND mdg.MDUF_HST=fng.MSFN_HST "
      "AND mdg.MDUF_FN=fng.MSFN_FN AND fng.MSFN_FN_GRUPPE = '*' AND fng.MSFN_FZA_MA=MSFG_FZA_MA "
      "AND fng.MSFN_HST=MSFG_HST AND fng.MSFN_FN=MSFG_FN_GRP AND fn.MSFN_FZA_MA=fng.MSFN_FZA_MA "
      "AND fn.MSFN_HST=fng.MSFN_HST AND fn.MSFN_FN=MSFG_FN_ENTH AND fn.MSFN_AV IS NOT NULL "
      "AND fn.MSFN_FN_GRUPPE <> '*' AND fn.MSFN_FN_VERWEND <> ' '",
      {key.FzaMa, key.Hst, key.HtMa, key.UtRefTx, year, key.FzaMa, key.Hst, key.HtMa, key.UtRefTx, year});
  while (rc == RC_OK && (rc = c.Next()) == RC_OK) {
    auto e = std::make_unique<t_AvElement>();
    std::string origin;
    std::int16_t number = 0;
    double price = 0;
    (void)c.Text(&origin, 80);
    (void)c.Int(&number);
    (void)c.Int(&e->Av);
    e->FnVerw = c.Char();
    e->FnKzPr = c.Char();
    (void)c.Text(&e->FnTe, 180);
    const std::int16_t priceInd = c.Double(&price);
    e->KzAvArt = 'F';
    if (priceInd == 0) {
      if (e->FnKzPr == '%') {
        e->BwPrD = static_cast<std::int16_t>(std::trunc(price));
        e->BwPrD_ind = 0;
      } else {
        e->AvNp = price;
        e->AvNp_ind = 0;
      }
    }
    e->AvGrp = 2;
    e->KzAbwertDat = 'F';
    if (m_AvNrAnzeigen) {
      e->AvBennLang = "Fu\xDFnote (" + origin + ") " + std::to_string(number);
      e->AvBennLang_ind = 0;
    }
    list->push_back(std::move(e));
  }
  return rc_NoRowIsOk(rc);
}

RC c_DLG_KXAUS01::sql_KxSelMaKwAv(const t_AvTypSchluessel& key, t_AvListe* main, t_AvListe* removed) {
  if (main == nullptr || removed == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  Cursor c("KXAUS03_HTBU");
  RC rc = c.Open(
      m_refDb,
      "SELECT A.HTBU_AV, CASE WHEN A.HTBU_LNR_BZ>0 THEN 1 ELSE 0 END, A.HTBU_BZ_VON, A.HTBU_LNR_BZ, "
      "A.HTBU_KZ_SONDER, CASE WHEN A.HTBU_LNR_BZ>0 THEN A.HTBU_PREIS ELSE P.HTAH_PREIS END, "
      "CASE WHEN A.HTBU_LNR_BZ>0 THEN A.HTBU_KZ_PR_STEU ELSE P.HTAH_KZ_PR_STEU END, "
      "K.HTLK_KZ_LOGIK, K.HTLK_LNR, K.HTLK_BED_AV, N.HHAV_BENN, N.HHAV_BENN_LANG, N.HHAV_KZ_FREI, "
      "N.HHAV_KZ_AV, N.HHAV_KZ_PREIS, N.HHAV_MENGE, N.HHAV_AV_KLF, N.HHAV_KZ_EINO_1, N.HHAV_KZ_EINO_2, "
      "N.HHAV_KZ_EINO_3, N.HHAV_KZ_EINO_4, N.HHAV_KZ_EINO_5 "
      "FROM KVRRHTBU A LEFT JOIN KVRRHTLK K ON (A.HTBU_FZA = K.HTLK_FZA AND A.HTBU_HST = K.HTLK_HST "
      "AND A.HTBU_HT = K.HTLK_HT AND A.HTBU_UT = K.HTLK_UT AND A.HTBU_AV = K.HTLK_AV "
      "AND A.HTBU_BZ_VON = K.HTLK_BZ_VON AND A.HTBU_LNR_BZ = K.HTLK_LNR_BZ), KVRRHHAV N, KVRRHTAH P "
      "WHERE A.HTBU_FZA=%s AND A.HTBU_HST=%s AND A.HTBU_HT=%s AND A.HTBU_UT=%s AND A.HTBU_BZ_VON<=%s "
      "AND N.HHAV_FZA=A.HTBU_FZA AND N.HHAV_HST=A.HTBU_HST AND N.HHAV_AV=A.HTBU_AV "
      "AND P.HTAH_FZA=A.HTBU_FZA AND P.HTAH_HST=A.HTBU_HST AND P.HTAH_HT=A.HTBU_HT AND P.HTAH_AV=A.HTBU_AV "
      "ORDER BY 1 ASC, 2 DESC, 3 DESC, 4 ASC, 5 DESC, 8 ASC, 9 ASC, 10 ASC",
      {key.Fza, key.Hst, key.HtLogik, key.UtLogik, key.Bz});
  // Per equipment number: the class of price rows kept, and whether rows
  // are dropped (after a row of kind 'V').
  std::int32_t number = -1;
  std::int8_t klass = 0;
  bool drop = false;
  while (rc == RC_OK && (rc = c.Next()) == RC_OK) {
    auto e = std::make_unique<t_AvElement>();
    std::int32_t kwMa = 0;
    (void)c.Int(&e->Av);
    (void)c.Int(&kwMa);
    e->KzKwMa = static_cast<std::int8_t>(kwMa);
    (void)c.Int(&e->BzVon);
    (void)c.Int(&e->LnrBz);
    e->KzAvArt = c.Char();
    e->AvNp_ind = c.Double(&e->AvNp);
    e->KzPrSt = c.Char();
    (void)c.Int(&e->KzLogik);
    (void)c.Int(&e->LfdNr);
    (void)c.Int(&e->BedAv);
    (void)c.Text(&e->AvBenn, 4000);
    e->AvBennLang_ind = c.Text(&e->AvBennLang, 600);
    c.Bits(e->KzFrei);
    e->KzAv = c.Char();
    if (c.Text(&e->KzPreis, 2) != 0) e->KzPreis = "  ";
    (void)c.Int(&e->Menge);
    (void)c.Int(&e->AvKlf);
    for (std::int16_t& code : e->KzEino) (void)c.Int(&code);
    e->AvGrp = 3;
    if (e->KzPrSt == '1') e->KzAvArt = 'G';
    if (key.AvSomo != 0 && e->Av == key.AvSomo) {
      e->KzAvArt = 'N';
      e->AvGrp = 1;
      if (e->KzLogik == 3) m_somoBedAv.push_back(e->BedAv);
    }
    if (e->Av != number) {
      number = e->Av;
      klass = e->KzKwMa;
      drop = false;
    } else if (e->KzKwMa != klass) {
      drop = false;
    }
    if (e->KzAvArt == 'V') {
      drop = true;
      klass = e->KzKwMa;
    }
    if (drop) continue;
    (e->KzKwMa == klass ? main : removed)->push_back(std::move(e));
  }
  if (key.AvSomo != 0)
    for (const auto& e : *main)
      for (const std::int32_t included : m_somoBedAv)
        if (e->Av == included) e->KzAvArt = 'S';
  return rc_NoRowIsOk(rc);
}

RC c_DLG_KXAUS01::sql_KxSelAvAbweKl(const t_AvTypSchluessel& key) {
  for (const auto& e : m_AvListe) e->KzAbwertDat = '2';
  RC rc;
  {
    Cursor c("KXAUS03_MDUB");
    rc = c.Open(m_refDb,
                "SELECT MDUB_ABWE_KL_SO FROM KVRRMDUB WHERE MDUB_FZA_MA=%s AND MDUB_HST=%s AND MDUB_HT_MA=%s "
                "AND MDUB_UT_REF_TX=%s AND MDUB_BJ<=%s ORDER BY MDUB_BJ DESC",
                {key.FzaMa, key.Hst, key.HtMa, key.UtRefTx, key.Bj});
    if (rc == RC_OK && (rc = c.Next()) == RC_OK) {
      std::string text;
      (void)c.Text(&text, 2);
      if (const char klass = KlassenZeichen(text); klass != 0)
        for (const auto& e : m_AvListe) e->KzAbwertDat = klass;
    }
    rc = rc_NoRowIsOk(rc);
  }
  if (rc != RC_OK) return rc;
  {
    Cursor c("KXAUS03_HHAW");
    rc = c.Open(m_refDb,
                "SELECT HHAW_AV, HHAW_ABWE_KL_SO, HHAW_HT, HHAW_UT, HHAW_BZ_VON FROM KVRRHHAW WHERE HHAW_FZA=%s "
                "AND HHAW_HST=%s AND HHAW_HT IN (%s, 0) AND HHAW_UT IN (%s, 0) AND HHAW_BZ_VON<=%s "
                "ORDER BY HHAW_AV ASC, HHAW_HT DESC, HHAW_UT DESC, HHAW_BZ_VON DESC",
                {key.Fza, key.Hst, key.HtLogik, key.UtLogik, key.Bz});
    std::int32_t last = -1;
    while (rc == RC_OK && (rc = c.Next()) == RC_OK) {
      std::int32_t av = 0;
      std::string text;
      (void)c.Int(&av);
      (void)c.Text(&text, 2);
      if (av == last) continue;  // the most specific row of the number counts
      last = av;
      const char klass = KlassenZeichen(text);
      if (klass == 0) continue;
      for (int k = Kx_GotoFirstAvInAvListe(av); k >= 0 && k < static_cast<int>(m_AvListe.size()) &&
                                               m_AvListe[k]->Av == av;
           ++k)
        m_AvListe[k]->KzAbwertDat = klass;
    }
    rc = rc_NoRowIsOk(rc);
  }
  if (rc != RC_OK || m_customerDb < 0) return rc;
  Cursor c("KXAUS03_KORA");
  rc = c.Open(m_customerDb,
              "SELECT KORA_RESTW_AV FROM KVRRKORA WHERE KORA_FZA IN (0,%s) AND KORA_HST IN (0,%s) "
              "ORDER BY KORA_RESTW_AV",
              {key.Fza, key.Hst});
  while (rc == RC_OK && (rc = c.Next()) == RC_OK) {
    std::int32_t av = 0;
    (void)c.Int(&av);
    for (const auto& e : m_AvListe)
      if (e->Av == av) e->KzAbwertDat = 'R';
  }
  return rc_NoRowIsOk(rc);
}

void Kx_AvTypSchluesselAusAz(const t_NdKVRRKAKT* tree, std::int16_t bzOverride, t_AvTypSchluessel* key) {
  *key = t_AvTypSchluessel{};
  const auto* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  const auto* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  if (kafh != nullptr) {
    key->Fza = kafh->KAFH_FZA;
    key->Hst = kafh->KAFH_HST;
    key->HtLogik = kafh->KAFH_HT_LOGIK;
    key->UtLogik = kafh->KAFH_UT_LOGIK;
    key->FzaMa = kafh->KAFH_FZA_MA;
    key->HtMa = kafh->KAFH_HT_MA;
    key->UtRefTx = kafh->KAFH_UT_REF_TX;
    key->AvSomo = kafh->KAFH_AV_SOMO;
    key->Bj = kafh->KAFH_BJ;
    key->Bz = kafh->KAFH_BEW_BZ_ind == 0 ? kafh->KAFH_BEW_BZ : 0;
  }
  if (kafz != nullptr) key->KzAngebra = kafz->KAFZ_KZ_ANGEBRA[0];
  if (bzOverride != 0) key->Bz = bzOverride;
  if (Kxg_GetSchalterNvx() != 0) {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    (void)localtime_r(&now, &today);
    key->Bz = static_cast<std::int16_t>((today.tm_year + 1900 - 1970) * 120 + (today.tm_mon + 1) * 10);
  }
}

void Kx_AvPreisVorgabeAusAz(const t_NdKVRRKAKT* tree, bool netPriceRule, t_AvPreisVorgabe* prices) {
  const auto* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  prices->MwstSaNp = kafz != nullptr && kafz->KAFZ_MWST_SA_NP_ind == 0 ? kafz->KAFZ_MWST_SA_NP : 0;
  prices->NettoPreis = netPriceRule;
}
