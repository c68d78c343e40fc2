#include "vehicle/c_leadingsource.h"

#include "base/utc_string.h"
#include "toolkit/c_kba.h"

namespace {

bool Valid(const c_Leadable* source) { return source != nullptr && source->IsValid(); }

}  // namespace

std::int16_t c_LeadingSource::Which() const {
  if (Valid(m_pVin)) return VIN;
  if (Valid(m_pECode)) return ECODE;
  if (Valid(m_pKba) && Valid(m_pYear)) return KBA_AND_YEAR;
  if (Valid(m_pKba)) return KBA;
  if (Valid(m_pYear)) return YEAR;
  return NONE;
}

std::int16_t c_LeadingSource::Determine() {
  for (c_Leadable* source : {m_pECode, m_pVin, m_pKba, m_pYear})
    if (source != nullptr) source->SetLeading(false);
  const std::int16_t code = Which();
  switch (code) {
    case VIN: m_pVin->SetLeading(true); break;
    case ECODE: m_pECode->SetLeading(true); break;
    case KBA_AND_YEAR:
      m_pKba->SetLeading(true);
      m_pYear->SetLeading(true);
      break;
    case KBA: m_pKba->SetLeading(true); break;
    case YEAR: m_pYear->SetLeading(true); break;
    default: break;
  }
  return code;
}

String c_LeadingSource::Text(std::int16_t code) {
  std::uint16_t item = 89;
  switch (code) {
    case ECODE: item = 90; break;
    case VIN: item = 91; break;
    case KBA_AND_YEAR: item = 94; break;
    case KBA: item = 93; break;
    case YEAR: item = 92; break;
    default: break;
  }
  return utc_String(4480, item);
}
