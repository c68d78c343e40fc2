#include "valuation/kxfzg_nutzung.h"

char Kx_LeseNutzungsart(const t_NdKVRRKAKT* tree) {
  char code = 'u';
  char stored = 0;
  if (c_KABENutzungsart().GetChar(tree, &stored) == RC_OK && stored != 0 && stored != ' ') code = stored;
  return code;
}

RC Kx_SchreibeNutzungsart(t_NdKVRRKAKT* tree, char code) {
  if (code != 'u' && code != 'g' && code != 'p') code = 'u';
  return c_KABENutzungsart().SetChar(tree, code);
}
