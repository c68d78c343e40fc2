#include "repair/skl_awformat.h"

#include <cmath>

#include "repair/skl_context.h"

int skl_AwDezimalen(short kind) {
  const t_SklContext* c = g_pSklContext;
  if (!c) return 0;
  if (kind == SKL_AW_LOHN) return c->labourDecimals;
  if (kind == SKL_AW_LACK) return c->paintDecimals;
  return 0;
}

void skl_RundAw(short kind, double* time) {
  if (!time) return;
  const int n = skl_AwDezimalen(kind);
  if (n < 0 || n > 2) return;
  const double scale = n == 0 ? 1 : n == 1 ? 10 : 100;
  *time = std::floor(*time * scale + 0.5) / scale;
}

const char* skl_GetTBVarExt() {
  const t_SklContext* c = g_pSklContext;
  if (!c) return "";
  return c->runKind == 'G' ? "_G" : c->runKind == 'O' ? "_O" : "";
}
