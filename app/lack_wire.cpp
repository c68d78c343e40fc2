#include "app/lack_wire.h"

#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_lackspot.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_punktseams.h"

void lack_Wire() {
  t_SklPunktSeams& s = skl_PunktSeams();
  s.HoleAnzSchichten = [](const std::string& paintKind) -> short { return skl_HoleAnzSchichten(paintKind.c_str()); };
  s.TbMakroLl = [](const char* suffix) { return skl_TbMakroLl(suffix); };
  s.TbMakroLlLohn = [](const char* suffix, double time, double amount, short labour) {
    return skl_TbMakroLlLohn(suffix, time, amount, labour);
  };
  s.GenLackSpotRepair = [](t_SklPunktParam* param, const t_SklLackListe& list, short count, t_KVRRKADK* row) {
    return skl_GenLackSpotRepair(nullptr, param, list, count, row);
  };
  s.SpotRepairKonstanten = [](t_SklPunktParam* param, double* s1, double* s2, const char* suffix,
                              const t_SklLackListe& list, short count) {
    return skl_SpotRepairKonstanten(nullptr, param, s1, s2, suffix, list, count);
  };
  s.KonstGeklebteScheiben = &skl_KonstGeklebteScheiben;
  s.KonstAbdeckKunst = &skl_KonstAbdeckAusKunst;
  s.VorbGeklebteScheiben = [](t_SklPunktParam* param, const t_KVRRKAFL* kafl, const t_KVRRKOAS* koas, t_KVRRKADK* row) {
    return skl_VorbGeklebteScheiben(param, nullptr, kafl, koas, row);
  };
  s.VorbAbdeckAusKunst = [](t_SklPunktParam* param, const t_KVRRKAFL* kafl, const t_KVRRKOAS* koas, t_KVRRKADK* row) {
    return skl_VorbAbdeckAusKunst(param, nullptr, kafl, koas, row);
  };
}
