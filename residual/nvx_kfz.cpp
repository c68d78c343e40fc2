#include "residual/nvx_kfz.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "residual/nvx_exception.h"
#include "residual/nvx_log.h"

namespace nvx {

namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

// The number at the start of a text (0 when none), as an integer of the
// field's width.
double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }
int Integer(const std::string& s, int bits) {
  const double v = std::trunc(Number(s));
  const double limit = std::ldexp(1.0, bits - 1);
  if (!(v >= -limit && v < limit)) return 0;
  return static_cast<int>(v);
}

std::string TypKlasse(const std::string& v) { return v.empty() ? "--" : v; }

}  // namespace

CKfz::CKfz(CQefParser* parser, double vat) : vat_(vat) {
  CNvxLog::Write("%s", "CKfz::Entering ctor");
  if (!parser) {
    CNvxLog::Write("%s", "Konstruktor Kfz: Fehlerhafte QEF");
    throw CNvxException("Konstruktor Kfz: QEF \xDC" "bernahme nicht erfolgreich", 20);
  }
  bjStored_ = bj_ = 0;
  ccm_ = " - ";
  InitQefData(*parser);
  if (!kfzTokens_.AllMandatoryFound()) {
    CNvxLog::Write("%s", "Konstruktor Kfz: Fehler bei \xDC" "bernahme der Kfz-Daten aus QEF");
    throw CNvxException("Konstruktor Kfz: QEF f\xFCr Kfz nicht konsistent", 20);
  }
  if (!parser->FindLine("KVRRKAAV-START", nullptr, 0, 1).empty() &&
      !parser->FindLine("KVRRKAAV-END", nullptr, 0, 1).empty()) {
    parser->SplitBlocks("KVRRKAAV-START", "KVRRKAAV-END");
    sa_.CreateSonderausstattungen(*parser, vat_, waehrung_, lnp_.Get(waehrung_));
  }
  BildeTexte();
  CNvxLog::Write("%s", "CKfz::Leaving ctor");
}

CKfz::~CKfz() {
  CNvxLog::Write("%s", "CKfz::Entering dtor");
  CNvxLog::Write("%s", "CKfz::Leaving dtor");
}

void CKfz::InitWaehrung(CQefParser& parser) {
  const std::string line = parser.FindLine("KAIB_KZ_WAE", nullptr, 0, 1);
  if (line.find("KAIB_KZ_WAE") == std::string::npos) {
    CNvxLog::Write("%s", "InitWaehrung: Fehler Kennzeichen f\xFCr W\xE4hrung nicht gefunden bei \xDC"
                         "bernahme der Kfz-Daten aus QEF");
    throw CNvxException("InitWaehrung: QEF f\xFCr Kfz nicht konsistent", 20);
  }
  waehrung_ = TrimRight(CQefParser::ExtractValue(line, "KAIB_KZ_WAE"));
}

void CKfz::InitQefData(CQefParser& parser) {
  kfzTokens_.ResetTokens();
  decTokens_.ResetTokens();
  InitWaehrung(parser);
  if (kfzTokens_.Parse(parser) == 1)
    for (int i = 0; i < kfzTokens_.Count(); ++i) SetzeWert(kfzTokens_.Token(i).value, i);
  eCodeContainer_ = eCodeCont_ + " " + std::to_string(eCodeNr_);
  decTokens_.Parse(parser);
  std::string code = decTokens_.Token(3).value;
  for (std::size_t at : {11u, 8u, 5u, 2u}) code.insert(std::min<std::size_t>(at, code.size()), " ");
  eCode_ = code;
}

void CKfz::SetzeWert(const std::string& value, int token) {
  const std::string trimmed = TrimRight(value);
  switch (token) {
    case 0: hstName_ = trimmed; break;
    case 1: ht1_ = trimmed; break;
    case 2: aufbau_ = trimmed; break;
    case 4: if (!value.empty()) ccm_ = trimmed; break;
    case 5: {
      char text[64];
      std::snprintf(text, sizeof text, "%.f", Number(value));
      kw_ = text;
      break;
    }
    case 6: ps_ = Number(value); break;
    case 7: fzart_ = Integer(value, 8); break;
    case 8: hst_ = Integer(value, 16); break;
    case 9: ht_ = Integer(value, 16); break;
    case 10: ut_ = Integer(value, 16); break;
    case 11:
      bjStored_ = Integer(value, 16);
      bj_ = 3000 - bjStored_;
      break;
    case 12:
    case 13: {
      SBetrag& price = token == 12 ? lnp_ : lnpNet_;
      if (waehrung_ == "E") price.SetEuro(Number(value));
      else price.SetDm(Number(value));
      break;
    }
    case 14: kbaHst_ = value; break;
    case 15: kbaTyp_ = value; break;
    case 16: az_ = trimmed; break;
    case 17: ht2_ = trimmed; break;
    case 18: ht3_ = trimmed; break;
    case 19: utName_ = trimmed; break;
    case 20: tueSi_ = trimmed; break;
    case 21: utZusatz_ = trimmed; break;
    case 22: typ_.haft = TypKlasse(value); break;
    case 23: typNeu_.haft = TypKlasse(value); break;
    case 24: typ_.teil = TypKlasse(value); break;
    case 25: typNeu_.teil = TypKlasse(value); break;
    case 26: typ_.voll = TypKlasse(value); break;
    case 27: typNeu_.voll = TypKlasse(value); break;
    case 28: rabattSo_ = Integer(value, 16); break;
    case 29: rabatt_ = Integer(value, 16); break;
    case 31: eCodeNr_ = Integer(value, 16); break;
    case 32: eCodeCont_ = trimmed; break;
    default: break;
  }
}

void CKfz::BildeTexte() {
  std::string t;
  auto append = [&t](const std::string& piece) {
    t += piece;
    if (piece != " ") t = TrimRight(t);
  };
  append(hstName_);
  append(" ");
  append(ht1_);
  append(" ");
  if (!ht2_.empty()) { append(ht2_); append(" "); }
  if (!ht3_.empty()) { append("(" + ht3_ + ")"); append(" "); }
  append(aufbau_);
  if (!tueSi_.empty()) append(" " + tueSi_);
  if (!utName_.empty()) append(" " + utName_);
  if (!utZusatz_.empty()) append(" >" + utZusatz_ + "<");
  bezeichnung_ = t;

  char key[96];
  std::snprintf(key, sizeof key, "%d/%d/%d/%.2d/%d", fzart_, hst_, ht_, ((bj_ % 100) + 100) % 100, ut_);
  schluessel_ = key;
  kbaText_ = TrimRight(TrimRight(kbaHst_) + "/" + kbaTyp_);
}

double CKfz::GetListenpreisDm() const { return fzart_ == 6 ? lnpNet_.dm : lnp_.dm; }

double CKfz::Rabatt() const { return rabattSo_ > 0 ? rabattSo_ * 0.01 : rabatt_ * 0.01; }

}  // namespace nvx
