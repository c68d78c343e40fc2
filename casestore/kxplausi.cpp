#include "casestore/kxplausi.h"

#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkave.h"

namespace {

const t_KVRRKAVE* Kave(const t_NdKVRRKAKT* az) {
  return az != nullptr && az->nHeads > GZ_KVRRKAVE ? gz_Row<t_KVRRKAVE>(az->pHeads[GZ_KVRRKAVE]) : nullptr;
}

const t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* az) {
  return az != nullptr && az->nHeads > GZ_KVRRKAFH ? gz_Row<t_KVRRKAFH>(az->pHeads[GZ_KVRRKAFH]) : nullptr;
}

// RC_PARAM when a value is missing or `a` compared with `b` is not in the
// wanted order (`allowEqual`: a on or before b; else strictly before).
RC Order(const t_DateTime& a, std::int16_t aInd, const t_DateTime& b, std::int16_t bInd, bool allowEqual) {
  if (aInd != 0 || bInd != 0) return RC_PARAM;
  const int c = sqlt_DtCompare(a, b);
  return (allowEqual ? c <= 0 : c < 0) ? RC_OK : RC_PARAM;
}

}  // namespace

RC c_KXPlausi::PruefeAlles() const {
  if (m_az == nullptr) return RC_BADAZ;
  for (RC (c_KXPlausi::*check)() const : {&c_KXPlausi::PruefeEkHereinnahme, &c_KXPlausi::PruefeEkVk,
                                          &c_KXPlausi::PruefeEkBaujahr, &c_KXPlausi::PruefeRechnungHereinnahme}) {
    const RC rc = (this->*check)();
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

RC c_KXPlausi::PruefeEkHereinnahme() const {
  const t_KVRRKAVE* v = Kave(m_az);
  if (v == nullptr) return RC_PARAM;
  return Order(v->KAVE_DATUM_EK, v->KAVE_DATUM_EK_ind, v->KAVE_DATUM_HER, v->KAVE_DATUM_HER_ind, true);
}

RC c_KXPlausi::PruefeEkVk() const {
  const t_KVRRKAVE* v = Kave(m_az);
  if (v == nullptr) return RC_PARAM;
  return Order(v->KAVE_DATUM_EK, v->KAVE_DATUM_EK_ind, v->KAVE_DATUM_VK, v->KAVE_DATUM_VK_ind, false);
}

RC c_KXPlausi::PruefeEkBaujahr() const {
  const t_KVRRKAVE* v = Kave(m_az);
  const t_KVRRKAFH* f = Kafh(m_az);
  if (v == nullptr || f == nullptr || v->KAVE_DATUM_EK_ind != 0 || f->KAFH_BJ_ind != 0) return RC_PARAM;
  const int buildYear = 3000 - f->KAFH_BJ;
  return sqlt_DtGet(v->KAVE_DATUM_EK, DT_YY) < buildYear ? RC_PARAM : RC_OK;
}

RC c_KXPlausi::PruefeRechnungHereinnahme() const {
  const t_KVRRKAVE* v = Kave(m_az);
  if (v == nullptr) return RC_PARAM;
  // The invoice must come after the intake: intake strictly before invoice.
  return Order(v->KAVE_DATUM_HER, v->KAVE_DATUM_HER_ind, v->KAVE_DATUM_RGE, v->KAVE_DATUM_RGE_ind, false);
}

RC c_KXPlausi::NichtVor(std::int32_t a, std::int32_t b) { return a >= b ? RC_OK : RC_FAIL; }

RC c_KXPlausi::JahrNichtVor(std::int32_t datum, std::int32_t jahr) { return datum / 10000 < jahr ? RC_FAIL : RC_OK; }

RC c_KXPlausi::SummeReicht(double limit, double a, double b, double c) {
  return a + b + c >= limit ? RC_OK : RC_FAIL;
}
