#include "vehicle/c_kxidn_vinecode.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/in_ini.h"
#include "base/in_paths.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_tools.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/c_hbm.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrhhav.h"
#include "users/bv_ta.h"
#include "users/sb_basedb.h"
#include "vehicle/c_kvrecode.h"
#include "vehicle/c_vin_blob.h"
#include "vehicle/fzvinreq.h"
#include "vehicle/kt_vinerr.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/vin_infolist.h"

namespace {

constexpr std::int16_t kRemarkChosenVehicle = 14;

vin_ECodeMigration g_eCodeMigration = nullptr;

// A level-1 transaction for read work when the caller gives none; always
// aborted at the end.
class ReadTa {
 public:
  ReadTa(std::int32_t db, std::int32_t* callerTa) {
    if (callerTa != nullptr) return;
    m_rc = sql_UseDb(db);
    if (m_rc == RC_OK) m_rc = sql_TaStartLevel(&m_own, 1);
    m_started = m_rc == RC_OK;
  }
  ~ReadTa() {
    if (m_started) (void)sql_TaAbort(m_own);
  }
  ReadTa(const ReadTa&) = delete;
  ReadTa& operator=(const ReadTa&) = delete;
  RC Result() const { return m_rc; }

 private:
  std::int32_t m_own = -1;
  RC m_rc = RC_OK;
  bool m_started = false;
};

t_NdKVRRTab* FirstRemark(t_NdKVRRKAKT* tree, std::int16_t kind) {
  if (tree == nullptr) return nullptr;
  for (t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKABE]; node != nullptr; node = node->pNext)
    if (gz_Row<t_KVRRKABE>(node)->KABE_LNR == kind) return node;
  return nullptr;
}

bool HasEquipmentCode(const t_NdKVRRKAKT* tree, std::int32_t code) {
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext)
    if (gz_Row<t_KVRRKAAV>(node)->KAAV_AV == code) return true;
  return false;
}

// The number of an equipment code text; false for a text that is none.
bool CodeOf(const std::string& text, std::int32_t* code) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  if (begin == end) return false;
  const auto [p, ec] = std::from_chars(begin, end, *code);
  return ec == std::errc() && p == end;
}

}  // namespace

vin_ECodeMigration vin_SetECodeMigration(vin_ECodeMigration migration) {
  const vin_ECodeMigration before = g_eCodeMigration;
  g_eCodeMigration = migration;
  return before;
}

bool vin_CfgTolerant() {
  std::string value;
  (void)IN_GetPrivateProfileString("VINBEHAVE", "Tolerant", value, cv2_sIniFile.GetStr());
  return !value.empty() && value[0] == '1';
}

c_kxidn_VINECode::c_kxidn_VINECode() = default;

c_kxidn_VINECode::c_kxidn_VINECode(const char* az, t_NdKVRRKAKT* tree, Window* owner) : m_owner(owner) {
  if (az != nullptr && *az != '\0') (void)LoadData(az, tree, nullptr);
}

c_kxidn_VINECode::~c_kxidn_VINECode() = default;

void c_kxidn_VINECode::ResetVINData() {
  m_answer.reset();
  m_analysis.Reset();
  m_footnotes.clear();
}

void c_kxidn_VINECode::SetChosen(std::int16_t index) {
  m_chosen = index;
  m_chosenText = "," + std::to_string(index) + ",";
}

RC c_kxidn_VINECode::LoadData(const char* az, t_NdKVRRKAKT* tree, std::int32_t* taId) {
  m_tree = tree;
  std::unique_ptr<NetVinAnswer> restored;
  {
    ReadTa ta(cv2_lDbIdDisk, taId);
    if (ta.Result() != RC_OK) return ta.Result();
    restored = std::make_unique<NetVinAnswer>();
    c_VIN_Blob blob(1);
    if (!blob.Blob2TypeRet(az, restored.get())) restored.reset();
  }
  if (restored != nullptr && tree != nullptr) (void)MigrateAnswerECodes(restored.get());
  m_answer = std::move(restored);
  return Init(tree, m_answer.get(), taId);
}

bool c_kxidn_VINECode::Analyse() {
  const bool tolerant = vin_CfgTolerant();
  if (m_analysis.analyze(m_answer.get()) == RC_OK) return true;
  if (!tolerant) return false;
  // A tolerant installation still takes vehicles that name a variant or a
  // sub type, without valuation keys.
  for (const auto& v : m_analysis.Vehicles())
    if (v->GetUtv() > 0 || v->GetUt() > 0) return true;
  return false;
}

RC c_kxidn_VINECode::Init(t_NdKVRRKAKT* tree, const NetVinAnswer* answer, std::int32_t* taId) {
  m_tree = tree;
  RC rc = RC_OK;
  if (answer != nullptr) {
    if (answer != m_answer.get()) m_answer = std::make_unique<NetVinAnswer>(*answer);
    ReadTa ta(cv2_lDbIdCd1, taId);
    if (ta.Result() != RC_OK) return ta.Result();
    if (!Analyse()) rc = RC_FAIL;
    // The build year the answer gives goes into a case that has none yet,
    // for the footnote queries.
    const t_KVRRKAIB* kaib = tree != nullptr && tree->pHeads[GZ_KVRRKAIB] != nullptr
                                 ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])
                                 : nullptr;
    t_KVRRKAFH* kafh = tree != nullptr && tree->pHeads[GZ_KVRRKAFH] != nullptr
                           ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])
                           : nullptr;
    if (rc == RC_OK && kaib != nullptr && kaib->KAIB_STATUS_KX == 0 && kafh != nullptr && kafh->KAFH_BJ_ind != 0 &&
        m_analysis.BuildYear() > 0) {
      kafh->KAFH_BJ = m_analysis.BuildYear();
      kafh->KAFH_BJ_ind = 0;
    }
  }
  std::int16_t chosen = 0;
  if (const t_NdKVRRTab* remark = FirstRemark(tree, kRemarkChosenVehicle)) {
    const std::string text = kx_Trim(std::string(gz_Row<t_KVRRKABE>(remark)->KABE_BEM));
    std::int32_t value = 0;
    if (CodeOf(text, &value) && value >= 0 && value < 1000) chosen = static_cast<std::int16_t>(value);
  }
  SetChosen(chosen);
  return rc;
}

RC c_kxidn_VINECode::MigrateAnswerECodes(NetVinAnswer* answer) {
  if (answer == nullptr) return RC_CANCEL;
  if (g_eCodeMigration == nullptr) {
    static bool reported = false;
    (void)ut_NotWired("c_ECODE_Migration::MigrateECode", &reported);
    return RC_CANCEL;
  }
  RC rc = RC_CANCEL;
  for (NetVinVehicle& v : answer->vehicles) {
    const std::string before = c_KVRECode::MakeECodeText(v.kind, v.maker, v.mainType, v.subType, v.variant);
    std::string code = before;
    if (!g_eCodeMigration(&code) || code.empty() || code == before || code.size() != 15) continue;
    std::uint8_t kind = 0;
    std::int16_t maker = 0, mainType = 0, subType = 0, variant = 0;
    c_KVRECode::SplitECodeNumbers(code, &kind, &maker, &mainType, &subType, &variant);
    v.kind = kind;
    v.maker = maker;
    v.mainType = mainType;
    v.subType = subType;
    v.variant = variant;
    rc = RC_OK;
  }
  return rc;
}

bool c_kxidn_VINECode::CheckVIN(const char* az, const char* vin, Window* owner) {
  m_errorCode = 0;
  m_errorText.clear();
  c_FZAUSW_VINRequest request;
  request.SetInteractive(m_interactive);
  request.SetDealerNumber((m_tree != nullptr ? kxg_GetHaendlerNr(m_tree) : c_BenutzerHaendler().GetHaendlerNr()).c_str());
  if (!request.CheckVIN(az, vin, owner != nullptr ? owner : m_owner, nullptr, nullptr) || !request.HasAnswer()) {
    m_errorCode = request.GetErrorCode();
    m_errorText = request.GetErrorText().Std();
    return false;
  }
  // The new answer replaces the object's only when it can be used.
  auto answer = std::make_unique<NetVinAnswer>(*request.GetAnswer());
  (void)MigrateAnswerECodes(answer.get());
  std::unique_ptr<NetVinAnswer> before = std::move(m_answer);
  m_answer = std::move(answer);
  if (!Analyse()) {
    m_answer = std::move(before);
    (void)m_analysis.analyze(m_answer.get());
    m_errorText = res_String(VIN_MSG_LIST, 37);
    return false;
  }
  // The first vehicle with a valuation key is the chosen one until the
  // selection names another.
  std::int16_t chosen = 0;
  const auto& vehicles = m_analysis.Vehicles();
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    if (vehicles[i]->Keys().empty()) continue;
    chosen = static_cast<std::int16_t>(i);
    break;
  }
  SetChosen(chosen);
  m_footnotes.clear();
  m_bChanged = 1;
  return true;
}

void c_kxidn_VINECode::ChooseVehicle(const t_SelectKeyParts& key) {
  std::int16_t index = 0;
  const auto& vehicles = m_analysis.Vehicles();
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    bool found = false;
    for (const auto& k : vehicles[i]->Keys())
      if (k->fzaMa == key.shownKind && k->hst == key.make && k->htMa == key.shownMainType &&
          k->utRefTx == key.subType)
        found = true;
    if (found) {
      index = static_cast<std::int16_t>(i);
      break;
    }
  }
  SetChosen(index);
}

std::vector<std::int16_t> c_kxidn_VINECode::OfferedVehicles() const {
  std::vector<std::int16_t> offered;
  const auto& vehicles = m_analysis.Vehicles();
  for (std::size_t i = 0; i < vehicles.size(); ++i)
    if (!vehicles[i]->Keys().empty()) offered.push_back(static_cast<std::int16_t>(i));
  return offered;
}

void c_kxidn_VINECode::ChooseOffered(std::int16_t index) {
  const std::vector<std::int16_t> offered = OfferedVehicles();
  if (std::find(offered.begin(), offered.end(), index) != offered.end()) SetChosen(index);
}

bool c_kxidn_VINECode::IsForChosenVehicle(const NetVinEquipment& element) const {
  // The vehicles an element applies to are in its fourth text ("1,2";
  // empty: all vehicles).
  const std::string list = kx_Trim(element.text4);
  if (list.empty()) return true;
  return ("," + list + ",").find(m_chosenText) != std::string::npos;
}

bool c_kxidn_VINECode::HasFixedEquipmentText(const std::string& text) const {
  if (m_answer == nullptr) return false;
  for (const NetVinEquipment& e : m_answer->equipment)
    if (IsForChosenVehicle(e) && e.text3.compare(0, text.size(), text) == 0) return true;
  return false;
}

bool c_kxidn_VINECode::HasFixedEquipmentCode(std::int32_t code) const {
  if (m_answer == nullptr) return false;
  std::int32_t value = 0;
  for (const NetVinEquipment& e : m_answer->equipment)
    if (IsForChosenVehicle(e) && CodeOf(e.text1, &value) && value == code) return true;
  return false;
}

bool c_kxidn_VINECode::GetSelection(t_SelectKeyParts* key, std::string* eCode) const {
  const auto& vehicles = m_analysis.Vehicles();
  if (!HasAnswerData() || static_cast<std::size_t>(m_chosen) >= vehicles.size()) return false;
  const c_VINFzg& v = *vehicles[static_cast<std::size_t>(m_chosen)];
  if (eCode != nullptr) *eCode = c_KVRECode::MakeECodeText(v.GetFza(), v.GetHst(), v.GetHt(), v.GetUt(), v.GetUtv());
  if (v.Keys().empty()) return false;
  const c_WeightedKeyMa& k = *v.Keys().front();
  *key = t_SelectKeyParts{};
  key->catalogueKind = key->shownKind = k.fzaMa;
  key->make = k.hst;
  key->catalogueMainType = key->shownMainType = k.htMa;
  key->subType = k.utRefTx;
  key->buildYear = m_analysis.ProductionYear() > 0 ? m_analysis.ProductionYear() : 0;
  return true;
}

void c_kxidn_VINECode::CopyColourToCase(t_NdKVRRKAKT* tree) const {
  if (tree == nullptr || tree->pHeads[GZ_KVRRKAFH] == nullptr || m_analysis.ColoursA().empty()) return;
  t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  kx_SetText(kafh->KAFH_FARBE_FREI, sizeof kafh->KAFH_FARBE_FREI, m_analysis.ColoursA());
  kafh->KAFH_FARBE_FREI_ind = 0;
}

void c_kxidn_VINECode::CopyTextsToCase(t_NdKVRRKAKT* tree) const {
  if (tree == nullptr || tree->pHeads[GZ_KVRRKAVE] == nullptr) return;
  t_KVRRKAVE* kave = gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]);
  if (!m_analysis.ColoursPM().empty()) {
    kx_SetText(kave->KAVE_UT_BENN_F, sizeof kave->KAVE_UT_BENN_F, m_analysis.ColoursPM());
    kave->KAVE_UT_BENN_F_ind = 0;
  }
  if (!m_analysis.ColoursPF().empty()) {
    kx_SetText(kave->KAVE_VV_UNF_BEM, sizeof kave->KAVE_VV_UNF_BEM, m_analysis.ColoursPF());
    kave->KAVE_VV_UNF_BEM_ind = 0;
  }
}

bool c_kxidn_VINECode::IsVINQueryAllowed() const {
  if (!sb_IsVinActive(false)) return false;
  std::string ini;
  IN_GetRcxIniPath(ini);
  std::string value = "1";
  (void)IN_GetPrivateProfileString("WHC", "VIN", value, ini.c_str());
  return !value.empty() && value[0] == '1';
}

void c_kxidn_VINECode::ShowVINInfo(Window* owner) const {
  if (!HasAnswerData()) return;
  (void)VINShowInfoList(owner != nullptr ? owner : m_owner, m_answer->vin, *m_answer);
}

t_FootnoteModel c_kxidn_VINECode::FootnoteModelOf(const t_SelectKeyParts& key) const {
  return t_FootnoteModel{key.catalogueKind, key.make, key.catalogueMainType, key.subType, m_analysis.BuildYear()};
}

std::string c_kxidn_VINECode::FootnoteQuery(const t_FootnoteModel& m, bool usageMOnly) {
  const char* usage = usageMOnly ? "MSFN_FN_VERWEND = 'M'" : "MSFN_FN_VERWEND<> ' '";
  char direct[1024];
  std::snprintf(direct, sizeof direct,
                "%sSELECT 'direkt', MSFN_FN,MSFN_AV,MSFN_FN_VERWEND,MSFN_KZ_PREIS,MSFN_TE,MSFN_PREIS_ANG FROM "
                "KVRRMSFN,KVRRMDUF WHERE MDUF_FZA_MA=%d AND   MDUF_HST=%d AND   MDUF_HT_MA=%d AND   "
                "MDUF_UT_REF_TX=%d AND   MDUF_BJ=%d AND   MDUF_FZA_MA=MSFN_FZA_MA AND   MDUF_HST=MSFN_HST AND   "
                "MDUF_FN=MSFN_FN AND   MSFN_AV is not null AND   MSFN_FN_GRUPPE <> '*' AND   %s UNION ",
                usageMOnly ? " " : "", m.kind, m.make, m.mainType, m.subType, m.buildYear, usage);
  char group[1536];
  std::snprintf(group, sizeof group,
                "%sSELECT '\xFC" "ber Gruppe', fn.MSFN_FN,fn.MSFN_AV,fn.MSFN_FN_VERWEND,fn.MSFN_KZ_PREIS,fn.MSFN_TE,"
                "fn.MSFN_PREIS_ANG FROM KVRRMSFN fn,  KVRRMSFN fng,  KVRRMDUF mdg,  KVRRMSFG WHERE "
                "mdg.MDUF_FZA_MA=%d AND   mdg.MDUF_HST=%d AND   mdg.MDUF_HT_MA=%d AND   mdg.MDUF_UT_REF_TX=%d AND   "
                "mdg.MDUF_BJ=%d AND   mdg.MDUF_FZA_MA=fng.MSFN_FZA_MA AND   mdg.MDUF_HST=fng.MSFN_HST AND   "
                "mdg.MDUF_FN=fng.MSFN_FN AND   fng.MSFN_FN_GRUPPE = '*' AND   fng.MSFN_FZA_MA=MSFG_FZA_MA AND   "
                "fng.MSFN_HST=MSFG_HST AND   fng.MSFN_FN=MSFG_FN_GRP AND   fn.MSFN_FZA_MA=fng.MSFN_FZA_MA AND   "
                "fn.MSFN_HST=fng.MSFN_HST AND   fn.MSFN_FN=MSFG_FN_ENTH AND   fn.MSFN_AV is not null AND   "
                "fn.MSFN_FN_GRUPPE <> '*' AND   fn.%s",
                usageMOnly ? "" : " ", m.kind, m.make, m.mainType, m.subType, m.buildYear, usage);
  // The group part names the footnote and model tables under aliases: the
  // month switch rewrites it with the aliases named.
  return c_HBM::PrepareQry(direct, true) +
         c_HBM::PrepareQryExt(group, {"fn.MSFX", "fng.MSFX", "mdg.MDUY", "MSFY"});
}

RC c_kxidn_VINECode::CheckFussnoten(t_NdKVRRKAKT* tree, const t_FootnoteModel& model) {
  m_footnotes.clear();
  const std::string query = FootnoteQuery(model, false);
  {
    bv_Ta ta(cv2_lDbIdCd1, 1, false);
    RC rc = ta.Started();
    if (rc != RC_OK) return rc;
    c_SQL_DBCdRom cursor(0);
    for (rc = cursor.CRead(query.c_str(), 0); rc == RC_OK; rc = cursor.CRead(nullptr, 0)) {
      char label[20] = {};
      std::int16_t number = 0;
      std::int32_t code = 0;
      char usage[2] = {};
      (void)cursor.GetString(-1, label, sizeof label);
      (void)cursor.GetShort(-1, &number);
      (void)cursor.GetLong(-1, &code);
      (void)cursor.GetString(-1, usage, sizeof usage);
      m_footnotes.push_back(t_Footnote{code, usage[0]});
    }
    (void)cursor.CRead(nullptr, 1);
    if (rc != RC_NOROW) {
      m_footnotes.clear();
      return rc;
    }
  }
  if (tree == nullptr) return RC_OK;
  for (const t_Footnote& footnote : m_footnotes) {
    if (footnote.usage != 'M') continue;
    for (t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
      if (gz_Row<t_KVRRKAAV>(node)->KAAV_AV != footnote.code) continue;
      (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKAAV], node);
      break;
    }
  }
  return RC_OK;
}

bool c_kxidn_VINECode::FillAV(t_NdKVRRKAKT* tree, const t_SelectKeyParts& key) {
  if (tree == nullptr) return true;
  // The "M" footnote codes of the model; a read that fails keeps none, and
  // the answer's equipment still goes in.
  std::vector<std::int32_t> footnoteCodes;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  if (ta.Started() == RC_OK) {
    const std::string query = FootnoteQuery(FootnoteModelOf(key), true);
    c_SQL_DBCdRom cursor(0);
    for (RC rc = cursor.CRead(query.c_str(), 0); rc == RC_OK; rc = cursor.CRead(nullptr, 0)) {
      char label[20] = {};
      std::int16_t number = 0;
      std::int32_t code = 0;
      (void)cursor.GetString(-1, label, sizeof label);
      (void)cursor.GetShort(-1, &number);
      (void)cursor.GetLong(-1, &code);
      footnoteCodes.push_back(code);
    }
    (void)cursor.CRead(nullptr, 1);
  }
  ChooseVehicle(key);
  t_NdKVRRTab* remark = FirstRemark(tree, kRemarkChosenVehicle);
  if (remark == nullptr) {
    t_KVRRKABE row;
    (void)sql_KVRRKABE_Init(&row);
    kx_SetText(row.KABE_AZ, sizeof row.KABE_AZ, tree->pData->KAKT_AZ);
    row.KABE_LNR = kRemarkChosenVehicle;
    remark = gz_AZAppend(tree, GZ_KVRRKABE, &row);
  }
  if (remark != nullptr) {
    t_KVRRKABE* row = gz_Row<t_KVRRKABE>(remark);
    kx_SetText(row->KABE_BEM, sizeof row->KABE_BEM, std::to_string(m_chosen));
  }
  if (m_answer == nullptr) return true;
  const t_KVRRKAFH* kafh =
      tree->pHeads[GZ_KVRRKAFH] != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  for (const NetVinEquipment& e : m_answer->equipment) {
    std::int32_t code = 0;
    if (!IsForChosenVehicle(e) || !CodeOf(e.text1, &code)) continue;
    if (HasEquipmentCode(tree, code)) continue;
    if (std::find(footnoteCodes.begin(), footnoteCodes.end(), code) != footnoteCodes.end()) continue;
    t_KVRRKAAV row;
    (void)sql_KVRRKAAV_Init(&row);
    kx_SetText(row.KAAV_AZ, sizeof row.KAAV_AZ, tree->pData->KAKT_AZ);
    row.KAAV_AV = code;
    kx_SetText(row.KAAV_AV_CODE, sizeof row.KAAV_AV_CODE, e.text2.substr(0, 500));
    row.KAAV_AV_CODE_ind = 0;
    kx_SetText(row.KAAV_AV_BENN, sizeof row.KAAV_AV_BENN, e.text3);
    if (kafh != nullptr && ta.Started() == RC_OK) {
      t_KVRRHHAV hhav;
      (void)sql_KVRRHHAV_Init(&hhav);
      hhav.HHAV_FZA = kafh->KAFH_FZA;
      hhav.HHAV_HST = kafh->KAFH_HST;
      hhav.HHAV_AV = code;
      if (sql_KVRRHHAV_Read(cv2_lDbIdCd1, &hhav) == RC_OK)
        kx_SetText(row.KAAV_AV_BENN, sizeof row.KAAV_AV_BENN, hhav.HHAV_BENN);
    }
    (void)ut_SetBit(1, &row.KAAV_KZ_FREI);
    kx_SetText(row.KAAV_KZ_AV_ART, sizeof row.KAAV_KZ_AV_ART, "X");
    (void)gz_AZAppend(tree, GZ_KVRRKAAV, &row);
  }
  return true;
}

RC c_kxidn_VINECode::SaveVINData(const char* az, std::int32_t* taId) {
  if (m_answer == nullptr && m_bChanged == 0) return RC_OK;  // nothing to store
  std::int32_t own = -1;
  RC rc = RC_OK;
  if (taId == nullptr) {
    rc = sql_UseDb(cv2_lDbIdDisk);
    if (rc == RC_OK) rc = sql_TaStartLevel(&own, 3);
    if (rc != RC_OK) return rc;
  }
  {
    c_VIN_Blob blob(1);
    // Without an answer the identification was reset: the stored answer goes.
    rc = blob.TypeRet2Blob(az, m_answer.get(), m_answer == nullptr);
  }
  if (taId == nullptr) {
    if (rc == RC_OK) {
      rc = sql_TaCommit(own, nullptr);
      if (rc != RC_OK && sqlc_GetStatus()->taId == own) (void)sql_TaAbort(own);
    } else {
      (void)sql_TaAbort(own);
    }
  }
  // In the caller's transaction the store is only done once the caller
  // commits: the flag stays until then.
  if (rc == RC_OK && taId == nullptr) m_bChanged = 0;
  return rc;
}

RC vin_SaveWithCase(void* vinECode, const char* az, std::int32_t* taId) {
  return static_cast<c_kxidn_VINECode*>(vinECode)->SaveVINData(az, taId);
}
