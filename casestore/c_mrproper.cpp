#include "casestore/c_mrproper.h"

#include <cstring>
#include <initializer_list>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrktvi.h"
#include "tables/tab_module.h"

namespace {

Kxg_SollStandtage g_sollStandtage = nullptr;
Kxg_ExportMeldungReset g_exportReset = nullptr;
std::uint32_t g_unknownColumns = 0;

// Column rules on a row through its table description: the rules name
// columns, the description knows their places.
class Row {
 public:
  Row(const tab_Module& module, void* row) : m_table(*module.table), m_row(static_cast<char*>(row)) {}

  Row& Null(std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (const tab_Column* c = Col(name); c && c->indOffset >= 0) SetInd(*c, -1);
    return *this;
  }
  // 0 in a number column (a nullable one gets a value).
  Row& Zero(std::initializer_list<const char*> names) {
    for (const char* name : names) Number(name, 0);
    return *this;
  }
  Row& Number(const char* name, double value) {
    const tab_Column* c = Col(name);
    if (!c) return *this;
    char* p = m_row + c->offset;
    switch (c->type) {
      case TAB_TINYINT: { const auto v = static_cast<std::int8_t>(value); std::memcpy(p, &v, sizeof v); break; }
      case TAB_SMALLINT: { const auto v = static_cast<std::int16_t>(value); std::memcpy(p, &v, sizeof v); break; }
      case TAB_INTEGER: { const auto v = static_cast<std::int32_t>(value); std::memcpy(p, &v, sizeof v); break; }
      case TAB_NUMERIC: std::memcpy(p, &value, sizeof value); break;
      default: ++g_unknownColumns; return *this;
    }
    if (c->indOffset >= 0) SetInd(*c, 0);
    return *this;
  }
  // A text (cut to the column width); "" empties it.
  Row& Text(const char* name, const char* text) {
    const tab_Column* c = Col(name);
    if (!c) return *this;
    char* p = m_row + c->offset;
    const std::size_t n = std::min<std::size_t>(std::strlen(text), c->width);
    std::memcpy(p, text, n);
    p[n] = '\0';
    if (c->indOffset >= 0) SetInd(*c, 0);
    return *this;
  }
  Row& Now(const char* name) {
    const tab_Column* c = Col(name);
    if (!c) return *this;
    t_DateTime now;
    sqlt_DtNow(now, c->type == TAB_DATETIME_DD ? DT_RANGE_YYDD : DT_RANGE_YYMS);
    std::memcpy(m_row + c->offset, &now, sizeof now);
    if (c->indOffset >= 0) SetInd(*c, 0);
    return *this;
  }

 private:
  const tab_Column* Col(const char* name) {
    const tab_Column* c = gz_Column(m_table, name);
    if (!c) {
      ++g_unknownColumns;
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper: no column %s in %s", name, m_table.name);
    }
    return c;
  }
  void SetInd(const tab_Column& c, std::int16_t v) { std::memcpy(m_row + c.indOffset, &v, sizeof v); }
  const tab_Table& m_table;
  char* m_row;
};

template <class T>
T* FirstRow(const t_NdKVRRKAKT* root, std::uint16_t head) {
  return root ? gz_Row<T>(root->pHeads[head]) : nullptr;
}

bool InStockOrSold(const t_KVRRKAIB* kaib) { return kaib && (kaib->KAIB_STATUS_KX == 2 || kaib->KAIB_STATUS_KX == 3); }

}  // namespace

void Kxg_SetSollStandtage(Kxg_SollStandtage calculator) { g_sollStandtage = calculator; }
void Kxg_SetExportMeldungReset(Kxg_ExportMeldungReset reset) { g_exportReset = reset; }
std::uint32_t Kxg_MrProperUnbekannteSpalten() { return g_unknownColumns; }

// ---- c_STRAZ ----------------------------------------------------------------------------------------

t_KVRRKAKT* c_STRAZ::GetKakt() const { return m_pAz ? m_pAz->pData : nullptr; }
t_KVRRKAIB* c_STRAZ::GetKaib() const { return FirstRow<t_KVRRKAIB>(m_pAz, GZ_KVRRKAIB); }
t_KVRRKAVE* c_STRAZ::GetKave() const { return FirstRow<t_KVRRKAVE>(m_pAz, GZ_KVRRKAVE); }
t_KVRRKAIV* c_STRAZ::GetKaiv() const { return FirstRow<t_KVRRKAIV>(m_pAz, GZ_KVRRKAIV); }
t_KVRRKARP* c_STRAZ::GetKarp() const { return FirstRow<t_KVRRKARP>(m_pAz, GZ_KVRRKARP); }
t_KVRRKAFH* c_STRAZ::GetKafh() const { return FirstRow<t_KVRRKAFH>(m_pAz, GZ_KVRRKAFH); }
t_KVRRKAFZ* c_STRAZ::GetKafz() const { return FirstRow<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ); }
t_KVRRKTVI* c_STRAZ::GetKtvi() const { return FirstRow<t_KVRRKTVI>(m_pAz, GZ_KVRRKTVI); }

bool c_STRAZ::IstManuell() const {
  const t_KVRRKAKT* kakt = GetKakt();
  return kakt && kakt->KAKT_ERF[0] == 'm';
}

void c_STRAZ::FreeList(std::uint16_t head) {
  if (m_pAz && head < GZ_HEADS) gz_AZDelList(m_pAz, head, 0);
}

// ---- c_MrProper -----------------------------------------------------------------------------------------

c_MrProper::c_MrProper(t_NdKVRRKAKT* tree, Window* parent) { c_MrProper::SetAz(tree, parent); }

void c_MrProper::SetAz(t_NdKVRRKAKT* tree, Window* parent) {
  m_pAz = tree;
  m_pParent = parent;
  (void)m_rules.SetAz(tree);
}

void c_MrProper::ClearAzName() {
  if (t_KVRRKAKT* kakt = GetKakt()) kakt->KAKT_AZ[0] = '\0';
}

void c_MrProper::InitStamps() {
  t_KVRRKAIB* kaib = GetKaib();
  t_KVRRKAKT* kakt = GetKakt();
  if (!kaib || !kakt) return;
  const bool stock = InStockOrSold(kaib);
  const std::string code = Kxg_GetBenutzerName().substr(0, 6);
  Row(tab_KVRRKAIB, kaib)
      .Number("KAIB_SACHVERST", cv2_nCurrentUser)
      .Now("KAIB_DATUM_BESI")
      .Null({"KAIB_ZP_EBEW", "KAIB_BENU_LBEW", "KAIB_ZP_LBEW"})
      .Now("KAIB_ZP_LAE")
      .Now("KAIB_ZP_ERST")
      .Number("KAIB_BENU_LAE", cv2_nCurrentUser)
      .Number("KAIB_BENU_ERST", cv2_nCurrentUser)
      .Text("KAIB_KB_KUE_ERS", code.c_str())
      .Text("KAIB_KB_KUE_LAE", code.c_str());
  if (stock) {
    Row(tab_KVRRKAIB, kaib).Zero({"KAIB_ANZ_BEW"}).Null({"KAIB_ZP_EBEW"});
    const c_BenutzerHaendler dealer;
    Row(tab_KVRRKAKT, kakt).Text("KAKT_HAENDL_NR", dealer.GetHaendlerNr().substr(0, 30).c_str());
  }
  for (t_NdKVRRTab* n = m_pAz->pHeads[GZ_KVRRKABE]; n; n = n->pNext)
    if (t_KVRRKABE* be = gz_Row<t_KVRRKABE>(n); be && be->KABE_LNR == 8) be->KABE_BEM[0] = '\0';
}

void c_MrProper::ResetStatus(std::int8_t) {
  if (t_KVRRKAIB* kaib = GetKaib()) kaib->KAIB_STATUS_KX = 1;
}

void c_MrProper::ClearAddresses() {
  Kxg_AdresseLeeren(Kxg_GetAdresse(m_pAz, "1"));
  Kxg_AdresseLeeren(Kxg_GetAdresse(m_pAz, "3"));
  ClearReservation();
}

void c_MrProper::ClearMileage() {
  t_KVRRKAFH* kafh = GetKafh();
  t_KVRRKAVE* kave = GetKave();
  t_KVRRKAIB* kaib = GetKaib();
  if (!kafh || !kave || !kaib) return;
  Row(tab_KVRRKAFH, kafh).Null({"KAFH_KM_GESCH", "KAFH_KM_TACHO"});
  if (InStockOrSold(kaib)) {
    Row(tab_KVRRKAFH, kafh).Null({"KAFH_AMTL_KZ", "KAFH_DATUM_HU", "KAFH_DATUM_AU"});
    Row(tab_KVRRKAVE, kave).Text("KAVE_KUN_DIENST", "0").Null({"KAVE_KUN_DIENST"});
    ClearServiceDates();
  }
}

void c_MrProper::ClearReportState() {
  t_KVRRKAIB* kaib = GetKaib();
  t_KVRRKARP* karp = GetKarp();
  if (!kaib || !karp) return;
  Row(tab_KVRRKAIB, kaib).Text("KAIB_ST_MELD_AE", " ");
  Row(tab_KVRRKARP, karp).Text("KARP_ST_MELD", " ");
  if (!g_exportReset) {
    static bool reported = false;
    (void)ut_NotWired("c_MrProper::ClearReportState (Exportmeldungen)", &reported);
  } else {
    (void)g_exportReset(m_pAz);
  }
  Row(tab_KVRRKAIB, kaib).Zero({"KAIB_SIEGEL_STU"}).Null({"KAIB_SIEGEL_STU"});
  Row(tab_KVRRKARP, karp).Null({"KARP_MELD"});
}

void c_MrProper::ClearTradeIn() {
  t_KVRRKAVE* kave = GetKave();
  t_KVRRKARP* karp = GetKarp();
  if (!kave || !karp) return;
  Row(tab_KVRRKARP, karp).Null({"KARP_GGESCHA", "KARP_GGESCHA_BE"});
  Row(tab_KVRRKAVE, kave)
      .Null({"KAVE_AZ_F", "KAVE_GA_KUER_F", "KAVE_GA_KUERZEL", "KAVE_FZA_MA_B_F", "KAVE_HST_BENN_F", "KAVE_HT_MA_BE_F",
             "KAVE_UT_MA_BE_F", "KAVE_BJ_F", "KAVE_KBA_HST_F", "KAVE_KBA_TYP_F", "KAVE_KBA_TYPE_F", "KAVE_TYP_KUE_F",
             "KAVE_FZ_IDENT_F"});
}

void c_MrProper::ClearWarranty() {
  t_KVRRKAVE* kave = GetKave();
  if (!kave) return;
  Row(tab_KVRRKAVE, kave)
      .Null({"KAVE_GR_KUERZEL", "KAVE_GARANT_BEN", "KAVE_DATUM_GA", "KAVE_DATUM_GE", "KAVE_GARANT_LZ", "KAVE_KFGN_LNR",
             "KAVE_GARANT_NR", "KAVE_GARANT_FOR", "KAVE_GARANT_BE", "KAVE_RGARANT", "KAVE_DATUM_RGE", "KAVE_LNR_GARANT"})
      .Text("KAVE_KZ_GAR_AUS", "")
      .Text("KAVE_KZ_GAR_DR", "N");
}

void c_MrProper::ClearTextVariables() {
  t_KVRRKTVI* ktvi = GetKtvi();
  if (!ktvi) return;
  Row(tab_KVRRKTVI, ktvi).Null({"KTVI_BESCHR"});
  FreeList(GZ_KVRRKTVL);
}

void c_MrProper::Av2Def() {
  if (!m_pAz) return;
  for (t_NdKVRRTab* n = m_pAz->pHeads[GZ_KVRRKAAV]; n; n = n->pNext) (void)Av2DefRow(gz_Row<t_KVRRKAAV>(n));
}

RC c_MrProper::Av2DefRow(t_KVRRKAAV* row) {
  if (!m_pAz || !row) return RC_FAIL;
  char flag;
  if (IstManuell()) flag = 'T';
  else if (row->KAAV_KZ_AV_ART[0] == 'F') flag = 'F';
  else if (row->KAAV_KZ_AV_ART[0] == 'Z') flag = 'T';
  else if (Kxg_GetSchalterNvx()) flag = 'T';
  else {
    flag = 'T';
    for (const t_KVRRKORA* r = m_rules.First(); r; r = m_rules.Next())
      if (r->KORA_RESTW_AV == row->KAAV_AV) {
        flag = 'R';
        break;
      }
  }
  const char text[2] = {flag, '\0'};
  Row(tab_KVRRKAAV, row).Text("KAAV_KZ_ABWERT", text).Null({"KAAV_AV_RW_B"});
  return RC_OK;
}

void c_MrProper::ClearValuationValues() {
  t_KVRRKAFZ* kafz = GetKafz();
  if (!kafz) return;
  Row(tab_KVRRKAFZ, kafz)
      .Zero({"KAFZ_WERT_ERH", "KAFZ_INS_WE_S", "KAFZ_INS_WE_I", "KAFZ_GARANTIE", "KAFZ_WERT_MIND", "KAFZ_VERK_FOERD"})
      .Text("KAFZ_KZ_WE_ER_M", "A")
      .Text("KAFZ_KZ_INS_S_M", "A")
      .Text("KAFZ_KZ_KOR_F_M", "A")
      .Text("KAFZ_KZ_REIFEN", "M")
      .Text("KAFZ_KZ_REI_ERW", "N")
      .Number("KAFZ_KOR_FAK", 100)
      .Null({"KAFZ_KOR_FAK_BE"});
  FreeList(GZ_KVRRKARE);
}

void c_MrProper::ClearStockData() {
  t_KVRRKAIB* kaib = GetKaib();
  t_KVRRKAVE* kave = GetKave();
  t_KVRRKARP* karp = GetKarp();
  if (!kaib || !kave || !karp) return;
  Row(tab_KVRRKAIB, kaib)
      .Zero({"KAIB_SACHBEARB"})
      .Text("KAIB_KB_KUE_SB", "")
      .Text("KAIB_KB_KUE_ERS", Kxg_GetBenutzerName().substr(0, 6).c_str());
  Row(tab_KVRRKAVE, kave)
      .Null({"KAVE_AKTE", "KAVE_STANDORT", "KAVE_FILIALE", "KAVE_DATUM_EK", "KAVE_DATUM_HER", "KAVE_DATUM_VK",
             "KAVE_DATUM_AUS", "KAVE_EK", "KAVE_VK", "KAVE_DATUM_ABME", "KAVE_BEM_RUEC", "KAVE_GA_KUERZEL", "KAVE_EINK",
             "KAVE_KB_KUE_EIN", "KAVE_VERK", "KAVE_KB_KUE_VER", "KAVE_FG_KUERZEL", "KAVE_FG_KUE_VER",
             "KAVE_ET_KUERZEL"});
  Row(tab_KVRRKARP, karp).Null({"KARP_HEREINA", "KARP_HEREINA_BE", "KARP_KAUFA", "KARP_KAUFA_BENN"});
}

void c_MrProper::ClearIdentData() {
  t_KVRRKAFH* kafh = GetKafh();
  t_KVRRKARP* karp = GetKarp();
  t_KVRRKAVE* kave = GetKave();
  if (!kafh || !karp || !kave) return;
  Row(tab_KVRRKAFH, kafh).Null({"KAFH_HG_BENN", "KAFH_FZ_CODE"}).Text("KAFH_HT_GRP_KX", "");
  Row(tab_KVRRKARP, karp).Null({"KARP_FZ_TYP_SCH"});
  ClearServiceDates();
  Row(tab_KVRRKAVE, kave).Null({"KAVE_EG_LAND"});
  FreeList(GZ_KVRRKAAS);
}

void c_MrProper::ClearServiceDates() {
  t_KVRRKAVE* kave = GetKave();
  t_KVRRKAIV* kaiv = GetKaiv();
  if (!kave || !kaiv) return;
  Row(tab_KVRRKAVE, kave).Null({"KAVE_DATUM_LKUN", "KAVE_DATUM_NKUN"}).Zero({"KAVE_KM_NKUN"}).Null({"KAVE_KM_NKUN"});
  Row(tab_KVRRKAIV, kaiv).Zero({"KAIV_KM_LINS"}).Null({"KAIV_KM_LINS"});
}

void c_MrProper::ClearSalePrices() {
  if (t_KVRRKAVE* kave = GetKave()) Row(tab_KVRRKAVE, kave).Null({"KAVE_VK_MIN", "KAVE_AUSZEICH", "KAVE_VK_WIEDER"});
}

void c_MrProper::ClearStockDays() {
  t_KVRRKAFZ* kafz = GetKafz();
  if (!kafz) return;
  FreeList(GZ_KVRRKAWF);
  Row(tab_KVRRKAFZ, kafz).Zero({"KAFZ_TAGE_BEW", "KAFZ_TAGE_VER"}).Text("KAFZ_KZ_TA_BE_M", "A").Text("KAFZ_KZ_TA_VE_M", "A");
}

void c_MrProper::InitRepairData() {
  t_KVRRKAFZ* kafz = GetKafz();
  t_KVRRKAIB* kaib = GetKaib();
  if (!kafz || !kaib) return;
  c_KoalOptionen options;
  options.Load(true);
  Row(tab_KVRRKAFZ, kafz).Number("KAFZ_PR_INS_WE", options.InstandPr()).Text("KAFZ_KZ_INS_I_M", "A").Zero({"KAFZ_GARANTIE"});
  Row(tab_KVRRKAIB, kaib).Text("KAIB_KZ_INST_HS", options.KzInstHs());
  FreeList(GZ_KVRRKAII);
}

void c_MrProper::ClearDates() {
  t_KVRRKAVE* kave = GetKave();
  if (!kave) return;
  Row(tab_KVRRKAVE, kave).Null({"KAVE_DATUM_EK_P", "KAVE_DATUM_VK_P", "KAVE_DATUM_AUFA", "KAVE_DATUM_AUFE", "KAVE_DATUM_BERV"});
  ClearReservation();
}

void c_MrProper::ClearPriceHistory() { FreeList(GZ_KVRRKAPH); }

void c_MrProper::ClearFees() {
  t_KVRRKAIB* kaib = GetKaib();
  if (!kaib) return;
  Row(tab_KVRRKAIB, kaib)
      .Zero({"KAIB_HON_SV", "KAIB_HON_AUF_SV", "KAIB_HON_ZUS_SV", "KAIB_HON_GES_SV", "KAIB_HON_A_2_SV"})
      .Text("KAIB_KZ_HON_WAE", "")
      .Text("KAIB_KZ_UNTERZ", "")
      .Null({"KAIB_ART_NR_SV", "KAIB_GRB_NR_SV", "KAIB_AUF_NR_SV", "KAIB_A_2_NR_SV", "KAIB_STICH_SV", "KAIB_LNR_URK",
             "KAIB_STELLE_LKZ", "KAIB_STELLE_NR", "KAIB_VPART_NR", "KAIB_ASSIST_NR", "KAIB_MONAT_URK", "KAIB_JAHR_URK",
             "KAIB_UNTERZ_NA", "KAIB_STELLE_N_2", "KAIB_VPART_NR_2", "KAIB_ASSIST_N_2", "KAIB_LNR_URK_2",
             "KAIB_MONAT_UR_2", "KAIB_JAHR_URK_2"});
}

void c_MrProper::ClearLeasing() {
  t_KVRRKAIV* kaiv = GetKaiv();
  if (!kaiv) return;
  Row(tab_KVRRKAIV, kaiv).Null({"KAIV_LEAS_NEHM", "KAIV_LEAS_VERTR", "KAIV_SONDERFEST"});
  ClearServiceDates();
  Row(tab_KVRRKAIV, kaiv).Zero({"KAIV_ANZ_FOTO"}).Text("KAIV_KZ_SERVICE", "N");
  FreeList(GZ_KVRRKASV);
}

void c_MrProper::ClearKaab() { FreeList(GZ_KVRRKAAB); }

void c_MrProper::ClearReservation() {
  if (t_KVRRKAIB* kaib = GetKaib())
    Row(tab_KVRRKAIB, kaib).Null({"KAIB_RES_VON", "KAIB_KB_KUE_REV", "KAIB_RES_FUER", "KAIB_KB_KUE_REF", "KAIB_RES_BIS"});
}

bool c_MrProper::Init() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::Init Entry");
  const bool ok = m_pAz != nullptr;
  if (ok) InitStamps();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::Init Exit");
  return ok;
}

bool c_MrProper::Init4New() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::Init4New Entry");
  const bool ok = Init();
  if (ok) {
    if (t_KVRRKAFZ* kafz = GetKafz())
      Row(tab_KVRRKAFZ, kafz).Number("KAFZ_FZ_ZUSTAND", 3).Text("KAFZ_KZ_RWE_M", "A").Zero({"KAFZ_RWE_SERIE"});
    if (t_KVRRKAIB* kaib = GetKaib()) {
      const std::int16_t set = kaib->KAIB_SIEGEL_STU_ind == 0 ? kaib->KAIB_SIEGEL_STU : 0;
      Row(tab_KVRRKAIB, kaib).Number("KAIB_SIEGEL_STU", set | 1);
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::Init4New Exit");
  return ok;
}

RC c_MrProper::CheckCopy(std::int32_t*) { return RC_OK; }

bool c_MrProper::Init4Copy() {
  if (!m_pAz) return false;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::Init4Copy Entry");
  const t_KVRRKAIB* kaib = GetKaib();
  const std::int8_t status = kaib ? kaib->KAIB_STATUS_KX : 0;
  ClearAzName();
  InitStamps();
  ClearMileage();
  ClearFees();
  ClearReportState();
  ClearTradeIn();
  ClearWarranty();
  if (status == 2 || status == 3) {
    ResetStatus(status);
    ClearIdentData();
    ClearAddresses();
    ClearTextVariables();
    Av2Def();
    ClearValuationValues();
    ClearStockData();
    ClearSalePrices();
    ClearStockDays();
    InitRepairData();
    ClearDates();
    ClearPriceHistory();
    ClearLeasing();
  }
  if (t_KVRRKAFZ* kafz = GetKafz()) {
    std::int16_t days = 0;
    if (!g_sollStandtage) {
      static bool reported = false;
      (void)ut_NotWired("c_MrProper::Init4Copy (Soll-Standtage)", &reported);
    } else if (g_sollStandtage(m_pAz, kafz->KAFZ_VWE_END_LB, &days) == RC_OK) {
      Row(tab_KVRRKAFZ, kafz).Number("KAFZ_TAGE_BEW", days).Number("KAFZ_TAGE_VER", days);
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::Init4Copy Exit");
  return true;
}

RC c_MrProper::LogicalCopy(Window* parent, const char* caseNo, t_NdKVRRKAKT** tree, bool messages, String* errorText,
                           std::int16_t flags, std::int32_t* taId, bool boxFor170) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::LogicalCopy(..) Entry");
  RC rc = c_QEFNODE::LadeAzFuerKx(parent, caseNo, tree, 2, messages, errorText, flags, taId, boxFor170);
  if (rc == RC_OK && tree && *tree) {
    SetAz(*tree, parent);
    rc = CheckCopy(taId);
    if (rc == RC_OK) {
      if (m_pAz->pHeads[GZ_KVRRKAAB] &&
          ui_ShowBox(m_pParent, BoxKind::Query, BOX_YES_NO, res_String(16403, 1), res_String(4400, 147)) == BOXRET_NO)
        ClearKaab();
      if (!Init4Copy()) rc = RC_FAIL;
    }
  }
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "nRC = %d", static_cast<int>(rc));
    ut_TracePrintf(__FILE__, __LINE__, "c_MrProper::LogicalCopy(..) Exit");
  }
  return rc;
}
