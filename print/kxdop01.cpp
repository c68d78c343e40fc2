#include "print/kxdop01.h"

#include "base/cv2_globals.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "print/kxdru06.h"

c_KXDOP01::c_KXDOP01(Window* parent)
    : c_PrintOpt(parent, Kxg_GetHptTitelFenster(), static_cast<std::uint16_t>(cv2_nCurrentUser),
                 String(res_String(4400, 21)), nullptr, tl_MakeLink<&c_KXDOP01::TitelHdl>(this), false) {
  const std::vector<std::uint16_t> jobs = JobListe(Kxg_GetModus(), IsFormulardruckTV());
  for (std::uint16_t item : jobs) {
    const String name(res_String(4400, item));
    (void)AddEntry(name, name, true);
  }
  (void)SelectEntry(String(res_String(4400, jobs.front())));
}

std::vector<std::uint16_t> c_KXDOP01::JobListe(std::int16_t mode, bool textBlocks) {
  if (mode == 2) return {1, 2, 9, 3, 4, 64, 5, 6, 7, 8, 63, 84, 98, 157};
  if (textBlocks) return {9, 10, 11, 64, 13, 14, 15, 16, 8, 17, 18, 23, 62, 63, 65, 84, 98, 97, 96, 99};
  return {9, 10, 11, 64, 150, 16, 8, 17, 18, 23, 62, 63, 65, 84, 98, 97, 96, 99, 155, 156, 157};
}

std::int32_t c_KXDOP01::TitelHdl(Window* window) {
  Kxg_ZeigeTitel(window);
  return 1;
}
