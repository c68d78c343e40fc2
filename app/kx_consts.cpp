#include "app/kx_consts.h"

const String kxhpt_sBlank(" ");
const String kxhpt_sDash("-");
const char* const kxhpt_pszSemaGroup = "INBV";
const char* const kxhpt_pszSemaKey = "SEMAPHORE";
const String kxfilter_sBlank(" ");

const String kxsel_sComma(",");
const char kxident_cKeySeparators[5] = {'/', '-', '.', ',', ' '};
const String kxident_sComma1(",");
const String kxident_sComma2(",");
const String kxident_sSlash("/");
const String kxsel_sAttrSeparators[17] = {String(), String(), String(), String(), String(), String(),
                                          String(), String(), String(" "), String("-"), String("/"),
                                          String("("), String(")"), String("["), String("]"), String(">"),
                                          String("<")};

const String kxinfo_sPlaceholder("--");

const String kxbody_sBlank(" ");
const String kxbody_sSlash(" / ");
const String kxbody_sDash("-");

const char kxmd_cCorrectionCodes[5] = {'A', 'N', 'B', 'L', 'U'};

std::uint16_t kxmd_CorrectionCodeText(char code) {
  constexpr std::uint16_t kTexts[5] = {43, 41, 44, 42, 45};
  for (int i = 0; i < 5; ++i) {
    if (kxmd_cCorrectionCodes[i] == code) return kTexts[i];
  }
  return 45;
}

const double kxgar_dUpperBound = 9999.9 / 1.36;
std::vector<void*> kxgar_List;
std::vector<void*> kxgar_TypeKeys;

void kx_GarantieCleanup() {
  kxgar_List.clear();
  kxgar_TypeKeys.clear();
}

const t_LeadMark kxlease_Marks[4] = {
    {'X', '_', "(%c)"}, {static_cast<char>(196), '_', "(%c)"}, {static_cast<char>(196), '_', "(%c)"}, {'*', '\0', "%c"}};

const char* const kxrcx_pszNewGenerationKey = "NEWGENERATION";
const char* const kxrcx_pszNewGenerationGroup = "MFS";
const char* const kxrcx_pszOrderDelete = "Order2Del";
const char* const kxrcx_pszOrderStamp = "%.2d.%.2d.%.2d %.2d:%.2d ";

c_Kba kxrcx_Kba;
c_Leadable kxrcx_Leadable(false, false);
