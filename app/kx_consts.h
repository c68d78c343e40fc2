// Program-wide constant texts, codes and lists whose users lie in other
// parts of the program (case list, vehicle selection, identification,
// body valuation, master data, warranty, leasing return, remote calls). They
// exist before the start-up and keep these values; work texts start empty.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/tl_string.h"
#include "toolkit/c_kba.h"

// Case list and list filter.
extern const String kxhpt_sBlank;           // " ": between name parts of a cell
extern const String kxhpt_sDash;            // "-": a cell without a value
extern const char* const kxhpt_pszSemaGroup;  // "INBV": export runs serialised by this
extern const char* const kxhpt_pszSemaKey;    // "SEMAPHORE"   parameter row (application "UQ  ")
extern const String kxfilter_sBlank;        // " ": separator of the filter's texts

// Vehicle selection and identification.
extern const String kxsel_sComma;                      // ","
extern const char kxident_cKeySeparators[5];           // '/', '-', '.', ',', ' '
extern const String kxident_sComma1, kxident_sComma2;  // ","
extern const String kxident_sSlash;                    // "/"
// Attribute separators: the first eight empty, then " ", "-", "/", "(", ")",
// "[", "]", ">", "<".
extern const String kxsel_sAttrSeparators[17];

// Vehicle data and customer.
extern const String kxinfo_sPlaceholder;  // "--": case information fields 77 and 80

// Body valuation.
extern const String kxbody_sBlank;  // " "
extern const String kxbody_sSlash;  // " / "
extern const String kxbody_sDash;   // "-"

// Master data: kinds of a correction factor, shown with the texts 43, 41,
// 44, 42 and 45 of string list 4959; any other code shows text 45.
extern const char kxmd_cCorrectionCodes[5];  // 'A', 'N', 'B', 'L', 'U'
std::uint16_t kxmd_CorrectionCodeText(char code);

// Warranty: the default maximum of the value ranges (9999.9 / 1.36) and the
// two program-wide lists that the program body empties at its end.
extern const double kxgar_dUpperBound;
extern std::vector<void*> kxgar_List;
extern std::vector<void*> kxgar_TypeKeys;
void kx_GarantieCleanup();

// Leasing return: mark character, fill character and format of positions,
// groups, schemas and of the leasing-return object.
struct t_LeadMark {
  char cMark;
  char cFill;
  char szFormat[10];
};
extern const t_LeadMark kxlease_Marks[4];

// Remote calls and multi-branch exchange.
extern const char* const kxrcx_pszNewGenerationKey;    // "NEWGENERATION"
extern const char* const kxrcx_pszNewGenerationGroup;  // "MFS"
extern const char* const kxrcx_pszOrderDelete;         // "Order2Del"
extern const char* const kxrcx_pszOrderStamp;          // "%.2d.%.2d.%.2d %.2d:%.2d "
// Selection state of the remote vehicle selection and of the multi-branch
// dispatcher: an empty type-approval key and a criterion with both flags off.
extern c_Kba kxrcx_Kba;
extern c_Leadable kxrcx_Leadable;
