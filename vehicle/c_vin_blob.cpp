#include "vehicle/c_vin_blob.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "users/cv2_user.h"

namespace {

constexpr const char* kSource = "ktFZAusw";
constexpr std::size_t kMaxFirstLine = 64000;
constexpr int kMaxVersion = 14;

template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

std::string TrimRight(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The longest line of a version of the older form; 0 for a version that
// has no defined line length (below 11), which is refused.
std::size_t MaxLine(int version) {
  if (version == 11) return 1081;
  if (version == 12) return 2082;
  if (version == 13 || version == 14) return 6022;
  return 0;
}

std::int16_t Number16(std::string_view text) {
  int value = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || value < -32768 || value > 32767) return 0;
  (void)p;
  return static_cast<std::int16_t>(value);
}

// One line of the older form as an equipment record: texts cut to their
// widths, numbers as 16-bit decimals, texts 4 and 5 from version 12 on.
NetVinEquipment Record(std::string_view line, int version) {
  std::vector<std::string_view> f;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    f.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  const auto field = [&f](std::size_t i, std::size_t width) {
    return i < f.size() ? std::string(f[i].substr(0, width)) : std::string();
  };
  NetVinEquipment e;
  e.text1 = field(0, 500);
  e.text2 = field(1, 500);
  e.text3 = field(2, 4000);
  e.number1 = Number16(field(3, 5));
  e.number2 = Number16(field(4, 5));
  e.number3 = Number16(field(5, 5));
  if (version >= 12) {
    e.text4 = field(6, 500);
    e.text5 = field(7, 500);
  }
  return e;
}

bool ReadLineForm(std::string_view text, std::string_view first, std::size_t pos, NetVinAnswer* answer) {
  const std::size_t tab = first.find('\t');
  if (tab == std::string_view::npos || first.substr(0, tab).compare("VIN_DATEN") != 0) return false;
  std::string_view rest = first.substr(tab + 1);
  rest = rest.substr(0, rest.find('\t'));
  int version = 0;
  const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), version);
  if (ec != std::errc() || p != rest.data() + rest.size() || version > kMaxVersion) return false;
  const std::size_t maxLine = MaxLine(version);
  if (maxLine == 0) return false;
  NetVinAnswer a;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::size_t next = end + 1;
    if (end - pos > maxLine) {
      // A line longer than its version allows is cut; the character behind
      // the cut is passed over and the rest read as a further line.
      end = pos + maxLine;
      next = end + 1;
    }
    if (a.equipment.size() >= kNetVinMaxEntries) return false;
    a.equipment.push_back(Record(text.substr(pos, end - pos), version));
    pos = next;
  }
  *answer = std::move(a);
  return true;
}

}  // namespace

bool vin_ReadStoredAnswer(std::string_view text, NetVinAnswer* answer) {
  *answer = NetVinAnswer{};
  if (text.empty()) return false;
  const std::size_t lf = text.find('\n');
  const std::size_t firstLength = std::min(lf == std::string_view::npos ? text.size() : lf, kMaxFirstLine);
  const std::string_view first = text.substr(0, firstLength);
  if (first.find("<?xml") != std::string_view::npos) return net_VinAnswerFromXml(text, answer, nullptr);
  const std::size_t pos = lf == std::string_view::npos || lf > kMaxFirstLine ? text.size() : lf + 1;
  return ReadLineForm(text, first, pos, answer);
}

c_VIN_Blob::c_VIN_Blob(std::int16_t mode) : m_active(mode == 0 || mode == 1) {
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "c_VIN_Blob()-Entry");
  (void)sql_KVRRKTBA_Init(&m_record);
  Init();
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "c_VIN_Blob()-Exit");
}

c_VIN_Blob::~c_VIN_Blob() {
  if (ut_TraceWord) {
    ut_TracePrintf(kSource, __LINE__, "~c_VIN_Blob()-Entry");
    ut_TracePrintf(kSource, __LINE__, "~c_VIN_Blob()-Exit");
  }
}

void c_VIN_Blob::Init() {
  Put(m_record.KTBA_LKZ, cv2_szKdbCountry);
  Put(m_record.KTBA_SPR, cv2_szKdbLanguage);
  Put(m_record.KTBA_FREI, "G");
  Put(m_record.KTBA_TYP, "V");
  Put(m_record.KTBA_EXT, "A");
  Put(m_record.KTBA_SYN, "L");
  m_record.KTBA_BENU_ERST = cv2_nCurrentUser;
  Put(m_record.KTBA_ANW_KURZ, "AL  ");
  m_record.KTBA_ANW_KURZ_ind = 0;
  const cv2_USER user(cv2_nCurrentUser, 1);
  Put(m_record.KTBA_KB_KUE_ERS, user.GetShortName() ? user.GetShortName() : "");
  m_record.KTBA_BENU_GRP = 0;
}

void c_VIN_Blob::SetKey(const std::string& caseNumber) {
  Put(m_record.KTBA_AZ, caseNumber);
  Put(m_record.KTBA_NAME, "VIN_DATEN");
  m_record.KTBA_BENU_GRP = 0;
}

bool c_VIN_Blob::Blob2TypeRet(const char* caseNumber, NetVinAnswer* answer) {
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "Blob2TypeRet()-Entry");
  bool result = false;
  if (m_active) {
    const std::string az = TrimRight(caseNumber);
    if (az.empty()) m_active = false;
    else SetKey(az);
  }
  if (m_active) {
    Init();
    m_record.KTBA_TE.buffer = nullptr;
    if (sql_KVRRKTBA_Read(cv2_lDbIdDisk, &m_record) == RC_OK) {
      if (m_record.KTBA_TE.buffer && m_record.KTBA_TE.length > 0)
        result = vin_ReadStoredAnswer(
            std::string_view(static_cast<const char*>(m_record.KTBA_TE.buffer),
                             static_cast<std::size_t>(m_record.KTBA_TE.length)),
            answer);
      std::free(m_record.KTBA_TE.buffer);
      m_record.KTBA_TE.buffer = nullptr;
    }
  }
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "Blob2TypeRet()-Exit");
  return result;
}

RC c_VIN_Blob::TypeRet2Blob(const char* caseNumber, const NetVinAnswer* answer, bool deleteOnly) {
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "TypeRet2Blob()");
  RC rc = RC_OK;
  const std::string az = TrimRight(caseNumber);
  if ((!answer && !deleteOnly) || az.empty()) {
    rc = RC_PARAM;
  } else {
    (void)sql_KVRRKTBA_Init(&m_record);
    SetKey(az);
    Put(m_record.KTBA_LKZ, cv2_szKdbCountry);
    Put(m_record.KTBA_SPR, cv2_szKdbLanguage);
    Put(m_record.KTBA_FREI, "G");
    Put(m_record.KTBA_TYP, "V");
    Put(m_record.KTBA_EXT, "A");
    Put(m_record.KTBA_SYN, "L");
    rc = sql_KVRRKTBA_Delete(cv2_lDbIdDisk, &m_record);
    rc = rc_NoRowIsOk(rc);
    if (rc == RC_OK && !deleteOnly) {
      std::string xml = net_VinAnswerToXml(*answer);
      if (xml.empty()) {
        rc = RC_VINNOTEXT;
      } else {
        m_record.KTBA_TE.buffer = xml.data();
        m_record.KTBA_TE.length = static_cast<std::int32_t>(xml.size());
        rc = sql_KVRRKTBA_Insert(cv2_lDbIdDisk, &m_record);
        m_record.KTBA_TE.buffer = nullptr;
      }
    }
  }
  if (ut_TraceWord) ut_TracePrintf(kSource, __LINE__, "TypeRet2Blob()-Exit RC=%d", static_cast<int>(rc));
  return rc;
}
