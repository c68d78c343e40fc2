#include "vehicle/kx_previousnvx.h"

#include <utility>

#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "store/sb_parm.h"
#include "tables/kvrrkafh.h"

namespace {

constexpr const char* kApplication = "NVX ";
constexpr const char* kGroup = "PROGNOSEN";

t_NvxAzText g_azText{nullptr, nullptr};

RC NotWired() {
  static bool reported = false;
  return ut_NotWired("Qef_Klasse (Vorgang als Austauschtext)", &reported);
}

std::string Key(const char* stem, std::size_t n) { return std::string(stem) + std::to_string(n); }

}  // namespace

void Kx_SetNvxAzText(const t_NvxAzText& seam) { g_azText = seam; }

c_NvxAltPrognose::~c_NvxAltPrognose() {
  if (tree) gz_AZDelAZMemNode(tree, 1);
}

c_PreviousNVX::c_PreviousNVX(std::int32_t dbId, std::int16_t user, bool skip) : db_(dbId), user_(user) {
  loaded_ = skip ? RC_NOROW : SqlRead();
}

bool c_PreviousNVX::Kx_LeseParameter(utc_ApplParameter& p, std::string* text, const std::string& key) {
  text->clear();
  for (std::size_t k = 0;; ++k) {
    String piece;
    if (!p.Read(&piece, kGroup, (key + "_" + std::to_string(k)).c_str(), utc_ApplParameter::READ_OWN_ONLY)) break;
    text->append(piece.GetStr());
  }
  return !text->empty();
}

bool c_PreviousNVX::Kx_SchreibeParameter(utc_ApplParameter& p, const std::string& text, const std::string& key) {
  std::size_t start = 0;
  bool ok = true;
  for (; start < text.size() && ok; start += kPiece)
    ok = p.Write(String(text.substr(start, kPiece).c_str()), kGroup,
                 (key + "_" + std::to_string(start / kPiece)).c_str());
  if (!ok) return false;
  const std::size_t next = (text.size() + kPiece - 1) / kPiece;
  return p.Delete(kGroup, (key + "_" + std::to_string(next)).c_str(), 'S');
}

bool c_PreviousNVX::Kx_IsPrognoseGueltig(const t_NdKVRRKAKT* tree, int releaseYear, int releaseMonth) {
  const t_KVRRKAFH* kafh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (!kafh) return false;
  const int age = releaseYear - (3000 - kafh->KAFH_BJ);
  return age == 0 || (age == 1 && releaseMonth <= 3);
}

std::string c_PreviousNVX::Kx_ZeilenText(std::size_t n, const t_NdKVRRKAKT* tree) {
  std::string caption;
  Kxg_AzInfoZeile(caption, tree);
  for (char c : {':', '/', '/'}) {
    const auto at = caption.find(c);
    if (at != std::string::npos) caption.erase(0, at + 1);
  }
  return (std::to_string(n + 1) + ":" + caption).substr(0, 240);
}

std::string c_PreviousNVX::Text(std::size_t i) const {
  return i < entries_.size() ? Kx_ZeilenText(i, entries_[i]->tree) : std::string();
}

RC c_PreviousNVX::SqlRead() {
  if (!g_azText.importAz) return NotWired();
  utc_ApplParameter p(db_, user_, kApplication);
  RC rc = RC_OK;
  for (std::size_t n = 0; rc == RC_OK && entries_.size() < kMax; ++n) {
    std::string az, prog;
    (void)Kx_LeseParameter(p, &az, Key("AZ ", n));
    (void)Kx_LeseParameter(p, &prog, Key("Prog ", n));
    if (az.empty()) {
      rc = RC_NOROW;
      break;
    }
    auto entry = std::make_unique<c_NvxAltPrognose>();
    if (g_azText.importAz(az, &entry->tree) != RC_OK && entry->tree) {
      gz_AZDelAZMemNode(entry->tree, 1);
      entry->tree = nullptr;
    }
    entry->options.FrString(prog);
    if (Kx_IsPrognoseGueltig(entry->tree, cv2_CdRelease.nJahrCd, cv2_CdRelease.nMonatCd))
      entries_.push_back(std::move(entry));
  }
  // Reading changes nothing: the parameter object's transaction ends with it.
  return rc_NoRowIsOk(rc);
}

RC c_PreviousNVX::Add(const t_NdKVRRKAKT* tree, const c_KX_Nvx_Vorgabe& options) {
  if (!tree) return RC_OK;
  if (!g_azText.exportAz || !g_azText.importAz) return NotWired();
  // The entry's own copy of the case, made through its exchange text.
  std::string text;
  RC rc = g_azText.exportAz(tree, &text);
  auto entry = std::make_unique<c_NvxAltPrognose>();
  if (rc == RC_OK) rc = g_azText.importAz(text, &entry->tree);
  if (rc != RC_OK) return rc;
  entry->options.FrString(options.ToString());
  entries_.insert(entries_.begin(), std::move(entry));
  if (entries_.size() > kMax) entries_.pop_back();
  return RC_OK;
}

RC c_PreviousNVX::Save() {
  if (!g_azText.exportAz) return NotWired();
  // Every text is made before the first write, so that a case that cannot
  // be exported stops the save before anything is written.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& entry : entries_) {
    std::string az;
    if (entry->tree) {
      const RC rc = g_azText.exportAz(entry->tree, &az);
      if (rc != RC_OK) return rc;
    }
    texts.emplace_back(std::move(az), entry->options.ToString());
  }
  // The store commits its transaction at its end only when every write
  // succeeded; a failed write leaves the earlier list as it was.
  utc_ApplParameter p(db_, user_, kApplication);
  for (std::size_t n = 0; n < texts.size(); ++n)
    if (!Kx_SchreibeParameter(p, texts[n].first, Key("AZ ", n)) ||
        !Kx_SchreibeParameter(p, texts[n].second, Key("Prog ", n)))
      return RC_FAIL;
  return p.Failed() ? RC_FAIL : RC_OK;
}
