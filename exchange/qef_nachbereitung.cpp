#include "exchange/qef_nachbereitung.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/gz_mig.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkawh.h"

namespace {

template <class Row>
Row* First(t_NdKVRRKAKT* tree, int head) {
  return tree->pHeads[head] ? static_cast<Row*>(tree->pHeads[head]->pData) : nullptr;
}

// Every flag other than "E" (euro) means the local currency.
void LocalUnlessEuro(char* flag) {
  if (flag[0] != 'E') std::strcpy(flag, "L");
}

bool Blank(const char* text) {
  for (; *text; ++text)
    if (*text != ' ') return false;
  return true;
}

// A key of 1 to width-1 characters gets leading zeros up to `width`; a
// longer one keeps its first `width` characters; an empty one stays empty.
void ZeroFill(char* key, std::size_t size, std::size_t width) {
  std::string text = key;
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) return;
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  text.resize(width);
  std::snprintf(key, size, "%s", text.c_str());
}

}  // namespace

RC qef_NachbereiteAzNachImport(RC code, t_NdKVRRKAKT* tree, std::uint8_t problem, const Link& message) {
  if (tree == nullptr || tree->pData == nullptr) return code;
  // A case without its calculation's text blocks or result lines, or one
  // whose side files were not all read, has to be calculated again.
  if (tree->pHeads[GZ_KVRRKTBA] == nullptr || tree->pHeads[GZ_KVRRKADK] == nullptr || problem == 1) {
    auto* kais = First<t_KVRRKAIS>(tree, GZ_KVRRKAIS);
    if (kais != nullptr && kais->KAIS_STATUS_YQ > 2) {
      kais->KAIS_STATUS_YQ = 1;
      if (message.IsSet()) {
        std::string text = res_String(21551, 91);
        (void)message.Call(text.data());
      }
    }
  }
  if (code == RC_OK) {
    (void)AZ_MigrateBvID(tree);
    if (auto* kaib = First<t_KVRRKAIB>(tree, GZ_KVRRKAIB)) LocalUnlessEuro(kaib->KAIB_KZ_WAE);
    if (auto* kais = First<t_KVRRKAIS>(tree, GZ_KVRRKAIS)) LocalUnlessEuro(kais->KAIS_KZ_WAE);
    for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAPH]; n; n = n->pNext)
      if (n->pData) LocalUnlessEuro(static_cast<t_KVRRKAPH*>(n->pData)->KAPH_KZ_WAE);
    for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAWH]; n; n = n->pNext)
      if (n->pData) LocalUnlessEuro(static_cast<t_KVRRKAWH*>(n->pData)->KAWH_KZ_WAE);
    (void)sql_AZMigrate(tree, nullptr);
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "%s - sql_AZMigrate - pAz->pM->DB.szKAKT_AZ: %s", "qef_NachbereiteAzNachImport",
                     tree->pData->KAKT_AZ);
  }
  // Identity of the installation where an older file left it empty.
  t_KVRRKAKT* kakt = tree->pData;
  if (Blank(kakt->KAKT_KVR_STAMM) || Blank(kakt->KAKT_HAENDL_NR)) {
    const c_BenutzerHaendler dealer;
    if (Blank(kakt->KAKT_KVR_STAMM)) {
      const std::string own = dealer.GetKvrStamm().empty() ? std::string(ProgInfo.szStammNr) : dealer.GetKvrStamm();
      std::snprintf(kakt->KAKT_KVR_STAMM, sizeof kakt->KAKT_KVR_STAMM, "%s", own.c_str());
    }
    if (Blank(kakt->KAKT_HAENDL_NR))
      std::snprintf(kakt->KAKT_HAENDL_NR, sizeof kakt->KAKT_HAENDL_NR, "%s", dealer.GetHaendlerNr().c_str());
  }
  if (auto* kafh = First<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) {
    if (kafh->KAFH_KBA_HST_SC_ind >= 0) ZeroFill(kafh->KAFH_KBA_HST_SC, sizeof kafh->KAFH_KBA_HST_SC, 4);
    if (kafh->KAFH_KBA_TYP_SC_ind >= 0) ZeroFill(kafh->KAFH_KBA_TYP_SC, sizeof kafh->KAFH_KBA_TYP_SC, 3);
  }
  return code;
}
