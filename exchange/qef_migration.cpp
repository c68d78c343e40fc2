#include "exchange/qef_migration.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "exchange/c_ecode_migration.h"
#include "exchange/qef_mig_conv.h"
#include "exchange/qef_updmig_worker.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkare.h"

namespace {

constexpr std::int16_t kTypeSteps[] = {4102, 4104, 4128, 4129, 4203};
constexpr std::int16_t kMarketSteps[] = {4204, 4310, 4328, 4330, 4404, 4406, 4408, 4409, 4410, 4411, 4412, 4413};

// A release step this program does not carry: the case cannot be brought
// to the database's version, so the import refuses it.
RC NotBuilt(const char* step) {
  static std::map<std::string, bool> reported;
  return ut_NotWired(step, &reported[step]);
}

std::string Text(const char* field) { return field; }

// The parts of a 15-digit E-code: kind, make, main type, sub type, variant.
struct ECodeParts {
  int kind, make, mainType, subType, variant;
};
ECodeParts Cut(const std::string& code) {
  auto part = [&](std::size_t from, std::size_t length) { return std::atoi(code.substr(from, length).c_str()); };
  return {part(0, 2), part(2, 3), part(5, 3), part(8, 3), part(11, 4)};
}

t_KVRRKABE* Remark(t_NdKVRRKAKT* tree, std::int16_t number) {
  t_KVRRKABE* found = nullptr;
  qef_MigRows<t_KVRRKABE>(tree, GZ_KVRRKABE, [&](t_KVRRKABE& kabe) {
    if (!found && kabe.KABE_LNR == number) found = &kabe;
  });
  return found;
}

template <std::size_t N>
void Put15(char (&field)[N], const std::string& code) {
  std::snprintf(field, N, "%15.15s", code.c_str());
}

}  // namespace

qef_Migration::qef_Migration(std::int16_t target, const char* country)
    : m_nTarget(target), m_worker(std::make_unique<qef_updmig_worker>()) {
  std::snprintf(m_szCountry, sizeof m_szCountry, "%-3.3s", country ? country : "");
}

qef_Migration::~qef_Migration() = default;

qef_mig_htut& qef_Migration::Types(std::int16_t step) {
  std::size_t i = 0;
  while (kTypeSteps[i] != step) ++i;
  if (!m_types[i]) m_types[i] = std::make_unique<qef_mig_htut>(step);
  return *m_types[i];
}

qef_mig_htut_fza_ma& qef_Migration::MarketTypes(std::int16_t step) {
  std::size_t i = 0;
  while (kMarketSteps[i] != step) ++i;
  if (!m_market[i]) m_market[i] = std::make_unique<qef_mig_htut_fza_ma>(step);
  return *m_market[i];
}

void qef_Migration::MarkTyres(t_NdKVRRKAKT* tree) {
  qef_MigRows<t_KVRRKARE>(tree, GZ_KVRRKARE, [](t_KVRRKARE& kare) {
    std::strcpy(kare.KARE_KZ_REI_M, "M");
    kare.KARE_MREI_LNR = -1;
  });
}

void qef_Migration::PaintKinds(t_NdKVRRKAKT* tree) {
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (!kafh || (kafh->KAFH_HST != 60 && kafh->KAFH_HST != 905) || std::strlen(kafh->KAFH_LACKART) < 2) return;
  static const char* const kRenamed[][2] = {{"08", "09"}, {"11", "12"}, {"14", "30"}};
  for (const auto& r : kRenamed)
    if (std::strncmp(kafh->KAFH_LACKART, r[0], 2) == 0) {
      std::memcpy(kafh->KAFH_LACKART, r[1], 2);
      return;
    }
}

RC qef_Migration::ECodes4420(t_NdKVRRKAKT* tree) {
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  auto* kaf2 = qef_MigRow<t_KVRRKAF2>(tree, GZ_KVRRKAF2);
  if (!kafh || !kaf2) return RC_OK;
  std::string code = kaf2->KAF2_E_CODE_UQ, container = kaf2->KAF2_CONT_UQ;
  if (code.size() != 15 || container.size() != 5) return RC_OK;
  const RC rc = c_ECODE_Migration_Instance().MigrateECodeCON(&code, &container);
  if (rc != RC_OK) return rc;
  const ECodeParts p = Cut(code);
  kafh->KAFH_HST = static_cast<std::int16_t>(p.make);
  kafh->KAFH_HT = static_cast<std::int16_t>(p.mainType);
  kafh->KAFH_UT = static_cast<std::int16_t>(p.subType);
  kafh->KAFH_UTV = static_cast<std::int16_t>(p.variant);
  return RC_OK;
}

RC qef_Migration::ECodes4422(t_NdKVRRKAKT* tree) {
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  auto* kaf2 = qef_MigRow<t_KVRRKAF2>(tree, GZ_KVRRKAF2);
  if (!kafh || !kaf2) return RC_OK;
  c_ECODE_Migration& migration = c_ECODE_Migration_Instance();
  t_KVRRKABE* remark3 = Remark(tree, 3);
  t_KVRRKABE* remark4 = Remark(tree, 4);
  RC rc = RC_OK;
  if (std::string code = kaf2->KAF2_E_CODE_FI; code.size() == 15) {
    if ((rc = migration.MigrateECode(&code)) != RC_OK) return rc;
    Put15(kaf2->KAF2_E_CODE_FI, code);
    if (remark4) Put15(remark4->KABE_BEM, code);
  }
  if (std::string code = kaf2->KAF2_E_CODE_UQ; code.size() == 15) {
    if ((rc = migration.MigrateECode(&code)) != RC_OK) return rc;
    Put15(kaf2->KAF2_E_CODE_UQ, code);
    if (remark3) Put15(remark3->KABE_BEM, code);
    const ECodeParts p = Cut(code);
    kafh->KAFH_FZA = static_cast<std::int8_t>(p.kind);
    kafh->KAFH_HST = static_cast<std::int16_t>(p.make);
    kafh->KAFH_HT = static_cast<std::int16_t>(p.mainType);
    kafh->KAFH_UT = static_cast<std::int16_t>(p.subType);
    kafh->KAFH_UTV = static_cast<std::int16_t>(p.variant);
  }
  // The replacement types of the calculation settings follow the vehicle.
  auto* kais = qef_MigRow<t_KVRRKAIS>(tree, GZ_KVRRKAIS);
  if (kais && kais->KAIS_HT_ERSATZ_ind >= 0 && kais->KAIS_UT_ERSATZ_ind >= 0) {
    std::string code = c_ECODE_Migration::MakeECode(kafh->KAFH_FZA, kafh->KAFH_HST, kais->KAIS_HT_ERSATZ,
                                                    kais->KAIS_UT_ERSATZ, kafh->KAFH_UTV);
    if ((rc = migration.MigrateECode(&code)) != RC_OK) return rc;
    const ECodeParts p = Cut(code);
    kais->KAIS_HT_ERSATZ = static_cast<std::int16_t>(p.mainType);
    kais->KAIS_UT_ERSATZ = static_cast<std::int16_t>(p.subType);
  }
  return RC_OK;
}

RC qef_Migration::Run(t_NdKVRRKAKT* tree) {
  if (!tree || !tree->pData) return RC_PARAM;
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "qef_Migration::Run Entry %d -> %d", tree->pData->KAKT_LNR_AZ_UPD, m_nTarget);
  // V is read anew at each test: steps raise it as they go.
  const std::int16_t& v = tree->pData->KAKT_LNR_AZ_UPD;
  auto due = [&](std::int16_t step) { return v < step && m_nTarget >= step; };
  const bool italian = std::strcmp(m_szCountry, "I  ") == 0;
  const std::string caseCountry = Text(tree->pData->KAKT_LKZ);
  qef_updmig_worker& w = *m_worker;
  RC rc = RC_OK;
  auto step = [&](bool run, auto&& action) {
    if (rc == RC_OK && run) rc = action();
  };
  auto done = [](auto&& action) {
    return [action]() {
      action();
      return RC_OK;
    };
  };

  step(v < 4000, done([&] { w.Step4000(tree); }));
  step(v < 4100, [&] { return NotBuilt("qef_updmig_worker: Release 4100"); });
  step(due(4101), done([&] { w.Step4101(tree); }));
  step(due(4102), [&] { return Types(4102).Migrate(tree); });
  step(due(4104), [&] { return Types(4104).Migrate(tree); });
  step(due(4120), [&] {
    if (!m_reif) m_reif = std::make_unique<qef_mig_reif>();
    return m_reif->Migrate(tree);
  });
  step(due(4125), done([&] { w.Step4125(tree, m_szCountry); }));
  step(due(4126), [&] {
    if (!m_zwit) m_zwit = std::make_unique<qef_mig_zwit>();
    return m_zwit->Migrate(tree);
  });
  step(due(4127), [&] {
    if (!m_msht) m_msht = std::make_unique<qef_mig_ms_ht>();
    return m_msht->Migrate(tree);
  });
  step(due(4128), [&] { return Types(4128).Migrate(tree); });
  step(due(4129), [&] { return Types(4129).Migrate(tree); });
  step(due(4130), done([&] { w.Step4130(tree); }));
  step(due(4131), done([&] { w.Step4131(tree); }));
  step(due(4200), done([&] { w.Step4200(tree); }));
  step(due(4201) && italian, done([&] { w.Step4201(tree); }));
  step(due(4202), done([&] { w.Step4202(tree); }));
  step(due(4203) && italian, [&] { return Types(4203).Migrate(tree); });
  step(due(4204), [&] { return MarketTypes(4204).Migrate(tree); });
  step(due(4210), done([&] { w.Step4210(tree); }));
  step(due(4305), done([&] { w.Step4305(tree); }));
  step(true, done([&] {
         w.TildeEquipmentLists(tree);
         w.TildeEquipmentLists(tree);
       }));
  // The case's pictures travel as its own picture rows and are stored with
  // the case (replacing the old case's pictures in the same transaction):
  // there is no outside picture store whose numbers need renewing.
  step(due(4306), done([&] { w.Step4306(tree); }));
  step(due(4310), [&] {
    if (!m_p39b) m_p39b = std::make_unique<qef_mig_P39B_Step1>();
    return m_p39b->Migrate(tree);
  });
  step(due(4325), [&] { return NotBuilt("qef_updmig_worker: Release 4325"); });
  step(true, done([&] {
         if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH))
           for (char* c = kafh->KAFH_FZ_IDENT; *c && c < kafh->KAFH_FZ_IDENT + 21; ++c)
             *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
       }));
  step(due(4328), [&] { return MarketTypes(4328).Migrate(tree); });
  step(due(4330), [&] {
    if (!m_market2) m_market2 = std::make_unique<qef_mig_htut_fza_ma2>();
    return m_market2->Migrate(tree);
  });
  step(due(4340), done([&] { w.Step4340(tree); }));
  step(due(4401), done([&] { PaintKinds(tree); }));
  step(due(4403), done([&] { w.MigrateTildeforP92(tree); }));
  step(due(4404), [&] { return MarketTypes(4404).Migrate(tree); });
  step(due(4406), [&] { return MarketTypes(4406).Migrate(tree); });
  step(due(4408), [&] {
    w.PriceRemark(tree);
    return MarketTypes(4408).Migrate(tree);
  });
  step(due(4409), [&] { return MarketTypes(4409).Migrate(tree); });
  step(due(4410), [&] { return MarketTypes(4410).Migrate(tree); });
  step(due(4411), [&] {
    const RC r = MarketTypes(4411).Migrate(tree);
    if (r == RC_OK && (caseCountry == "E  " || caseCountry == "F  ")) MarkTyres(tree);
    return r;
  });
  step(due(4412), [&] {
    const RC r = MarketTypes(4412).Migrate(tree);
    if (r == RC_OK && caseCountry == "A  ") MarkTyres(tree);
    return r;
  });
  step(due(4413), [&] {
    const RC r = MarketTypes(4413).Migrate(tree);
    if (r == RC_OK && caseCountry == "I  ") MarkTyres(tree);
    return r;
  });
  step(due(4420), [&] { return ECodes4420(tree); });
  step(due(4422), [&] { return ECodes4422(tree); });
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "qef_Migration::Run Exit %d RC: %d", tree->pData->KAKT_LNR_AZ_UPD,
                   static_cast<int>(rc));
  return rc;
}
