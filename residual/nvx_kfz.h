// The vehicle of one forecast call, taken out of the case text: identity
// (kind, maker, main type, sub type, build year), names, power, list prices
// in both currencies, discounts, E-code and insurance classes, the special
// equipment, and three display texts. Read-only after construction but for
// the two class texts the engine sets from the valuation base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "residual/nvx_qefparser.h"
#include "residual/nvx_sonderausstattung.h"

namespace nvx {

struct c_VersicherungTypKlasse {
  std::string haft = "--", teil = "--", voll = "--";
};

class CKfz {
 public:
  // Throws CNvxException (reason 20) for a missing parser, a missing currency
  // marker or a missing mandatory vehicle token.
  CKfz(CQefParser* parser, double vat);
  ~CKfz();

  // Net list price for vehicle kind 6, else the gross list price, in DM.
  double GetListenpreisDm() const;
  // Special discount x 0.01 when above 0, else discount x 0.01.
  double Rabatt() const;

  int Fahrzeugart() const { return fzart_; }
  int Hersteller() const { return hst_; }
  int Haupttyp() const { return ht_; }
  int Untertyp() const { return ut_; }
  int BaujahrGespeichert() const { return bjStored_; }
  int Baujahr() const { return bj_; }
  const std::string& Waehrung() const { return waehrung_; }
  const SBetrag& Listenpreis() const { return lnp_; }
  const SBetrag& ListenpreisNetto() const { return lnpNet_; }
  const CSonderAusstattungListe& Sonderausstattung() const { return sa_; }
  const std::string& Aktenzeichen() const { return az_; }
  const std::string& Bezeichnung() const { return bezeichnung_; }
  const std::string& Schluessel() const { return schluessel_; }
  const std::string& KbaText() const { return kbaText_; }
  const std::string& Ccm() const { return ccm_; }
  const std::string& Kw() const { return kw_; }
  double Ps() const { return ps_; }
  const std::string& ECode() const { return eCode_; }
  const std::string& ECodeContainer() const { return eCodeContainer_; }
  const c_VersicherungTypKlasse& Typklassen() const { return typ_; }
  const c_VersicherungTypKlasse& TypklassenNeu() const { return typNeu_; }

  const std::string& SpannenSchluessel() const { return stz_; }
  const std::string& WertfaktorKlasse() const { return tokl_; }
  void SetSpannenSchluessel(const std::string& s) { stz_ = s; }
  void SetWertfaktorKlasse(const std::string& s) { tokl_ = s; }

 private:
  void InitQefData(CQefParser& parser);
  void InitWaehrung(CQefParser& parser);
  void SetzeWert(const std::string& value, int token);
  void BildeTexte();

  std::string az_, hstName_, ht1_, aufbau_, ccm_ = " - ", kw_, waehrung_, ht2_, ht3_, utName_, tueSi_, utZusatz_;
  double ps_ = 0;
  SBetrag lnp_, lnpNet_;
  std::string kbaTyp_, kbaHst_;
  int fzart_ = 0, hst_ = 0, ht_ = 0, ut_ = 0, bjStored_ = 0, bj_ = 0;
  double vat_;
  std::string bezeichnung_, kbaText_, schluessel_;
  int eCodeNr_ = 0;
  std::string eCodeCont_;
  CQefKFZTokens kfzTokens_;
  CQefDECTokens decTokens_;
  CQEFSonderAusstattungen sa_;
  c_VersicherungTypKlasse typ_, typNeu_;
  std::string eCode_ = "-- --- --- --- ----", eCodeContainer_ = "----- ----";
  int rabattSo_ = 0, rabatt_ = 0;
  std::string stz_, tokl_;
};

}  // namespace nvx
