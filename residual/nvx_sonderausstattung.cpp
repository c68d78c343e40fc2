#include "residual/nvx_sonderausstattung.h"

#include <cstdlib>

#include "residual/nvx_exception.h"
#include "residual/nvx_log.h"
#include "residual/nvx_round.h"

namespace nvx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

char First(const std::string& s) { return s.empty() ? '\0' : s[0]; }

}  // namespace

void SBetrag::SetEuro(double x) {
  euro = x;
  dm = EuroInDm(x);
}

void SBetrag::SetDm(double x) {
  dm = x;
  euro = DmInEuro(x);
}

double SBetrag::Get(const std::string& marker) const { return First(marker) == 'E' ? euro : dm; }

CSonderAusstattung::CSonderAusstattung(CQefSATokens& tokens, double vat, const std::string& currency)
    : vat_(vat), currency_(currency) {
  c_FnTrace trace("CSonderAusstattung::CSonderAusstattung", __FILE__, __LINE__);
  for (int i = 0; i <= 4; ++i) {
    CQefToken& t = tokens.Token(i);
    if (t.found) t.found = SetzeWert(t.value, i);
    if (i >= 3) t.found = 1;
  }
  if (!tokens.AllMandatoryFound()) throw CNvxException("Exception Konstruktion CSonderAusstattung", 30);
}

int CSonderAusstattung::SetzeWert(const std::string& value, int index) {
  switch (index) {
    case 0: art_ = First(value); return 1;
    case 1: abwertung_ = First(value); return 1;
    case 2: SetzePreis(std::strtod(value.c_str(), nullptr)); return 1;
    case 3: preisKz_ = value; return 1;
    case 4: abwertung2_ = First(value); return 1;
    default: return 0;
  }
}

void CSonderAusstattung::SetzePreis(double gross) {
  const double net = gross / (vat_ / 100 + 1);
  if (currency_ == "E") {
    brutto_.SetEuro(gross);
    netto_.SetEuro(net);
  } else {
    brutto_.SetDm(gross);
    netto_.SetDm(net);
  }
}

char CSonderAusstattung::GetAbwertungsKz() const {
  const char c = abwertung_;
  if (IsDigit(c) || c == 'T' || c == 'R' || c == 'F' || c == 'N' || c == '\0') return c;
  return abwertung2_;
}

int CSonderAusstattung::Check(const CQefSATokens& tokens) {
  c_FnTrace trace("CSonderAusstattung::Check", __FILE__, __LINE__);
  bool kindOk = false, markOk = false, priceOk = false;
  auto letterOk = [](char c) { return IsDigit(c) || c == 'T' || c == 'R' || c == '\0'; };
  for (int i = 0; i <= 4; ++i) {
    const CQefToken& t = tokens.Token(i);
    if (!t.found) continue;
    const char c = First(UpperCase(t.value));
    if (i == 0) kindOk = c == 'C' || c == 'X' || c == 'Z';
    if (i == 1) markOk = letterOk(c) || c == ' ';
    if (i == 2) priceOk = true;
    if (i == 4 && !markOk) markOk = letterOk(c);
  }
  return kindOk && markOk && priceOk ? 1 : 0;
}

CSonderAusstattungAlsPaket::CSonderAusstattungAlsPaket(CQefSATokens& tokens, double vat,
                                                       const std::string& currency, double listPrice)
    : CSonderAusstattung(tokens, vat, currency), listPrice_(listPrice) {
  preisKz_ = Trim(preisKz_);
  if (UpperCase(preisKz_) == "P") {
    prozent_ = std::strtod(tokens.Token(2).value.c_str(), nullptr);
    SetzePreis(listPrice_ / 100 * prozent_);
  } else {
    prozent_ = -1;
  }
}

CSonderAusstattungListe::~CSonderAusstattungListe() { SpeicherKontrollZaehler -= Anzahl(); }

const CSonderAusstattung* CSonderAusstattungListe::Item(int i) const {
  return i >= 0 && i < Anzahl() ? items_[i].get() : nullptr;
}

int CSonderAusstattungListe::Add(std::unique_ptr<CSonderAusstattung> item) {
  if (!item) return -1;
  const int index = Anzahl();
  const CSonderAusstattung& sa = *item;
  items_.push_back(std::move(item));
  const char kind = sa.Art();
  if (kind == 'C' || kind == 'X' || kind == 'Z') {
    const char letter = sa.GetAbwertungsKz();
    if (IsDigit(letter) || letter == 'T' || letter == '\0') {
      tNettoDm_ += sa.Netto().dm;
      tBruttoDm_ += sa.Brutto().dm;
      tNettoEuro_ += sa.Netto().euro;
      tBruttoEuro_ += sa.Brutto().euro;
    } else if (letter == 'R') {
      rNettoDm_ += sa.Netto().dm;
      rBruttoDm_ += sa.Brutto().dm;
      rNettoEuro_ += sa.Netto().euro;
      rBruttoEuro_ += sa.Brutto().euro;
    }
  }
  return index;
}

int CQEFSonderAusstattungen::ZaehleGueltigeBloecke(CQefParser& parser) {
  std::vector<int> invalid;
  const int n = parser.BlockCount();
  for (int i = 0; i < n; ++i) {
    tokens_.ResetTokens();
    (void)tokens_.ParseBlock(parser, i);
    if (CSonderAusstattung::Check(tokens_) == 0) invalid.push_back(i);
  }
  return invalid.empty() ? n : parser.RemoveBlocks(invalid);
}

int CQEFSonderAusstattungen::CreateSonderausstattungen(CQefParser& parser, double vat,
                                                       const std::string& currency, double listPrice) {
  const int n = ZaehleGueltigeBloecke(parser);
  for (int i = 0; i < n; ++i) {
    tokens_.ResetTokens();
    (void)tokens_.ParseBlock(parser, i);
    std::unique_ptr<CSonderAusstattung> item;
    try {
      if (UpperCase(tokens_.Token(0).value) == "C")
        item = std::make_unique<CSonderAusstattungAlsPaket>(tokens_, vat, currency, listPrice);
      else
        item = std::make_unique<CSonderAusstattung>(tokens_, vat, currency);
    } catch (const CNvxException& e) {
      if (e.Reason() == 4) {
        LogCounter(e.Text().c_str());
        throw CNvxException(4);
      }
      LogCounter("Kfz: CreateSonderausstattungen - generic");
      throw CNvxException(1);
    }
    Add(std::move(item));
    ++SpeicherKontrollZaehler;
    LogCounter("CSonderAusstattung o. CSonderAusstattungAlsPaket angelegt");
  }
  return 1;
}

}  // namespace nvx
