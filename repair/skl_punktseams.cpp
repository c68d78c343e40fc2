#include "repair/skl_punktseams.h"

#include "base/ut_error.h"

namespace {

RC NotWired(const char* call) {
  static bool reported = false;
  return ut_NotWired(call, &reported);
}

t_SklPunktSeams Unwired() {
  t_SklPunktSeams s;
  s.HoleAnzSchichten = [](const std::string&) -> short {
    (void)NotWired("skl_HoleAnzSchichten");
    return -1;
  };
  s.TbMakroLlLohn = [](const char*, double, double, short) { return NotWired("skl_TbMakroLlLohn"); };
  s.TbMakroLl = [](const char*) { return NotWired("skl_TbMakroLl"); };
  s.GenLackSpotRepair = [](t_SklPunktParam*, const t_SklLackListe&, short, t_KVRRKADK*) {
    return NotWired("skl_GenLackSpotRepair");
  };
  s.SpotRepairKonstanten = [](t_SklPunktParam*, double*, double*, const char*, const t_SklLackListe&, short) {
    return NotWired("skl_SpotRepairKonstanten");
  };
  s.KonstGeklebteScheiben = [](double*, const char*, t_SklPunktParam*) { return NotWired("skl_KonstGeklebteScheiben"); };
  s.KonstAbdeckKunst = [](double*, const char*, t_SklPunktParam*) { return NotWired("skl_KonstAbdeckKunst"); };
  s.VorbGeklebteScheiben = [](t_SklPunktParam*, const t_KVRRKAFL*, const t_KVRRKOAS*, t_KVRRKADK*) {
    return NotWired("skl_VorbGeklebteScheiben");
  };
  s.VorbAbdeckAusKunst = [](t_SklPunktParam*, const t_KVRRKAFL*, const t_KVRRKOAS*, t_KVRRKADK*) {
    return NotWired("skl_VorbAbdeckAusKunst");
  };
  return s;
}

}  // namespace

t_SklPunktSeams& skl_PunktSeams() {
  static t_SklPunktSeams seams = Unwired();
  return seams;
}
